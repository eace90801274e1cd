#pragma once

#include <QIcon>

// The images of the main image list, by index; bundled as a resource so that no
// button is blank on a machine without an icon theme. An index without an image
// gives an empty icon.
QIcon mainIcon(int index);
