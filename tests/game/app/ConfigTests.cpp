/*
 * Tests reading, checking and writing Config.xml, mostly through LoadConfigFile and
 * SaveConfigFile. A typical test writes a file, loads it into a TiXmlDocument and a ConfigValues,
 * and hands the same pair to the save: the document carries comments and extra elements over, the
 * struct carries the values. The result is then checked as raw text, by element position, or by
 * loading it again into a second struct. Complaints go to standard output, so tests that look at
 * them capture it around the call. CheckConfigValues is tested apart, without files.
 */
#include "game/app/Settings.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include "tests/support/BrokenFiles.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder for its Config.xml.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("config_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left a Config.xml, .bak or .tmp here, and the tests
        // check whether such files exist.
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "Config.xml").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // next load opens the file.
    void WriteFile(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    std::string ReadFile() const {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The value attribute of the element at `position` (0-based) of the saved file.
    std::string SavedValue(int position) const {
        TiXmlDocument saved;
        EXPECT_TRUE(saved.LoadFile(path.c_str()));
        const TiXmlElement* element = saved.FirstChildElement();
        for (int i = 0; i < position && element != nullptr; ++i) element = element->NextSiblingElement();
        const char* value = element != nullptr ? element->Attribute("value") : nullptr;
        return value != nullptr ? value : "<none>";
    }

    fs::path folder;
    std::string path;
};

// Values that differ from every default, so a test sees which ones a load replaced.
ConfigValues OddValues() {
    ConfigValues values;
    values.posX = 7;
    values.posY = 8;
    values.screenWidth = 9;
    values.screenHeight = 10;
    values.bufferWidth = 11;
    values.bufferHeight = 12;
    values.sfx = 0.25f;
    values.music = 0.75f;
    values.muted = 0;
    values.fullscreen = 0;
    values.vsync = 1;
    return values;
}

// The defaults are spelled out here instead of being taken from a fresh ConfigValues, so changing
// one by accident fails the tests.
void ExpectDefaults(const ConfigValues& values) {
    EXPECT_EQ(values.posX, 0);
    EXPECT_EQ(values.posY, 0);
    EXPECT_EQ(values.screenWidth, 1280);
    EXPECT_EQ(values.screenHeight, 720);
    EXPECT_EQ(values.bufferWidth, 1280);
    EXPECT_EQ(values.bufferHeight, 720);
    EXPECT_FLOAT_EQ(values.sfx, 1.0f);
    EXPECT_FLOAT_EQ(values.music, 1.0f);
    EXPECT_EQ(values.muted, 1);
    EXPECT_EQ(values.fullscreen, 1);
    EXPECT_EQ(values.vsync, 0);
}

const char* const kEightHundredBySixHundred =
    "<?xml version=\"1.0\" ?>\n<posX value=\"50\" />\n<posY value=\"60\" />\n<screenWidth value=\"800\" />\n"
    "<screenHeight value=\"600\" />\n<bufferWidth value=\"800\" />\n<bufferHeight value=\"600\" />\n"
    "<sfx value=\"0.5\" />\n<music value=\"0.3\" />\n<muted value=\"0\" />\n<fullscreen value=\"0\" />\n"
    "<vsync value=\"0\" />\n";

// The file above with one element's value replaced.
std::string WithValue(const std::string& element, const std::string& value) {
    std::string text(kEightHundredBySixHundred);
    const std::string key = "<" + element + " value=\"";
    // Points just past the opening quote; the replacement runs up to the next quote. The element
    // must exist in the text: otherwise find returns npos, the sum wraps round to a small index,
    // and the wrong part is replaced.
    const size_t start = text.find(key) + key.size();
    return text.replace(start, text.find('"', start) - start, value);
}

TEST_F(ConfigTest, SettingsFolderIsUnderTheDocumentsFolderOfHome) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    setenv("XDG_DOCUMENTS_DIR", "", 1);
    // This call has to come before the folder check, since it is what creates the folder. The test
    // works in the real HOME, not in the fixture's folder, and leaves the folders there.
    EXPECT_EQ(GetConfigPath(), std::string(home) + "/Documents/Harlowen/Ostravel/Config.xml");
    EXPECT_TRUE(fs::is_directory(std::string(home) + "/Documents/Harlowen/Ostravel"));
}

