// The particle system on a real GL context (under an X display): what transform feedback
// captures, the reset, the random texture, start-up failures and an effect drawn additively.

#include "engine/graphics/particles/ParticleSystem.h"

#include "engine/graphics/assets/Texture.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/shaders/BillboardProgram.h"
#include "engine/graphics/shaders/ParticleUpdateProgram.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "tests/support/GLTestContext.h"

#include <IL/il.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Records = std::array<ParticleVertex, kParticleBufferCount>;

// Where Reset puts the launcher record, far from the emitter positions used in these tests. The
// first coordinate is a multiple of 8, the spacing between floats of that size, so it is held
// exactly and can be compared with equality.
const glm::vec3 kParked(123456792.0f, 1235767.0f, 12561234.0f);
const glm::vec3 kLauncherVelocity(0.0f, 0.0001f, 0.0f);

std::string Fixture(const char* name) {
    return std::string(OSTRAVEL_TEST_DIR) + "/engine/graphics/particles/fixtures/" + name;
}

// Fits a launcher record as Init or Reset writes it: the age is still zero and the values have not
// been through an update, so exact comparison works. After an update the age has grown, and the
// tests check the fields one by one.
void ExpectLauncher(const ParticleVertex& record, const glm::vec3& position, float scale) {
    EXPECT_EQ(record.type, 0.0f);
    EXPECT_EQ(record.position, position);
    EXPECT_EQ(record.velocity, kLauncherVelocity);
    EXPECT_EQ(record.age, 0.0f);
    EXPECT_EQ(record.scale, scale);
}

// Loads the shader programs into a small context and gives the tests one frame of the pass and a
// read-back of the captured records. The systems are locals of the test bodies, so they are
// destroyed before the fixture's context.
class ParticleSystemTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.IsReady());
        ASSERT_TRUE(LoadShaderEffects(sources, programs));
        billboard = programs.GetAs<BillboardProgram>("Billboard");
        update = programs.GetAs<ParticleUpdateProgram>("ParticleUpdate");
        ASSERT_NE(billboard, nullptr);
        ASSERT_NE(update, nullptr);
        ilInit();
        ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
        ilEnable(IL_ORIGIN_SET);
        glGenQueries(1, &query);
    }
    void TearDown() override { glDeleteQueries(1, &query); }

    // One frame of the particle pass for one system; returns the particles its update captured.
    GLuint Frame(ParticleSystem& system, const glm::vec3& camera = glm::vec3(0.0f, 0.0f, 5.0f),
                 const glm::mat4& viewProjection = glm::mat4(1.0f)) {
        update->Use();
        // The query spans only the update, and each captured record counts as one primitive. The
        // launcher is included: a first frame that emits 8 particles gives 9.
        glBeginQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, query);
        system.Update();
        glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
        billboard->Use();
        system.Render(camera, viewProjection);
        GLuint written = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &written);
        return written;
    }

    static Records ReadBuffer(const ParticleSystem& system, int index) {
        Records records;
        glBindBuffer(GL_ARRAY_BUFFER, system.vertexBuffers[index]);
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(records), records.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return records;
    }

    // An effect that emits every frame: its particles at the emitter, still, living ten seconds.
    static void SetEmitting(ParticleSystem& system, float deltaTime) {
        system.spawnRate = 500;
        // Zero makes the launcher due at every update. With ten seconds of life, no particle
        // expires within the few frames a test runs.
        system.launcherLifetime = 0.0f;
        system.lifetime = 10.0f;
        system.deltaTime = deltaTime;
    }

    GLTestContext gl{32, 32};
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    BillboardProgram* billboard = nullptr;
    ParticleUpdateProgram* update = nullptr;
    GLuint query = 0;
};

