/*
 * Lets the player change the two volumes and the fullscreen mode, with changes taking effect at
 * once. Each row is a vector of widgets that Load describes and Init gives sprites. Update then
 * feeds input into the volume rows, which drive the globals, the check marks, the slider fills and
 * the labels. Free copies the final volumes into the application, and Back returns through the
 * wipe.
 */
#include "game/screens/OptionsState.h"

#include "engine/audio/Audio.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"
#include "game/menu/MenuElement.h"
#include "game/menu/MenuInput.h"

namespace {

constexpr const char* kFontName = "Font";
constexpr const char* kBackgroundFile = "data/texture/Background/guiMainMenuBG.png";
constexpr const char* kGradientFile = "data/texture/Background/guiScreenGradient.png";
constexpr const char* kUnderlayFile = "data/texture/MainMenu/btnUnderlay.tga";
constexpr const char* kBackFile = "data/texture/MainMenu/btnBack.tga";
constexpr const char* kTitleFile = "data/texture/Options/guiOptionsTitle.tga";
constexpr const char* kCheckBoxFile = "data/texture/Options/guiCheckBox.tga";
constexpr const char* kCheckMarkFile = "data/texture/Options/guiCheck.tga";
constexpr const char* kSliderBackgroundFile = "data/texture/Options/guiSliderBG.tga";
constexpr const char* kSliderFillFile = "data/texture/Options/guiSliderFG.tga";
constexpr const char* kItemFrameFile = "data/texture/Options/selectHighlight_inv.png";
constexpr const char* kItemHighlightFile = "data/texture/Options/selectHighlight.tga";

constexpr float kLabelDepth = 1.0f;
constexpr float kWidgetDepth = -0.25f;
// Row heights as fractions of the screen: SFX, BGM, Fullscreen.
constexpr float kRowFractions[3] = {0.7f, 0.6f, 0.5f};
// Item centres in overlay units: the three rows and Back.
constexpr glm::vec3 kItemCentres[kOptionsItemCount] = {
    {0.53f, 0.399375f, 0.0f}, {0.53f, 0.343125f, 0.0f}, {0.53f, 0.2896875f, 0.0f}, {0.85f, 0.05625f, 0.0f}};

// Leaves the remaining fields at their defaults; the sprite is attached later by
// BuildMenuElementSprite in Init.
OptionsWidget Widget(int32_t texture, float x, float y, float width, float height) {
    OptionsWidget widget;
    widget.texture = texture;
    widget.x = x;
    widget.y = y;
    widget.width = width;
    widget.height = height;
    return widget;
}

}  // namespace

void OptionsState::Load() {
    UIManager& overlay = ScreenOverlay(application);
    LoadGameFont(overlay, kTextFontFile, kFontName);
    backgroundTextures[0] = overlay.LoadTexture(kBackgroundFile);
    backgroundTextures[1] = overlay.LoadTexture(kGradientFile);
    const int32_t underlay = overlay.LoadTexture(kUnderlayFile);
    const int32_t back = overlay.LoadTexture(kBackFile);
    titleTexture = overlay.LoadTexture(kTitleFile);
    const int32_t checkBox = overlay.LoadTexture(kCheckBoxFile);
    const int32_t checkMark = overlay.LoadTexture(kCheckMarkFile);
    const int32_t sliderBackground = overlay.LoadTexture(kSliderBackgroundFile);
    const int32_t sliderFill = overlay.LoadTexture(kSliderFillFile);
    const int32_t itemFrame = overlay.LoadTexture(kItemFrameFile);
    const int32_t itemHighlight = overlay.LoadTexture(kItemHighlightFile);
    // The three rows come before Back in the item order and share one frame and one highlight
    // picture, while Back looks like a main menu button.
    for (int32_t i = 0; i < kOptionsBack; ++i) {
        buttonTextures[i] = itemFrame;
        highlightTextures[i] = itemHighlight;
    }
    buttonTextures[kOptionsBack] = back;
    highlightTextures[kOptionsBack] = underlay;

    std::vector<OptionsWidget>* rows[3] = {&sfxRow, &bgmRow, &fullscreenRow};
    for (int32_t r = 0; r < 3; ++r) {
        const float y = kRowFractions[r];
        std::vector<OptionsWidget>& row = *rows[r];
        // The widgets are appended, so without this a repeated Load would double them.
        row.clear();
        // The push order must match the kWidget indices: check box, check mark, slider background,
        // slider fill.
        row.push_back(Widget(checkBox, 0.4f, y, 26, 26));
        row.push_back(Widget(checkMark, 0.405f, y + 0.005f, 50, 50));
        // The fullscreen row ends after two widgets. Reading a slider index from it would run past
        // the vector.
        if (r == kOptionsFullscreen) continue;
        row.push_back(Widget(sliderBackground, 0.55f, y, 333, 26));
        row.push_back(Widget(sliderFill, 0.55f, y, 333, 26));
    }
}

