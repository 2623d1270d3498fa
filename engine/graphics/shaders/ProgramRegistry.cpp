/*
 * Keeps programs in a map by name and owns each one from a successful Add until DestroyAll, which
 * the destructor also runs.
 */
#include "engine/graphics/shaders/ProgramRegistry.h"

#include "engine/graphics/shaders/ShaderProgram.h"
#include "engine/memory/MemoryManager.h"

ProgramRegistry::~ProgramRegistry() { DestroyAll(); }

// On a duplicate name emplace changes nothing and its second member is false.
bool ProgramRegistry::Add(const std::string& name, ShaderProgram* program) {
    return programs.emplace(name, program).second;
}

ShaderProgram* ProgramRegistry::Get(const std::string& name) const {
    const auto found = programs.find(name);
    return found == programs.end() ? nullptr : found->second;
}

// Pointers handed out by Get dangle after this. A second call finds an empty map, so the
// destructor can follow an explicit call.
void ProgramRegistry::DestroyAll() {
    for (auto& entry : programs) {
        DeleteObject(entry.second);
        entry.second = nullptr;
    }
    programs.clear();
}

ShaderProgram* GetShaderProgram(const std::string& name, const ProgramRegistry& registry) {
    return registry.Get(name);
}

void DestroyShaderPrograms(ProgramRegistry& registry) { registry.DestroyAll(); }
