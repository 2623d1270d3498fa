// The shader configuration: its positional reading (no GL) and the building of sources and
// programs from it (under an X display).

#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderProgram.h"
#include "engine/graphics/shaders/ShaderSource.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "engine/graphics/shaders/ColorProgram.h"
#include "host/Files.h"
#include "tests/engine/graphics/shaders/ShaderTestSupport.h"
#include "tests/support/GLTestContext.h"

#include "tests/support/BrokenFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

ShaderEffectConfig ParseFixture(const std::string& name) {
    const std::optional<std::string> text = host::ReadWholeFile(ShaderFixture(name));
    EXPECT_TRUE(text.has_value()) << name;
    std::optional<ShaderEffectConfig> config = ParseShaderEffects(text.value_or(""), name);
    EXPECT_TRUE(config.has_value()) << name;
    return config.value_or(ShaderEffectConfig{});
}

}  // namespace

TEST(ShaderEffectConfigTest, ReadsListsByPositionPastCommentsAndJoinsRootsAsTheyStand) {
    testing::internal::CaptureStderr();
    const ShaderEffectConfig config = ParseFixture("Layout.xml");
    const std::string messages = testing::internal::GetCapturedStderr();

    ASSERT_EQ(config.fragmentShaders.size(), 2u);
    const ShaderEntry& first = config.fragmentShaders[0];
    EXPECT_EQ(first.key, "first");
    EXPECT_EQ(first.header, "");
    EXPECT_EQ(first.version, "330 core");
    EXPECT_EQ(first.path, "shadersx.glsl");  // a root without a slash is joined without one
    EXPECT_EQ(config.fragmentShaders[1].header, "#define TINT vec4(1.0)\n");  // its own line break kept
    EXPECT_EQ(config.fragmentShaders[1].version, "330");

    // Entries without a key or a file name are reported and left out.
    ASSERT_EQ(config.vertexShaders.size(), 1u);
    EXPECT_EQ(config.vertexShaders[0].path, "shaders/v.vert");
    EXPECT_EQ(CountOccurrences(messages, "needs a key and a file name"), 2);
    EXPECT_TRUE(config.geometryShaders.empty());
}

TEST(ShaderEffectConfigTest, ReadsProgramEntriesByPositionWithTheKindAsADecimalNumber) {
    testing::internal::CaptureStderr();
    const ShaderEffectConfig config = ParseFixture("Layout.xml");
    const std::string messages = testing::internal::GetCapturedStderr();
    // A kind without digits is reported; leading digits are a number.
    EXPECT_NE(messages.find("program \"wordKind\" has the kind \"static\", not a number; read as 0"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("program \"short\" has the kind \"\", not a number"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("leadingDigits"), std::string::npos) << messages;
    ASSERT_EQ(config.programs.size(), 5u);
    struct Expected {
        const char* name;
        const char* fragment;
        const char* geometry;
        int kind;
    };
    const Expected table[] = {
        {"noGeometry", "first", "", 4},
        {"wordKind", "first", "", 0},  // text that is no number reads as 0
        {"leadingDigits", "first", "", 12},
        {"negative", "first", "", -3},  // kept here; the build skips it
        {"short", "first", "", 0},      // missing attributes read as empty
    };
    for (size_t i = 0; i < config.programs.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(config.programs[i].name, table[i].name);
        EXPECT_EQ(config.programs[i].fragmentKey, table[i].fragment);
        EXPECT_EQ(config.programs[i].geometryKey, table[i].geometry);
        EXPECT_EQ(config.programs[i].kind, table[i].kind);
    }
    EXPECT_EQ(config.programs[4].vertexKey, "");
}

TEST(ShaderEffectConfigTest, TheFirstNodeIsNeverAListAndMissingListsReadEmpty) {
    testing::internal::CaptureStderr();
    // Without a declaration the first element is that first node: the lists shift by one.
    const ShaderEffectConfig shifted = ParseFixture("NoDeclaration.xml");
    ASSERT_EQ(shifted.fragmentShaders.size(), 1u);
    EXPECT_EQ(shifted.fragmentShaders[0].path, "b/v.vert");
    EXPECT_TRUE(shifted.programs.empty());

    const ShaderEffectConfig partial = ParseFixture("MissingLists.xml");
    EXPECT_EQ(partial.fragmentShaders.size(), 1u);
    EXPECT_TRUE(partial.vertexShaders.empty());
    EXPECT_TRUE(partial.programs.empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("lacks some of its four lists"), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ParseShaderEffects("<unclosed", "broken.xml").has_value());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[broken.xml]"), std::string::npos);
}

TEST(ShaderEffectConfigTest, AMissingFileBuildsNothing) {
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadShaderEffects(sources, programs, ShaderFixture("NoSuchFile.xml")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
    EXPECT_TRUE(programs.IsEmpty());
    EXPECT_TRUE(sources.GetFragmentShaders().empty());
}

// A broken configuration file builds nothing, and says which file and why.
TEST(ShaderEffectConfigTest, BrokenFilesBuildNothingAndSayWhy) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("ostravel-shadereffects-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(MakeBrokenFile(folder / "folder.xml", BrokenFileKind::Folder));
    ASSERT_TRUE(MakeBrokenFile(folder / "pipe.xml", BrokenFileKind::Pipe));
    MakeBrokenFile(folder / "deep.xml", BrokenFileKind::File, DeeplyNested(20000));
    MakeBrokenFile(folder / "empty.xml", BrokenFileKind::File);
    MakeBrokenFile(folder / "binary.xml", BrokenFileKind::File, "\x7f\x45\x4c\x46\x02\x01\xff");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"deep.xml", "is not a readable XML document: elements nested more than 4 deep"},
        {"folder.xml", "cannot be read (Is a directory)"},
        {"pipe.xml", "cannot be read (not a regular file)"},
        {"empty.xml", "is not a readable XML document: Error document empty."},
        {"binary.xml", "is not a readable XML document: Error document empty."},
        {"missing.xml", "cannot be read (No such file or directory)"},
    };
    for (const auto& c : cases) {
        ShaderSourceLibrary sources;
        ProgramRegistry programs;
        const std::string path = (folder / c.name).string();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadShaderEffects(sources, programs, path)) << c.name;
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("SHADERS: [" + path + "] " + c.reason), std::string::npos) << messages;
        EXPECT_TRUE(programs.IsEmpty());
    }
    fs::remove_all(folder);
}

