#include "engine/graphics/shaders/ShaderSource.h"

#include "host/Files.h"
#include "host/MessageBox.h"

#include <cstdio>
#include <vector>

namespace {

constexpr size_t kMaxShaderFileBytes = 1u << 20;  // a GLSL file is a few kilobytes

GLenum GLShaderType(ShaderType type) {
    switch (type) {
        case ShaderType::Vertex: return GL_VERTEX_SHADER;
        case ShaderType::Geometry: return GL_GEOMETRY_SHADER;
        case ShaderType::Fragment: break;
    }
    return GL_FRAGMENT_SHADER;
}

}  // namespace

ShaderSource::~ShaderSource() {
    if (shader != 0) glDeleteShader(shader);
}

bool ShaderSource::Load(ShaderType shaderType, const std::string& filePath, const std::string& version) {
    type = shaderType;
    versionLine = "#version " + version + "\n";
    path = filePath;
    if (!CreateShader()) return false;
    if (!ReadFile(filePath)) return false;
    if (!Compile()) {
        ReleaseText();
        return false;
    }
    return true;
}

bool ShaderSource::HasFileChanged() const {
    // A file never read is looked for afresh: it may appear under another letter case.
    const int64_t now = host::GetFileWriteTime(lastWriteTime == 0 ? path : resolvedPath);
    return now != 0 && now != lastWriteTime;
}

bool ShaderSource::Reload() {
    ReleaseText();
    // A file that cannot be read leaves the shader with its last compilation; the time is taken
    // so that a file that exists but cannot be read is not retried every frame.
    if (!ReadFile(path)) return false;
    if (!Compile()) {
        ReleaseText();
        return false;
    }
    return true;
}

bool ShaderSource::CreateShader() {
    if (shader == 0) shader = glCreateShader(GLShaderType(type));
    return shader != 0;
}

bool ShaderSource::ReadFile(const std::string& filePath) {
    path = filePath;
    resolvedPath = host::ResolvePath(filePath);
    // The same query as HasFileChanged, so a read-only file records its real time.
    lastWriteTime = host::GetFileWriteTime(resolvedPath);
    if (!host::ReadDataFile(resolvedPath, kMaxShaderFileBytes, text, readError)) {
        std::fprintf(stderr, "SHADERS: [%s] cannot be read (%s)\n", resolvedPath.c_str(), readError.c_str());
        ReleaseText();
        return false;
    }
    readError.clear();
    size = static_cast<int64_t>(text.size());
    hasText = true;
    return true;
}

bool ShaderSource::Compile() {
    if (shader == 0) return false;
    const GLchar* strings[3] = {versionLine.c_str(), header.c_str(), text.c_str()};
    glShaderSource(shader, 3, strings, nullptr);
    glCompileShader(shader);
    if (CheckShaderCompile(shader)) return true;
    std::fprintf(stderr, "SHADERS: [%s] does not compile\n", resolvedPath.c_str());
    return false;
}

void ShaderSource::ReleaseText() {
    text.clear();
    text.shrink_to_fit();
    hasText = false;
}

bool CheckShaderCompile(GLuint shader) {
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE) return true;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    host::ShowMessageBox("Shader Error", log.data());
    return false;
}

std::string ShaderSource::GetVersion() const {
    const std::string directive = "#version ";
    if (versionLine.compare(0, directive.size(), directive) != 0) return std::string();
    return versionLine.substr(directive.size(), versionLine.size() - directive.size() - 1);
}
