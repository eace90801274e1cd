#pragma once

#include <QAbstractSpinBox>

// A number field with up and down arrows that holds any text the user types
// from digits and signs; its value is that text as a whole number. The limits
// apply when the value is set, when the arrows step it and when the focus
// leaves the field, not while the user types, so a handler of textChanged()
// sees every keystroke, "-" included.
class SpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit SpinEdit(QWidget *parent = nullptr);

    int minValue() const { return m_minValue; }
    int maxValue() const { return m_maxValue; }
    // Sets the limits; the text stays as it is. Equal limits mean none.
    void setLimits(int minValue, int maxValue);

    // Whether typing also accepts the decimal separator ("," and the
    // locale's); the text then need not be a whole number.
    void setDecimalSeparatorAccepted(bool accepted) { m_decimalSeparator = accepted; }

    QString editText() const;
    void setEditText(const QString &text);

    // The text as a whole number; the lower limit when the text is not one.
    int value() const;
    // Shows the value brought into the limits.
    void setValue(int value);
    // The value brought into the limits.
    int checkValue(int value) const;

    // The text as a whole number; false when it is not one.
    static bool toWholeNumber(const QString &text, int *number);

signals:
    // The text changed, by typing, stepping or setting.
    void textChanged(const QString &text);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_minValue = 0;
    int m_maxValue = 100;
    bool m_decimalSeparator = false;
};
