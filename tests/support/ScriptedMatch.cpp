/*
 * Drives an Application one frame at a time by replacing its clock, pads and sound device and by
 * overwriting the input and match globals. The constructor installs the fakes and starts the
 * application, Enter takes it into the match, and Run then counts the frames and logs the sounds
 * that each one started. All of this state belongs to the process, and the documents folder is
 * named by pid, so only one harness may live at a time; the destructor puts the globals back for
 * the next.
 */
#include "tests/support/ScriptedMatch.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/match/LevelGameState.h"
#include "game/match/MatchTimer.h"
#include "game/menu/MenuInput.h"
#include "game/objects/PlayerCharacter.h"
#include "host/Messages.h"
#include "tests/support/TestDocuments.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEnterFrameLimit = 20;  // frames through the splash and loading screens

// Clears the previous states and trigger latches along with the current ones, so input held at the
// end of one match cannot affect the first frame of the next.
void ClearInput() {
    std::memset(g_Keys, 0, sizeof g_Keys);
    std::memset(g_PrevKeys, 0, sizeof g_PrevKeys);
    for (int pad = 0; pad < host::kPadCount; ++pad) {
        g_PadCurrent[pad] = PadState();
        g_PadPrevious[pad] = PadState();
        g_TriggerLatch[pad] = 0;
    }
}

}  // namespace

const char* LevelFile(int32_t level) {
    static const char* const kFiles[] = {"data/level/Tutorial.xml", "data/level/PrototypeLevel.xml",
                                         "data/level/Level_2_new_layout.xml", "data/level/Chinese.xml"};
    // Numbers outside 0 to 3 get a fixed path instead of reading past the table.
    return level >= 0 && level < 4 ? kFiles[level] : "data/level/missing.xml";
}

ScriptedMatch::ScriptedMatch(const MatchSetup& matchSetup) : setup(matchSetup) {
    // The volumes are not 1, so that a test sees them applied.
    documents = fs::temp_directory_path() / ("ostravel-match-" + std::to_string(::getpid()));
    const std::string width = std::to_string(setup.windowWidth);
    const std::string height = std::to_string(setup.windowHeight);
    // TestConfig holds bare pointers, so the two size texts are named locals that outlive the
    // call. The folder and the fakes are in place before the Application is made, so its
    // construction and Start already run against them.
    UseTestDocuments(documents, TestConfig{width.c_str(), height.c_str(), "0.5", "0.5"});
    host::UseSoundDevice(&sound);
    host::InstallFakeClock(&clock);
    host::InstallFakePads(&pads);
    // The focus is the test's: other windows on the shared display would pause the match.
    host::IgnoreDesktopFocus(true);
    ClearInput();
    app = std::make_unique<Application>();
    g_AppRunning = 1;
    app->drawFrames = setup.draw ? 1 : 0;

    // The first splash registers the interface sounds.
    app->Start();
    if (setup.enter) Enter();
}

void ScriptedMatch::Enter() {
    // What the set-up screen writes when it starts a match.
    g_NumPlayers = 0;
    g_JoinedControllers.clear();
    for (int slot = 0; slot < 4; ++slot) {
        g_SlotController[slot] = setup.slotControllers[slot];
        // The list takes free slots too, while the player count leaves them out: controllers 4, 5,
        // 6, 6 with four recorded give four entries but two players.
        if (static_cast<size_t>(slot) < setup.recordedControllers) g_JoinedControllers.push_back(setup.slotControllers[slot]);
        g_NumPlayers += setup.slotControllers[slot] != kFreeSlot ? 1 : 0;
    }
    g_SelectedLevel = setup.level;
    // A custom path is borrowed from `setup`, so setup.levelPath must not change while the match
    // may still read it.
    g_LevelPath = setup.levelPath.empty() ? LevelFile(setup.level) : setup.levelPath.c_str();
    g_ScoreLimit = setup.scoreLimit;
    g_RoundTimeSetting = setup.roundTime;

    app->nextId = kStateLoadingGame;
    // RunOneFrame is used here instead of Run, so these frames are not counted. The sounds they
    // start are logged after the loop, as frame 0.
    for (int turn = 0; turn < kEnterFrameLimit && app->currentId != kStateLevelGame; ++turn) RunOneFrame();
    EXPECT_EQ(app->currentId, kStateLevelGame) << "the match was not entered";
    frame = 0;
    RecordNewSounds();
}

ScriptedMatch::~ScriptedMatch() {
    // A match still running is first taken to the quit state by a turn of its own, unless the game
    // has already got there.
    if (app->currentId != kStateQuit) {
        app->nextId = kStateQuit;
        app->Turn();
    }
    app->Finish();
    // The fakes are members of this harness: the application must end while they are still
    // installed, and the globals must let go of them before they are destroyed.
    app.reset();
    host::UseSoundDevice(nullptr);
    host::InstallFakeClock(nullptr);
    host::InstallFakePads(nullptr);
    host::IgnoreDesktopFocus(false);
    ClearInput();
    g_SfxVolume = 1.0f;
    g_BgmVolume = 1.0f;
    g_JoinedControllers.clear();
    g_LevelPath = LevelFile(1);  // not left pointing into this harness
    fs::remove_all(documents);
}

