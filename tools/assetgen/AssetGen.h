#pragma once
// The data generator: writes every binary asset of the run-time tree.

#include <string>

struct AssetGenContext {
    std::string runDir;       // the run-time tree; files go below runDir + "/data/..."
    std::string qelportPath;  // the exporter, for the model sources
    std::string workDir;      // scratch folder for intermediate files (model sources, raw audio)
};

// Each returns false (after printing why on stderr) when something could not be written.
bool GenerateTextures(const AssetGenContext& context);
bool GenerateSounds(const AssetGenContext& context);
bool GenerateModels(const AssetGenContext& context);
bool GenerateFonts(const AssetGenContext& context);
