#pragma once
// Writes generated pictures as PNG or TGA (by the file's extension) through DevIL.

#include <string>

#include "tools/assetgen/Raster.h"

// Starts DevIL for writing (once per run).
void InitImageWriter();
// Writes the picture, top row at the top of the file, creating missing folders. False, with the
// path on stderr, when it cannot be written.
bool SaveImage(const Image& image, const std::string& path);
