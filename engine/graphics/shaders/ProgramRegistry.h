#pragma once
// The programs of the game by name (the renderer's `programs`). The registry owns its programs
// and keeps the first one registered under a name. Passes, the overlay, the particle system and
// the post effects look programs up once and keep the pointers for the whole run.

#include <map>
#include <string>

class ShaderProgram;

class ProgramRegistry {
public:
    using ProgramMap = std::map<std::string, ShaderProgram*>;

    ProgramRegistry() = default;
    ~ProgramRegistry();  // DestroyAll
    ProgramRegistry(const ProgramRegistry&) = delete;
    ProgramRegistry& operator=(const ProgramRegistry&) = delete;

    // Takes ownership and registers the program under the name. False when the name is already
    // registered: the caller keeps the program.
    bool Add(const std::string& name, ShaderProgram* program);
    // The program of that name, or null.
    ShaderProgram* Get(const std::string& name) const;
    // The program of that name when it is of class T (the class its kind selects), else null.
    template <typename T>
    T* GetAs(const std::string& name) const {
        return dynamic_cast<T*>(Get(name));
    }
    // Destroys every program (detaching its shaders, deleting its GL program) and empties the map.
    void DestroyAll();

    const ProgramMap& GetPrograms() const { return programs; }
    bool IsEmpty() const { return programs.empty(); }

private:
    ProgramMap programs;
};

// The registered program of that name, or null.
ShaderProgram* GetShaderProgram(const std::string& name, const ProgramRegistry& registry);
// Destroys every registered program and empties the registry. Runs before the sources are cleared.
void DestroyShaderPrograms(ProgramRegistry& registry);
