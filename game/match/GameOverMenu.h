#pragma once
// The game-over screen of a match: the victory picture and the fire-to-continue prompt, then a
// menu of Rematch, Match Setup and Main Menu driven by pad 0 and the keyboard. The element
// records live from Load (Build) to Unload; their sprites are built hidden by every Init (Reset)
// and removed by every Free. The selection survives restarts.

#include <cstdint>
#include <vector>

class Application;
struct MenuElement;

constexpr int32_t kGameOverItemCount = 3;
constexpr int32_t kGameOverRematch = 0;
constexpr int32_t kGameOverMatchSetup = 1;
constexpr int32_t kGameOverMainMenu = 2;
constexpr int32_t kGameOverNoChoice = -1;

class GameOverMenu {
public:
    // Creates the elements (loading their pictures) for the application's overlay.
    void Build(Application& app);
    // Builds every element's sprite, hidden.
    void Reset();
    // Shows or hides the victory picture and the prompt.
    void ShowVictory(bool shown);
    // Shows or hides the gradient, the buttons and their underlays.
    void Show(bool shown);
    // Steps the selection and returns the item confirmed this frame, or kGameOverNoChoice.
    int32_t Navigate();
    // Removes every element's sprite.
    void Free();
    // Releases every element record.
    void Unload();

    int32_t selection = 0;
    MenuElement* gradient = nullptr;
    MenuElement* buttons[kGameOverItemCount] = {};
    MenuElement* underlays[kGameOverItemCount] = {};
    MenuElement* victory = nullptr;
    MenuElement* prompt = nullptr;

private:
    Application* application = nullptr;
    std::vector<MenuElement*> elements;  // every element, in creation order
};
