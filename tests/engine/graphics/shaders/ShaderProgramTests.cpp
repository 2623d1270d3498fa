// The shipped program catalogue, the program registry and the hot reload (under an X display).

#include "engine/graphics/Lights.h"
#include "engine/graphics/shaders/AnimatedColorProgram.h"
#include "engine/graphics/shaders/AnimatedProgram.h"
#include "engine/graphics/shaders/ArithOpProgram.h"
#include "engine/graphics/shaders/BasicEffectProgram.h"
#include "engine/graphics/shaders/BillboardProgram.h"
#include "engine/graphics/shaders/BlurProgram.h"
#include "engine/graphics/shaders/ColorProgram.h"
#include "engine/graphics/shaders/FontProgram.h"
#include "engine/graphics/shaders/HDRProgram.h"
#include "engine/graphics/shaders/LaserProgram.h"
#include "engine/graphics/shaders/ParticleUpdateProgram.h"
#include "engine/graphics/shaders/ProgramFactory.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSource.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "engine/graphics/shaders/ShadowMapAnimatedProgram.h"
#include "engine/graphics/shaders/ShadowMapStaticProgram.h"
#include "engine/graphics/shaders/StaticColorProgram.h"
#include "engine/graphics/shaders/StaticProgram.h"
#include "engine/graphics/shaders/UIProgram.h"
#include "host/Files.h"
#include "tests/engine/graphics/shaders/ShaderTestSupport.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// One expected program: the name it is registered under, a check on its runtime class and the
// uniforms that must have a location once it is linked.
struct CatalogueRow {
    const char* name;
    std::function<bool(ShaderProgram*)> isClass;
    std::vector<const char*> uniforms;  // every uniform the program's users set
};

// Builds a check that passes when the object's runtime type is T or derives from it. A null
// pointer fails the check, because dynamic_cast of null gives null.
template <typename T>
std::function<bool(ShaderProgram*)> Is() {
    return [](ShaderProgram* program) { return dynamic_cast<T*>(program) != nullptr; };
}

// Shared by the rows of the two lit programs. A uniform that the linker drops as unused reports
// location -1, so a name listed here must be read by the shader and not merely declared. Index 4
// is the last slot of a five-light array.
const std::vector<const char*> kLightUniforms = {
    "eye", "specularColor", "specularPower", "roughness", "gDirLight.direction", "gDirLight.base.ambientColor",
    "gDirLight.base.diffuseColor", "gNumPointLights", "gPointLights[0].base.ambientColor",
    "gPointLights[0].base.diffuseColor", "gPointLights[0].position", "gPointLights[4].attenuation",
    "shaderTexture", "shadowTexture", "emissiveMap", "shadowMVP", "wvpMatrix", "worldMatrix", "uvMatrix"};

// The base list is taken by value, so extending it for one row leaves kLightUniforms unchanged for
// the next.
std::vector<const char*> With(std::vector<const char*> names, std::initializer_list<const char*> more) {
    names.insert(names.end(), more);
    return names;
}

// The value starts at 0 because a failed query leaves it unwritten; the caller then sees GL_FALSE
// or a count of zero.
GLint ProgramInt(GLuint program, GLenum name) {
    GLint value = 0;
    glGetProgramiv(program, name, &value);
    return value;
}

// The temporary stream closes at the end of its statement, before the time is set; a later flush
// would put the current time back. Callers pass offsets that rise with each save of a file, such
// as -10, -5, -4 and -3, so successive versions differ in time without a sleep.
void WriteFile(const fs::path& path, const std::string& text, int secondsFromNow) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
}

// When the read gives no value the result is an empty string, so a missing fixture shows up later,
// in the test that uses the text.
std::string ReadFixture(const std::string& name) { return host::ReadWholeFile(ShaderFixture(name)).value_or(""); }

