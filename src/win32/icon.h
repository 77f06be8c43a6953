// The window's icon at any size, made from one large picture.
#pragma once

#include "handles.h"

#include <windows.h>

namespace win32 {

// The icon resource id of module, scaled down from its largest picture to width x height:
// each pixel the average of the pixels it covers, weighted by their opacity, so edges
// stay smooth at every size the system asks for (the system's own scaling of a single
// large picture is coarse). Null when the resource is missing.
Icon scaledIcon(HINSTANCE module, WORD id, int width, int height);

}  // namespace win32
