/*
 * Loads model files into GL buffers and draws them off screen to prove that vertex data reaches
 * the right shader inputs. A small shader turns selected attributes into a colour, and reading
 * back one pixel shows whether each arrived intact. Models that are empty or fail to load go
 * through the same draw call and must leave the cleared target untouched. All of it needs the
 * fixture's GL context, which must be ready before a program, framebuffer or model is made.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "engine/graphics/assets/Model.h"
#include "engine/graphics/assets/formats/ModelFormat.h"
#include "tests/support/GLTestContext.h"

namespace {

namespace fs = std::filesystem;

// Shows every attribute at its location: red = joint id slot 1 (through the integer path),
// green = u, blue = normal z, alpha = weight slot 0.
const char* kVertexShader = R"(#version 330
layout(location = 0) in vec3 iPos;
layout(location = 1) in vec2 iUV;
layout(location = 2) in vec3 iNormal;
layout(location = 3) in ivec4 iBoneIDs;
layout(location = 4) in vec4 iWeights;
flat out ivec4 ids;
out vec4 values;
void main() {
    gl_Position = vec4(iPos, 1.0);
    ids = iBoneIDs;
    values = vec4(iUV.x, iNormal.z, iWeights.x, 0.0);
})";

const char* kFragmentShader = R"(#version 330
flat in ivec4 ids;
in vec4 values;
out vec4 colour;
void main() { colour = vec4(float(ids.y) / 255.0, values.x, values.y, values.z); })";

// Builds the program from both sources; the caller must delete it. Compile status is not read
// separately, since a shader that failed to compile makes the link fail too, and that is checked.
GLuint CompileProgram() {
    GLuint program = glCreateProgram();
    for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, kVertexShader}, {GL_FRAGMENT_SHADER, kFragmentShader}}) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // Deleting an attached shader only marks it: GL keeps it until the program goes, so the
        // link below still works.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    return program;
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no GL call runs
        // without a context.
        ASSERT_TRUE(context.IsReady());
        folder = fs::path(OSTRAVEL_BINARY_DIR) / "test-scratch" / "ModelTest";
        fs::create_directories(folder);
    }

    // The stream closes when the function returns, so the file is complete by the time the caller
    // loads the path.
    std::string Write(const char* name, const ModelFileData& data) {
        const std::string path = (folder / name).string();
        std::ofstream out(path, std::ios::binary);
        std::string error;
        EXPECT_TRUE(WriteModelFile(out, data, error)) << error;
        return path;
    }

    // Takes a std::string, not a C string, so that zero bytes are written too. The temporary
    // stream closes at the end of its statement.
    std::string WriteBytes(const char* name, const std::string& bytes) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // A fixture member outlives the locals of a test body, so the models and framebuffers made
    // there are destroyed while the context still exists.
    GLTestContext context;
    fs::path folder;
};

// One counter-clockwise triangle that covers the whole viewport; its vertices at indices 1-3
// (vertex 0 is unused), so the absolute indices must be drawn with base vertex 0.
ModelFileData CoveringTriangle() {
    ModelFileData data;
    data.vertices.resize(4);
    data.vertices[0].position = {5, 5, 0};
    // The corners (-1,-1), (3,-1) and (-1,3) enclose the whole clip square, whose far corner (1,1)
    // lies just on the long edge.
    data.vertices[1].position = {-1, -1, 0};
    data.vertices[2].position = {3, -1, 0};
    data.vertices[3].position = {-1, 3, 0};
    for (int i = 1; i < 4; ++i) {
        ModelVertex& v = data.vertices[i];
        v.texCoord = {1.0f, 0.0f};
        v.normal = {0.0f, 0.0f, 0.5f};
        // All three vertices carry equal values, so neither interpolation nor the choice of vertex
        // for the flat input affects the pixel.
        v.bones.jointIds = {0, 200, 0, 0};
        v.bones.weights = {0.25f, 0.0f, 0.0f, 0.0f};
    }
    data.indices = {1, 2, 3};
    return data;
}

TEST_F(ModelTest, DrawsIntoAFramebufferWithEveryAttributeAtItsLocation) {
    TestFramebuffer target(8, 8);
    ASSERT_TRUE(target.IsComplete());
    Model model;
    ASSERT_TRUE(Model::Load(Write("triangle.vmsh", CoveringTriangle()), model));
    EXPECT_EQ(model.vertexCount, 4u);
    EXPECT_EQ(model.indexCount, 3u);

    GLuint program = CompileProgram();
    target.Bind();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    Model::Draw(model);
    glUseProgram(0);

    // Red is 200/255 and comes back as 200, green is 1.0 and gives 255. Blue is 0.5 * 255 = 127.5
    // and alpha 0.25 * 255 = 63.75, so rounding gets a tolerance of one step.
    const glm::u8vec4 pixel = target.ReadPixel(4, 4);
    EXPECT_EQ(pixel.r, 200);
    EXPECT_EQ(pixel.g, 255);
    EXPECT_NEAR(pixel.b, 128, 1);
    EXPECT_NEAR(pixel.a, 64, 1);
    // GL keeps an error until it is read, so this one check covers the loading and drawing above
    // as well.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteProgram(program);
}

TEST_F(ModelTest, EmptyAndBadFilesDrawNothing) {
    ModelFileData outOfRange = CoveringTriangle();
    outOfRange.indices[2] = 3;
    std::string bad = Write("range.vmsh", outOfRange);
    {  // the writer refuses nothing here (index 3 < 4 vertices); break it by hand: index 4
        std::fstream file(bad, std::ios::in | std::ios::out | std::ios::binary);
        // Skips the vertex count (4 bytes), four vertices of 64 bytes, the index count (4) and two
        // indices (8), landing on the third index at byte 272. Opening for both input and output
        // keeps the rest of the file.
        file.seekp(4 + 4 * 64 + 4 + 8);
        const char four[4] = {4, 0, 0, 0};
        file.write(four, 4);
    }
    // An empty model is valid and loads, while the other cases must fail. The truncated file
    // promises three vertices and ends right after the count.
    struct Case {
        const char* what;
        std::string path;
        bool loads;
    } cases[] = {
        {"zero counts", WriteBytes("empty.vmsh", std::string(8, '\0')), true},
        {"index out of range", bad, false},
        {"truncated", WriteBytes("short.vmsh", std::string("\x03\x00\x00\x00", 4)), false},
        {"missing", (folder / "absent.vmsh").string(), false},
    };

    TestFramebuffer target(4, 4);
    GLuint program = CompileProgram();
    for (const Case& c : cases) {
        Model model;
        EXPECT_EQ(Model::Load(c.path, model), c.loads) << c.what;
        // Holds for the successful case as well, so Draw below has no indices to work with in any
        // row of the table.
        EXPECT_EQ(model.indexCount, 0u) << c.what;
        EXPECT_EQ(model.file, c.path) << c.what;
        target.Bind();
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        // The covering triangle would have coloured this pixel, so a result still at the clear
        // value of zero shows nothing was drawn.
        Model::Draw(model);
        EXPECT_EQ(target.ReadPixel(2, 2), glm::u8vec4(0)) << c.what;
    }
    glUseProgram(0);
    glDeleteProgram(program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
