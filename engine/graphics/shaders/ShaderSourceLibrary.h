#pragma once
// Every compiled shader file of the game, in three maps by key (fragment, vertex, geometry
// stages). The library owns its sources; programs only point at them, so destroy the programs
// (DestroyShaderPrograms) before clearing the library. A key is stored once: a later entry with a
// key already present is still read and compiled (its errors are shown) but then dropped.

#include <map>
#include <string>

class ShaderSource;

class ShaderSourceLibrary {
public:
    using SourceMap = std::map<std::string, ShaderSource*>;

    ShaderSourceLibrary() = default;
    ~ShaderSourceLibrary();  // clears all three maps
    ShaderSourceLibrary(const ShaderSourceLibrary&) = delete;
    ShaderSourceLibrary& operator=(const ShaderSourceLibrary&) = delete;

    // Create a source with the header, load (read + compile) it and store it under the key.
    // Return the source stored under the key: the new one, or the first one for a repeated key.
    ShaderSource* AddFragmentShader(const std::string& key, const std::string& path, const std::string& header,
                                    const std::string& version);
    ShaderSource* AddVertexShader(const std::string& key, const std::string& path, const std::string& header,
                                  const std::string& version);
    ShaderSource* AddGeometryShader(const std::string& key, const std::string& path, const std::string& header,
                                    const std::string& version);

    // Destroy every source of one stage and empty its map.
    void ClearFragmentShaders();
    void ClearVertexShaders();
    void ClearGeometryShaders();
    // All three, fragment first.
    void Clear();

    // The source under the key, or null (an empty or unknown key means "no shader of this stage").
    ShaderSource* GetFragmentShader(const std::string& key) const;
    ShaderSource* GetVertexShader(const std::string& key) const;
    ShaderSource* GetGeometryShader(const std::string& key) const;

    const SourceMap& GetFragmentShaders() const { return fragmentShaders; }
    const SourceMap& GetVertexShaders() const { return vertexShaders; }
    const SourceMap& GetGeometryShaders() const { return geometryShaders; }

private:
    SourceMap fragmentShaders;
    SourceMap vertexShaders;
    SourceMap geometryShaders;
};
