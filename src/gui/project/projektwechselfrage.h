#pragma once

// Asked by the project panel before another project becomes the open one
// (opened or started anew): whatever belongs to the current project and is
// not saved (the menu) may keep it.
class Projektwechselfrage
{
public:
    virtual ~Projektwechselfrage() = default;

    // False keeps the current project.
    virtual bool projektWechselErlaubt() = 0;
};