// A scratch folder for shader files that a test edits.
class ScratchFolder {
public:
    // The process id and the test's name keep the folders of parallel runs and of different tests
    // apart. Anything left under the same name is removed first, so the test starts with an empty
    // folder.
    ScratchFolder() {
        path = fs::temp_directory_path() / ("ostravel-shaders-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        // With an error code argument a failed removal is reported there instead of thrown; an
        // exception leaving a destructor would end the whole test run.
        std::error_code error;
        fs::remove_all(path, error);
    }
    fs::path path;
};

}  // namespace

// Loads the catalogue once, compares it with a table of expected programs, then looks closer at
// the particle capture layout and the bone palette.
TEST(ShaderCatalogueTest, EveryShippedProgramCompilesLinksAndHasTheUniformsItsUsersSet) {
    // Declared first so that it is destroyed last: the registry and then the library go while the
    // context still exists.
    GLTestContext gl;
    ASSERT_TRUE(gl.IsReady());
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    // Captured around the load so that a load which returns true but prints a message still fails
    // the test.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadShaderEffects(sources, programs));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages, "");

    const std::vector<CatalogueRow> table = {
        {"static", Is<StaticProgram>(), With(kLightUniforms, {"color", "isReceiver", "isLightReceiver"})},
        {"animated", Is<AnimatedProgram>(), With(kLightUniforms, {"colorOverlay", "gBones[0]"})},
        {"StaticColor", Is<StaticColorProgram>(), {"wvpMatrix", "uvMatrix", "colorOverlay", "albedoTexture"}},
        {"AnimatedColor", Is<AnimatedColorProgram>(),
         {"wvpMatrix", "gBones[0]", "uvMatrix", "colorOverlay", "albedoTexture"}},
        {"staticshadow", Is<ShadowMapStaticProgram>(), {"wvpMatrix"}},
        {"animatedshadow", Is<ShadowMapAnimatedProgram>(), {"wvpMatrix", "gBones[0]"}},
        {"laser", Is<LaserProgram>(), {"wvpMatrix", "uvMatrix", "gSampler", "color"}},
        {"ui", Is<UIProgram>(), {"gSampler", "wvpMatrix", "uvMatrix"}},
        {"font", Is<FontProgram>(), {"wvpMatrix", "gSampler", "vColor", "uvMatrix"}},
        {"ParticleUpdate", Is<ParticleUpdateProgram>(),
         {"gDeltaTimeMillis", "gRandomTexture", "gTime", "gLauncherLifetime", "gNewParticles", "gParticleLifetime",
          "gRandomTime", "gEmitterPosition", "gBasedVelocity", "gRandomVelocity", "gStartScale", "gRandScale",
          "gRandomForce", "gRandom", "gSpawnOffset"}},
        {"Billboard", Is<BillboardProgram>(), {"gVP", "gCameraPos", "gColorMap", "gBillboardSize", "gTint"}},
        {"HDR", Is<HDRProgram>(), {"gHDRMap", "exposure", "g_fMiddleGrey", "worldViewProjectionTransform", "halfScreen"}},
        // The blur's tap count is compiled in: it reads no "sampleSize".
        {"Blur", Is<BlurProgram>(), {"wvpMatrix", "textureMap", "weight[0]", "samplePoints[0]"}},
        {"EmissiveFilter", Is<ArithOpProgram>(), {"albedoMap1", "albedoMap2", "wvpMatrix"}},
        {"Average", Is<ArithOpProgram>(), {"albedoMap1", "albedoMap2", "wvpMatrix"}},
        {"PostRender", Is<BasicEffectProgram>(), {"albedoMap", "wvpMatrix"}},
        {"DepthCopy", Is<BasicEffectProgram>(), {"albedoMap", "wvpMatrix"}},
    };
    // The 17 names in the table are distinct and are looked up one by one below, so an equal count
    // means the registry holds nothing that the table lacks.
    EXPECT_EQ(programs.GetPrograms().size(), table.size());
    for (const CatalogueRow& row : table) {
        SCOPED_TRACE(row.name);
        ShaderProgram* program = programs.Get(row.name);
        // Fatal, because the checks below dereference the pointer.
        ASSERT_NE(program, nullptr);
        EXPECT_TRUE(row.isClass(program));
        EXPECT_EQ(ProgramInt(program->program, GL_LINK_STATUS), GL_TRUE);
        EXPECT_TRUE(program->Init());  // a relink gives the class's rule again
        for (const char* uniform : row.uniforms) {
            EXPECT_NE(glGetUniformLocation(program->program, uniform), -1) << uniform;
        }
    }

    // The particle update captures one 36-byte particle record per point.
    const GLuint update = programs.Get("ParticleUpdate")->program;
    EXPECT_EQ(ProgramInt(update, GL_TRANSFORM_FEEDBACK_BUFFER_MODE), GL_INTERLEAVED_ATTRIBS);
    // Fatal, because the loop below asks for indices 0 to 4.
    ASSERT_EQ(ProgramInt(update, GL_TRANSFORM_FEEDBACK_VARYINGS), 5);
    GLsizei recordFloats = 0;
    for (GLuint i = 0; i < 5; ++i) {
        GLsizei size = 0;
        GLenum type = 0;
        // A zero buffer length and null pointers skip the varying's name; its size and type are
        // enough to count floats.
        glGetTransformFeedbackVarying(update, i, 0, nullptr, &size, &type, nullptr);
        // A vec3 counts as three floats and another type as one. Five non-array varyings reach 9
        // floats with two vec3 and three scalars, 3 + 3 + 1 + 1 + 1, and 9 * 4 bytes gives the 36
        // checked below.
        recordFloats += size * (type == GL_FLOAT_VEC3 ? 3 : 1);
    }
    EXPECT_EQ(recordFloats * 4, 36);

    // The skinned programs hold a 64-joint palette.
    for (const char* name : {"animated", "AnimatedColor", "animatedshadow"}) {
        // Index 63 is the last joint of 64, so a shorter palette would give -1 here.
        EXPECT_NE(glGetUniformLocation(programs.Get(name)->program, "gBones[63]"), -1) << name;
    }
}

