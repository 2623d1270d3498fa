/*
 * Empties GL's error flags one glGetError at a time, within a fixed bound.
 */
#include "engine/graphics/context/GLErrors.h"

#include <GL/glew.h>

void ClearGLErrors() {
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

bool TakeGLError() {
    const bool failed = glGetError() != GL_NO_ERROR;
    if (failed) ClearGLErrors();
    return failed;
}
