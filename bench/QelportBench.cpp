// Qelport's whole run (import, conversion, the three files) against the bare Assimp import of the
// same file with the same steps, on large models from Debian's assimp-testmodels package.
#include <filesystem>
#include <string>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include "tools/exporter/SuperObject.h"

namespace {

const std::string kModels = "/usr/share/assimp/models/";

bool SkipWhenMissing(benchmark::State& state, const std::string& path) {
    if (std::filesystem::exists(path)) return false;
    state.SkipWithError(("missing " + path + " (install assimp-testmodels)").c_str());
    return true;
}

void BM_AssimpImport(benchmark::State& state, const std::string& model) {
    const std::string path = kModels + model;
    if (SkipWhenMissing(state, path)) return;
    for (auto _ : state) {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path, kImportFlags);
        benchmark::DoNotOptimize(scene);
    }
}

void BM_QelportExport(benchmark::State& state, const std::string& model) {
    const std::string path = kModels + model;
    if (SkipWhenMissing(state, path)) return;
    const std::string base = (std::filesystem::temp_directory_path() / "qelport_bench").string();
    for (auto _ : state) {
        SuperObject object;
        if (!object.Load(path) || !object.WriteModelFile(base) || !object.WriteSkeletonFile(base) ||
            !object.WriteAnimationFile(base, 0, 0)) {
            state.SkipWithError("export failed");
            break;
        }
    }
    for (const char* extension : {".vmsh", ".skel", ".anim"}) std::filesystem::remove(base + extension);
}

// 57 600 vertices in two static meshes.
BENCHMARK_CAPTURE(BM_AssimpImport, human, std::string("Collada/human.zae"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QelportExport, human, std::string("Collada/human.zae"))->Unit(benchmark::kMillisecond);
// 15 400 vertices in three skinned meshes, 57 animated nodes.
BENCHMARK_CAPTURE(BM_AssimpImport, epileptic, std::string("X/BCN_Epileptic.X"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QelportExport, epileptic, std::string("X/BCN_Epileptic.X"))->Unit(benchmark::kMillisecond);

}  // namespace