TEST_F(ConfigTest, MissingFileGivesTheDefaultsAndSavingWritesThem) {
    TiXmlDocument doc;
    ConfigValues values = OddValues();
    LoadConfigFile(path, doc, values);
    ExpectDefaults(values);

    // The document is still the one from the load that found no file, so the save has to add all
    // the elements itself.
    ASSERT_TRUE(SaveConfigFile(path, doc, values));
    const std::string text = ReadFile();
    EXPECT_NE(text.find("<posX value=\"0\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<sfx value=\"1\" />"), std::string::npos) << text;
    // A save writes to a temporary file beside the target and renames it over the target; one
    // still lying here would mean the last step did not happen.
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    TiXmlDocument again;
    ConfigValues reread = OddValues();
    LoadConfigFile(path, again, reread);
    ExpectDefaults(reread);
}

TEST_F(ConfigTest, ValuesSurviveALoadAndSaveUnchanged) {
    WriteFile(kEightHundredBySixHundred);
    TiXmlDocument doc;
    ConfigValues values;
    LoadConfigFile(path, doc, values);
    EXPECT_EQ(values.posX, 50);
    EXPECT_EQ(values.posY, 60);
    EXPECT_EQ(values.screenWidth, 800);
    EXPECT_EQ(values.screenHeight, 600);
    EXPECT_FLOAT_EQ(values.music, 0.3f);
    EXPECT_EQ(values.fullscreen, 0);

    ASSERT_TRUE(SaveConfigFile(path, doc, values));
    EXPECT_EQ(SavedValue(6), "0.5");
    // The float nearest to 0.3 is not exactly 0.3, so printing it with too many digits would
    // change the text in the file at every save.
    EXPECT_EQ(SavedValue(7), "0.3");
    TiXmlDocument again;
    ConfigValues reread = OddValues();
    LoadConfigFile(path, again, reread);
    EXPECT_EQ(reread.posX, 50);
    EXPECT_EQ(reread.screenHeight, 600);
    // Compared exactly, not with a tolerance: the short text must read back as the very same
    // float.
    EXPECT_EQ(reread.sfx, values.sfx);
    EXPECT_EQ(reread.music, values.music);
    EXPECT_EQ(reread.fullscreen, 0);
}

// Names are not compared and comments do not shift positions; both survive a save.
TEST_F(ConfigTest, RenamedElementsAndCommentsRoundTripByPosition) {
    // The elements a to k stand for the eleven values in file order, so e, the fifth, is
    // bufferWidth, although a comment comes before it. The twelfth element, extra, belongs to no
    // value.
    WriteFile(
        "<?xml version=\"1.0\" ?>\n<!-- window -->\n<a value=\"1\" /><b value=\"2\" /><c value=\"3\" />"
        "<d value=\"4\" /><!-- buffer --><e value=\"5\" /><f value=\"6\" /><g value=\"0.5\" /><h value=\"0.25\" />"
        "<i value=\"no\" /><j value=\"yes\" /><k value=\"true\" />\n<extra note=\"kept\" />\n");
    TiXmlDocument doc;
    ConfigValues values;
    LoadConfigFile(path, doc, values);
    EXPECT_EQ(values.posX, 1);
    EXPECT_EQ(values.screenHeight, 4);
    EXPECT_EQ(values.bufferWidth, 5);
    EXPECT_EQ(values.bufferHeight, 6);
    EXPECT_FLOAT_EQ(values.sfx, 0.5f);
    EXPECT_FLOAT_EQ(values.music, 0.25f);
    EXPECT_EQ(values.muted, 0);
    EXPECT_EQ(values.fullscreen, 1);
    EXPECT_EQ(values.vsync, 1);

    values.posX = 100;
    ASSERT_TRUE(SaveConfigFile(path, doc, values));
    const std::string text = ReadFile();
    EXPECT_NE(text.find("<a value=\"100\" />"), std::string::npos) << text;
    // Flags are written back as digits: the "yes" of j and the "true" of k both become "1". The
    // element names stay as they were because the save changes the loaded document instead of
    // building a new one.
    EXPECT_NE(text.find("<j value=\"1\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<k value=\"1\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<!-- buffer -->"), std::string::npos) << text;
    EXPECT_NE(text.find("<extra note=\"kept\" />"), std::string::npos) << text;
}

