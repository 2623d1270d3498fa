// The shipped GLSL drawn and read back: the lit families, the flat colour, the two-input effect
// program and one particle update step (under an X display).

#include "engine/graphics/Lights.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/shaders/AnimatedProgram.h"
#include "engine/graphics/shaders/ArithOpProgram.h"
#include "engine/graphics/shaders/BillboardProgram.h"
#include "engine/graphics/shaders/ParticleUpdateProgram.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "engine/graphics/shaders/StaticColorProgram.h"
#include "engine/graphics/shaders/StaticProgram.h"
#include "tests/engine/graphics/shaders/ShaderTestSupport.h"
#include "tests/support/GLTestContext.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

namespace {

// Side of the square target in pixels. The tests sample at fractions of it: kSize / 2 is pixel 8,
// kSize / 4 is 4 and 3 * kSize / 4 is 12.
constexpr int kSize = 16;

// The shipped programs with a small target bound.
class ShippedProgramsTest : public testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(gl.IsReady());
        ASSERT_TRUE(LoadShaderEffects(sources, programs));
        target.Bind();
        // This clear colour stays set, so the later glClear calls in the test bodies also give
        // black with zero alpha.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Runs before the members are destroyed, so the context in gl still exists when the textures
    // are deleted.
    void TearDown() override {
        for (GLuint texture : textures) glDeleteTextures(1, &texture);
    }

    // A 1 x 1 texture of one colour on the unit.
    void BindColour(int unit, const glm::u8vec4& colour) {
        // MakeColourTexture is not told the unit, so the unit has to be made active before the
        // call.
        SetCachedActiveTexture(unit);
        textures.push_back(MakeColourTexture(colour));
    }

    // A depth map holding one depth everywhere, on unit 2.
    void BindShadowMap(float depth) {
        // Each call makes a new texture that takes the place of the last one on unit 2. The
        // replaced ones stay in the list until TearDown.
        GLuint texture = 0;
        glGenTextures(1, &texture);
        SetCachedActiveTexture(2);
        glBindTexture(GL_TEXTURE_2D, texture);
        const std::vector<float> depths(16, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, 4, 4, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        // Only level 0 is uploaded. The default minifying filter reads mipmaps and would leave the
        // texture incomplete, so it has to be changed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        textures.push_back(texture);
    }

    // Expected channels run from 0 to 1 and are scaled to bytes: 0.6 becomes 153, and any byte
    // within 1.5 of that passes. Alpha is not compared.
    void ExpectPixel(int x, int y, glm::vec3 expected) {
        const glm::u8vec4 pixel = target.ReadPixel(x, y);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], expected[c] * 255.0f, 1.5f) << "channel " << c;
    }

    // Has to stay the first member: members are built in this order and destroyed in reverse, so
    // the context exists before the framebuffer and outlives the other GL owners.
    GLTestContext gl;
    TestFramebuffer target{kSize, kSize};
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    std::vector<GLuint> textures;
};

const glm::mat4 kIdentity(1.0f);
const glm::mat3 kIdentity3(1.0f);
// Maps the quad's clip square onto the shadow map, every point at depth 0.5.
const glm::mat4 kShadowLookup(glm::vec4(0.5f, 0, 0, 0), glm::vec4(0, 0.5f, 0, 0), glm::vec4(0, 0, 0, 0),
                              glm::vec4(0.5f, 0.5f, 0.5f, 1));

// A light from the viewer: ambient 0.2, diffuse 0.5 from the sun; a point light in front whose
// constant attenuation 2 halves its diffuse 1.
struct SceneLights {
    DirectionalLight sun;
    PointLight lamp;
    SceneLights() {
        sun.direction = {0.0f, 0.0f, -1.0f};
        sun.ambientColor = {1, 1, 1, 1};
        sun.ambientIntensity = 0.2f;
        sun.diffuseIntensity = 0.5f;
        lamp.position = {0.0f, 0.0f, 50.0f};
        lamp.ambientIntensity = 0.0f;
        lamp.diffuseIntensity = 1.0f;
        // With the linear and exponent terms at zero, the distance of 50 does not count: the lamp
        // gives 1.0 / 2.0 = 0.5.
        lamp.attenuationConstant = 2.0f;
        lamp.attenuationLinear = 0.0f;
        lamp.attenuationExponent = 0.0f;
    }
};

