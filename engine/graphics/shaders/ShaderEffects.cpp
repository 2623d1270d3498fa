/*
 * Turns the shader configuration into compiled sources and registered programs, reporting problems
 * on standard error. LoadShaderEffects reads and parses the file, then hands the result to
 * BuildShaderEffects, which fills the source library before creating programs from it. One bad
 * entry does not stop the others. HasCorePrograms is the check to run afterwards, since a
 * successful load does not mean that the programs linked.
 */
#include "engine/graphics/shaders/ShaderEffects.h"

#include "engine/graphics/shaders/ProgramFactory.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderSource.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "host/Files.h"

#include <cstdio>

namespace {

// The source the library found for `key`; a key that is not empty and found nothing is reported,
// and so is a source whose file could not be read.
ShaderSource* CheckStage(ShaderSource* source, const std::string& key, const ProgramEntry& program,
                         const char* stage) {
    // An empty key is a stage left out on purpose, so it passes silently.
    if (source == nullptr && !key.empty()) {
        std::fprintf(stderr, "SHADERS: program \"%s\" names the unknown %s shader \"%s\"; built without it\n",
                     program.name.c_str(), stage, key.c_str());
    } else if (source != nullptr && !source->GetReadError().empty()) {
        std::fprintf(stderr, "SHADERS: program \"%s\": its %s shader \"%s\" has no text, [%s] cannot be read (%s)\n",
                     program.name.c_str(), stage, key.c_str(), source->GetResolvedPath().c_str(),
                     source->GetReadError().c_str());
    }
    // Returned unchanged even after a report: the caller still tries to build the program, and
    // null leaves the stage out.
    return source;
}

constexpr size_t kMaxShaderEffectBytes = 1u << 20;  // the configuration is a few kilobytes

}  // namespace

void BuildShaderEffects(const ShaderEffectConfig& config, ShaderSourceLibrary& sources, ProgramRegistry& programs) {
    // All three source loops must run before the program loop, which looks shaders up by key. Each
    // stage has its own map, so a fragment and a vertex shader may share a key.
    for (const ShaderEntry& entry : config.fragmentShaders) {
        sources.AddFragmentShader(entry.key, entry.path, entry.header, entry.version);
    }
    for (const ShaderEntry& entry : config.vertexShaders) {
        sources.AddVertexShader(entry.key, entry.path, entry.header, entry.version);
    }
    for (const ShaderEntry& entry : config.geometryShaders) {
        sources.AddGeometryShader(entry.key, entry.path, entry.header, entry.version);
    }
    for (const ProgramEntry& entry : config.programs) {
        // The kind indexes ProgramFactory directly below, so this test keeps the access in bounds:
        // 19 passes, -1 and 20 are skipped.
        if (entry.kind < 0 || entry.kind >= kProgramKindCount) {
            std::fprintf(stderr, "SHADERS: program \"%s\" has the unknown kind %d; skipped\n", entry.name.c_str(),
                         entry.kind);
            continue;
        }
        ShaderSource* fragment =
            CheckStage(sources.GetFragmentShader(entry.fragmentKey), entry.fragmentKey, entry, "fragment");
        ShaderSource* vertex = CheckStage(sources.GetVertexShader(entry.vertexKey), entry.vertexKey, entry, "vertex");
        ShaderSource* geometry =
            CheckStage(sources.GetGeometryShader(entry.geometryKey), entry.geometryKey, entry, "geometry");
        // A program that does not link is reported by the factory; a taken name here.
        if (ProgramFactory[entry.kind](programs, entry.name, fragment, vertex, geometry) == nullptr &&
            programs.Get(entry.name) != nullptr) {
            // Null from the factory covers both failures; when the name is absent from the
            // registry, only the factory's own report applies.
            std::fprintf(stderr, "SHADERS: a program named \"%s\" is already registered; the later one is dropped\n",
                         entry.name.c_str());
        }
    }
}

bool LoadShaderEffects(ShaderSourceLibrary& sources, ProgramRegistry& programs, const std::string& path) {
    // Resolved once, so the read, the parser and the messages all name the same file.
    const std::string opened = host::ResolvePath(path);
    std::string text;
    std::string error;
    if (!host::ReadDataFile(opened, kMaxShaderEffectBytes, text, error)) {
        std::fprintf(stderr, "SHADERS: [%s] cannot be read (%s); no shader programs are built\n", opened.c_str(),
                     error.c_str());
        return false;
    }
    const std::optional<ShaderEffectConfig> config = ParseShaderEffects(text, opened);
    // Leaves before anything is built, so the library and registry stay as they were.
    if (!config) return false;
    BuildShaderEffects(*config, sources, programs);
    // True says the configuration was parsed and processed, even if single shaders or programs
    // failed.
    return true;
}

bool HasCorePrograms(const ProgramRegistry& programs, const std::string& path) {
    bool complete = true;
    for (const char* name : kCoreProgramNames) {
        if (programs.Get(name) != nullptr) continue;
        std::fprintf(stderr, "SHADERS: [%s] the program \"%s\" was not built; the game cannot draw without it\n",
                     host::ResolvePath(path).c_str(), name);
        // The loop goes on, so one run reports every missing program: without "ui" and "font" it
        // prints two lines.
        complete = false;
    }
    return complete;
}