// An unreadable word takes the default (1) and says so; a readable one is taken silently.
TEST_F(ConfigTest, FlagWordsInAnyCase) {
    struct Case {
        const char* word;
        uint8_t expected;
        bool reported;
    };
    // Words must match as a whole: "yesterday" is not "yes" and "10" is not "1". Since the default
    // is 1 as well, the value alone cannot tell an accepted word from a rejected one, which is why
    // the message is checked too.
    const Case cases[] = {{"YES", 1, false}, {"True", 1, false},  {"1", 1, false},         {"No", 0, false},
                          {"FALSE", 0, false}, {"0", 0, false},   {"maybe", 1, true},      {"", 1, true},
                          {"yesterday", 1, true}, {"10", 1, true}};
    for (const Case& c : cases) {
        WriteFile(WithValue("fullscreen", c.word));
        TiXmlDocument doc;
        ConfigValues values;
        ::testing::internal::CaptureStdout();
        LoadConfigFile(path, doc, values);
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(values.fullscreen, c.expected) << c.word;
        // Compares "message found" with the expected flag, so a missing complaint and a needless
        // one both fail.
        EXPECT_EQ(output.find("fullscreen (line 11) value \"" + std::string(c.word) + "\" is unreadable; using 1") !=
                      std::string::npos,
                  c.reported)
            << c.word << ": " << output;
    }
}

TEST_F(ConfigTest, VolumesAreClampedAndWrittenInShortestForm) {
    struct Case {
        const char* text;
        float read;
        const char* written;
    };
    // Numbers outside 0 to 1 move to the nearer end: 1.7 becomes 1 and -2 becomes 0. Text that
    // gives no usable number, such as "nan" or "loud", ends at the default of 1.
    const Case cases[] = {{"0.5", 0.5f, "0.5"}, {"1.7", 1.0f, "1"}, {"-2", 0.0f, "0"},
                          {"0.537", 0.537f, "0.537"}, {"nan", 1.0f, "1"}, {"loud", 1.0f, "1"}};
    for (const Case& c : cases) {
        WriteFile(WithValue("sfx", c.text));
        TiXmlDocument doc;
        ConfigValues values;
        // Neither a default nor an expected result, so a load that leaves sfx untouched is
        // noticed.
        values.sfx = 0.25f;
        LoadConfigFile(path, doc, values);
        EXPECT_FLOAT_EQ(values.sfx, c.read) << c.text;
        ASSERT_TRUE(SaveConfigFile(path, doc, values));
        EXPECT_EQ(SavedValue(6), c.written) << c.text;
    }
    // A volume set out of range in the game is clamped when saved.
    TiXmlDocument doc;
    ConfigValues values;
    LoadConfigFile(path, doc, values);
    values.music = 3.0f;
    ASSERT_TRUE(SaveConfigFile(path, doc, values));
    EXPECT_EQ(SavedValue(7), "1");
}