// Sets what the static and animated programs share under the same member names. Surface colour,
// receiver flags and bones differ between them and are left to the caller, who can set them
// afterwards because the program stays in use.
template <typename LitProgram>
void UploadLitFrame(LitProgram& program, const SceneLights& lights, glm::vec4 specular) {
    // glUniform calls write to the program in use, so this comes before the uploads.
    program.Use();
    program.SetDirectionalLight(lights.sun);
    const PointLight* list[1] = {&lights.lamp};
    program.SetPointLights(1, list);
    // The eye is at the lamp's position and looks against the sun's direction, so both highlights
    // come straight back at the centre of the quad.
    glUniform3f(program.eye, 0.0f, 0.0f, 50.0f);
    // These unit numbers have to match the ones the tests pass to BindColour and the unit 2 fixed
    // in BindShadowMap.
    glUniform1i(program.shaderTexture, 0);
    glUniform1i(program.shadowTexture, 2);
    glUniform1i(program.emissiveMap, 3);
    // With identity matrices the quad's vertex positions are already clip coordinates.
    glUniformMatrix4fv(program.wvpMatrix, 1, GL_FALSE, glm::value_ptr(kIdentity));
    glUniformMatrix4fv(program.worldMatrix, 1, GL_FALSE, glm::value_ptr(kIdentity));
    glUniformMatrix3fv(program.uvMatrix, 1, GL_FALSE, glm::value_ptr(kIdentity3));
    glUniformMatrix4fv(program.shadowMVP, 1, GL_FALSE, glm::value_ptr(kShadowLookup));
    glUniform4fv(program.specularColor, 1, glm::value_ptr(specular));
    glUniform1f(program.specularPower, 0.1f);
    glUniform1f(program.roughness, 0.5f);
}

}  // namespace

