#include "game/app/Settings.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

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
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "Config.xml").string();
    }
    void TearDown() override { fs::remove_all(folder); }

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
    const size_t start = text.find(key) + key.size();
    return text.replace(start, text.find('"', start) - start, value);
}

TEST_F(ConfigTest, SettingsFolderIsUnderTheDocumentsFolderOfHome) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    setenv("XDG_DOCUMENTS_DIR", "", 1);
    EXPECT_EQ(GetConfigPath(), std::string(home) + "/Documents/Harlowen/Ostravel/Config.xml");
    EXPECT_TRUE(fs::is_directory(std::string(home) + "/Documents/Harlowen/Ostravel"));
}

TEST_F(ConfigTest, MissingFileGivesTheDefaultsAndSavingWritesThem) {
    TiXmlDocument doc;
    ConfigValues values = OddValues();
    LoadConfigFile(path, doc, values);
    ExpectDefaults(values);

    ASSERT_TRUE(SaveConfigFile(path, doc, values));
    const std::string text = ReadFile();
    EXPECT_NE(text.find("<posX value=\"0\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<sfx value=\"1\" />"), std::string::npos) << text;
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
    EXPECT_EQ(SavedValue(7), "0.3");
    TiXmlDocument again;
    ConfigValues reread = OddValues();
    LoadConfigFile(path, again, reread);
    EXPECT_EQ(reread.posX, 50);
    EXPECT_EQ(reread.screenHeight, 600);
    EXPECT_EQ(reread.sfx, values.sfx);
    EXPECT_EQ(reread.music, values.music);
    EXPECT_EQ(reread.fullscreen, 0);
}

// Names are not compared and comments do not shift positions; both survive a save.
TEST_F(ConfigTest, RenamedElementsAndCommentsRoundTripByPosition) {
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
    EXPECT_NE(text.find("<j value=\"1\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<k value=\"1\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<!-- buffer -->"), std::string::npos) << text;
    EXPECT_NE(text.find("<extra note=\"kept\" />"), std::string::npos) << text;
}

TEST_F(ConfigTest, FlagWordsInAnyCase) {
    struct Case {
        const char* word;
        uint8_t expected;
    };
    const Case cases[] = {{"YES", 1}, {"True", 1}, {"1", 1}, {"No", 0}, {"FALSE", 0}, {"0", 0},
                          {"maybe", 2}, {"", 2}, {"yesterday", 2}, {"10", 2}};
    for (const Case& c : cases) {
        WriteFile(WithValue("fullscreen", c.word));
        TiXmlDocument doc;
        ConfigValues values;
        values.fullscreen = 2;  // an unreadable word leaves the field as it was
        LoadConfigFile(path, doc, values);
        EXPECT_EQ(values.fullscreen, c.expected) << c.word;
    }
}

TEST_F(ConfigTest, VolumesAreClampedAndWrittenInShortestForm) {
    struct Case {
        const char* text;
        float read;
        const char* written;
    };
    const Case cases[] = {{"0.5", 0.5f, "0.5"}, {"1.7", 1.0f, "1"}, {"-2", 0.0f, "0"},
                          {"0.537", 0.537f, "0.537"}, {"nan", 0.25f, "0.25"}, {"loud", 0.25f, "0.25"}};
    for (const Case& c : cases) {
        WriteFile(WithValue("sfx", c.text));
        TiXmlDocument doc;
        ConfigValues values;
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

TEST_F(ConfigTest, TruncatedOrGarbageFileGivesTheDefaultsAndIsRepaired) {
    const std::string full(kEightHundredBySixHundred);
    const std::string cases[] = {
        "",
        "garbage \x01\xff not xml",
        full.substr(0, full.find("<sfx")),           // ends after six whole elements
        full.substr(0, full.find("<music") + 9),     // cut inside an element
        "<?xml version=\"1.0\" ?><root><posX value=\"5\" /></root>",
    };
    for (const std::string& text : cases) {
        WriteFile(text);
        TiXmlDocument doc;
        ConfigValues values = OddValues();
        LoadConfigFile(path, doc, values);
        ExpectDefaults(values);

        ASSERT_TRUE(SaveConfigFile(path, doc, values));
        TiXmlDocument repaired;
        ASSERT_TRUE(repaired.LoadFile(path.c_str())) << text;
        int count = 0;
        for (const TiXmlElement* e = repaired.FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
            ++count;
        }
        EXPECT_EQ(count, 11) << text;
    }
}

TEST_F(ConfigTest, FailedSaveReportsItAndLeavesNoTemporaryFile) {
    TiXmlDocument doc;
    ConfigValues values;
    LoadConfigFile(path, doc, values);
    // The target is a folder, so the rename over it fails after the temporary file was written.
    fs::create_directories(path);
    EXPECT_FALSE(SaveConfigFile(path, doc, values));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_FALSE(SaveConfigFile((folder / "missing" / "Config.xml").string(), doc, values));
}

}  // namespace