// Sets the lights through the program's setters and reads the uniforms back from GL, so the check
// covers the values that reached the program and not just the calls.
TEST(ShaderProgramTest, TheLightSettersUploadColoursTimesIntensitiesAndAtMostFivePointLights) {
    GLTestContext gl;
    ASSERT_TRUE(gl.IsReady());
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    ASSERT_TRUE(LoadShaderEffects(sources, programs));
    StaticProgram* lit = programs.GetAs<StaticProgram>("static");
    ASSERT_NE(lit, nullptr);
    // The glUniform calls write to the program in use, so it is bound before the setters run.
    lit->Use();

    DirectionalLight sun;
    sun.ambientColor = {1.0f, 0.5f, 0.0f, 1.0f};
    sun.ambientIntensity = 0.2f;
    // The intensity scales alpha as well as colour: (1, 0.5, 0, 1) times 0.2 gives (0.2, 0.1, 0,
    // 0.2).
    lit->SetDirectionalLight(sun);
    glm::vec4 ambient(0.0f);
    glGetUniformfv(lit->program, lit->lights.dirLightAmbientColor, &ambient[0]);
    EXPECT_FLOAT_EQ(ambient.x, 0.2f);
    EXPECT_FLOAT_EQ(ambient.y, 0.1f);
    EXPECT_FLOAT_EQ(ambient.z, 0.0f);
    EXPECT_FLOAT_EQ(ambient.w, 0.2f);

    PointLight lights[7];
    const PointLight* list[7];
    for (int i = 0; i < 7; ++i) {
        // The x position equals the light's index, so a slot read back later tells which light was
        // put there.
        lights[i].position = {float(i), 0.0f, 0.0f};
        lights[i].diffuseIntensity = 0.5f;
        list[i] = &lights[i];
    }
    // Seven lights are offered for five slots. The count must come back as 5, and slot 4 must hold
    // light 4, so the first five are kept in order.
    lit->SetPointLights(7, list);
    GLint count = 0;
    glGetUniformiv(lit->program, lit->lights.numPointLights, &count);
    EXPECT_EQ(count, 5);
    glm::vec3 position(0.0f);
    glGetUniformfv(lit->program, lit->lights.pointLights[4].position, &position[0]);
    EXPECT_FLOAT_EQ(position.x, 4.0f);
    glm::vec4 diffuse(0.0f);
    glGetUniformfv(lit->program, lit->lights.pointLights[4].diffuseColor, &diffuse[0]);
    // The test sets no diffuse colour, so 0.5 is the intensity times a default alpha of 1.
    EXPECT_FLOAT_EQ(diffuse.w, 0.5f);
    glm::vec3 attenuation(0.0f);
    glGetUniformfv(lit->program, lit->lights.pointLights[0].attenuation, &attenuation[0]);
    // The test sets no attenuation either, so this value comes from the default of PointLight.
    EXPECT_FLOAT_EQ(attenuation.y, 0.045f);
}

