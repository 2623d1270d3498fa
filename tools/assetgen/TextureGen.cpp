#include "tools/assetgen/AssetGen.h"

bool GenerateTextures(const AssetGenContext&) {
    return true;
}
