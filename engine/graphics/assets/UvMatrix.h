#pragma once
// Uv matrices are 3x3, column-major and uploaded untransposed: u scale in element [0], v scale
// in [4], 1 in [8], u offset in [2] (third entry of the first column), v offset in [5] (third
// entry of the second column), every other element 0. In glm terms: m[0][0] u scale,
// m[1][1] v scale, m[0][2] u offset, m[1][2] v offset, m[2][2] 1.

#include <glm/mat3x3.hpp>

// The uv matrix of one cell of a 3x3 sprite sheet: scales 1/3 and the cell's offsets.
glm::mat3 MakeUvMatrix(float uScale, float vScale, float uOffset, float vOffset);

// The bottom-left cell of a 3x3 sheet (cell 6 of SpriteSheetCellUv).
void SpriteSheetUv(glm::mat3& uv);

// Cell n of a 3x3 sheet, taken modulo 9 (remainder with the sign of n): cell 0 is the top-left
// cell, cells run left to right and then downward.
void SpriteSheetCellUv(int cell, glm::mat3& uv);
