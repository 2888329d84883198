#pragma once

// OpenGL 3.3 core entry points, used only within what OpenGL ES 3.0 also offers.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
