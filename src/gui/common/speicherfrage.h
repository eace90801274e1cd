#pragma once

#include "gui/common/askuser.h"

#include <QString>

// Asks "Bestätigung" with the question before unsaved changes go: "Ja" saves
// (true when saving worked), "Nein" lets the changes go (true), "Abbrechen"
// keeps them (false).
template <typename Speichern>
bool speicherfrage(AskUser &ask, QWidget *parent, const QString &frage, Speichern speichern)
{
    switch (ask.askYesNoCancel(parent, QString::fromUtf8("Bestätigung"), frage)) {
    case AskUser::Answer::Yes:
        return speichern();
    case AskUser::Answer::No:
        return true;
    default:
        return false;
    }
}
