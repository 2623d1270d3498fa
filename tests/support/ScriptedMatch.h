#pragma once
// A real match in a real Application under Xvfb, run frame by frame: the fake clock, a pinned
// frame time, keys and pads scripted per frame, and a recording sound device. The match is
// entered as the game enters it (splash screen, loading screen, match) with the set-up screen's
// globals written beforehand. Tests read the players, scores, loop number, timers and the log of
// every sound started.
//
// Input: Hold/Release keys and set Pad(p) between runs, or give a script that the harness calls
// before every frame. A key held is seen as newly pressed in the first frame that holds it.
// The window's focus changes only by the Activate messages a test posts (host::PostMessage): the
// desktop's are ignored, since windows of parallel tests take the focus from each other.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/app/StateId.h"
#include "host/Clock.h"
#include "host/Pads.h"
#include "host/RecordingSoundDevice.h"

class Application;
class LevelGameState;
class PlayerCharacter;

// What the set-up screen would have written, and the frame time.
struct MatchSetup {
    int32_t slotControllers[4] = {4, 5, 6, 6};  // controller of each slot: 0-3 pads, 4 and 5 keyboards, 6 free
    int32_t level = 1;                          // 0 Tutorial, 1 Stonehenge, 2 Factory, 3 Oriental
    uint32_t scoreLimit = 10;
    uint32_t roundTime = 30;                    // seconds
    float frameSeconds = 0.05f;
    std::string levelPath;                      // the level file; empty: the file of `level`
    size_t recordedControllers = 4;             // entries of g_JoinedControllers (the set-up screen writes 4)
    bool draw = false;                          // draw the frames (slow under llvmpipe); else only the game runs
    bool enter = true;                          // enter the match at once; else the harness waits on the first splash
    int32_t windowWidth = 356;                  // the window's client size (a small window by default)
    int32_t windowHeight = 200;
};

// One sound started, with the match's state after the frame that started it.
struct SoundEvent {
    std::string name;        // its name in the audio module ("" when not found)
    int frame = 0;           // match frame (1 = the first)
    float roundSeconds = 0;  // the round timer
    bool preparing = false;
    int loop = 0;
    float volume = 0;
};

// The level file of each level number.
const char* LevelFile(int32_t level);

class ScriptedMatch {
public:
    explicit ScriptedMatch(const MatchSetup& setup = MatchSetup{});
    ~ScriptedMatch();
    ScriptedMatch(const ScriptedMatch&) = delete;
    ScriptedMatch& operator=(const ScriptedMatch&) = delete;

    // Writes the set-up screen's globals and goes through the loading screen into the match, as
    // the set-up screen's start does; frames count from 0 again.
    void Enter();
    // Runs `count` frames of the frame loop.
    void Run(int count);
    // Runs frames until `done` holds after one (at most `limit`); the frames run, or -1.
    int RunUntil(const std::function<bool()>& done, int limit);
    // Leaves the match for `next` through the frame loop (Free, Unload, the next state).
    void Leave(StateId next);

    // Keys by virtual-key code, held from the next frame on until released.
    void Hold(uint8_t key) { held.insert(key); }
    void Release(uint8_t key) { held.erase(key); }
    // Holds the key for one frame, then releases it for one.
    void Tap(uint8_t key);
    // The state pad `pad` reports from the next frame on (the pad is connected).
    host::PadState& Pad(int pad);

    Application& App() const { return *app; }
    // The running match; fails the test when the current state is not the match.
    LevelGameState& Match() const;
    bool IsInMatch() const;
    // The player of a slot (none for a free slot).
    PlayerCharacter* Player(int slot) const;
    int32_t Score(int slot) const;
    int Loop() const;
    float RoundSeconds() const;

    // The sounds started so far, and those of one name.
    const std::vector<SoundEvent>& Sounds() const { return sounds; }
    std::vector<SoundEvent> SoundsNamed(const std::string& name) const;
    int CountSound(const std::string& name) const { return static_cast<int>(SoundsNamed(name).size()); }

    // Called before every frame with the frame number about to run.
    std::function<void(ScriptedMatch&, int)> script;
    host::RecordingSoundDevice sound;
    host::FakePads pads;
    host::FakeClock clock;
    MatchSetup setup;
    int frame = 0;  // match frames run

private:
    void RunOneFrame();
    void RecordNewSounds();
    std::string SoundName(host::SoundId id) const;

    std::filesystem::path documents;
    std::unique_ptr<Application> app;
    std::set<uint8_t> held;
    size_t recordedPlays = 0;
    std::vector<SoundEvent> sounds;
};
