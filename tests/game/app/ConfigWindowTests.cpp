// Config.xml through a real start-up and shut-down (window and renderer under Xvfb).

#include "AppFixture.h"

#include "game/app/Settings.h"
#include "game/screens/MainMenuGameState.h"
#include "tests/support/BrokenFiles.h"

#include <tinyxml.h>

namespace {

using namespace apptest;

// Follows one Config.xml through the whole program: the file is written, the Application built
// from it, the loop run until a Close message, the Application destroyed, and the file loaded
// again. Values are compared with what the loader made of the original file, so the flag word "no"
// may come back as "0".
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
    // Installed before the Application is built, so start-up already runs on it. The clock is a
    // local variable, so it has to be uninstalled after the Application is gone and before this
    // function returns.
    host::InstallFakeClock(&clock);
    g_Log.clear();
    g_OnInit = nullptr;
    g_OnUpdate = [](RecordingState& state) {
        // Closing on the second Update lets one full frame pass first. If the message were
        // ignored, the frame limit in RecordingState would end the loop and report a failure.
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

    // The real screens are taken out and a recording state stands in for the first one, so the run
    // depends only on the configuration and the window.
    app->stateRegistry.clear();
    app->stateRegistry.insert({kStateHarlowenSplash, CreateStateA});
    app->Run();
    // Destroyed before the file is read again, so that the shut-down is complete and the file has
    // its final content.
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

namespace {

using namespace apptest;

// A global because the creation function takes no arguments through which it could report back. It
// is cleared before each run.
bool g_MainMenuCreated = false;

// The real main menu; the loop ends once it has run.
GameState* CreateMainMenuAndQuit() {
    g_MainMenuCreated = true;
    // The message is only queued here, so the menu is still created and handed over before the
    // loop gets to see the request to close.
    PostSimple(host::MessageType::Close);
    return CreateMainMenuGameState();
}

// With each kind of broken Config.xml the game builds its window and reaches the main menu, and
// shuts down with a Config.xml that reads back without a complaint.
TEST(ConfigWindow, GameReachesTheMainMenuWithEachBrokenConfig) {
    const std::filesystem::path documents =
        std::filesystem::temp_directory_path() / ("ostravel-brokenconfig-" + std::to_string(::getpid()));
    const std::filesystem::path settings = documents / "Harlowen" / "Ostravel";
    const std::string path = (settings / "Config.xml").string();
    const std::string windowed =
        "<?xml version=\"1.0\" ?><posX value=\"0\" /><posY value=\"0\" /><screenWidth value=\"640\" />"
        "<screenHeight value=\"360\" /><bufferWidth value=\"640\" /><bufferHeight value=\"360\" />"
        "<sfx value=\"0\" /><music value=\"0\" /><muted value=\"1\" /><fullscreen value=\"0\" /><vsync value=\"0\" />";
    using Kind = BrokenFileKind;
    // The truncated text stops 30 characters before sfx: that removes the 28 characters of
    // bufferHeight and the closing "/>" of bufferWidth, so the file ends inside an element. In the
    // last case a to f fill the fourth to ninth places, which puts fullscreen in the tenth, where
    // the loader looks for it.
    const struct {
        const char* what;
        Kind kind;
        std::string text;
    } cases[] = {
        {"deep nesting", Kind::File, DeeplyNested(20000)},
        {"a folder", Kind::Folder, ""},
        {"a pipe", Kind::Pipe, ""},
        {"empty", Kind::File, ""},
        {"truncated", Kind::File, windowed.substr(0, windowed.find("<sfx") - 30)},
        {"binary", Kind::File, std::string("\x7f\x45\x4c\x46\x02\x01\xff\xfe", 8)},
        {"huge values", Kind::File,
         "<?xml version=\"1.0\" ?><posX value=\"2147483647\" /><posY value=\"99999999999\" />"
         "<screenWidth value=\"100000\" /><screenHeight value=\"0\" /><fullscreen value=\"0\" />"},
        {"missing values", Kind::File,
         "<?xml version=\"1.0\" ?><posX /><posY /><screenWidth /><a/><b/><c/><d/><e/><f/><fullscreen value=\"no\" />"},
    };
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    host::FakeClock clock;
    host::InstallFakeClock(&clock);
    for (const auto& c : cases) {
        // Clears the whole tree, since the run before left a saved Config.xml and perhaps a
        // backup.
        std::filesystem::remove_all(documents);
        std::filesystem::create_directories(settings);
        ASSERT_TRUE(MakeBrokenFile(path, c.kind, c.text)) << c.what;
        g_Log.clear();
        g_OnInit = nullptr;
        g_OnUpdate = [](RecordingState& state) { state.app->nextId = kStateMainMenu; };
        g_MainMenuCreated = false;
        auto app = std::make_unique<Application>();
        g_AppRunning = 1;
        int width = 0, height = 0;
        app->window.GetClientSize(&width, &height);
        // 320 x 200 is the smallest window the value check accepts, so this holds for a size taken
        // from the file as well as for the default.
        EXPECT_GE(width, 320) << c.what;
        EXPECT_GE(height, 200) << c.what;
        app->stateRegistry[kStateHarlowenSplash] = CreateStateA;
        app->stateRegistry[kStateMainMenu] = CreateMainMenuAndQuit;
        host::Message left;
        // Emptied after the Application is built and right before Run; a leftover quit would end
        // the loop before the menu is created.
        while (host::PeekMessage(&left)) {
        }  // a quit left by the run before
        app->Run();
        app.reset();
        g_AppRunning = 0;
        EXPECT_TRUE(g_MainMenuCreated) << c.what;

        // The save cannot replace a folder, so there is no file to read back in this case.
        if (c.kind == Kind::Folder) continue;
        TiXmlDocument saved;
        ConfigValues values;
        ::testing::internal::CaptureStdout();
        LoadConfigFile(path, saved, values);
        // Capturing starts after the run, so complaints about the broken file at start-up do not
        // count, only those about the saved one.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.what;
    }
    g_OnUpdate = nullptr;
    host::InstallFakeClock(nullptr);
    std::filesystem::remove_all(documents);
}

}  // namespace
