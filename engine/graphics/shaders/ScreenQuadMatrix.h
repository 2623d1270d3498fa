#pragma once
// The screen-quad transform that the two effect programs upload themselves: diag(2, 2, 2, 1), which
// stretches the unit quad (-0.5 to 0.5) over clip space. Column-major, as GL takes it.

#include <GL/glew.h>

constexpr GLfloat kScreenQuadMatrix[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
