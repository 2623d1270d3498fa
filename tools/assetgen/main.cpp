// assetgen runDir qelportPath workDir: writes the generated assets of the run-time tree.
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/AssetGen.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: assetgen runDir qelportPath workDir\n");
        return 1;
    }
    AssetGenContext context{argv[1], argv[2], argv[3]};
    std::filesystem::create_directories(context.workDir);

    bool ok = GenerateTextures(context);
    ok = GenerateSounds(context) && ok;
    ok = GenerateModels(context) && ok;
    ok = GenerateFonts(context) && ok;
    return ok ? 0 : 1;
}
