/*
 * Builds the inputs that shader tests draw with: fixture paths, vertex lists, a mesh that owns its
 * GL objects and one-texel textures. QuadVertices makes a vertex list, TestMesh uploads it once in
 * its constructor, and Draw then binds the stored layout and issues the triangles. The mesh and
 * texture calls need a current GL context, and a mesh must be destroyed while that context still
 * exists.
 */
#include "tests/engine/graphics/shaders/ShaderTestSupport.h"

#include "engine/graphics/shaders/ShaderEffects.h"

#include <cstddef>

std::string ShaderFixture(const std::string& name) {
    return std::string(OSTRAVEL_TEST_DIR) + "/engine/graphics/shaders/fixtures/" + name;
}

void PrefixShaderPaths(ShaderEffectConfig& config, const std::string& folder) {
    for (auto* list : {&config.fragmentShaders, &config.vertexShaders, &config.geometryShaders}) {
        for (ShaderEntry& entry : *list) entry.path = folder + entry.path;
    }
}

// Occurrences do not overlap, because the search resumes after the whole match: "aa" is found once
// in "aaa". The needle must not be empty, since its length is what moves the search on.
int CountOccurrences(const std::string& text, const std::string& needle) {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) {
        ++count;
    }
    return count;
}

TestMesh::TestMesh(const std::vector<TestVertex>& vertices) : count(static_cast<GLsizei>(vertices.size())) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TestVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(TestVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TestVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TestVertex, texCoord)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TestVertex, normal)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_INT, stride, reinterpret_cast<void*>(offsetof(TestVertex, boneIds)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TestVertex, weights)));
    glBindVertexArray(0);
}

TestMesh::~TestMesh() {
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void TestMesh::Draw() const {
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
}

std::vector<TestVertex> QuadVertices(float x0, float y0, float x1, float y1, float z) {
    auto corner = [z](float x, float y, float u, float v) {
        TestVertex vertex;
        vertex.position = {x, y, z};
        vertex.texCoord = {u, v};
        return vertex;
    };
    // With x0 < x1 and y0 < y1 the corners run counter-clockwise from the lower left, and both
    // triangles share the diagonal from a to c.
    const TestVertex a = corner(x0, y0, 0, 0), b = corner(x1, y0, 1, 0), c = corner(x1, y1, 1, 1),
                     d = corner(x0, y1, 0, 1);
    return {a, b, c, a, c, d};
}

GLuint MakeColourTexture(const glm::u8vec4& colour) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps; with a single level the texture would be
    // incomplete and would not sample as the colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &colour[0]);
    // The texture stays bound to the active unit, and deleting it is left to the caller.
    return texture;
}
