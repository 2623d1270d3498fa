// Config.xml through a real start-up and shut-down (window and renderer under Xvfb).

#include "AppFixture.h"

#include "game/app/Settings.h"

#include <tinyxml.h>

namespace {

using namespace apptest;

TEST(ConfigWindow, WindowedConfigGivesItsClientSizeAndSurvivesAQuitUnchanged) {
    const std::filesystem::path documents =
        std::filesystem::temp_directory_path() / ("ostravel-configwindow-" + std::to_string(::getpid()));
    std::filesystem::remove_all(documents);
    const std::filesystem::path settings = documents / "Harlowen" / "Ostravel";
    std::filesystem::create_directories(settings);
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    const std::string path = (settings / "Config.xml").string();
    std::ofstream(path) << "<?xml version=\"1.0\" standalone=\"no\" ?>\n"
                           "<posX value=\"50\" />\n<posY value=\"60\" />\n"
                           "<screenWidth value=\"800\" />\n<screenHeight value=\"600\" />\n"
                           "<bufferWidth value=\"1280\" />\n<bufferHeight value=\"720\" />\n"
                           "<sfx value=\"0.5\" />\n<music value=\"0.3\" />\n<muted value=\"0\" />\n"
                           "<fullscreen value=\"no\" />\n<vsync value=\"0\" />\n";
    TiXmlDocument original;
    ConfigValues before;
    LoadConfigFile(path, original, before);

    host::FakeClock clock;
    host::InstallFakeClock(&clock);
    g_Log.clear();
    g_OnInit = nullptr;
    g_OnUpdate = [](RecordingState& state) {
        if (state.frame == 2) PostSimple(host::MessageType::Close);
    };
    auto app = std::make_unique<Application>();
    g_AppRunning = 1;
    EXPECT_EQ(app->posX, 50);
    EXPECT_EQ(app->posY, 60);
    EXPECT_EQ(app->fullscreen, 0);
    int width = 0, height = 0;
    app->window.GetClientSize(&width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    app->stateRegistry.clear();
    app->stateRegistry.insert({kStateHarlowenSplash, CreateStateA});
    app->Run();
    app.reset();
    g_AppRunning = 0;
    g_OnUpdate = nullptr;
    host::InstallFakeClock(nullptr);

    TiXmlDocument saved;
    ConfigValues after;
    after.screenWidth = 0;  // every value must come from the file
    LoadConfigFile(path, saved, after);
    EXPECT_EQ(after.posX, before.posX);
    EXPECT_EQ(after.posY, before.posY);
    EXPECT_EQ(after.screenWidth, 800);
    EXPECT_EQ(after.screenHeight, 600);
    EXPECT_EQ(after.bufferWidth, before.bufferWidth);
    EXPECT_EQ(after.bufferHeight, before.bufferHeight);
    EXPECT_EQ(after.sfx, before.sfx);
    EXPECT_EQ(after.music, before.music);
    EXPECT_EQ(after.muted, before.muted);
    EXPECT_EQ(after.fullscreen, 0);
    EXPECT_EQ(after.vsync, before.vsync);
    std::filesystem::remove_all(documents);
}

}  // namespace
