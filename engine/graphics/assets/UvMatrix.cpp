/*
 * Builds matrices that scale and shift texture coordinates, with helpers for 3x3 sprite sheets.
 */
#include "engine/graphics/assets/UvMatrix.h"

namespace {
constexpr float kThird = 1.0f / 3.0f;
}

glm::mat3 MakeUvMatrix(float uScale, float vScale, float uOffset, float vOffset) {
    glm::mat3 uv(0.0f);
    uv[0][0] = uScale;
    uv[1][1] = vScale;
    uv[2][2] = 1.0f;
    uv[0][2] = uOffset;
    uv[1][2] = vOffset;
    return uv;
}

void SpriteSheetUv(glm::mat3& uv) { uv = MakeUvMatrix(kThird, kThird, 0.0f, 0.0f); }

// Cell 5 is column 2, row 1, giving offsets 2/3 and 1/3; rows are flipped because v grows upward.
void SpriteSheetCellUv(int cell, glm::mat3& uv) {
    const int c = cell % 9;
    uv = MakeUvMatrix(kThird, kThird, static_cast<float>(c % 3) * kThird, static_cast<float>(2 - c / 3) * kThird);
}
