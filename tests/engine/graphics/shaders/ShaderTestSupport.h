#pragma once
// Helpers for the shader tests: fixture paths, tiny meshes and textures drawn without the renderer.

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

struct ShaderEffectConfig;

// The path of a file in this folder's fixtures.
std::string ShaderFixture(const std::string& name);

// Puts `folder` in front of every shader path of the configuration.
void PrefixShaderPaths(ShaderEffectConfig& config, const std::string& folder);

// How many times `needle` occurs in `text`.
int CountOccurrences(const std::string& text, const std::string& needle);

// A vertex with every attribute the model programs read, at the engine's locations.
struct TestVertex {
    glm::vec3 position{0.0f};
    glm::vec2 texCoord{0.0f};
    glm::vec3 normal{0.0f, 0.0f, 1.0f};
    glm::ivec4 boneIds{0};
    glm::vec4 weights{0.0f};
};

// Triangles in one vertex array: position 0, texture coordinates 1, normal 2, bone ids 3 (integers),
// weights 4.
class TestMesh {
public:
    explicit TestMesh(const std::vector<TestVertex>& vertices);
    ~TestMesh();
    TestMesh(const TestMesh&) = delete;
    TestMesh& operator=(const TestMesh&) = delete;
    void Draw() const;

private:
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLsizei count = 0;
};

// Two counter-clockwise triangles from (x0, y0) to (x1, y1) at depth z, normal +z.
std::vector<TestVertex> QuadVertices(float x0, float y0, float x1, float y1, float z = 0.0f);

// A 1 x 1 RGBA8 texture on the active unit.
GLuint MakeColourTexture(const glm::u8vec4& colour);
