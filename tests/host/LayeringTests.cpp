/*
 * Scans the project's own .h and .cpp files line by line and fails for each line that includes an
 * SDL header outside the host layer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// SDL stays behind the host layer: no source outside host/ includes it.
TEST(Layering, OnlyHostIncludesSdl) {
    const fs::path root = OSTRAVEL_SOURCE_DIR;
    for (const char* folder : {"engine", "game", "tools", "tests", "bench", "fuzz"}) {
        // The recursive iterator throws on a folder that does not exist, so absent ones are passed
        // over.
        if (!fs::is_directory(root / folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp") continue;
            std::ifstream file(entry.path());
            std::string line;
            while (std::getline(file, line)) {
                // With position 0, rfind can match only at the start of the line, so text further
                // along does not count.
                const bool includesSdl = line.rfind("#include", 0) == 0 &&
                                         (line.find("<SDL") != std::string::npos ||
                                          line.find("\"SDL") != std::string::npos);
                EXPECT_FALSE(includesSdl) << entry.path().string() << ": " << line;
            }
        }
    }
}

}  // namespace
