#pragma once
// The base of every GPU program. A program is linked from up to three ShaderSources (owned by the
// ShaderSourceLibrary, not by the program). A subclass binds its attribute names before linking,
// then fetches the locations of the uniforms its users set; a location is -1 when the linked
// program has no such active uniform. Init may run again after a hot reload: it binds, relinks
// and fetches every location anew.

#include <GL/glew.h>

#include <initializer_list>

class ShaderSource;

class ShaderProgram {
public:
    ShaderProgram() = default;
    virtual ~ShaderProgram();  // Release
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Binds the attributes, links, checks the link and fetches the uniforms; the result is the
    // class's rule (here: whether it linked). A failed link returns false before any fetch.
    virtual bool Init();
    // Makes the program current.
    virtual void Use();

    // Creates the GL program, stores the sources and attaches the shader objects of those present,
    // in the order fragment, vertex, geometry.
    void Attach(ShaderSource* fragmentSource, ShaderSource* vertexSource, ShaderSource* geometrySource);
    // Detaches the present shaders and deletes the GL program.
    void Release();

    ShaderSource* fragment = nullptr;  // not owned
    ShaderSource* vertex = nullptr;    // not owned
    ShaderSource* geometry = nullptr;  // not owned
    GLuint program = 0;                // 0 when there is none

protected:
    void BindAttribute(const char* name, GLuint location) const;
    // The mesh attributes most programs share: "inputPosition" 0, "inputTexCoord" 1, "inputNormal" 2.
    void BindMeshAttributes() const;
    // Links and checks the link ("Programme Error" with the log on failure).
    bool LinkProgram() const;
    GLint GetUniformLocation(const char* name) const;
    // True when none of the locations is -1.
    static bool AllFound(std::initializer_list<GLint> locations);
    // True when no GL error is pending; with ClearGLErrors (context/GLErrors.h) before the
    // Init's calls, a no-error rule judges that Init alone.
    static bool HasNoGLError();
};

// True when the program linked; otherwise shows its log in a "Programme Error" box.
bool CheckProgramLink(GLuint program);

// The hot-reload check, run once per frame for the watched programs: each of the program's
// fragment and vertex sources whose file changed is reloaded, and when either was, the program's
// Init runs again (relink, fresh locations). True when it was relinked. Null does nothing.
bool ReloadChangedShaders(ShaderProgram* program);
