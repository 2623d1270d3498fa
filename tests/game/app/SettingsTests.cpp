/*
 * Checks the loaders that fill the global weapon table and player record from XML tuning files.
 * The loaders use paths relative to the working directory, so the fixture moves into a fresh
 * folder, a test writes its files there, loads them, and compares the records and the printed
 * messages. A failed load still leaves a record, with zeros for what could not be read. The Free
 * functions release the records and set the globals to null. The last test reads the real data
 * files instead and checks that their values are playable.
 */
#include "game/app/Settings.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include "tests/support/BrokenFiles.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs each test in its own folder holding whatever tuning files the test writes.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the folder changes, since TearDown has to return there. The folder is
        // emptied first in case an earlier run left files behind.
        previous = fs::current_path();
        folder = fs::path(::testing::TempDir()) /
                 ("settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data" / "GameSettings");
        fs::current_path(folder);
    }
    void TearDown() override {
        // The Free functions must accept null: some tests never load one of the records or have
        // already freed it.
        FreeWeaponTable();
        FreePlayerProperties();
        // Leaves the folder before deleting it, and restores the directory for tests that use
        // relative paths, such as the one on the real data.
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    void WriteTuningFile(const char* name, const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a loader opens the file.
        std::ofstream(folder / "data" / "GameSettings" / name) << text;
    }

    fs::path previous;
    fs::path folder;
};

// Rows are filled in document order. The XML comment between the elements takes no row, so "Shot"
// lands in row 1 and the element named Other in row 2.
TEST_F(SettingsTest, ThreeWeaponsFillRowsZeroToTwo) {
    WriteTuningFile("WeaponProperties.xml",
                    "<?xml version=\"1.0\" ?>\n<WeaponList>\n"
                    "  <Weapon Name=\"Laser\" Type=\"258\" ProjectileType=\"2\" ReloadTime=\"3\" FiringRate=\"1.5\""
                    " MagazineSize=\"1\" />\n"
                    "  <!-- the second row -->\n"
                    "  <Weapon Name=\"Shot\" Type=\"1\" ProjectileType=\"255\" ReloadTime=\"2\" FiringRate=\"1.2\""
                    " MagazineSize=\"4\" />\n"
                    "  <Other Type=\"3\" ProjectileType=\"1\" FiringRate=\"0.5\" />\n"
                    "</WeaponList>\n");
    testing::internal::CaptureStdout();
    LoadWeaponProperties();
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_NE(g_WeaponTable, nullptr);

    EXPECT_EQ(g_WeaponTable[0].Name, "Laser");
    EXPECT_EQ(g_WeaponTable[0].Type, 2);  // low 8 bits of 258
    EXPECT_EQ(g_WeaponTable[0].ProjectileType, 2);
    EXPECT_FLOAT_EQ(g_WeaponTable[0].ReloadTime, 3.0f);
    EXPECT_FLOAT_EQ(g_WeaponTable[0].FiringRate, 1.5f);
    EXPECT_EQ(g_WeaponTable[0].MagazineSize, 1u);
    EXPECT_EQ(g_WeaponTable[1].Name, "Shot");
    EXPECT_EQ(g_WeaponTable[1].ProjectileType, -1);  // low 8 bits of 255, signed
    EXPECT_EQ(g_WeaponTable[1].MagazineSize, 4u);
    // A row of any element name; a missing Name is empty, missing numbers stay 0 and are reported.
    EXPECT_EQ(g_WeaponTable[2].Name, "");
    EXPECT_EQ(g_WeaponTable[2].ProjectileType, 1);
    EXPECT_FLOAT_EQ(g_WeaponTable[2].FiringRate, 0.5f);
    EXPECT_EQ(g_WeaponTable[2].MagazineSize, 0u);
    EXPECT_NE(output.find("MagazineSize"), std::string::npos) << output;
    // Rows without an element keep an empty name and zero numbers, so code that walks the whole
    // table finds defined values.
    for (int row = 3; row < kWeaponTableRows; ++row) {
        EXPECT_EQ(g_WeaponTable[row].Name, "") << row;
        EXPECT_FLOAT_EQ(g_WeaponTable[row].FiringRate, 0.0f) << row;
    }

    FreeWeaponTable();
    EXPECT_EQ(g_WeaponTable, nullptr);
}