void OptionsState::Init() {
    UIManager& overlay = ScreenOverlay(application);
    const float s = scale;
    selection = 0;
    // The rows start from the live volumes, so this must come before the check marks and sliders
    // below are set.
    sfxValues = MakeVolumeRow(g_SfxVolume);
    bgmValues = MakeVolumeRow(g_BgmVolume);

    background = AddScreenSprite(overlay, backgroundTextures[0], kFullScreenCentre, kScreenSize, kPictureDepth);
    gradient = AddScreenSprite(overlay, backgroundTextures[1], kFullScreenCentre, kScreenSize, kPictureDepth);
    title = AddScreenSprite(overlay, titleTexture, glm::vec3(0.5f, 0.9f * kScreenSize.y, 0.0f),
                            glm::vec2(s * 4.0f, s * 1.5f), kPictureDepth);
    for (int32_t i = 0; i < kOptionsBack; ++i) {
        // Besides sizing the sprites, itemSizes supplies the highlight heights that HandleInput
        // passes on in every frame.
        itemSizes[i] = glm::vec3(s * 6.515625f, s * 1.296875f, 0.0f);
        buttons[i] = AddScreenSprite(overlay, buttonTextures[i], kItemCentres[i], glm::vec2(itemSizes[i]), kButtonDepth);
        highlights[i] =
            AddScreenSprite(overlay, highlightTextures[i], kItemCentres[i], glm::vec2(itemSizes[i]), kHighlightDepth);
    }
    itemSizes[kOptionsBack] = glm::vec3(s * kMenuButtonSize, 0.0f);
    AddMenuButton(overlay, buttonTextures[kOptionsBack], highlightTextures[kOptionsBack], kItemCentres[kOptionsBack], s,
                  buttons[kOptionsBack], highlights[kOptionsBack]);

    // In the order of the sprite table: the check boxes, the check marks, the slider bars, the fills.
    std::vector<OptionsWidget>* rows[3] = {&sfxRow, &bgmRow, &fullscreenRow};
    for (int32_t widget = kWidgetCheckBox; widget <= kWidgetSliderFill; ++widget) {
        for (std::vector<OptionsWidget>* row : rows) {
            // Skips the fullscreen row in the two slider passes, which makes 3 + 3 + 2 + 2 = 10
            // sprites.
            if (widget < static_cast<int32_t>(row->size())) {
                BuildMenuElementSprite(overlay, (*row)[widget], scale, kWidgetDepth);
            }
        }
    }
    // ToggleRow later flips this mark instead of working it out again, so it has to start in step
    // with the row.
    sfxRow[kWidgetCheckMark].sprite->visible = sfxValues.saved > 0 ? 1 : 0;
    bgmRow[kWidgetCheckMark].sprite->visible = bgmValues.saved > 0 ? 1 : 0;
    fullscreenRow[kWidgetCheckMark].sprite->visible = application->window.fullscreen ? 1 : 0;
    PlaceSliderKnob(sfxRow, g_SfxVolume);
    PlaceSliderKnob(bgmRow, g_BgmVolume);
    wipe = CreateScreenWipe(application, wipeTexture);
}

// Input comes before the labels and the audio calls, so a change is displayed and heard in the
// same frame. The early return skips the audio calls, so work that must run without audio belongs
// above it.
void OptionsState::Update() {
    wipe->Update();
    HandleInput();
    AdjustVolume();
    DrawLabels();
    if (g_AudioDisabled) return;
    AudioSetMusicVolume(g_BgmVolume);
    AudioUpdate();
}

void OptionsState::HandleInput() {
    float targets[kOptionsItemCount];
    // Heights are given per item because the rows' highlights and Back's differ in size.
    for (uint32_t i = 0; i < kOptionsItemCount; ++i) targets[i] = itemSizes[i].y;
    // A row toggles without the press sound; Back plays it.
    if (!UpdateDeviceMenu(0, true, highlights, selection, kOptionsItemCount, scale, targets, MenuPressSound::None)) {
        return;
    }
    switch (selection) {
    case kOptionsSfx: ToggleSfx(); break;
    case kOptionsBgm: ToggleBgm(); break;
    case kOptionsFullscreen: ToggleFullscreen(); break;
    // Back is the one item left here. It plays its sound at the current effects volume, then
    // covers the screen on the way to the main menu.
    default:
        AudioPlaySound("buttonPressedSound", g_SfxVolume);
        wipe->Start(RequestState3);
        break;
    }
}