// Contrasts two Init rules: a lit program whose shader lacks the point light slots still passes,
// while an animated program whose shader lacks its texture fails although it linked.
TEST(ShaderProgramTest, LitShadersMayLeaveOutUniformsButTheAnimatedRuleNeedsItsTexture) {
    GLTestContext gl;
    ASSERT_TRUE(gl.IsReady());
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    ShaderSource* vertex = sources.AddVertexShader("plain", ShaderFixture("Plain.vert"), "", "330 core");
    ShaderSource* skinned = sources.AddVertexShader("skinned", ShaderFixture("Skinned.vert"), "", "330 core");
    ShaderSource* noSlots =
        sources.AddFragmentShader("noSlots", ShaderFixture("StaticNoPointLights.frag"), "", "330 core");
    ShaderSource* noTexture =
        sources.AddFragmentShader("noTexture", ShaderFixture("AnimatedNoTexture.frag"), "", "330 core");

    // The cast keeps a null result null, so the assertion below still catches a failed creation.
    auto* lit = static_cast<StaticProgram*>(CreateStaticProgram(programs, "static", noSlots, vertex, nullptr));
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(lit->Init());
    // A name that is not active in the linked program gives location -1, which is what the stored
    // slots must hold here.
    for (const PointLightLocations& slot : lit->lights.pointLights) EXPECT_EQ(slot.position, -1);
    lit->Use();
    PointLight light;
    const PointLight* list[1] = {&light};
    // GL ignores a glUniform call on location -1 without raising an error. The slot uploads
    // therefore do nothing, while the light count, which this shader does have, still becomes 1.
    lit->SetPointLights(1, list);
    GLint count = 0;
    glGetUniformiv(lit->program, lit->lights.numPointLights, &count);
    EXPECT_EQ(count, 1);
    // GL keeps an error flag until it is read, so this also covers the calls made earlier in the
    // test.
    EXPECT_EQ(glGetError(), GL_NO_ERROR);

    ShaderProgram* animated = CreateAnimatedProgram(programs, "animated", noTexture, skinned, nullptr);
    ASSERT_EQ(programs.Get("animated"), animated);  // registered and usable all the same
    EXPECT_EQ(ProgramInt(animated->program, GL_LINK_STATUS), GL_TRUE);
    // Linking and the class's own rule are separate results: the link status above is true, yet
    // Init reports the missing texture.
    EXPECT_FALSE(animated->Init());
}