TEST_F(SettingsTest, WeaponsPastTheTenthRowAreIgnoredWithAMessage) {
    std::string text = "<WeaponList>";
    // Writes W0 to W11: the first ten fill rows 0 to 9, and W10 and W11 are dropped.
    for (int i = 0; i < 12; ++i) {
        text += "<Weapon Name=\"W" + std::to_string(i) + "\" Type=\"0\" ProjectileType=\"0\" ReloadTime=\"1\""
                " FiringRate=\"1\" MagazineSize=\"1\" />";
    }
    WriteTuningFile("WeaponProperties.xml", text + "</WeaponList>");
    testing::internal::CaptureStdout();
    LoadWeaponProperties();
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_NE(g_WeaponTable, nullptr);
    EXPECT_EQ(g_WeaponTable[9].Name, "W9");
    EXPECT_NE(output.find("more than 10"), std::string::npos) << output;
}

// The XML declaration and the comment ahead of the root element must not stop the loader from
// finding it.
TEST_F(SettingsTest, PlayerPropertiesFillEveryField) {
    WriteTuningFile("PlayerProperties.xml",
                    "<?xml version=\"1.0\" ?>\n<!-- tuning -->\n<PlayerProperties WeaponType=\"3\" Mass=\"40\""
                    " FiringRate=\"1.5\" MovementSpeed=\"800\" MaxSpeed=\"100\" NormalRot=\"0.2\" BlockRot=\"0.4\""
                    " ShootRot=\"0.3\" DefaultLife=\"100\" ShieldOffsetH=\"10\" ShieldOffsetR=\"16\""
                    " ShieldOffsetAngle=\"-90\" ShieldOffsetPlayerAngle=\"-45\" />\n");
    LoadPlayerProperties();
    ASSERT_NE(g_PlayerProperties, nullptr);
    const PlayerProperties& p = *g_PlayerProperties;
    EXPECT_EQ(p.WeaponType, 3);
    EXPECT_FLOAT_EQ(p.Mass, 40.0f);
    EXPECT_FLOAT_EQ(p.FiringRate, 1.5f);
    EXPECT_FLOAT_EQ(p.MovementSpeed, 800.0f);
    EXPECT_FLOAT_EQ(p.MaxSpeed, 100.0f);
    EXPECT_FLOAT_EQ(p.NormalRot, 0.2f);
    EXPECT_FLOAT_EQ(p.BlockRot, 0.4f);
    EXPECT_FLOAT_EQ(p.ShootRot, 0.3f);
    EXPECT_EQ(p.DefaultLife, 100);
    EXPECT_FLOAT_EQ(p.ShieldOffsetH, 10.0f);
    EXPECT_FLOAT_EQ(p.ShieldOffsetR, 16.0f);
    EXPECT_FLOAT_EQ(p.ShieldOffsetAngle, -90.0f);
    EXPECT_FLOAT_EQ(p.ShieldOffsetPlayerAngle, -45.0f);

    FreePlayerProperties();
    EXPECT_EQ(g_PlayerProperties, nullptr);
}

