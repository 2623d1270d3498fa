/*
 * Builds each shader source, compiles it at once and files it in the map of its stage. The three
 * stages share the helpers below and differ only in the map and the ShaderType they pass, so one
 * key can name a fragment and a vertex source at the same time. The maps hold raw pointers from
 * NewObject, which the Clear methods and the destructor give back through DeleteObject.
 */
#include "engine/graphics/shaders/ShaderSourceLibrary.h"

#include "engine/graphics/shaders/ShaderSource.h"
#include "engine/memory/MemoryManager.h"

namespace {

ShaderSource* AddShader(ShaderSourceLibrary::SourceMap& map, ShaderType type, const std::string& key,
                        const std::string& path, const std::string& header, const std::string& version) {
    ShaderSource* source = NewObject<ShaderSource>();
    // The header must be set before Load, because Load compiles and the compiler receives the
    // header as its second string.
    source->SetHeader(header);
    source->Load(type, path, version);  // a source that fails to read or compile is stored all the same
    // For a repeated key emplace changes nothing and inserted.first is the earlier entry, so the
    // new source is deleted and the earlier one returned.
    const auto inserted = map.emplace(key, source);
    if (!inserted.second) DeleteObject(source);
    return inserted.first->second;
}

// Deleting a source calls glDeleteShader if it has a shader object, so the GL context must still
// be current, also when the library's destructor runs.
void ClearShaders(ShaderSourceLibrary::SourceMap& map) {
    for (auto& entry : map) DeleteObject(entry.second);
    map.clear();
}

ShaderSource* FindShader(const ShaderSourceLibrary::SourceMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

ShaderSourceLibrary::~ShaderSourceLibrary() { Clear(); }

void ShaderSourceLibrary::Clear() {
    ClearFragmentShaders();
    ClearVertexShaders();
    ClearGeometryShaders();
}

ShaderSource* ShaderSourceLibrary::AddFragmentShader(const std::string& key, const std::string& path,
                                                     const std::string& header, const std::string& version) {
    return AddShader(fragmentShaders, ShaderType::Fragment, key, path, header, version);
}

ShaderSource* ShaderSourceLibrary::AddVertexShader(const std::string& key, const std::string& path,
                                                   const std::string& header, const std::string& version) {
    return AddShader(vertexShaders, ShaderType::Vertex, key, path, header, version);
}

ShaderSource* ShaderSourceLibrary::AddGeometryShader(const std::string& key, const std::string& path,
                                                     const std::string& header, const std::string& version) {
    return AddShader(geometryShaders, ShaderType::Geometry, key, path, header, version);
}

void ShaderSourceLibrary::ClearFragmentShaders() { ClearShaders(fragmentShaders); }
void ShaderSourceLibrary::ClearVertexShaders() { ClearShaders(vertexShaders); }
void ShaderSourceLibrary::ClearGeometryShaders() { ClearShaders(geometryShaders); }

ShaderSource* ShaderSourceLibrary::GetFragmentShader(const std::string& key) const {
    return FindShader(fragmentShaders, key);
}
ShaderSource* ShaderSourceLibrary::GetVertexShader(const std::string& key) const {
    return FindShader(vertexShaders, key);
}
ShaderSource* ShaderSourceLibrary::GetGeometryShader(const std::string& key) const {
    return FindShader(geometryShaders, key);
}