TEST_F(ShippedProgramsTest, TheStaticProgramLightsShadowsAndAddsEmissive) {
    StaticProgram* lit = programs.GetAs<StaticProgram>("static");
    ASSERT_NE(lit, nullptr);
    // White leaves the surface colour unchanged when the two are multiplied.
    BindColour(0, {255, 255, 255, 255});
    BindColour(3, {0, 0, 51, 255});  // emissive 0.2 blue
    const glm::vec3 surface(0.5f, 0.25f, 0.125f);
    const glm::vec3 emissive(0.0f, 0.0f, 0.2f);

    struct Case {
        const char* name;
        int receiver;
        int lightReceiver;
        float shadowDepth;
        glm::vec4 specular;
        glm::vec3 expected;
    };
    // The lookup puts the surface at depth 0.5, so a map of 0.3 shadows it and one of 0.9 does
    // not. Shadow takes away only the sun's 0.5; the lamp's 0.5 and the ambient 0.2 remain, which
    // gives 0.7. With receiver 0 the same 0.3 map changes nothing, and with lightReceiver 0 the
    // surface keeps its plain colour even though receiver is 1. Emissive is added unscaled in
    // every case.
    const Case cases[] = {
        // ambient 0.2 + sun 0.5 + lamp 0.5
        {"lit", 0, 1, 0.3f, glm::vec4(0.0f), surface * 1.2f + emissive},
        // the shadow map is nearer the light than the surface: the sun's diffuse is gone
        {"shadowed", 1, 1, 0.3f, glm::vec4(0.0f), surface * 0.7f + emissive},
        {"receiver in light", 1, 1, 0.9f, glm::vec4(0.0f), surface * 1.2f + emissive},
        // highlights straight back at the eye: (sun 0.5 + lamp 0.5) x power 0.1
        {"specular", 0, 1, 0.3f, glm::vec4(1, 1, 1, 0), surface * 1.2f + emissive + glm::vec3(0.1f)},
        {"unlit", 1, 0, 0.3f, glm::vec4(0.0f), surface + emissive},
    };
    const TestMesh quad(QuadVertices(-1, -1, 1, 1));
    const SceneLights lights;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BindShadowMap(c.shadowDepth);
        UploadLitFrame(*lit, lights, c.specular);
        glUniform4f(lit->color, surface.x, surface.y, surface.z, 1.0f);
        glUniform1i(lit->isReceiver, c.receiver);
        glUniform1i(lit->isLightReceiver, c.lightReceiver);
        // Without this, a draw that produced nothing would read back the previous case's pixel.
        // The quads all lie at the same depth, so the depth is reset as well.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        quad.Draw();
        ExpectPixel(kSize / 2, kSize / 2, c.expected);
    }
    // GL keeps an error until it is read, so one check covers all the cases, without telling which
    // of them raised it.
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(ShippedProgramsTest, TheAnimatedProgramPosesByTheBonePaletteAndLights) {
    AnimatedProgram* lit = programs.GetAs<AnimatedProgram>("animated");
    ASSERT_NE(lit, nullptr);
    BindColour(0, {255, 255, 255, 255});
    BindShadowMap(0.3f);  // animated instances always receive shadows
    const SceneLights lights;
    // This test puts no emissive texture on unit 3, and the expected colours below have no
    // emissive part.
    UploadLitFrame(*lit, lights, glm::vec4(0.0f));
    const glm::vec3 surface(0.5f, 0.25f, 0.125f);
    glUniform4f(lit->colorOverlay, surface.x, surface.y, surface.z, 1.0f);
    // Joint 0 leaves a vertex where it is and joint 1 moves it by 1 in x, so using the wrong joint
    // index shows as a quad in the wrong half.
    const glm::mat4 palette[2] = {kIdentity, glm::translate(kIdentity, glm::vec3(1.0f, 0.0f, 0.0f))};
    glUniformMatrix4fv(lit->gBones, 2, GL_FALSE, glm::value_ptr(palette[0]));

    // The left half of the screen in model space, driven by joint 1 alone: drawn on the right half.
    std::vector<TestVertex> vertices = QuadVertices(-1, -1, 0, 1);
    // Full weight on joint 1 carries the quad from x -1..0 to 0..1.
    for (TestVertex& vertex : vertices) {
        vertex.boneIds = {1, 0, 0, 0};
        vertex.weights = {1, 0, 0, 0};
    }
    const TestMesh quad(vertices);
    quad.Draw();
    // The sun is shadowed, as the map's 0.3 is nearer than 0.5, which leaves ambient 0.2 plus lamp
    // 0.5.
    ExpectPixel(3 * kSize / 4, kSize / 2, surface * 0.7f);
    // Still the clear colour. An unposed quad would have covered this pixel.
    ExpectPixel(kSize / 4, kSize / 2, glm::vec3(0.0f));
}

TEST_F(ShippedProgramsTest, TheFlatColourProgramDrawsItsColourWithTheTextureAlpha) {
    StaticColorProgram* flat = programs.GetAs<StaticColorProgram>("StaticColor");
    ASSERT_NE(flat, nullptr);
    // Far from the overlay colour on purpose: red must read 0.2 * 255 = 51, not 10.
    BindColour(0, {10, 200, 30, 255});
    flat->Use();
    glUniform1i(flat->albedoTexture, 0);
    glUniformMatrix4fv(flat->wvpMatrix, 1, GL_FALSE, glm::value_ptr(kIdentity));
    glUniformMatrix3fv(flat->uvMatrix, 1, GL_FALSE, glm::value_ptr(kIdentity3));
    glUniform4f(flat->colorOverlay, 0.2f, 0.4f, 0.6f, 1.0f);
    const TestMesh quad(QuadVertices(-1, -1, 1, 1));
    quad.Draw();
    ExpectPixel(kSize / 2, kSize / 2, glm::vec3(0.2f, 0.4f, 0.6f));
}