// Runs two stages: first no files at all, then files that parse well but hold the wrong elements.
// In both the records exist and hold zeros, so callers can read them without a null check.
TEST_F(SettingsTest, MissingFilesOrElementsLeaveZeroedRecordsAndSaySo) {
    testing::internal::CaptureStdout();
    LoadPlayerProperties();
    LoadWeaponProperties();
    std::string output = testing::internal::GetCapturedStdout();
    ASSERT_NE(g_PlayerProperties, nullptr);
    ASSERT_NE(g_WeaponTable, nullptr);
    EXPECT_EQ(g_PlayerProperties->DefaultLife, 0);
    EXPECT_FLOAT_EQ(g_PlayerProperties->Mass, 0.0f);
    EXPECT_EQ(g_WeaponTable[0].MagazineSize, 0u);
    EXPECT_NE(output.find("PlayerProperties.xml"), std::string::npos) << output;
    EXPECT_NE(output.find("WeaponProperties.xml"), std::string::npos) << output;

    // The attribute is valid but its element has the wrong name, so the 40 must not reach Mass.
    WriteTuningFile("PlayerProperties.xml", "<Player Mass=\"40\" />");
    // A list needs a Weapon to be accepted. Here Gun alone gives no row, whereas the element Other
    // filled one in a list that also had Weapon elements.
    WriteTuningFile("WeaponProperties.xml", "<WeaponList><Gun Name=\"x\" /></WeaponList>");
    testing::internal::CaptureStdout();
    LoadPlayerProperties();
    LoadWeaponProperties();
    output = testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(g_PlayerProperties->Mass, 0.0f);
    EXPECT_EQ(g_WeaponTable[0].Name, "");
    EXPECT_NE(output.find("no PlayerProperties element"), std::string::npos) << output;
    EXPECT_NE(output.find("no WeaponList with a Weapon"), std::string::npos) << output;
}

// Broken tuning files: no crash or wait, a message naming the file and the reason, and every
// attribute before the fault read.
TEST_F(SettingsTest, BrokenTuningFilesKeepWhatIsReadableAndSayWhy) {
    const fs::path file = folder / "data" / "GameSettings" / "PlayerProperties.xml";
    const std::string good = "<PlayerProperties WeaponType=\"3\" Mass=\"40\" DefaultLife=\"100\" />";
    // A parser that recurses per element could exhaust the stack at 20000 levels, so the loader
    // has to refuse the depth beforehand.
    const std::string deep = DeeplyNested(20000, "PlayerProperties");
    using Kind = BrokenFileKind;
    // One broken file: how to make it, a piece of the message it must cause, and the mass and life
    // that should remain.
    struct Case {
        const char* what;
        Kind kind;
        std::string text;
        std::string reason;
        float mass;
        int32_t life;
    };
    // The truncated case keeps 14 characters from "DefaultLife" on: the 11-letter name, the equals
    // sign, the opening quote and the digit 1. Mass comes before the cut and is read as 40; the
    // unclosed life value stays 0 rather than becoming 1. In the huge case 1e99 exceeds a float
    // and 99999999999 exceeds 32 bits, so both stay 0. The pipe must be refused by its type, as
    // opening one for reading can wait for a writer.
    const Case cases[] = {
        {"deep nesting", Kind::File, deep, "cannot be loaded (elements nested more than 4 deep)", 0.0f, 0},
        {"a folder", Kind::Folder, "", "cannot be loaded (Is a directory)", 0.0f, 0},
        {"a pipe", Kind::Pipe, "", "cannot be loaded (not a regular file)", 0.0f, 0},
        {"empty", Kind::File, "", "cannot be loaded (Error document empty.)", 0.0f, 0},
        {"binary", Kind::File, "\x7f\x45\x4c\x46\x02\x01\xff", "cannot be loaded (Error document empty.)", 0.0f, 0},
        {"truncated", Kind::File, good.substr(0, good.find("DefaultLife") + 14), "cannot be parsed whole", 40.0f, 0},
        {"huge values", Kind::File, "<PlayerProperties Mass=\"1e99\" DefaultLife=\"99999999999\" />",
         "Mass \"1e99\" is unreadable", 0.0f, 0},
        {"missing values", Kind::File, "<PlayerProperties Mass=\"40\" />", "PlayerProperties (line 1) has no DefaultLife",
         40.0f, 0},
    };
    for (const Case& c : cases) {
        // All cases use the same path, so each replaces the file, folder or pipe of the one
        // before.
        ASSERT_TRUE(MakeBrokenFile(file, c.kind, c.text)) << c.what;
        testing::internal::CaptureStdout();
        // Loads again without a Free in between. Old values must not survive: the truncated case
        // leaves a Mass of 40 and the next one expects 0.
        LoadPlayerProperties();
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find("SETTINGS: [data/GameSettings/PlayerProperties.xml]"), std::string::npos)
            << c.what << ": " << output;
        EXPECT_NE(output.find(c.reason), std::string::npos) << c.what << ": " << output;
        ASSERT_NE(g_PlayerProperties, nullptr);
        EXPECT_FLOAT_EQ(g_PlayerProperties->Mass, c.mass) << c.what;
        EXPECT_EQ(g_PlayerProperties->DefaultLife, c.life) << c.what;
    }
    // The weapon table reads through the same loader.
    WriteTuningFile("WeaponProperties.xml", "<WeaponList><Weapon Name=\"a\" MagazineSize=\"-1\" /><Weapon Name=\"b\"");
    testing::internal::CaptureStdout();
    LoadWeaponProperties();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("MagazineSize \"-1\" is unreadable"), std::string::npos) << output;
    EXPECT_NE(output.find("[data/GameSettings/WeaponProperties.xml] cannot be parsed whole"), std::string::npos)
        << output;
    EXPECT_EQ(g_WeaponTable[0].Name, "a");
    EXPECT_EQ(g_WeaponTable[0].MagazineSize, 0u);
}

