#include "tools/assetgen/AssetGen.h"

bool GenerateSounds(const AssetGenContext&) {
    return true;
}
