// The game program started from a run-time tree with one file damaged: what it cannot draw or
// write with ends the program at start-up, with the file named, before the first screen.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Replaces the link of `file` in the copied tree with a file of `text`.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << text;
}

// Replaces the link of a shader with one that does not compile.
void BreakShader(const fs::path& file) { WriteFile(file, "void main() { this is not GLSL }\n"); }

struct BrokenCase {
    const char* name;
    std::function<void(const fs::path& run)> damage;
    int exitCode;
    std::vector<std::string> named;  // texts the output must hold
};

TEST(BrokenDataTest, StartUpEndsAtOnceNamingTheFile) {
    const BrokenCase cases[] = {
        {"no shader configuration", [](const fs::path& run) { fs::remove(run / "data/shader/ShaderEffect.xml"); },
         1, {"ShaderEffect.xml", "No such file or directory"}},
        {"a lit shader that does not compile", [](const fs::path& run) { BreakShader(run / "data/shader/Lit.frag"); },
         1, {"[data/shader/Lit.frag] does not compile", "\"static\"", "\"animated\""}},
        {"a menu shader that does not compile", [](const fs::path& run) { BreakShader(run / "data/shader/UI.frag"); },
         1, {"[data/shader/UI.frag] does not compile", "\"ui\""}},
        {"an empty text font",
         [](const fs::path& run) { WriteFile(run / "data/fonts/ravelmono_modified.ttf", ""); },
         145, {"[data/fonts/ravelmono_modified.ttf] cannot be opened: unknown file format"}},
    };
    const fs::path folder = fs::temp_directory_path() / ("ostravel-broken-" + std::to_string(::getpid()));
    for (const BrokenCase& c : cases) {
        const fs::path run = CopyRunTree(folder.string() + "-run");
        c.damage(run);
        {
            GameProcess game(folder, GameConfig{});
            game.SetRunFolder(run);
            game.CaptureOutput();
            ASSERT_TRUE(game.Start());
            // It ends by itself, before a frame is drawn.
            game.PollUntil([] { return false; }, 30);
            const int status = game.Quit(5);
            const std::string output = game.ReadOutput();
            EXPECT_EQ(status, c.exitCode) << c.name << "\n" << output;
            EXPECT_FALSE(fs::exists(game.GetFramePath())) << c.name;
            for (const std::string& text : c.named) {
                EXPECT_NE(output.find(text), std::string::npos) << c.name << ": " << text << "\n" << output;
            }
        }
        fs::remove_all(run);
    }
}

}  // namespace
