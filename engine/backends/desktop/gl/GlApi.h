#pragma once

// The OpenGL 3.3 core functions, declared from the system's core-profile header and resolved by
// linking the GL library (the build defines GL_GLEXT_PROTOTYPES).
#include <GL/glcorearb.h>