// The shipped tuning files must give a playable game (run from the run-time tree).
TEST(SettingsData, AuthoredTuningFilesPlay) {
    testing::internal::CaptureStdout();
    LoadPlayerProperties();
    LoadWeaponProperties();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "");  // every file and attribute is there
    ASSERT_NE(g_PlayerProperties, nullptr);
    ASSERT_NE(g_WeaponTable, nullptr);
    const PlayerProperties& p = *g_PlayerProperties;

    EXPECT_EQ(p.DefaultLife, 100);
    EXPECT_GT(p.Mass, 0.0f);
    // The movement must beat the ground friction (Mass x 9.81 x 0.5) by a clear margin.
    EXPECT_GT(p.MovementSpeed, 2.0f * p.Mass * 4.905f);
    EXPECT_GT(p.MaxSpeed, 0.0f);
    EXPECT_GT(p.NormalRot, 0.0f);
    EXPECT_GT(p.BlockRot, 0.0f);

    EXPECT_EQ(g_WeaponTable[0].ProjectileType, 2);  // the laser guide
    EXPECT_EQ(g_WeaponTable[1].ProjectileType, 0);  // the charged shot
    EXPECT_GT(g_WeaponTable[0].MagazineSize, 0u);
    EXPECT_GT(g_WeaponTable[0].FiringRate, 0.0f);
    EXPECT_GT(g_WeaponTable[1].FiringRate, 0.0f);
    FreeWeaponTable();
    FreePlayerProperties();

    // The camera file is parsed directly with TinyXML here, not through the loaders above.
    TiXmlDocument camera;
    ASSERT_TRUE(camera.LoadFile("data/GameSettings/CameraProperties.xml"));
    const TiXmlElement* element = camera.FirstChildElement("Camera");
    ASSERT_NE(element, nullptr);
    // PosX must merely be present and numeric; its value is not checked. YZoom has to be positive,
    // while a ZZoom of 0 is accepted.
    double yZoom = 0.0, zZoom = 0.0, posX = 1.0;
    EXPECT_EQ(element->QueryDoubleAttribute("YZoom", &yZoom), TIXML_SUCCESS);
    EXPECT_EQ(element->QueryDoubleAttribute("ZZoom", &zZoom), TIXML_SUCCESS);
    EXPECT_EQ(element->QueryDoubleAttribute("PosX", &posX), TIXML_SUCCESS);
    EXPECT_GT(yZoom, 0.0);
    EXPECT_GE(zZoom, 0.0);
}

}  // namespace
