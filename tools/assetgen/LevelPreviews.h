#pragma once
// Small illustrations of the four levels for the set-up screen's level choice.

#include "tools/assetgen/Raster.h"

// Level 0 tutorial room, 1 stone circle, 2 factory, 3 oriental court; fills the canvas.
void DrawLevelPreview(Canvas& canvas, int level);
