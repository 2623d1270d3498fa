#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game's folders as floors: each names the floors directly below it. A file includes game
// headers of its own folder or of a floor below, so no include runs back up and no circle of
// files crosses folders.
const std::map<std::string, std::vector<std::string>> kFloorsBelow = {
    {"level", {}},                      // the level record, its lists and files, the match's shared values
    {"app", {"level"}},                 // the application, settings, states' base, wipes
    {"objects", {"app"}},               // the game objects
    {"spawn", {"objects"}},             // what constructs objects: the factory, the creators, the level's objects
    {"menu", {"app"}},                  // the menu toolkit
    {"screens", {"menu"}},              // the front-end screens
    {"match", {"spawn", "menu"}},       // the match state and its menus
    {"states", {"screens", "match"}},   // the registration of every state
};

// Every floor below `folder`, through the floors below those; a floor that reaches itself is a
// circle and fails the test.
std::set<std::string> FloorsUnder(const std::string& folder) {
    std::set<std::string> under;
    std::vector<std::string> pending = kFloorsBelow.at(folder);
    while (!pending.empty()) {
        const std::string floor = pending.back();
        pending.pop_back();
        if (!under.insert(floor).second) continue;
        EXPECT_NE(floor, folder) << "the floors below " << folder << " reach back to it";
        if (floor == folder) break;
        for (const std::string& below : kFloorsBelow.at(floor)) pending.push_back(below);
    }
    return under;
}

// The folder under game/ of each `#include "game/<folder>/..."` line of the file.
std::vector<std::string> IncludedGameFolders(const fs::path& file) {
    std::vector<std::string> folders;
    std::ifstream stream(file);
    std::string line;
    const std::string prefix = "#include \"game/";
    while (std::getline(stream, line)) {
        if (line.rfind(prefix, 0) != 0) continue;
        const size_t end = line.find('/', prefix.size());
        if (end != std::string::npos) folders.push_back(line.substr(prefix.size(), end - prefix.size()));
    }
    return folders;
}

bool IsSource(const fs::path& file) {
    return file.extension() == ".h" || file.extension() == ".cpp";
}

TEST(Layering, GameFoldersIncludeOnlyTheirOwnFloorAndTheFloorsBelow) {
    const fs::path game = fs::path(OSTRAVEL_SOURCE_DIR) / "game";
    for (const fs::directory_entry& folder : fs::directory_iterator(game)) {
        if (!folder.is_directory()) continue;
        const std::string name = folder.path().filename().string();
        ASSERT_EQ(kFloorsBelow.count(name), 1u) << "game/" << name << " has no place among the floors";
        const std::set<std::string> under = FloorsUnder(name);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path())) {
            if (!IsSource(entry.path())) continue;
            for (const std::string& included : IncludedGameFolders(entry.path())) {
                EXPECT_TRUE(included == name || under.count(included) != 0)
                    << entry.path().string() << " includes game/" << included << "/";
            }
        }
    }
}

// The engine and the host sit below the whole game.
TEST(Layering, EngineAndHostIncludeNothingOfTheGame) {
    const fs::path root = OSTRAVEL_SOURCE_DIR;
    for (const char* folder : {"engine", "host"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!IsSource(entry.path())) continue;
            EXPECT_TRUE(IncludedGameFolders(entry.path()).empty()) << entry.path().string();
        }
    }
}

}  // namespace
