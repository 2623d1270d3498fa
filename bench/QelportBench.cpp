// Qelport's whole run (import, conversion, the three files) against the bare Assimp import of the
// same file with the same steps, on large models from Debian's assimp-testmodels package.
// BM_QelportExport times each export right after a bare import of the same file, so that the
// ratio "x_import" (export time over import time) holds while the machine is shared. Each export
// writes new files (the last ones are removed untimed): overwriting the files of the export a few
// milliseconds before would wait for the disk to take them, which no single run of the tool sees.
#include <chrono>
#include <filesystem>
#include <string>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include "tools/exporter/SuperObject.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kModels = "/usr/share/assimp/models/";

bool SkipWhenMissing(benchmark::State& state, const std::string& path) {
    if (std::filesystem::exists(path)) return false;
    state.SkipWithError(("missing " + path + " (install assimp-testmodels)").c_str());
    return true;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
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
    const auto removeOutputs = [&] {
        for (const char* extension : {".vmsh", ".skel", ".anim"}) std::filesystem::remove(base + extension);
    };
    double importSeconds = 0.0;
    double exportSeconds = 0.0;
    for (auto _ : state) {
        removeOutputs();
        Clock::time_point start = Clock::now();
        {
            Assimp::Importer importer;
            benchmark::DoNotOptimize(importer.ReadFile(path, kImportFlags));
        }
        importSeconds += SecondsSince(start);

        start = Clock::now();
        SuperObject object;
        if (!object.Load(path) || !object.WriteModelFile(base) || !object.WriteSkeletonFile(base) ||
            !object.WriteAnimationFile(base, 0, 0)) {
            state.SkipWithError("export failed");
            break;
        }
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        exportSeconds += seconds;
    }
    removeOutputs();
    if (importSeconds > 0.0) state.counters["x_import"] = exportSeconds / importSeconds;
}

// 57 600 vertices in two static meshes.
BENCHMARK_CAPTURE(BM_AssimpImport, human, std::string("Collada/human.zae"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QelportExport, human, std::string("Collada/human.zae"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// 15 400 vertices in three skinned meshes, 57 animated nodes.
BENCHMARK_CAPTURE(BM_AssimpImport, epileptic, std::string("X/BCN_Epileptic.X"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QelportExport, epileptic, std::string("X/BCN_Epileptic.X"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
