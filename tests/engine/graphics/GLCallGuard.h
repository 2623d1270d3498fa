#pragma once
// A test seam over OpenGL: while a guard exists, every call of the guarded entry points is
// counted, and a call made while no GL context is current is recorded as a fault. It covers the
// entry points the engine creates, binds and releases GL objects with; the core 1.1 functions are
// interposed in this test program, the GLEW entry points are wrapped when the guard is made
// (so make it after the context, and GLEW, are loaded).

#include <string>

class GLCallGuard {
public:
    GLCallGuard();
    ~GLCallGuard();
    GLCallGuard(const GLCallGuard&) = delete;
    GLCallGuard& operator=(const GLCallGuard&) = delete;

    // Guarded calls since the guard was made (or since ResetCounts).
    int GetCallCount() const;
    // Guarded calls made while no context was current, and the name of the first of them.
    int GetCallsWithoutContext() const;
    std::string GetFirstCallWithoutContext() const;
    void ResetCounts();
};
