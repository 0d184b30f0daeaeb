#pragma once
// The renderer's one GL header: OpenGL ES 3.0 (WebGL 2) on the web, OpenGL
// 3.3 core through libepoxy on the desktop. Code above it uses only what both
// offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
