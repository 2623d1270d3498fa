/*
 * Checks that GetSettingsFolder builds the Harlowen/Ostravel path under the documents folder,
 * creates it, and leaves its output alone when HOME is not set. The fixture steers the lookup
 * through environment variables, which belong to the whole process, so SetUp saves HOME and
 * TearDown puts it back before the scratch folder is removed.
 */
#include "engine/platform/SettingsFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* home = std::getenv("HOME");
        savedHome = home != nullptr ? home : "";
        root = fs::temp_directory_path() / ("ostravel-settings-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // A documents folder named by this variable could take the place of HOME/Documents, and
        // the paths expected below would not match.
        unsetenv("XDG_DOCUMENTS_DIR");
    }
    void TearDown() override {
        setenv("HOME", savedHome.c_str(), 1);
        fs::remove_all(root);
    }
    std::string savedHome;
    fs::path root;
};

TEST_F(SettingsFolderTest, IsHarlowenOstravelInDocumentsAndIsCreated) {
    setenv("HOME", root.c_str(), 1);
    std::string folder = "unchanged";
    GetSettingsFolder(folder);
    EXPECT_EQ(folder, root.string() + "/Documents/Harlowen/Ostravel/");
    EXPECT_TRUE(fs::is_directory(root / "Documents" / "Harlowen"));
    EXPECT_TRUE(fs::is_directory(root / "Documents" / "Harlowen" / "Ostravel"));
    // A second call finds the folders there.
    GetSettingsFolder(folder);
    EXPECT_EQ(folder, root.string() + "/Documents/Harlowen/Ostravel/");
}

TEST_F(SettingsFolderTest, WithoutDocumentsFolderTheOutputStays) {
    unsetenv("HOME");
    std::string folder = "unchanged";
    GetSettingsFolder(folder);
    EXPECT_EQ(folder, "unchanged");
}

}  // namespace
