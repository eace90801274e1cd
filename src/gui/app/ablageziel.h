#pragma once

#include "gui/app/commandtable.h"

// Cut, copy and paste where no text field has the focus (the blocks of the
// active diagram window): whether a command can act now, and the command.
class Ablageziel
{
public:
    virtual ~Ablageziel() = default;

    virtual bool kann(Command befehl) const = 0;
    virtual void ausfuehren(Command befehl) = 0;
};
