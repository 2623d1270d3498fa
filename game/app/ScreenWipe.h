#pragma once
// The two-panel sliding transition of the screens. Panel A slides off to the right to reveal a
// screen; on a request panel B slides in from the left to cover it, and once it covers the screen
// the request's callback runs (again in every later Update, so the request stands until the switch).
//
// A screen allocates its wipe with NewObject (texture -1, no panels), calls Init in its Init and
// Update in its Update, and in its Free calls Release and DeleteObject.

#include <cstdint>

class Application;
struct UISprite;

// Called with the owning application once the screen is covered; sets Application::nextId.
using WipeCallback = void (*)(Application* application);

struct ScreenWipe {
    uint8_t revealing = 0;             // panel A is sliding off the screen
    uint8_t covering = 0;              // panel B is sliding onto the screen (a request is under way)
    WipeCallback callback = nullptr;   // called once the screen is covered; none until Start
    int32_t texture = -1;              // overlay texture of the panel picture; -1 until loaded
    UISprite* panelA = nullptr;        // the revealing panel
    UISprite* panelB = nullptr;        // the covering panel
    Application* owner = nullptr;      // passed to the callback

    // Places the panels (creating them and loading the texture when missing) and starts revealing.
    void Init(Application* application);
    // Moves the panels by the frame time; the owning screen calls it every frame.
    void Update();
    // Starts covering toward the screen the callback requests; ignored while already covering.
    void Start(WipeCallback requestCallback);
    // Removes both panels from the overlay and forgets them. The texture stays until the overlay is cleared.
    void Release();
};

// Panel speed in overlay units per second; each half of a wipe takes 1.359375 / 5 s.
constexpr float kWipeSpeed = 5.0f;