void ScriptedMatch::RunOneFrame() {
    // During Enter `frame` stands still, so a script set by then gets the same number for each
    // loading frame.
    if (script) script(*this, frame + 1);
    // The whole key table is rewritten from `held` each frame, so a key set directly in g_Keys
    // does not last.
    for (int key = 0; key < 256; ++key) g_Keys[key] = held.count(static_cast<uint8_t>(key)) ? 1 : 0;
    // The frame loop polled last frame's states; this frame reads the scripted ones.
    for (int pad = 0; pad < host::kPadCount; ++pad) {
        if (pads.connected[pad]) g_PadCurrent[pad] = pads.states[pad];
    }
    g_DeltaTime = setup.frameSeconds;
    // Kept in step with the pinned frame time: 0.05 s gives 20 frames per second.
    g_FramesPerSecond = 1.0f / setup.frameSeconds;
    // A turn that handles a window message runs no frame: turn until one has run.
    while (!app->Turn()) {
    }
}

void ScriptedMatch::Run(int count) {
    // Stops early once the game has quit, so `frame` may grow by less than `count`. It is raised
    // before the sounds are logged, so a sound started in the frame the script saw as 1 is logged
    // as 1.
    for (int i = 0; i < count && app->currentId != kStateQuit; ++i) {
        RunOneFrame();
        ++frame;
        RecordNewSounds();
    }
}

int ScriptedMatch::RunUntil(const std::function<bool()>& done, int limit) {
    // `done` is first asked after a frame has run, so the smallest result is 1 even if it held
    // beforehand.
    for (int i = 1; i <= limit; ++i) {
        Run(1);
        if (done()) return i;
    }
    return -1;
}

void ScriptedMatch::Leave(StateId next) {
    app->nextId = next;
    app->Turn();
    // `frame` is not raised here, so sounds started by the change of state carry the number of the
    // last match frame.
    RecordNewSounds();
}

void ScriptedMatch::Tap(uint8_t key) {
    Hold(key);
    Run(1);
    // The second frame runs with the key up, so that another Tap of it counts as a new press.
    Release(key);
    Run(1);
}

host::PadState& ScriptedMatch::Pad(int pad) {
    // The pad stays connected from here on, and the state behind the reference is copied into the
    // game before each frame until it is changed.
    pads.connected[pad] = true;
    return pads.states[pad];
}

bool ScriptedMatch::IsInMatch() const {
    return app->currentId == kStateLevelGame && app->currentState != nullptr;
}

LevelGameState& ScriptedMatch::Match() const {
    EXPECT_TRUE(IsInMatch());
    return *static_cast<LevelGameState*>(app->currentState);
}

PlayerCharacter* ScriptedMatch::Player(int slot) const { return Match().PlayerInSlot(slot); }

int32_t ScriptedMatch::Score(int slot) const {
    const PlayerCharacter* player = Player(slot);
    return player != nullptr ? player->score : -1;
}

int ScriptedMatch::Loop() const { return Match().loopNumber; }

float ScriptedMatch::RoundSeconds() const { return Match().roundTimer->seconds; }

std::vector<SoundEvent> ScriptedMatch::SoundsNamed(const std::string& name) const {
    std::vector<SoundEvent> found;
    for (const SoundEvent& event : sounds) {
        if (event.name == name) found.push_back(event);
    }
    return found;
}

std::string ScriptedMatch::SoundName(host::SoundId id) const {
    // The map goes from name to id, so this searches it backwards; if two names share an id, the
    // first one met is returned.
    for (const auto& [name, sound] : g_SoundMap) {
        if (sound == id) return name;
    }
    return "";
}

void ScriptedMatch::RecordNewSounds() {
    const bool inMatch = IsInMatch() && Match().roundTimer != nullptr;
    // `recordedPlays` carries on from the last call, so a play is logged once. Sounds of one frame
    // share the timer value read after it, and outside a match the round fields keep their
    // defaults.
    for (; recordedPlays < sound.plays.size(); ++recordedPlays) {
        const host::RecordingSoundDevice::PlayRecord& play = sound.plays[recordedPlays];
        SoundEvent event;
        event.name = SoundName(play.sound);
        event.frame = frame;
        event.volume = play.volume;
        if (inMatch) {
            event.roundSeconds = Match().roundTimer->seconds;
            event.preparing = Match().preparing != 0;
            event.loop = Match().loopNumber;
        }
        sounds.push_back(event);
    }
}