// A shader file that cannot be read is named, with the program that needed it and the reason.
TEST(ShaderEffectBuildTest, AnUnreadableShaderFileIsNamedWithItsProgram) {
    GLTestContext gl;
    ASSERT_TRUE(gl.IsReady());
    std::optional<ShaderEffectConfig> config = ParseShaderEffects(
        "<?xml version=\"1.0\" ?><F root=\"\"><S key=\"plain\" header=\"\" version=\"330 core\">Plain.frag</S></F>"
        "<V root=\"\"><S key=\"gone\" header=\"\" version=\"330 core\">Gone.vert</S></V><G/>"
        "<P><P name=\"lost\" fs=\"plain\" vs=\"gone\" gs=\"\" kind=\"1\" /></P>",
        "inline.xml");
    ASSERT_TRUE(config.has_value());
    PrefixShaderPaths(*config, ShaderFixture(""));
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    testing::internal::CaptureStderr();
    BuildShaderEffects(*config, sources, programs);
    const std::string messages = testing::internal::GetCapturedStderr();
    const std::string file = ShaderFixture("Gone.vert");
    EXPECT_NE(messages.find("SHADERS: [" + file + "] cannot be read (No such file or directory)"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("program \"lost\": its vertex shader \"gone\" has no text, [" + file + "]"),
              std::string::npos)
        << messages;
    DestroyShaderPrograms(programs);
}

TEST(ShaderEffectBuildTest, CompilesEverySourceFirstThenBuildsEachProgramByKind) {
    GLTestContext gl;
    ASSERT_TRUE(gl.IsReady());
    ShaderEffectConfig config = ParseFixture("Build.xml");
    PrefixShaderPaths(config, ShaderFixture(""));

    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    testing::internal::CaptureStderr();
    BuildShaderEffects(config, sources, programs);
    const std::string messages = testing::internal::GetCapturedStderr();

    // The broken duplicate and the broken vertex shader are reported before the first link runs
    // (the first program fails to link).
    EXPECT_EQ(CountOccurrences(messages, "Shader Error: "), 2);
    ASSERT_NE(messages.find("Programme Error: "), std::string::npos);
    EXPECT_LT(messages.rfind("Shader Error: "), messages.find("Programme Error: "));

    // A repeated key keeps the first source; the broken one is stored without text.
    ShaderSource* plain = sources.GetFragmentShader("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetPath(), ShaderFixture("Plain.frag"));
    EXPECT_TRUE(plain->HasText());
    EXPECT_EQ(plain->GetVersionLine(), "#version 330 core\n");
    EXPECT_FALSE(sources.GetVertexShader("broken")->HasText());
    // The header defines what the tinted shader needs: it compiles only with it.
    EXPECT_TRUE(sources.GetFragmentShader("tinted")->HasText());

    // Every program that links is registered; the kind picks the class.
    EXPECT_EQ(programs.GetPrograms().size(), 4u);
    ColorProgram* color = programs.GetAs<ColorProgram>("color");
    ASSERT_NE(color, nullptr);  // the first program of the name stays
    EXPECT_NE(color->wvpMatrix, -1);
    EXPECT_EQ(color->geometry, nullptr);  // empty geometry key

    // Its vertex shader did not compile, so it does not link: reported, not registered.
    EXPECT_EQ(GetShaderProgram("brokenVertex", programs), nullptr);
    EXPECT_NE(messages.find("\"brokenVertex\" does not link; not registered"), std::string::npos);
    EXPECT_EQ(messages.find("\"brokenVertex\" is already registered"), std::string::npos);

    ShaderProgram* tinted = programs.Get("tinted");  // a kind that is no number: a plain program
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(dynamic_cast<ColorProgram*>(tinted), nullptr);
    EXPECT_TRUE(tinted->Init());

    EXPECT_EQ(programs.Get("outOfRange"), nullptr);
    EXPECT_NE(messages.find("unknown kind 20"), std::string::npos);
    EXPECT_NE(messages.find("\"color\" is already registered"), std::string::npos);
    ShaderProgram* unknownStage = programs.Get("unknownStage");
    ASSERT_NE(unknownStage, nullptr);
    EXPECT_EQ(unknownStage->geometry, nullptr);
    EXPECT_NE(messages.find("unknown geometry shader \"nonesuch\""), std::string::npos);

    DestroyShaderPrograms(programs);
}

// The game cannot draw without its lit, menu and text programs: each one that was not built is
// named with the configuration, and every message names the files as found on disk.
TEST(ShaderEffectBuildTest, EveryCoreProgramThatWasNotBuiltIsNamed) {
    namespace fs = std::filesystem;
    GLTestContext gl;
    ASSERT_TRUE(gl.IsReady());
    const fs::path folder = fs::temp_directory_path() / ("ostravel-coreprograms-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "shaders");
    for (const char* name : {"Plain.frag", "Plain.vert", "Broken.frag"}) {
        fs::copy_file(ShaderFixture(name), folder / "shaders" / name);
    }
    const std::string config = (folder / "Effects.xml").string();
    const std::string asked = (folder / "EFFECTS.XML").string();  // found whatever its letter case
    const std::string root = (folder / "SHADERS").string() + "/";
    auto program = [](const char* name, const char* fragment) {
        return std::string("<P name=\"") + name + "\" fs=\"" + fragment + "\" vs=\"plain\" gs=\"\" kind=\"0\" />";
    };
    struct Case {
        const char* name;
        std::string programs;
        std::vector<std::string> messages;  // empty: every core program is built
    };
    const Case cases[] = {
        {"all built", program("static", "plain") + program("animated", "plain") + program("ui", "plain") +
                          program("font", "plain"), {}},
        {"font does not compile",
         program("static", "plain") + program("animated", "plain") + program("ui", "plain") +
             program("font", "broken"),
         {"[" + (folder / "shaders" / "Broken.frag").string() + "] does not compile",
          "[" + config + "] the program \"font\" was not built"}},
        {"no ui and no lit programs", program("font", "plain"),
         {"[" + config + "] the program \"static\" was not built", "the program \"animated\" was not built",
          "the program \"ui\" was not built"}},
    };
    for (const Case& c : cases) {
        std::ofstream(config) << "<?xml version=\"1.0\" ?><F root=\"" << root
                              << "\"><S key=\"plain\" header=\"\" version=\"330 core\">Plain.frag</S>"
                                 "<S key=\"broken\" header=\"\" version=\"330 core\">Broken.frag</S></F>"
                              << "<V root=\"" << root
                              << "\"><S key=\"plain\" header=\"\" version=\"330 core\">Plain.vert</S></V><G/><P>"
                              << c.programs << "</P>";
        ShaderSourceLibrary sources;
        ProgramRegistry programs;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(LoadShaderEffects(sources, programs, asked)) << c.name;
        EXPECT_EQ(HasCorePrograms(programs, asked), c.messages.empty()) << c.name;
        const std::string messages = testing::internal::GetCapturedStderr();
        if (c.messages.empty()) {
            EXPECT_EQ(messages.find("was not built"), std::string::npos) << messages;
        }
        for (const std::string& text : c.messages) EXPECT_NE(messages.find(text), std::string::npos) << messages;
    }
    fs::remove_all(folder);
}