void OptionsState::ToggleRow(std::vector<OptionsWidget>& row, VolumeRow& values, float& volume) {
    // The row is toggled first, since the slider fraction below is read from its new state. The
    // new volume goes to the global through the reference.
    volume = ToggleVolumeRow(values);
    UISprite* checkMark = row[kWidgetCheckMark].sprite;
    checkMark->visible = checkMark->visible ? 0 : 1;
    PlaceSliderKnob(row, VolumeRowFraction(values));
}

void OptionsState::ToggleSfx() {
    ToggleRow(sfxRow, sfxValues, g_SfxVolume);
}

void OptionsState::ToggleBgm() {
    // Only the global changes here; the music follows when Update passes it to
    // AudioSetMusicVolume.
    ToggleRow(bgmRow, bgmValues, g_BgmVolume);
}

void OptionsState::ToggleFullscreen() {
    // The mark follows the window's real state, as on the pause menu's options page.
    fullscreenRow[kWidgetCheckMark].sprite->visible = ToggleFullscreenSetting(*application) ? 1 : 0;
}

void OptionsState::AdjustVolume() {
    // HandleInput has already moved the selection, so a step made in this frame decides which row
    // is adjusted. Fullscreen and Back have no volume.
    if (selection != kOptionsSfx && selection != kOptionsBgm) return;
    std::vector<OptionsWidget>& row = selection == kOptionsSfx ? sfxRow : bgmRow;
    VolumeRow& values = selection == kOptionsSfx ? sfxValues : bgmValues;
    float& volume = selection == kOptionsSfx ? g_SfxVolume : g_BgmVolume;
    if (!AdjustVolumeRow(values, volume, 0, true)) return;
    PlaceSliderKnob(row, VolumeRowFraction(values));
    // An adjusted row counts as switched on, so the mark is set and not flipped; repeated
    // adjustments leave it on.
    row[kWidgetCheckMark].sprite->visible = 1;
}

// Valid for the two volume rows alone, as it reads both slider widgets.
void OptionsState::PlaceSliderKnob(std::vector<OptionsWidget>& row, float fraction) {
    const OptionsWidget& fill = row[kWidgetSliderFill];
    // The full-width placement is worked out from the widget's record, not from the sprite, so the
    // result depends on the fraction and not on earlier calls. Column 3 holds the centre, and the
    // first two diagonal entries the width and height.
    const glm::mat4 full = MenuElementTransform(fill, scale);
    PlaceSliderFill(*fill.sprite, *row[kWidgetSliderBackground].sprite, glm::vec3(full[3]),
                    glm::vec2(full[0][0], full[1][1]), fraction);
}

void OptionsState::DrawLabels() {
    QueueVolumeLabels(ScreenOverlay(application), kFontName, kLabelDepth, sfxValues, bgmValues);
}

void OptionsState::Free() {
    UIManager& overlay = ScreenOverlay(application);
    FreeScreenWipe(wipe);
    RemoveScreenSprite(overlay, background);
    RemoveScreenSprite(overlay, gradient);
    RemoveScreenSprite(overlay, title);
    RemoveScreenSprites(overlay, buttons, kOptionsItemCount);
    RemoveScreenSprites(overlay, highlights, kOptionsItemCount);
    // Removes the sprites but leaves the widget records in the vectors until the next Load clears
    // them.
    for (std::vector<OptionsWidget>* row : {&sfxRow, &bgmRow, &fullscreenRow}) {
        for (OptionsWidget& widget : *row) RemoveMenuElementSprite(overlay, widget);
    }
    // The globals changed while the screen was open; the application's own copies are brought up
    // to date only here.
    application->sfx = VolumeRowFraction(sfxValues);
    application->music = VolumeRowFraction(bgmValues);
}

void OptionsState::Unload() {
    // The name must be the one given to LoadGameFont in Load. The base class then does its own
    // unloading.
    ScreenOverlay(application).UnloadFont(kFontName);
    FrontEndScreen::Unload();
}

GameState* CreateOptionsState() {
    return NewObject<OptionsState>();
}
