// Feeds arbitrary text to the shader configuration reader (run with -close_fd_mask=2: it reports
// on standard error). Every entry it returns has a key and a file name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/graphics/shaders/ShaderEffects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<ShaderEffectConfig> config = ParseShaderEffects(text, "fuzz.xml");
    if (!config) return 0;
    for (const auto* list : {&config->fragmentShaders, &config->vertexShaders, &config->geometryShaders}) {
        for (const ShaderEntry& entry : *list) {
            if (entry.key.empty() || entry.path.empty()) __builtin_trap();
        }
    }
    return 0;
}