TEST_F(ParticleSystemTest, TheFirstUpdateRunsTheLauncherAloneAndItFollowsTheEmitter) {
    ParticleSystem system;
    system.startScale = 2.0f;
    ASSERT_TRUE(system.Init(billboard, update, glm::vec3(1, 2, 3), nullptr));
    // Both buffers start out alike, since each in turn is read from and captured into.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Records records = ReadBuffer(system, i);
        ExpectLauncher(records[0], glm::vec3(1, 2, 3), 2.0f);
        for (int r = 1; r < kParticleBufferCount; ++r) ASSERT_EQ(records[r].position, glm::vec3(0.0f)) << r;
    }

    // A launcher that is not due to emit: one record in, one out, each time.
    system.launcherLifetime = 100.0f;
    system.deltaTime = 0.016f;
    EXPECT_EQ(Frame(system), 1u);
    EXPECT_EQ(system.firstUpdate, 0);
    EXPECT_EQ(ReadBuffer(system, 1)[0].position, glm::vec3(1, 2, 3));
    // The update read buffer 0, captured into buffer 1 and swapped the indices, so readIndex names
    // the buffer with the newest records and the next capture goes to buffer 0.
    EXPECT_EQ(system.readIndex, 1u);
    EXPECT_EQ(system.writeIndex, 0u);

    system.position = glm::vec3(4, 5, 6);
    EXPECT_EQ(Frame(system), 1u);
    const ParticleVertex launcher = ReadBuffer(system, 0)[0];
    EXPECT_EQ(launcher.type, 0.0f);
    EXPECT_EQ(launcher.position, glm::vec3(4, 5, 6));
    // Two updates of 0.016 s add up to 0.032: moving the emitter does not restart the launcher's
    // age.
    EXPECT_NEAR(launcher.age, 0.032f, 1e-6f);
    EXPECT_EQ(system.readIndex, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ParticleSystemTest, EmittedParticlesAccumulateUntilCaptureStopsAtTheBufferSize) {
    ParticleSystem system;
    ASSERT_TRUE(system.Init(billboard, update, glm::vec3(0, 1, 0), nullptr));
    // 0.2 s at 500 per second asks for 100; one update emits at most 99 beside the launcher.
    SetEmitting(system, 0.2f);
    // The launcher and 99 particles make 100, and the second update adds 99 more for 199. The
    // third would reach 298, but capture stops at the 250 records a buffer holds, and a fourth
    // update stays there.
    EXPECT_EQ(Frame(system), 100u);
    EXPECT_EQ(Frame(system), 199u);
    EXPECT_EQ(Frame(system), 250u);
    EXPECT_EQ(Frame(system), 250u);
    // The launcher is written first, so a full buffer still starts with it.
    const Records records = ReadBuffer(system, system.readIndex);
    EXPECT_EQ(records[0].type, 0.0f);
    EXPECT_EQ(records[0].position, glm::vec3(0, 1, 0));
    EXPECT_EQ(records[kParticleBufferCount - 1].type, 1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ParticleSystemTest, ResetParksTheLauncherAndTheNextUpdateStartsOverAtTheEmitter) {
    ParticleSystem system;
    system.startScale = 1.5f;
    ASSERT_TRUE(system.Init(billboard, update, glm::vec3(2, 0, 0), nullptr));
    SetEmitting(system, 0.1f);
    // 0.1 s at 500 per second is 50 particles a frame: 1 + 50 = 51, then 51 + 50 = 101. Both
    // buffers now hold particles for Reset to clear.
    EXPECT_EQ(Frame(system), 51u);
    EXPECT_EQ(Frame(system), 101u);

    system.Reset();
    EXPECT_EQ(system.firstUpdate, 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Records records = ReadBuffer(system, i);
        ExpectLauncher(records[0], kParked, 1.5f);
        for (int r = 1; r < kParticleBufferCount; ++r) {
            ASSERT_EQ(records[r].type, 0.0f) << r;
            ASSERT_EQ(records[r].position, glm::vec3(0.0f)) << r;
            ASSERT_EQ(records[r].scale, 0.0f) << r;
        }
    }

    // Reused like a new effect: the launcher alone in, back at the emitter, emitting 8.
    system.position = glm::vec3(-3, 0, 1);
    system.deltaTime = 0.016f;
    // 0.016 s at 500 per second is 8, and 1 + 8 = 9; reading the 101 records from before the reset
    // again would give a far higher count.
    EXPECT_EQ(Frame(system), 9u);
    const Records records = ReadBuffer(system, system.readIndex);
    EXPECT_EQ(records[0].position, glm::vec3(-3, 0, 1));
    for (int r = 1; r < 9; ++r) {
        EXPECT_EQ(records[r].type, 1.0f) << r;
        EXPECT_NEAR(records[r].position.x, -3.0f, 1e-4f) << r;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ParticleSystemTest, TheRandomTextureHoldsFloatsSpreadOverZeroToOne) {
    ParticleSystem system;
    ASSERT_TRUE(system.Init(billboard, update, glm::vec3(0.0f), nullptr));
    // Init leaves the random texture bound to unit 3. GL reports the binding of the active unit,
    // so that unit is selected before asking.
    SetCachedActiveTexture(3);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_1D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), system.randomTexture);
    GLint width = 0;
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    // Has to be fatal: glGetTexImage below writes the whole level, and the vector has room for
    // exactly 1000 texels of three floats.
    ASSERT_EQ(width, 1000);
    EXPECT_EQ(format, GL_RGB32F);

    std::vector<float> texels(3 * 1000);
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGB, GL_FLOAT, texels.data());
    float lowest = 1.0f;
    float highest = 0.0f;
    double sum = 0.0;
    for (float value : texels) {
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        sum += value;
    }
    // Of 3000 evenly spread values about 30 fall below 0.01 and as many above 0.99, and their mean
    // typically strays from 0.5 by about 0.005, so these limits leave wide room for chance.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_NEAR(sum / texels.size(), 0.5, 0.03);
}

