#include "tools/assetgen/AssetGen.h"

bool GenerateModels(const AssetGenContext&) {
    return true;
}