// Each broken file: nothing crashes or waits, the message names the file and the reason, every
// value the file still holds is kept (the others take their defaults), a file that is there but
// unusable is kept as Config.xml.bak, and the next save writes all eleven values.
TEST_F(ConfigTest, BrokenFilesKeepWhatTheyHoldAndAreRepairedAtTheNextSave) {
    const std::string full(kEightHundredBySixHundred);
    // Config.xml is a flat list of elements, so the loader allows a depth of just 1 and refuses
    // this text before any value is read.
    const std::string deep = DeeplyNested(20000);
    using Kind = BrokenFileKind;
    struct Case {
        const char* what;
        Kind kind;
        std::string text;
        std::string reason;
        int keptCount;  // leading values of the 800 x 600 file that are kept
        bool backup;
    };
    // The cut inside an element ends nine characters into the music element, so six sizes and
    // positions plus sfx survive: seven values. The cut before sfx leaves well-formed XML, so it
    // counts as a short file and gets no backup. The binary text passes its length because a zero
    // byte would otherwise end the string early. The pipe must be refused by its type, since
    // opening one for reading can wait for a writer without end.
    const Case cases[] = {
        {"deep nesting", Kind::File, deep, "cannot be parsed (elements nested more than 1 deep)", 0, true},
        {"a folder", Kind::Folder, "", "cannot be loaded (Is a directory)", 0, false},
        {"a pipe", Kind::Pipe, "", "cannot be loaded (not a regular file)", 0, false},
        {"empty", Kind::File, "", "cannot be parsed (Error document empty.)", 0, true},
        {"binary", Kind::File, std::string("\x7f\x45\x4c\x46\x02\x01\x01\xff\x00<posX/>", 14),
         "cannot be parsed (Error document empty.)", 0, true},
        {"cut inside an element", Kind::File, full.substr(0, full.find("<music") + 9),
         "cannot be parsed (Error reading Attributes.", 7, true},
        {"cut after six elements", Kind::File, full.substr(0, full.find("<sfx")),
         "holds 6 of the 11 values; sfx, music, muted, fullscreen, vsync take their defaults", 6, false},
        {"missing value", Kind::File, WithValue("posY", "").replace(full.find("<posY") + 6, 9, ""),
         "posY (line 3) has no value; using 0", 11, false},
        {"huge value", Kind::File, WithValue("posX", "99999999999999999999"),
         "posX (line 2) value \"99999999999999999999\" is unreadable; using 0", 11, false},
        {"too large", Kind::File, full + std::string(70000, ' '), "cannot be loaded (larger than 65536 bytes)", 0,
         true},
        // The XML library writes a declaration unescaped: saved as it is, this one would not read back.
        {"declaration with a reference", Kind::File, "<?xml version=&#>" + full.substr(full.find("<posX")),
         "", 11, false},
    };
    const ConfigValues defaults;
    ConfigValues file;
    {
        // Loads the intact file once; its values are the reference for whatever a broken variant
        // is expected to keep.
        WriteFile(full);
        TiXmlDocument doc;
        LoadConfigFile(path, doc, file);
    }
    for (const Case& c : cases) {
        // Removes the backup of the case before, or the check below would find that one.
        fs::remove(path + ".bak");
        ASSERT_TRUE(MakeBrokenFile(path, c.kind, c.text)) << c.what;

        TiXmlDocument doc;
        ConfigValues values = OddValues();
        ::testing::internal::CaptureStdout();
        LoadConfigFile(path, doc, values);
        const std::string output = ::testing::internal::GetCapturedStdout();
        // No reason means the load must print nothing at all, not merely something else.
        if (c.reason.empty()) {
            EXPECT_EQ(output, "") << c.what;
        } else {
            EXPECT_NE(output.find("CONFIG: [" + path + "] " + c.reason), std::string::npos) << c.what << ": " << output;
        }
        EXPECT_EQ(fs::exists(path + ".bak"), c.backup) << c.what;

        // The kept values are the file's, the rest the defaults (a missing or huge value included).
        const bool kept[kConfigValueCount] = {
            c.keptCount > 0 && c.what != std::string("huge value"), c.keptCount > 1 && c.what != std::string("missing value"),
            c.keptCount > 2, c.keptCount > 3, c.keptCount > 4, c.keptCount > 5, c.keptCount > 6, c.keptCount > 7,
            c.keptCount > 8, c.keptCount > 9, c.keptCount > 10};
        // For example, keptCount 7 sets kept[0] to kept[6], so sfx comes from the file and music
        // falls back to its default. In the "huge value" case all eleven count as kept except
        // posX, which becomes 0.
        EXPECT_EQ(values.posX, kept[0] ? file.posX : defaults.posX) << c.what;
        EXPECT_EQ(values.posY, kept[1] ? file.posY : defaults.posY) << c.what;
        EXPECT_EQ(values.screenWidth, kept[2] ? file.screenWidth : defaults.screenWidth) << c.what;
        EXPECT_EQ(values.bufferHeight, kept[5] ? file.bufferHeight : defaults.bufferHeight) << c.what;
        EXPECT_EQ(values.sfx, kept[6] ? file.sfx : defaults.sfx) << c.what;
        EXPECT_EQ(values.music, kept[7] ? file.music : defaults.music) << c.what;
        EXPECT_EQ(values.vsync, kept[10] ? file.vsync : defaults.vsync) << c.what;

        // A file cannot be renamed over a folder, so here the save must fail, and there is nothing
        // to read back.
        if (c.kind == Kind::Folder) {
            EXPECT_FALSE(SaveConfigFile(path, doc, values)) << c.what;
            continue;
        }
        ASSERT_TRUE(SaveConfigFile(path, doc, values)) << c.what;
        TiXmlDocument repaired;
        ConfigValues reread = OddValues();
        ::testing::internal::CaptureStdout();
        LoadConfigFile(path, repaired, reread);
        // Silence shows that the saved file is complete and readable: a short file or an
        // unreadable value would have been reported. Starting from the odd values shows that the
        // fields compared below were really read.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.what;
        EXPECT_EQ(reread.posX, values.posX) << c.what;
        EXPECT_EQ(reread.music, values.music) << c.what;
        EXPECT_EQ(reread.vsync, values.vsync) << c.what;
    }
}

