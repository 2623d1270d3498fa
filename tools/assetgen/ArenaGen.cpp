#include "tools/assetgen/ModelGen.h"
bool GenerateArenas(const AssetGenContext&) { return true; }
