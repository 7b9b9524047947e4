#pragma once

// The GL entry points: libepoxy's loader on the desktop, WebGL 2 (GLES 3.0) in the
// browser. Both front ends draw through the same calls; nothing here needs more than GLES 3.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