// Follows two programs that share one vertex and one fragment shader, to show that destroying
// programs leaves the shader objects alive until the library clears them.
TEST(ShaderProgramTest, DestroyingTheProgramsLeavesSharedSourcesToTheLibrary) {
    GLTestContext gl;
    ASSERT_TRUE(gl.IsReady());
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    ShaderSource* vertex = sources.AddVertexShader("plain", ShaderFixture("Plain.vert"), "", "330 core");
    ShaderSource* fragment = sources.AddFragmentShader("plain", ShaderFixture("Plain.frag"), "", "330 core");
    ShaderProgram* first = CreateShaderProgram(programs, "first", fragment, vertex, nullptr);
    ShaderProgram* second = CreateColorProgram(programs, "second", fragment, vertex, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A name already taken gives null, and the program registered first stays in place.
    EXPECT_EQ(CreateColorProgram(programs, "first", fragment, vertex, nullptr), nullptr);
    EXPECT_EQ(programs.Get("first"), first);

    // A plain program links and sets nothing when used.
    first->Use();
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    // GL only marks a program for deletion while it is in use, and its shaders stay attached until
    // then. Without this unbind the vertex shader could outlive the final check.
    glUseProgram(0);

    DestroyShaderPrograms(programs);
    EXPECT_TRUE(programs.IsEmpty());
    EXPECT_EQ(GetShaderProgram("second", programs), nullptr);
    // The GL name is copied out because the library is cleared below, and the test then asks GL
    // about the name without touching the source object.
    const GLuint vertexShader = vertex->GetShader();
    EXPECT_EQ(glIsShader(vertexShader), GL_TRUE);
    EXPECT_TRUE(vertex->HasText());

    // Detached from every program, the shader object goes as soon as the library deletes it.
    sources.ClearVertexShaders();
    // Deleting a shader that is still attached only marks it, and glIsShader would go on answering
    // true. False therefore also proves that the programs had detached it.
    EXPECT_EQ(glIsShader(vertexShader), GL_FALSE);
    EXPECT_TRUE(sources.GetVertexShaders().empty());
}

// Takes one watched vertex file through three saves, a renamed uniform, a broken shader and the
// original text, and checks after each what the reload did to the program.
TEST(ShaderHotReloadTest, AChangedFileIsRecompiledAndItsProgramRelinkedWithFreshLocations) {
    GLTestContext gl;
    ASSERT_TRUE(gl.IsReady());
    ScratchFolder folder;
    const fs::path vertexPath = folder.path / "Watched.vert";
    const std::string original = ReadFixture("Plain.vert");
    WriteFile(vertexPath, original, -10);
    WriteFile(folder.path / "Watched.frag", ReadFixture("Plain.frag"), -10);

    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    ShaderSource* vertex = sources.AddVertexShader("v", vertexPath.string(), "", "330 core");
    ShaderSource* fragment = sources.AddFragmentShader("f", (folder.path / "Watched.frag").string(), "", "330 core");
    auto* program = static_cast<ColorProgram*>(CreateColorProgram(programs, "watched", fragment, vertex, nullptr));
    ASSERT_NE(program, nullptr);
    const GLuint shader = vertex->GetShader();
    // Nothing has been saved since the load, so no reload may be reported.
    EXPECT_FALSE(ReloadChangedShaders(program));

    // The uniform renamed: the relink finds the new name and the old location reads -1.
    std::string renamed = original;
    // 22 is the length of the text searched for, so the whole declaration is replaced. Were the
    // fixture to lose that text, find would return npos and replace would throw.
    renamed.replace(renamed.find("uniform mat4 wvpMatrix"), 22, "uniform mat4 viewProjection");
    // The search includes the space and asterisk to find the place of use, but only the 9 letters
    // of the name are replaced, so the multiplication stays.
    renamed.replace(renamed.find("wvpMatrix *"), 9, "viewProjection");
    WriteFile(vertexPath, renamed, -5);
    EXPECT_TRUE(vertex->HasFileChanged());
    EXPECT_TRUE(ReloadChangedShaders(program));
    EXPECT_EQ(vertex->GetShader(), shader);  // the same shader object, recompiled
    EXPECT_EQ(program->wvpMatrix, -1);
    EXPECT_NE(glGetUniformLocation(program->program, "viewProjection"), -1);
    EXPECT_FALSE(ReloadChangedShaders(program));  // the new time is recorded

    // A GLSL error: both boxes, the program unusable; the fixed file restores it.
    testing::internal::CaptureStderr();
    WriteFile(vertexPath, ReadFixture("Broken.vert"), -4);
    // True means that a reload took place and not that it succeeded: the new text fails to
    // compile, as the messages and link status below show.
    EXPECT_TRUE(ReloadChangedShaders(program));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Shader Error: "), std::string::npos);
    EXPECT_NE(messages.find("Programme Error: "), std::string::npos);
    EXPECT_EQ(ProgramInt(program->program, GL_LINK_STATUS), GL_FALSE);

    // The time has to differ from the broken save at -4, or the repaired file would not count as
    // changed.
    WriteFile(vertexPath, original, -3);
    EXPECT_TRUE(ReloadChangedShaders(program));
    EXPECT_EQ(ProgramInt(program->program, GL_LINK_STATUS), GL_TRUE);
    EXPECT_NE(program->wvpMatrix, -1);
}

// Covers file states other than a plain edit: a read-only file, a file gone for a moment during a
// save, and a file that appears only after start-up.
TEST(ShaderHotReloadTest, AVanishedFileKeepsTheProgramAndAReadOnlyFileIsNotReloadedEveryFrame) {
    GLTestContext gl;
    ASSERT_TRUE(gl.IsReady());
    ScratchFolder folder;
    const fs::path vertexPath = folder.path / "Watched.vert";
    const fs::path fragmentPath = folder.path / "Watched.frag";
    WriteFile(vertexPath, ReadFixture("Plain.vert"), -10);
    WriteFile(fragmentPath, ReadFixture("Plain.frag"), -10);
    // Made read-only after the write above, which needs the permission.
    ASSERT_EQ(chmod(fragmentPath.c_str(), 0444), 0);

    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    ShaderSource* vertex = sources.AddVertexShader("v", vertexPath.string(), "", "330 core");
    ShaderSource* fragment = sources.AddFragmentShader("f", fragmentPath.string(), "", "330 core");
    auto* program = static_cast<ColorProgram*>(CreateColorProgram(programs, "watched", fragment, vertex, nullptr));
    ASSERT_NE(program, nullptr);

    // The read-only file has its real time recorded, so it is not seen as changed.
    EXPECT_EQ(fragment->GetLastWriteTime(), host::GetFileWriteTime(fragmentPath.string()));
    EXPECT_FALSE(fragment->HasFileChanged());

    // A save that removes the file before writing the new one: nothing happens in between.
    testing::internal::CaptureStderr();
    fs::remove(vertexPath);
    // A missing file counts as unchanged, so the program keeps its last good shader until the new
    // file arrives.
    EXPECT_FALSE(vertex->HasFileChanged());
    EXPECT_FALSE(ReloadChangedShaders(program));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ProgramInt(program->program, GL_LINK_STATUS), GL_TRUE);
    EXPECT_NE(program->wvpMatrix, -1);

    WriteFile(vertexPath, ReadFixture("Plain.vert"), -2);
    EXPECT_TRUE(ReloadChangedShaders(program));
    EXPECT_TRUE(vertex->HasText());
    EXPECT_NE(program->wvpMatrix, -1);

    // A file missing at start-up records no time and counts as changed once it is there.
    const fs::path latePath = folder.path / "Late.frag";
    // Adding a source whose file does not exist still returns an object, without text, which can
    // be loaded later.
    ShaderSource* late = sources.AddFragmentShader("late", latePath.string(), "", "330 core");
    EXPECT_FALSE(late->HasText());
    EXPECT_EQ(late->GetLastWriteTime(), 0);
    EXPECT_FALSE(late->HasFileChanged());
    WriteFile(latePath, ReadFixture("Plain.frag"), -1);
    // The recorded time is still 0, so the time of the new file differs from it.
    EXPECT_TRUE(late->HasFileChanged());
    EXPECT_TRUE(late->Reload());
}
