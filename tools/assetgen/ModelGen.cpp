/*
 * Writes each scene as a glTF source in the work folder, runs the converter on it as a child
 * process, and then checks that the files the mode asks for are on disk. A static mesh is wrapped
 * in a scene with one node and takes the same path. GenerateModels runs the textures, the
 * character, the props and the arenas in that order, and goes on after a failed group so that one
 * run covers them all.
 */
#include "tools/assetgen/ModelGen.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tools/assetgen/ModelPalette.h"

namespace {

// Runs Qelport without a shell (paths may hold spaces); its output is passed through.
bool RunQelport(const std::string& qelport, const std::string& source, const std::string& base, int mode) {
    // Built before the fork, so that the child has no memory to allocate before it calls exec.
    const std::string modeText = std::to_string(mode);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execl(qelport.c_str(), qelport.c_str(), source.c_str(), base.c_str(), modeText.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit leaves the stdio buffers copied from the parent
        // unflushed, and the parent reads 127 as a failure.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool ExportScene(const AssetGenContext& context, const GltfScene& scene, const std::string& name,
                 const std::string& outputBase, ExportMode mode) {
    const std::string source = context.workDir + "/" + name + ".gltf";
    const std::string base = context.runDir + "/" + outputBase;
    std::error_code error;
    // The overload with an error code does not throw.
    std::filesystem::create_directories(std::filesystem::path(base).parent_path(), error);
    if (!WriteGltf(source, scene)) return false;
    if (!RunQelport(context.qelportPath, source, base, static_cast<int>(mode))) {
        std::fprintf(stderr, "assetgen: Qelport failed on %s\n", source.c_str());
        return false;
    }
    const bool wantModel = mode == ExportMode::All || mode == ExportMode::ModelOnly;
    const bool wantSkeleton = mode == ExportMode::All || mode == ExportMode::SkeletonOnly;
    const bool wantAnimation = mode == ExportMode::All || mode == ExportMode::AnimationOnly;
    for (const auto& [wanted, extension] : {std::pair{wantModel, ".vmsh"}, std::pair{wantSkeleton, ".skel"},
                                            std::pair{wantAnimation, ".anim"}}) {
        if (wanted && !std::filesystem::exists(base + extension)) {
            std::fprintf(stderr, "assetgen: Qelport wrote no %s%s\n", base.c_str(), extension);
            return false;
        }
    }
    return true;
}

bool ExportStaticMesh(const AssetGenContext& context, const Mesh& mesh, const std::string& outputBase) {
    GltfScene scene;
    scene.nodes.push_back(GltfNode{std::filesystem::path(outputBase).filename().string(), -1, glm::vec3(0.0f), true});
    scene.mesh = mesh;
    // The work folder is flat, so the whole path goes into the name: data/model/Props/EMP becomes
    // data_model_Props_EMP, and equal file names from different folders stay apart.
    std::string name = outputBase;
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return ExportScene(context, scene, name, outputBase, ExportMode::ModelOnly);
}

bool GenerateModels(const AssetGenContext& context) {
    bool ok = WriteModelTextures(context.runDir);
    // The call stands to the left of && so that it runs even when ok is already false.
    ok = GenerateCharacter(context) && ok;
    ok = GenerateProps(context) && ok;
    ok = GenerateArenas(context) && ok;
    return ok;
}
