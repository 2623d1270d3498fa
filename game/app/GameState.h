#pragma once
// The interface of every screen. The frame loop drives it:
//   creation, SetApp, Load, Init                    when its id becomes current
//   Update, Draw                                    once per frame
//   Free                                            at every end of a run (before a switch or a restart)
//   Init                                            again after every restart
//   Unload, then destruction                        when it is left for another id
// States are built in MemoryManager storage (NewObject) and destroyed with DeleteObject.

class Application;

class GameState {
public:
    virtual ~GameState() = default;
    // Loads textures, fonts and sounds; once, right after creation and SetApp.
    virtual void Load() = 0;
    // Builds the screen, resets its timers, creates its wipe; after Load and after every restart.
    virtual void Init() = 0;
    virtual void Update() = 0;
    // Runs after the removal queue is drained; drawing itself goes through the renderer's queues.
    virtual void Draw() = 0;
    // Removes what Init created.
    virtual void Free() = 0;
    // Releases what Load loaded; only when the state is left for another id.
    virtual void Unload() = 0;
    // Keeps the application pointer; once, right after creation.
    virtual void SetApp(Application* application) = 0;
};

// Creates one state object through the MemoryManager.
using StateFactory = GameState* (*)();
