#pragma once
// Placing the front-end screens' overlay sprites and handling their wipes.
//
// Sizes are multiples of the menus' UI scale (0.05) or pixels of a 1280 x 720 frame divided by
// 1280; centres are fractions of the width and of the height (times 0.5625), in overlay units.

#include <cstdint>

#include <glm/glm.hpp>

class Application;
class UIManager;
struct ScreenWipe;
struct UISprite;

constexpr float kMenuScale = 0.05f;                 // UI scale of the front-end menus
constexpr glm::vec2 kScreenSize{1.0f, 0.5625f};     // the whole 16:9 screen
constexpr float kFullScreenZ = -0.001f;             // translation z of the full-screen pictures
constexpr glm::vec3 kFullScreenCentre{0.5f, 0.28125f, kFullScreenZ};
constexpr float kPictureDepth = -0.25f;             // backgrounds, titles, pictures (the sprite default)
constexpr float kHighlightDepth = -0.24f;           // a button's underlay, behind the button
constexpr float kButtonDepth = -0.23f;
// A menu button and its underlay, in UI-scale units (the main menu's items and the Back buttons).
constexpr glm::vec2 kMenuButtonSize{5.234375f, 0.6875f};
constexpr glm::vec2 kMenuHighlightSize{5.390625f, 0.625f};

// The overlay of the application's renderer.
UIManager& ScreenOverlay(Application* application);
// A new white sprite of `texture` whose transform is translation(centre) times scaling(size).
UISprite* AddScreenSprite(UIManager& overlay, int32_t texture, glm::vec3 centre, glm::vec2 size, float depth);
// A menu button of kMenuButtonSize and its underlay of kMenuHighlightSize at `centre`, both times
// `scale`.
void AddMenuButton(UIManager& overlay, int32_t buttonTexture, int32_t highlightTexture, glm::vec3 centre, float scale,
                   UISprite*& button, UISprite*& highlight);
// Removes the sprite from the overlay (when set) and forgets it.
void RemoveScreenSprite(UIManager& overlay, UISprite*& sprite);
// The same for each of `count` sprites.
void RemoveScreenSprites(UIManager& overlay, UISprite** sprites, uint32_t count);
// A new wipe (no panels) that starts revealing the screen. Its panel picture is `panelTexture`,
// loaded (and kept there) when -1: the screen keeps it, so a restart does not load it again.
ScreenWipe* CreateScreenWipe(Application* application, int32_t& panelTexture);
// Removes the wipe's panels, returns its record and forgets it; null does nothing.
void FreeScreenWipe(ScreenWipe*& wipe);