TEST_F(ParticleSystemTest, StartUpWithAndWithoutASpriteAndDespiteAStaleError) {
    // GL keeps the GL_INVALID_ENUM from this call until glGetError reads it, so it is pending when
    // Init starts and must not be taken for a failure of its own.
    glEnable(0xFFFF);  // an error left by someone else
    ParticleSystem plain;
    EXPECT_TRUE(plain.Init(billboard, update, glm::vec3(0.0f), nullptr));
    EXPECT_EQ(plain.sprite, nullptr);
    EXPECT_EQ(plain.spriteUnit, 0);

    ParticleSystem sprited;
    ASSERT_TRUE(sprited.Init(billboard, update, glm::vec3(0.0f), Fixture("WhiteSprite.tga").c_str()));
    ASSERT_NE(sprited.sprite, nullptr);
    EXPECT_EQ(sprited.sprite->loaded, 1);
    EXPECT_EQ(sprited.sprite->unit, 1);
    EXPECT_EQ(sprited.spriteUnit, 1);
    EXPECT_NE(sprited.randomTexture, 0u);
    EXPECT_NE(sprited.vertexBuffers[1], 0u);
    EXPECT_NE(sprited.feedbackObjects[1], 0u);
}

TEST_F(ParticleSystemTest, AFailedStartUpReportsAndKeepsNoGLObjects) {
    struct Case {
        const char* what;
        bool withPrograms;
        const char* sprite;
    };
    // Case stores only a pointer, so the string needs a name that outlives the loop; the text of a
    // temporary would be gone before Init reads it.
    const std::string missing = Fixture("NoSuchSprite.tga");
    for (const Case& c : {Case{"missing sprite", true, missing.c_str()}, Case{"no programs", false, nullptr}}) {
        SCOPED_TRACE(c.what);
        ParticleSystem system;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(system.Init(c.withPrograms ? billboard : nullptr, c.withPrograms ? update : nullptr,
                                 glm::vec3(0.0f), c.sprite));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("ParticleSystem: "), std::string::npos);
        EXPECT_EQ(system.sprite, nullptr);
        EXPECT_EQ(system.randomTexture, 0u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(system.vertexBuffers[i], 0u);
            EXPECT_EQ(system.feedbackObjects[i], 0u);
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Eight particles at the origin, each a white sprite tinted (20, 10, 5) / 255, seen from z = 5
// with a 90-degree view: the sprite covers the middle fifth of the target. The left half of the
// target lies behind a wall (its depth is near the camera).
TEST_F(ParticleSystemTest, AnEffectAddsUpWithoutWritingDepthAndHidesBehindAWall) {
    TestFramebuffer target(32, 32);
    ASSERT_TRUE(target.IsComplete());
    target.Bind();
    SetCachedClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    SetCachedClearDepth(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // The scissor limits glClear too, so only columns 0 to 15 get depth 0.1. A particle 5 units
    // away, with planes at 1 and 100, has a depth of about 0.81: it fails against 0.1 and passes
    // against the 1.0 of the other half.
    glScissor(0, 0, 16, 32);
    SetCachedClearDepth(0.1f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    SetCachedClearDepth(1.0f);

    ParticleSystem system;
    system.startScale = 2.0f;
    // Each layer adds a whole number of 8-bit steps, and eight stay below 255 (8 * 20 = 160), so
    // no channel clamps.
    system.tint = glm::vec4(20.0f / 255.0f, 10.0f / 255.0f, 5.0f / 255.0f, 1.0f);
    ASSERT_TRUE(system.Init(billboard, update, glm::vec3(0.0f), Fixture("WhiteSprite.tga").c_str()));
    SetEmitting(system, 0.016f);

    const glm::vec3 camera(0.0f, 0.0f, 5.0f);
    const glm::mat4 viewProjection = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
                                     glm::lookAt(camera, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Frame leaves the blend and depth state to its caller. The eight sprites lie at one depth, so
    // if the first wrote depth, GL's default less-than test would reject the rest and nothing
    // would add up.
    SetCachedDepthTest(true);
    SetCachedBlend(true);
    SetCachedBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    EXPECT_EQ(Frame(system, camera, viewProjection), 9u);
    glDepthMask(GL_TRUE);
    SetCachedBlend(false);

    // At distance 5 a 90-degree view is 10 units wide, so the 2-unit sprite spans 2 / 10 * 32 =
    // 6.4 pixels, from 12.8 to 19.2. Column 17 is inside it on the open half, 14 inside it on the
    // wall's half, and 24 outside.
    const glm::u8vec4 lit = target.ReadPixel(17, 16);
    EXPECT_NEAR(lit.r, 8 * 20, 2);
    EXPECT_NEAR(lit.g, 8 * 10, 2);
    EXPECT_NEAR(lit.b, 8 * 5, 2);
    EXPECT_EQ(target.ReadPixel(14, 16), glm::u8vec4(0, 0, 0, 0));  // behind the wall
    EXPECT_EQ(target.ReadPixel(24, 16), glm::u8vec4(0, 0, 0, 0));  // beside the sprite
    EXPECT_EQ(target.ReadPixel(17, 24), glm::u8vec4(0, 0, 0, 0));  // above it
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