TEST_F(ShippedProgramsTest, TheTwoInputEffectProgramReadsUnitsZeroAndOneOverTheWholeTarget) {
    ArithOpProgram* average = programs.GetAs<ArithOpProgram>("Average");
    ASSERT_NE(average, nullptr);
    // Each input fills a channel of its own, so red 200 can come only from unit 0 and green 100
    // only from unit 1. Neither is halved in the expected pixel.
    BindColour(0, {200, 0, 0, 255});
    BindColour(1, {0, 100, 0, 255});
    // The test sets no sampler uniforms, so the program has to read units 0 and 1 without its
    // help.
    average->Use();
    // The unit screen quad; Use stretched it over clip space.
    const TestMesh quad(QuadVertices(-0.5f, -0.5f, 0.5f, 0.5f));
    quad.Draw();
    // The corners prove the stretch: an unstretched quad would cover only pixels 4 to 11 and leave
    // them black.
    for (int x : {0, kSize - 1}) {
        for (int y : {0, kSize - 1}) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            ExpectPixel(x, y, glm::vec3(200.0f, 100.0f, 0.0f) / 255.0f);
        }
    }
}

TEST_F(ShippedProgramsTest, TheParticleUpdateRelaunchesAtTheEmitterEmitsAndAgesParticles) {
    ParticleUpdateProgram* update = programs.GetAs<ParticleUpdateProgram>("ParticleUpdate");
    ASSERT_NE(update, nullptr);

    // A random texture of mid values on unit 3.
    GLuint random = 0;
    glGenTextures(1, &random);
    SetCachedActiveTexture(3);
    glBindTexture(GL_TEXTURE_1D, random);
    // Eight RGB texels, all alike, so a lookup gives 0.5 wherever it falls and the results can be
    // predicted.
    const std::vector<float> texels(3 * 8, 0.5f);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB32F, 8, 0, GL_RGB, GL_FLOAT, texels.data());
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Records of nine floats: type, position, velocity, age, scale. The launcher is parked far away.
    std::vector<float> input = {0, 1e6f, 1e6f, 1e6f, 0, 0.0001f, 0, 0, 1,   // the launcher
                                1, 0, 0, 0, 0, 2, 0, 0.05f, 1,              // a particle about to die
                                0, 0, 0, 0, 0, 0, 0, 0, 0};                 // a zeroed slot
    // The first buffer is the source of the step and the second receives its output.
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(input.size() * 4), input.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffers[1]);
    // Room for 16 records of 36 bytes; this step should write four.
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, 36 * 16, nullptr, GL_STATIC_READ);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    const int sizes[5] = {1, 3, 3, 1, 1};
    // Byte offsets that follow from the sizes, at four bytes a float: 0, 0 + 4, 4 + 12, 16 + 12
    // and 28 + 4, with 36 as the stride.
    const int offsets[5] = {0, 4, 16, 28, 32};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        // Takes its data from the buffer bound to GL_ARRAY_BUFFER, still the first one; binding
        // the feedback buffer did not change that.
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(intptr_t(offsets[i])));
    }

    update->Use();
    glUniform1i(update->gRandomTexture, 3);
    // Longer than the 0.05 the second record has left, so that particle must be dropped in this
    // step.
    glUniform1f(update->gDeltaTimeMillis, 0.1f);
    glUniform1f(update->gLauncherLifetime, 0.0f);
    glUniform1i(update->gNewParticles, 3);
    glUniform1f(update->gParticleLifetime, 2.0f);
    glUniform1f(update->gRandomTime, 0.0f);
    glUniform3f(update->gEmitterPosition, 4.0f, 5.0f, 6.0f);
    glUniform3f(update->gBasedVelocity, 0.0f, 1.0f, 0.0f);
    glUniform3f(update->gRandomVelocity, 1.0f, 1.0f, 1.0f);  // the mid random value adds nothing
    glUniform3f(update->gRandomForce, 0.0f, 0.0f, 0.0f);
    glUniform1f(update->gStartScale, 1.5f);
    glUniform1f(update->gRandScale, 0.0f);
    glUniform1f(update->gSpawnOffset, 0.0f);

    GLuint written = 0;
    glGenQueries(1, &written);
    // Binds the indexed point that the capture writes to and also the general binding that
    // glGetBufferSubData reads from below.
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffers[1]);
    // Only the captured records matter, so nothing is rasterized.
    glEnable(GL_RASTERIZER_DISCARD);
    glBeginQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, written);
    // The mode has to match the primitives the program puts out. Each record is one point, so the
    // query's primitive count is the record count.
    glBeginTransformFeedback(GL_POINTS);
    glDrawArrays(GL_POINTS, 0, 3);
    glEndTransformFeedback();
    glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
    glDisable(GL_RASTERIZER_DISCARD);
    GLuint count = 0;
    // Waits for the result, so the count is final when it is checked.
    glGetQueryObjectuiv(written, GL_QUERY_RESULT, &count);

    // The launcher first, back at the emitter and invisible; three new particles; the old particle
    // and the zeroed slot dropped.
    ASSERT_EQ(count, 4u);
    std::vector<float> output(9 * 4);
    glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 36 * 4, output.data());
    EXPECT_EQ(output[0], 0.0f);
    EXPECT_EQ(glm::vec3(output[1], output[2], output[3]), glm::vec3(4, 5, 6));
    EXPECT_EQ(output[8], 0.0f);
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Indices follow the record layout: 0 type, 1 to 3 position, 4 to 6 velocity, 7 age, 8
        // scale. Index 5 is therefore the y velocity, 1 from the based velocity.
        const float* record = &output[9 * i];
        EXPECT_EQ(record[0], 1.0f);
        EXPECT_NEAR(record[1], 4.0f, 1e-4f);
        EXPECT_NEAR(record[5], 1.0f, 1e-4f);  // the based velocity
        EXPECT_NEAR(record[7], 2.0f, 1e-4f);  // its whole life left
        EXPECT_NEAR(record[8], 1.5f, 1e-4f);
    }

    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(2, buffers);
    glDeleteQueries(1, &written);
    // This texture was never added to the fixture's list, so TearDown would not delete it.
    glDeleteTextures(1, &random);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(ShippedProgramsTest, ABillboardFacesTheCameraFromEverySideAndTheLauncherShowsNothing) {
    BillboardProgram* billboard = programs.GetAs<BillboardProgram>("Billboard");
    ASSERT_NE(billboard, nullptr);
    // White, so the expected colour is the tint itself.
    BindColour(1, {255, 255, 255, 255});
    billboard->Use();
    glUniform1i(billboard->gColorMap, 1);
    glUniform1f(billboard->gBillboardSize, 1.0f);
    glUniform4f(billboard->gTint, 1.0f, 0.5f, 0.25f, 1.0f);

    // One particle at the origin: position at 0, scale at 1.
    GLuint vertexArray = 0, buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    // A particle is 16 bytes here: three position floats, then the scale at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 16, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(12));

    struct Case {
        const char* name;
        glm::vec3 eye;
        float scale;
        glm::vec3 expected;
    };
    // The launcher case uses the same eye as the first one, so only the zero scale can account for
    // its black pixel.
    const Case cases[] = {
        {"from the front", {0.0f, 0.0f, 5.0f}, 2.0f, {1.0f, 0.5f, 0.25f}},
        {"from above and behind", {0.0f, 4.0f, -3.0f}, 2.0f, {1.0f, 0.5f, 0.25f}},
        {"from straight above", {0.0f, 5.0f, 0.001f}, 2.0f, {1.0f, 0.5f, 0.25f}},
        {"the launcher (scale 0)", {0.0f, 0.0f, 5.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float particle[4] = {0.0f, 0.0f, 0.0f, c.scale};
        // Gives the same buffer object new contents, so the attribute pointers set above stay
        // valid.
        glBufferData(GL_ARRAY_BUFFER, sizeof(particle), particle, GL_STATIC_DRAW);
        // Looking straight down, an up vector along y would be almost parallel to the view
        // direction and lookAt would have no stable sideways axis. Only the eye at height 5 passes
        // the 4.9 limit; the one at height 4 keeps y.
        const glm::vec3 up = std::abs(c.eye.y) > 4.9f ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
        const glm::mat4 viewProjection =
            glm::perspective(0.785f, 1.0f, 0.5f, 50.0f) * glm::lookAt(c.eye, glm::vec3(0.0f), up);
        glUniformMatrix4fv(billboard->gVP, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(billboard->gCameraPos, 1, glm::value_ptr(c.eye));
        // Needed above all for the launcher case, which would otherwise read the tint left by the
        // case before it.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_POINTS, 0, 1);
        // Every eye looks at the origin, so the particle projects to the middle of the target
        // whichever side it is seen from.
        ExpectPixel(kSize / 2, kSize / 2, c.expected);
    }
    glBindVertexArray(0);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}
