#pragma once
// One GLSL file compiled into one GL shader object. The compiler receives three strings: the
// version line "#version <version>\n", the header text as configured, then the file's text, so
// one file can be compiled several ways (a header of "#define SKINNED\n"). The GL shader object
// keeps its name across reloads, so the programs it is attached to only need relinking.
//
// Change detection: the file's last-write time is recorded when it is read; HasFileChanged
// compares it with the current one (one stat, no read). A file that has vanished does not count
// as changed, so a save that replaces the file keeps the old shader until the new file is there.

#include <GL/glew.h>

#include <cstdint>
#include <string>

enum class ShaderType : int { Vertex = 0, Fragment = 1, Geometry = 2 };

class ShaderSource {
public:
    ShaderSource() = default;
    ~ShaderSource();  // deletes the GL shader object
    ShaderSource(const ShaderSource&) = delete;
    ShaderSource& operator=(const ShaderSource&) = delete;

    // Stores the header text sent between the version line and the file's text.
    void SetHeader(const std::string& headerText) { header = headerText; }

    // Creates the shader object, reads the file at `filePath` and compiles it. True when it compiled;
    // a compile error shows "Shader Error" with the log, a file that cannot be read is reported
    // with the reason (GetReadError). The source is usable for reloads either way.
    bool Load(ShaderType shaderType, const std::string& filePath, const std::string& version);

    // True when the file exists and its last-write time differs from the recorded one.
    bool HasFileChanged() const;

    // Reads the file again and recompiles it into the same shader object. True when it compiled.
    // A file that cannot be opened leaves the shader as it was compiled before.
    bool Reload();

    GLuint GetShader() const { return shader; }
    ShaderType GetType() const { return type; }
    const std::string& GetPath() const { return path; }
    // The file the last read opened (the path as found on disk); messages name this one.
    const std::string& GetResolvedPath() const { return resolvedPath; }
    const std::string& GetHeader() const { return header; }
    const std::string& GetVersionLine() const { return versionLine; }
    // The version as configured ("330 core"), without the directive.
    std::string GetVersion() const;
    // The file's text, held from a successful compilation until the next reload.
    const std::string& GetText() const { return text; }
    bool HasText() const { return hasText; }
    // Why the file could not be read at the last load or reload; empty when it was read.
    const std::string& GetReadError() const { return readError; }
    int64_t GetSize() const { return size; }
    int64_t GetLastWriteTime() const { return lastWriteTime; }

private:
    bool CreateShader();
    bool ReadFile(const std::string& filePath);
    bool Compile();
    void ReleaseText();

    std::string path;            // root + file name, as configured
    std::string resolvedPath;    // the file it names on disk, found once per read (not every frame)
    std::string readError;       // why the last read failed; empty after a successful one
    int64_t size = 0;            // bytes, taken when the file is read
    int64_t lastWriteTime = 0;   // taken when the file is read; 0 when it has none
    ShaderType type = ShaderType::Fragment;
    GLuint shader = 0;           // 0 until created
    std::string text;
    bool hasText = false;
    std::string header;
    std::string versionLine;
};

// True when the shader compiled; otherwise shows its log in a "Shader Error" box.
bool CheckShaderCompile(GLuint shader);
