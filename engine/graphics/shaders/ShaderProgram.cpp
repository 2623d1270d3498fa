/*
 * Wraps one GL program from creation to deletion. Attach has to come first, then attribute
 * bindings, the link and the uniform lookups; Init covers the steps after Attach, and subclasses
 * override it to add their own. The object owns the GL program but only borrows its sources, which
 * must outlive it because Release still asks them for their shaders.
 */
#include "engine/graphics/shaders/ShaderProgram.h"

#include "engine/graphics/shaders/ShaderSource.h"
#include "host/MessageBox.h"

#include <vector>

ShaderProgram::~ShaderProgram() { Release(); }

bool ShaderProgram::Init() { return LinkProgram(); }

void ShaderProgram::Use() { glUseProgram(program); }

void ShaderProgram::Attach(ShaderSource* fragmentSource, ShaderSource* vertexSource,
                           ShaderSource* geometrySource) {
    if (program == 0) program = glCreateProgram();
    fragment = fragmentSource;
    vertex = vertexSource;
    geometry = geometrySource;
    for (ShaderSource* source : {fragment, vertex, geometry}) {
        if (source != nullptr && source->GetShader() != 0) glAttachShader(program, source->GetShader());
    }
}

void ShaderProgram::Release() {
    for (ShaderSource* source : {fragment, vertex, geometry}) {
        if (program != 0 && source != nullptr && source->GetShader() != 0) {
            glDetachShader(program, source->GetShader());
        }
    }
    if (program != 0) {
        glDeleteProgram(program);
        // Zero marks the program as gone, so the destructor does nothing more after an explicit
        // Release.
        program = 0;
    }
}

// Takes effect at the next link, so it has to be called before LinkProgram.
void ShaderProgram::BindAttribute(const char* name, GLuint location) const {
    glBindAttribLocation(program, location, name);
}

void ShaderProgram::BindMeshAttributes() const {
    BindAttribute("inputPosition", 0);
    BindAttribute("inputTexCoord", 1);
    BindAttribute("inputNormal", 2);
}

bool ShaderProgram::LinkProgram() const {
    if (program == 0) return false;
    glLinkProgram(program);
    return CheckProgramLink(program);
}

GLint ShaderProgram::GetUniformLocation(const char* name) const { return glGetUniformLocation(program, name); }

// A uniform that the shader declares but does not use can also have location -1, which makes this
// false. An empty list gives true.
bool ShaderProgram::AllFound(std::initializer_list<GLint> locations) {
    for (GLint location : locations) {
        if (location == -1) return false;
    }
    return true;
}

// glGetError also clears the flag it returns. The answer covers all GL calls since the errors were
// last cleared, not just those of one program.
bool ShaderProgram::HasNoGLError() { return glGetError() == GL_NO_ERROR; }

bool CheckProgramLink(GLuint program) {
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != GL_FALSE) return true;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer non-empty and ended by a zero even if GL reports a length of
    // 0; the message box then gets an empty text.
    std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    host::ShowMessageBox("Programme Error", log.data());
    return false;
}

bool ReloadChangedShaders(ShaderProgram* program) {
    if (program == nullptr) return false;
    bool changed = false;
    // Both sources are reloaded before Init runs, so a change to both files costs one link.
    for (ShaderSource* source : {program->fragment, program->vertex}) {
        if (source == nullptr || !source->HasFileChanged()) continue;
        source->Reload();
        changed = true;
    }
    // Init links again and refreshes the uniform locations. Linking also resets the uniform
    // values, so they have to be uploaded again. The return value tells that something was
    // reloaded, not that the link succeeded.
    if (changed) program->Init();
    return changed;
}
