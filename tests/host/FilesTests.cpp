/*
 * Runs the host file functions against a small tree in the temp folder that is rebuilt for each
 * test: path lookup that ignores letter case, bounded reads that give a reason for a refusal, and
 * creation of the documents folder. The fixture puts one shader file in the tree, and the tests
 * add whatever else they need.
 */
#include "host/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's tree.
        root = fs::temp_directory_path() / ("ostravel-files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data" / "Shader");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(root / "data" / "Shader" / "basic.glsl") << "void main() {}";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(FilesTest, ResolverFindsPathsWhateverTheirLetterCase) {
    const std::string expected = (root / "data" / "Shader" / "basic.glsl").string();
    EXPECT_EQ(host::ResolvePath((root / "data/Shader/basic.glsl").string()), expected);
    EXPECT_EQ(host::ResolvePath((root / "Data/shader/BASIC.glsl").string()), expected);
    EXPECT_EQ(host::ReadWholeFile((root / "DATA/SHADER/basic.GLSL").string()).value_or(""), "void main() {}");
    // Nothing matches: the path comes back unchanged, so opening it fails as it would have.
    const std::string missing = (root / "Data/shader/missing.glsl").string();
    EXPECT_EQ(host::ResolvePath(missing), missing);
    EXPECT_FALSE(host::ReadWholeFile(missing).has_value());
    EXPECT_EQ(host::GetFileWriteTime(missing), 0);
    EXPECT_GT(host::GetFileWriteTime((root / "Data/Shader/basic.glsl").string()), 0);
}

// Only regular files within the limit are read; every refusal says why, and a pipe is never waited on.
TEST_F(FilesTest, DataFilesAreReadOnlyWhenRegularAndWithinTheLimit) {
    std::ofstream(root / "ten.txt") << "0123456789";
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string name;
        size_t maxBytes;
        bool read;
        std::string reason;
    };
    // ten.txt holds ten bytes, so a limit of 10 accepts it and a limit of 9 refuses it: the limit
    // is inclusive.
    const Case cases[] = {
        {"ten.txt", 10, true, ""},
        {"TEN.TXT", 10, true, ""},  // through the resolver
        {"ten.txt", 9, false, "larger than 9 bytes"},
        {"missing.txt", 100, false, "No such file or directory"},
        {"data", 100, false, "Is a directory"},
        {"pipe", 100, false, "not a regular file"},
    };
    for (const Case& c : cases) {
        // Starts non-empty so that a refused read has to clear the old contents to pass.
        std::string contents = "stale";
        std::string error;
        EXPECT_EQ(host::ReadDataFile((root / c.name).string(), c.maxBytes, contents, error), c.read) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
        EXPECT_EQ(contents, c.read ? "0123456789" : "") << c.name;
    }
    EXPECT_FALSE(host::ReadWholeFile((root / "pipe").string()).has_value());
}

TEST_F(FilesTest, DocumentsFolderIsCreatedUnderHome) {
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    setenv("HOME", root.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(host::GetDocumentsFolder(), (root / "Documents").string());
    EXPECT_TRUE(fs::is_directory(root / "Documents"));

    // The trailing slash is part of the case: "Docs/" has to come back as "Docs".
    setenv("XDG_DOCUMENTS_DIR", (root / "Docs/").c_str(), 1);
    EXPECT_EQ(host::GetDocumentsFolder(), (root / "Docs").string());
    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
