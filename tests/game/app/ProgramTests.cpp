// The game program itself, run headless: it starts, draws frames and shuts down cleanly.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/graphics/overlay/UIManager.h"
#include "game/app/Application.h"
#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// The window at the top left, 640 x 360, with sound on: the whole start-up runs.
GameConfig ProgramConfig() {
    GameConfig config;
    config.posX = "0";
    config.posY = "0";
    config.screenWidth = "640";
    config.screenHeight = "360";
    config.sfx = "0.5";
    config.music = "1";
    config.muted = "0";
    return config;
}

TEST(ProgramTest, RunsFramesAndQuitsCleanlyOnSigterm) {
    GameProcess game(fs::temp_directory_path() / ("ostravel-program-" + std::to_string(::getpid())), ProgramConfig());
    ASSERT_TRUE(game.Start());
    // The first frame written means the loop is running.
    const fs::path& frame = game.GetFramePath();
    ASSERT_TRUE(game.PollUntil([&] { return fs::exists(frame) && fs::file_size(frame) > 0; }, 60))
        << "no frame was drawn";
    const fs::path config = game.GetSettingsFolder() / "Config.xml";
    fs::remove(config);
    EXPECT_EQ(game.Quit(60), 0);
    // Shut-down went through the destructor: the settings were written back.
    EXPECT_TRUE(fs::exists(config));
}

// The engine only reports a font it cannot load; the game ends with the font's status.
TEST(ProgramTest, AFontTheGameCannotLoadEndsTheProgramWithStatus145) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            UIManager overlay;
            LoadGameFont(overlay, "data/fonts/NoSuchFont.ttf", "DebugFont");
        },
        ::testing::ExitedWithCode(145), "NoSuchFont.ttf");
}

}  // namespace
