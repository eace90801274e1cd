/*
 * A spin box over a plain QLineEdit for whole numbers, where the text is the only state. value
 * parses the text, setValue writes it after clamping to the limits, and stepBy moves by whole
 * steps. Validation accepts only digits and signs, plus a decimal separator when
 * m_decimalSeparator is set. Range checks wait until the field loses focus.
 */
#include "gui/common/spinedit.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>

SpinEdit::SpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // The field starts at "0", so value reads a number before the first setValue.
    lineEdit()->setText(QStringLiteral("0"));
    // Every edit, typed or set in code, is forwarded as textChanged.
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::textChanged);
}

void SpinEdit::setLimits(int minValue, int maxValue)
{
    // Setting the limits leaves the current text alone; out-of-range text is corrected by the next
    // setValue or focus loss.
    m_minValue = minValue;
    m_maxValue = maxValue;
}

QString SpinEdit::editText() const
{
    return lineEdit()->text();
}

void SpinEdit::setEditText(const QString &text)
{
    lineEdit()->setText(text);
}

bool SpinEdit::toWholeNumber(const QString &text, int *number)
{
    bool ok = false;
    // Base 10 only, with surrounding spaces tolerated: " 12 " gives 12, while "1,5" or an empty
    // text fails.
    const int converted = text.trimmed().toInt(&ok, 10);
    if (ok && number)
        *number = converted;
    return ok;
}

int SpinEdit::value() const
{
    int number = 0;
    // Unreadable text reads as the minimum limit.
    return toWholeNumber(editText(), &number) ? number : m_minValue;
}

int SpinEdit::checkValue(int value) const
{
    // Equal limits mean no bounds at all.
    if (m_maxValue == m_minValue)
        return value;
    // The limits work in either order: setLimits(10, 1) clamps to 1..10.
    return std::clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
}

void SpinEdit::setValue(int value)
{
    setEditText(QString::number(checkValue(value)));
}

QValidator::State SpinEdit::validate(QString &input, int &) const
{
    const QString decimalPoint = locale().decimalPoint();
    for (const QChar c : input) {
        if (c.isDigit() || c == u'-' || c == u'+')
            continue;
        // A comma or the locale's decimal point passes only when m_decimalSeparator is set.
        if (m_decimalSeparator && (c == u',' || decimalPoint == c))
            continue;
        // Any other character refuses the whole input, so that edit is not applied.
        return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

// fixup is left empty, so the text is never rewritten while typing.
void SpinEdit::fixup(QString &) const {}

void SpinEdit::stepBy(int steps)
{
    // Adding in 64 bits and clamping to the int range keeps INT_MAX plus one from wrapping to
    // INT_MIN.
    const qint64 stepped = qint64(value()) + steps;
    setValue(int(std::clamp<qint64>(stepped, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    // The new number is selected, so typing replaces it.
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // Another window taking the focus (a message box) is no leaving of the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const int current = value();
    // Only an out-of-range number is rewritten, e.g. limits 1..10 turn "15" into "10"; unreadable
    // text reads as the minimum, which passes, so it stays as typed.
    if (checkValue(current) != current)
        setValue(current);
}