// Sizes and positions the window cannot use fall back to their defaults with a message.
TEST(ConfigValuesCheck, UnusableSizesAndPositionsFallBack) {
    struct Case {
        const char* what;
        int32_t posX, width, height, bufferWidth;
        int32_t expectX, expectWidth, expectHeight, expectBufferWidth;
        const char* message;
    };
    // Width and height fall back as a pair: -640 x 480 gives 1280 x 720, although 480 alone would
    // pass. The buffer is checked separately from the window, so its fallback leaves 800 x 600 in
    // place. In the last case INT_MAX - 10 is 2147483637, and adding the width of 800 would
    // overflow an int.
    const Case cases[] = {
        {"fits", 100, 800, 600, 800, 100, 800, 600, 800, ""},
        {"zero", 0, 0, 0, 800, 0, 1280, 720, 800, "window size 0 x 0 is below 320 x 200; using 1280 x 720"},
        {"negative", 0, -640, 480, 800, 0, 1280, 720, 800, "window size -640 x 480 is below 320 x 200"},
        {"wider than the display", 0, 5000, 600, 800, 0, 1280, 720, 800,
         "window size 5000 x 600 is larger than the display; using 1280 x 720"},
        {"buffer", 0, 800, 600, 100, 0, 800, 600, 1280, "buffer size 100 x 720 is below 320 x 200"},
        {"overflowing position", INT_MAX - 10, 800, 600, 800, 0, 800, 600, 800,
         "position 2147483637, 0 is too large for the window; using 0, 0"},
    };
    for (const Case& c : cases) {
        ConfigValues values;
        values.posX = c.posX;
        values.screenWidth = c.width;
        values.screenHeight = c.height;
        values.bufferWidth = c.bufferWidth;
        ::testing::internal::CaptureStdout();
        CheckConfigValues(values, 1920, 1080, "Config.xml");
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(values.posX, c.expectX) << c.what;
        EXPECT_EQ(values.screenWidth, c.expectWidth) << c.what;
        EXPECT_EQ(values.screenHeight, c.expectHeight) << c.what;
        EXPECT_EQ(values.bufferWidth, c.expectBufferWidth) << c.what;
        if (c.message[0] == '\0') {
            EXPECT_EQ(output, "") << c.what;
        } else {
            EXPECT_NE(output.find(std::string("CONFIG: [Config.xml] ") + c.message), std::string::npos)
                << c.what << ": " << output;
        }
    }
    // An unknown display size checks only the lower limit.
    ConfigValues large;
    large.screenWidth = 5000;
    CheckConfigValues(large, 0, 0, "Config.xml");
    EXPECT_EQ(large.screenWidth, 5000);
}

TEST_F(ConfigTest, FailedSaveReportsTheReasonAndLeavesNoTemporaryFile) {
    TiXmlDocument doc;
    ConfigValues values;
    // Loaded while the path is still free, so the defaults are ready to save; the folder that
    // blocks the save is made only afterwards.
    LoadConfigFile(path, doc, values);
    // The target is a folder, so the rename over it fails after the temporary file was written.
    fs::create_directories(path);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(SaveConfigFile(path, doc, values));
    // Fails at an earlier step than the folder does: with no parent folder the temporary file
    // cannot even be created.
    const std::string missing = (folder / "missing" / "Config.xml").string();
    EXPECT_FALSE(SaveConfigFile(missing, doc, values));
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_NE(output.find("CONFIG: [" + path + "] cannot be saved (Is a directory)"), std::string::npos) << output;
    EXPECT_NE(output.find("CONFIG: [" + missing + "] cannot be saved (No such file or directory)"), std::string::npos)
        << output;
}

}  // namespace
