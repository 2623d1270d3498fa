#include "tools/assetgen/ModelGen.h"
bool GenerateProps(const AssetGenContext&) { return true; }
