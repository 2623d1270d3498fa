/*
 * Counts OpenGL calls and notes those made while no context is current, catching them by two
 * routes. Core functions are defined here under their GL names and pass each call to the library's
 * definition, found with dlsym. GLEW functions are global pointers, which the GLCallGuard
 * constructor swaps for typed wrappers and the destructor puts back. Both routes report to
 * NoteCall, which updates the file-wide counters that the guard's getters read. That state belongs
 * to the process and not to a guard object, so it serves one guard at a time.
 */
#include "tests/engine/graphics/GLCallGuard.h"

#include <GL/glew.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <type_traits>

extern "C" void* glXGetCurrentContext(void);

namespace {

// True only during a guard's lifetime. The core functions below stay in the call path for the
// whole program, so this flag is what keeps their calls uncounted at other times.
bool g_Armed = false;
int g_CallCount = 0;
int g_CallsWithoutContext = 0;
// Null until a call without a context is seen. It holds the caller's pointer without copying,
// which works because the names passed in are string literals.
const char* g_FirstCallWithoutContext = nullptr;

void NoteCall(const char* name) {
    if (!g_Armed) return;
    // Counted before the context check, so a call without a context appears in both counts.
    ++g_CallCount;
    if (glXGetCurrentContext() != nullptr) return;
    // The post-increment compares the old value: the first such call sees 0 and stores its name,
    // later ones see 1 or more and leave it.
    if (g_CallsWithoutContext++ == 0) g_FirstCallWithoutContext = name;
}

// The real entry point behind one of the interposed core functions below.
template <typename Function>
Function Next(const char* name) {
    // RTLD_NEXT searches the objects loaded after this one, so it skips the function of the same
    // name defined below. An ordinary lookup could return that function, which would then call
    // itself without end.
    void* symbol = dlsym(RTLD_NEXT, name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "GLCallGuard: no %s in the GL library\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

// Wraps one GLEW entry point (a global function pointer) with a counting call.
template <typename Pointer>
struct Wrapper;

// Splits a function pointer type into result and arguments, so that Call can have exactly the
// signature of the pointer it replaces.
template <typename Result, typename... Args>
struct Wrapper<Result(GLAPIENTRY*)(Args...)> {
    // The slot's address is a template argument, so each GLEW pointer gets its own statics and
    // Call, even when two entries share a signature.
    template <Result(GLAPIENTRY** Slot)(Args...)>
    struct For {
        static inline Result(GLAPIENTRY* original)(Args...) = nullptr;
        static inline const char* name = nullptr;

        static Result GLAPIENTRY Call(Args... args) {
            NoteCall(name);
            return original(args...);
        }
        static void Install(const char* entryName) {
            name = entryName;
            // The pointer must be saved before it is overwritten, as Call forwards through it. An
            // entry GLEW has not loaded is null and stays null, so code that tests the pointer
            // still sees it as missing.
            original = *Slot;
            if (original != nullptr) *Slot = &Call;
        }
        static void Uninstall() {
            if (original != nullptr) *Slot = original;
        }
    };
};

// decltype of the auto& parameter is a reference type, which would not match the Wrapper
// specialisation until the reference is removed.
template <auto& Slot>
using Guard = typename Wrapper<std::remove_reference_t<decltype(Slot)>>::template For<&Slot>;

struct GuardedEntry {
    void (*install)(const char*);
    void (*uninstall)();
    const char* name;
};

// Reduces a typed wrapper to plain function pointers, so that entries of different signatures fit
// in one array.
template <auto& Slot>
constexpr GuardedEntry Entry(const char* name) {
    return {&Guard<Slot>::Install, &Guard<Slot>::Uninstall, name};
}

// A GLEW function is counted only if it is listed here. The string is what
// GetFirstCallWithoutContext reports.
const GuardedEntry kGlewEntries[] = {
    Entry<__glewActiveTexture>("glActiveTexture"),
    Entry<__glewAttachShader>("glAttachShader"),
    Entry<__glewBindBuffer>("glBindBuffer"),
    Entry<__glewBindFramebuffer>("glBindFramebuffer"),
    Entry<__glewBindRenderbuffer>("glBindRenderbuffer"),
    Entry<__glewBindTransformFeedback>("glBindTransformFeedback"),
    Entry<__glewBindVertexArray>("glBindVertexArray"),
    Entry<__glewBufferData>("glBufferData"),
    Entry<__glewBufferSubData>("glBufferSubData"),
    Entry<__glewDeleteBuffers>("glDeleteBuffers"),
    Entry<__glewDeleteFramebuffers>("glDeleteFramebuffers"),
    Entry<__glewDeleteProgram>("glDeleteProgram"),
    Entry<__glewDeleteRenderbuffers>("glDeleteRenderbuffers"),
    Entry<__glewDeleteShader>("glDeleteShader"),
    Entry<__glewDeleteTransformFeedbacks>("glDeleteTransformFeedbacks"),
    Entry<__glewDeleteVertexArrays>("glDeleteVertexArrays"),
    Entry<__glewDetachShader>("glDetachShader"),
    Entry<__glewDisableVertexAttribArray>("glDisableVertexAttribArray"),
    Entry<__glewDrawBuffers>("glDrawBuffers"),
    Entry<__glewDrawElementsBaseVertex>("glDrawElementsBaseVertex"),
    Entry<__glewEnableVertexAttribArray>("glEnableVertexAttribArray"),
    Entry<__glewFramebufferTexture2D>("glFramebufferTexture2D"),
    Entry<__glewGenBuffers>("glGenBuffers"),
    Entry<__glewGenFramebuffers>("glGenFramebuffers"),
    Entry<__glewGenVertexArrays>("glGenVertexArrays"),
    Entry<__glewGenerateMipmap>("glGenerateMipmap"),
    Entry<__glewUniform1i>("glUniform1i"),
    Entry<__glewUniformMatrix4fv>("glUniformMatrix4fv"),
    Entry<__glewUseProgram>("glUseProgram"),
    Entry<__glewVertexAttribPointer>("glVertexAttribPointer"),
};

}  // namespace

// Core 1.1 entry points the engine calls directly: this program's definitions take the calls
// and hand them on to the GL library.
extern "C" {

void glBindTexture(GLenum target, GLuint texture) {
    // The static is initialised on the first call, so the lookup happens once per function,
    // whether or not a guard exists. The other core functions follow the same pattern.
    static auto next = Next<void (*)(GLenum, GLuint)>("glBindTexture");
    NoteCall("glBindTexture");
    next(target, texture);
}
void glDeleteTextures(GLsizei n, const GLuint* textures) {
    static auto next = Next<void (*)(GLsizei, const GLuint*)>("glDeleteTextures");
    NoteCall("glDeleteTextures");
    next(n, textures);
}
void glGenTextures(GLsizei n, GLuint* textures) {
    static auto next = Next<void (*)(GLsizei, GLuint*)>("glGenTextures");
    NoteCall("glGenTextures");
    next(n, textures);
}
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    static auto next = Next<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                     const void*)>("glTexImage2D");
    NoteCall("glTexImage2D");
    next(target, level, internalFormat, width, height, border, format, type, pixels);
}
void glClear(GLbitfield mask) {
    static auto next = Next<void (*)(GLbitfield)>("glClear");
    NoteCall("glClear");
    next(mask);
}
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static auto next = Next<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    NoteCall("glDrawElements");
    next(mode, count, type, indices);
}
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static auto next = Next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    NoteCall("glDrawArrays");
    next(mode, first, count);
}
void glDrawBuffer(GLenum buffer) {
    static auto next = Next<void (*)(GLenum)>("glDrawBuffer");
    NoteCall("glDrawBuffer");
    next(buffer);
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    static auto next = Next<void (*)(GLint, GLint, GLsizei, GLsizei)>("glViewport");
    NoteCall("glViewport");
    next(x, y, width, height);
}
void glEnable(GLenum cap) {
    static auto next = Next<void (*)(GLenum)>("glEnable");
    NoteCall("glEnable");
    next(cap);
}
void glDisable(GLenum cap) {
    static auto next = Next<void (*)(GLenum)>("glDisable");
    NoteCall("glDisable");
    next(cap);
}
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    static auto next = Next<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glClearColor");
    NoteCall("glClearColor");
    next(r, g, b, a);
}
void glDepthMask(GLboolean flag) {
    static auto next = Next<void (*)(GLboolean)>("glDepthMask");
    NoteCall("glDepthMask");
    next(flag);
}
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  void* pixels) {
    static auto next =
        Next<void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>("glReadPixels");
    NoteCall("glReadPixels");
    next(x, y, width, height, format, type, pixels);
}

}  // extern "C"

GLCallGuard::GLCallGuard() {
    // Wrappers go in first, then the counters are cleared, and counting starts last, from zero.
    for (const GuardedEntry& entry : kGlewEntries) entry.install(entry.name);
    ResetCounts();
    g_Armed = true;
}

GLCallGuard::~GLCallGuard() {
    g_Armed = false;
    for (const GuardedEntry& entry : kGlewEntries) entry.uninstall();
}

int GLCallGuard::GetCallCount() const {
    return g_CallCount;
}

int GLCallGuard::GetCallsWithoutContext() const {
    return g_CallsWithoutContext;
}

std::string GLCallGuard::GetFirstCallWithoutContext() const {
    // Building a std::string from a null pointer is undefined, so no recorded call becomes an
    // empty string.
    return g_FirstCallWithoutContext != nullptr ? g_FirstCallWithoutContext : "";
}

void GLCallGuard::ResetCounts() {
    g_CallCount = 0;
    g_CallsWithoutContext = 0;
    g_FirstCallWithoutContext = nullptr;
}
