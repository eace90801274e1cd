#pragma once

#include "gui/app/befehlstabelle.h"

// Cut, copy and paste where no text field has the focus (the blocks of the
// active diagram window): whether a command can act now, and the command.
class Ablageziel
{
public:
    virtual ~Ablageziel() = default;

    virtual bool kann(Befehl befehl) const = 0;
    virtual void ausfuehren(Befehl befehl) = 0;
};
