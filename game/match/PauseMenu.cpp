/*
 * Keeps six overlay pages as element records, gives them hidden sprites, and in each paused frame
 * queues texts, handles the page's own input and then navigates. Build comes first, since Reset,
 * Update and Free use the application pointer it stores. Reset makes the sprites, ShowPage picks
 * what is visible, and Free removes the sprites before Unload deletes the records. Volume changes
 * go straight to g_SfxVolume and g_BgmVolume, and Free copies the rows' values into the
 * Application.
 */
#include "game/match/PauseMenu.h"

#include "engine/audio/Audio.h"
#include "engine/graphics/overlay/TextObject.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/menu/MenuElement.h"
#include "game/menu/MenuInput.h"
#include "game/menu/ScreenSprites.h"

namespace {

constexpr const char* kFontName = "KitchenFont";
constexpr float kPauseDepth = -0.23f;
constexpr float kTextDepth = 0.0f;
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

constexpr const char* kGradient = "Background/guiScreenGradient.png";
constexpr const char* kUnderlay = "MainMenu/btnUnderlay.tga";
constexpr const char* kBack = "MainMenu/btnBack.tga";
constexpr float kButtonWidth = 345.0f;
constexpr float kButtonHeight = 40.0f;
constexpr float kBackY = 0.1f;

constexpr const char* kMainButtons[] = {
    "Paused Screen/btnResume.png",  "Paused Screen/btnOptions.png", "Paused Screen/btnHowTo.png",
    "Paused Screen/btnCredits.png", "Paused Screen/btnRestart.png", "Paused Screen/btnQuit.png"};
// Centres from top to bottom, 0.06 of the screen height apart. Entry i belongs to kMainButtons[i],
// and i is also the item number Navigate acts on, so all three have to keep the same order.
constexpr float kMainButtonY[] = {0.53f, 0.47f, 0.41f, 0.35f, 0.29f, 0.23f};
constexpr float kOptionRowY[] = {0.7f, 0.6f, 0.5f};
constexpr float kOptionHighlightY[] = {0.71f, 0.61f, 0.515f};
constexpr float kOptionHighlightWidth = 417.0f;
constexpr float kOptionHighlightHeight = 83.0f;
constexpr const char* kHowToPictures[] = {"Background/HowToPlay/guiHowToPlay1.png",
                                          "Background/HowToPlay/guiHowToPlay2.png",
                                          "Background/HowToPlay/guiHowToPlay3.png"};

// A button over its underlay, both at (x, y).
void AddButton(MenuElementBuilder& add, PauseMenuPage& page, const char* picture, float x, float y) {
    page.underlays.push_back(add.Add(kUnderlay, x, y, kButtonWidth, kButtonHeight, false));
    page.items.push_back(add.Add(picture, x, y, kButtonWidth, kButtonHeight, false));
}

// A confirmation: the gradient, its question, and Yes over No.
void AddConfirmation(MenuElementBuilder& add, PauseMenuPage& page, const char* question) {
    add.SetList(page.elements);
    add.Add(kGradient, 0.5f, 0.5f, 1280, 720, false);
    add.Add(question, 0.5f, 0.7f, 472, 170, false);
    const char* buttons[] = {"Paused Screen/btnYes.png", "Paused Screen/btnNo.png"};
    const float y[] = {0.53f, 0.47f};
    // Yes is pushed first and so becomes item 0, the number Navigate compares with kPauseYes; No
    // is item 1.
    for (int i = 0; i < 2; ++i) page.underlays.push_back(add.Add(kUnderlay, 0.5f, y[i], kButtonWidth, kButtonHeight, false));
    for (int i = 0; i < 2; ++i) page.items.push_back(add.Add(buttons[i], 0.5f, y[i], kButtonWidth, kButtonHeight, false));
}

void QueueText(UIManager& overlay, const char* text, glm::vec2 position, float size) {
    overlay.QueueText(kFontName, text, position, kTextDepth, kWhite, size, kAlignLeft);
}

void FlipShown(MenuElement* element) {
    SetMenuElementShown(element, !IsMenuElementShown(element));
}

}  // namespace

void PauseMenu::Build(Application& app) {
    application = &app;
    // One builder serves all pages, so the gradient and the underlay are loaded once. SetList has
    // to precede a page's first Add, or its elements land in the previous page's list and are
    // shown and hidden with that page.
    MenuElementBuilder add(ScreenOverlay(application), pages[kPauseMainPage].elements, "data/texture/");

    PauseMenuPage& main = pages[kPauseMainPage];
    add.Add(kGradient, 0.5f, 0.5f, 1280, 720, false);
    for (float y : kMainButtonY) main.underlays.push_back(add.Add(kUnderlay, 0.5f, y, kButtonWidth, kButtonHeight, false));
    for (int i = 0; i < 6; ++i) {
        main.items.push_back(add.Add(kMainButtons[i], 0.5f, kMainButtonY[i], kButtonWidth, kButtonHeight, false));
    }

    PauseMenuPage& options = pages[kPauseOptionsPage];
    add.SetList(options.elements);
    add.Add(kGradient, 0.5f, 0.5f, 1280, 720, false);
    add.Add("Options/guiOptionsTitle.tga", 0.5f, 0.9f, 256, 96, false);
    for (float y : kOptionRowY) add.Add("Options/guiCheckBox.tga", 0.4f, y, 26, 26, false);
    for (int i = 0; i < 3; ++i) checkMarks[i] = add.Add("Options/guiCheck.tga", 0.405f, kOptionRowY[i] + 0.005f, 50, 50, false);
    for (int i = 0; i < 2; ++i) sliderBackgrounds[i] = add.Add("Options/guiSliderBG.tga", 0.55f, kOptionRowY[i], 333, 26, false);
    for (int i = 0; i < 2; ++i) sliderFills[i] = add.Add("Options/guiSliderFG.tga", 0.55f, kOptionRowY[i], 333, 26, false);
    for (float y : kOptionHighlightY) {
        options.underlays.push_back(
            add.Add("Options/selectHighlight.tga", 0.53f, y, kOptionHighlightWidth, kOptionHighlightHeight, false));
    }
    options.underlays.push_back(add.Add(kUnderlay, 0.85f, kBackY, kButtonWidth, kButtonHeight, false));
    for (float y : kOptionHighlightY) {
        options.items.push_back(
            add.Add("Options/selectHighlight_inv.png", 0.53f, y, kOptionHighlightWidth, kOptionHighlightHeight, false));
    }
    options.items.push_back(add.Add(kBack, 0.85f, kBackY, kButtonWidth, kButtonHeight, false));
    // The rows and Back differ in height, so one common target would not fit all highlights. At
    // the scale 0.05 a row gives 83 x 0.05 / 64 = about 0.065 and Back 40 x 0.05 / 64 = about
    // 0.031. Measuring the items works because each underlay was created with the size of its
    // item.
    for (int i = 0; i < 4; ++i) optionsTargetHeights[i] = MenuElementSize(*options.items[i], kMenuScale).y;

    PauseMenuPage& howTo = pages[kPauseHowToPage];
    add.SetList(howTo.elements);
    // All three pictures fill the screen at the same spot, so one at a time may be shown; ShowPage
    // and TurnHowToPages keep it so.
    for (int i = 0; i < kHowToPictureCount; ++i) howToPictures[i] = add.Add(kHowToPictures[i], 0.5f, 0.5f, 1280, 720, false);
    add.Add("Setup/guiArrowL_s.tga", 0.875f, kBackY, 45, 45, false);
    arrowLeftLit = add.Add("Setup/guiArrowL2_s.tga", 0.875f, kBackY, 45, 45, false);
    add.Add("Setup/guiArrowR_s.tga", 0.95f, kBackY, 45, 45, false);
    arrowRightLit = add.Add("Setup/guiArrowR2_s.tga", 0.95f, kBackY, 45, 45, false);
    AddButton(add, howTo, kBack, 0.7f, kBackY);

    PauseMenuPage& credits = pages[kPauseCreditsPage];
    add.SetList(credits.elements);
    add.Add(kGradient, 0.5f, 0.5f, 1280, 720, false);
    add.Add("Background/guiCredits.png", 0.5f, 0.5f, 1280, 720, false);
    AddButton(add, credits, kBack, 0.85f, kBackY);

    AddConfirmation(add, pages[kPauseRestartPage], "Paused Screen/guiRestartConfirm.png");
    AddConfirmation(add, pages[kPauseQuitPage], "ConfirmQuit/guiQuitToDesktop.tga");
}

void PauseMenu::Reset() {
    UIManager& overlay = ScreenOverlay(application);
    howToPage = 0;
    sfxValues = MakeVolumeRow(g_SfxVolume);
    bgmValues = MakeVolumeRow(g_BgmVolume);
    for (PauseMenuPage& each : pages) {
        // Every record was created with visible false, so nothing appears until ShowPage. The
        // build overwrites the stored sprite pointer, so Free has to run between two Resets, or
        // the earlier sprites stay in the overlay with no pointer here to remove them by.
        for (MenuElement* element : each.elements) BuildMenuElementSprite(overlay, *element, kMenuScale, kPauseDepth);
    }
    // This has to follow the loop: without sprites PlaceSliderFill returns at once and the bars
    // would keep their full width.
    PlaceSliderFill(kPauseSfx, g_SfxVolume);
    PlaceSliderFill(kPauseBgm, g_BgmVolume);
}

void PauseMenu::Free() {
    application->sfx = VolumeRowFraction(sfxValues);
    application->music = VolumeRowFraction(bgmValues);
    UIManager& overlay = ScreenOverlay(application);
    for (PauseMenuPage& each : pages) {
        for (MenuElement* element : each.elements) RemoveMenuElementSprite(overlay, *element);
    }
}

// Belongs after Free: the record holds the pointer needed to remove its sprite, and deleting the
// record loses it.
void PauseMenu::Unload() {
    for (PauseMenuPage& each : pages) {
        // This list owns the records. The items and underlays point to the same ones and are just
        // cleared, since deleting through them as well would free a record twice.
        for (MenuElement*& element : each.elements) DeleteObject(element);
        each.elements.clear();
        each.items.clear();
        each.underlays.clear();
    }
    arrowLeftLit = arrowRightLit = nullptr;
    for (MenuElement*& picture : howToPictures) picture = nullptr;
    for (MenuElement*& mark : checkMarks) mark = nullptr;
    for (int i = 0; i < 2; ++i) sliderBackgrounds[i] = sliderFills[i] = nullptr;
}

// --- pages ----------------------------------------------------------------------------------

void PauseMenu::SetPageShown(int32_t index, bool shown) {
    for (MenuElement* element : pages[index].elements) SetMenuElementShown(element, shown);
}

void PauseMenu::ShowPage(int32_t index) {
    // The old page is hidden while `page` still names it. Showing a page turns on all its
    // elements, so the branches below have to come afterwards to switch off the marks, pictures
    // and lit arrows that do not apply.
    SetPageShown(page, false);
    page = index;
    SetPageShown(page, true);
    if (page == kPauseOptionsPage) {
        SetMenuElementShown(checkMarks[kPauseSfx], sfxValues.current > 0);
        SetMenuElementShown(checkMarks[kPauseBgm], bgmValues.current > 0);
        SetMenuElementShown(checkMarks[kPauseFullscreen], application->window.fullscreen);
    } else if (page == kPauseHowToPage) {
        // The page opens on its first picture, and its page number says so.
        howToPage = 0;
        for (int i = 1; i < kHowToPictureCount; ++i) SetMenuElementShown(howToPictures[i], false);
        SetMenuElementShown(arrowLeftLit, false);
        SetMenuElementShown(arrowRightLit, false);
    }
}

// Leaves `page` and the selections as they are, so it takes a ShowPage to make a page visible
// again.
void PauseMenu::HideAll() {
    for (int32_t index = 0; index < kPausePageCount; ++index) SetPageShown(index, false);
}

// --- a paused frame -------------------------------------------------------------------------

PauseChoice PauseMenu::Update(int32_t pad) {
    UIManager& overlay = ScreenOverlay(application);
    if (page == kPauseMainPage) {
        QueueDeviceName(pad);
        QueueText(overlay, "Game Paused", glm::vec2(0.3f, 0.3375f), 4.0f);
    } else if (page == kPauseHowToPage) {
        char text[32];
        FormatText32(text, "Pg %d", howToPage + 1);
        QueueText(overlay, text, glm::vec2(0.888f, 0.048375f), 1.5f);
        TurnHowToPages(pad);
    } else if (page == kPauseOptionsPage) {
        QueueVolumeLabels(overlay, kFontName, kTextDepth, sfxValues, bgmValues);
        AdjustVolume(pad);
    }
    // Navigation comes last because it may change `page`; the texts and input above then all
    // belong to the page the frame began with.
    return Navigate(pad);
}

void PauseMenu::QueueDeviceName(int32_t pad) {
    UIManager& overlay = ScreenOverlay(application);
    if (pad == kMenuNoPad) {
        QueueText(overlay, "Keyboard", glm::vec2(0.43f, 0.39375f), 2.0f);
        return;
    }
    char text[32];
    FormatText32(text, "Controller %d", pad + 1);
    QueueText(overlay, text, glm::vec2(0.4f, 0.39375f), 2.2f);
}

// A held direction turns one picture: the lit arrow stays shown while it is held and latches the turn.
void PauseMenu::TurnHowToPages(int32_t pad) {
    const bool keyboard = pad == kMenuNoPad;
    // The keyboard asks for any device with pads ruled out, which accepts A and D as well as the
    // arrow keys. A pad is asked by its own number with the keyboard ruled out.
    const int32_t index = keyboard ? kMenuAnyDevice : pad;
    const bool right = IsMenuRightHeld(index, keyboard, !keyboard);
    const bool left = IsMenuLeftHeld(index, keyboard, !keyboard);
    // From picture 0, the first frame with right held moves to 1 and lights the arrow; later
    // frames find it lit and stay on 1. At picture 2 there is no step, though the arrow still
    // lights.
    if (right) {
        SetMenuElementShown(howToPictures[howToPage], false);
        if (howToPage < kHowToPictureCount - 1 && !IsMenuElementShown(arrowRightLit)) ++howToPage;
        SetMenuElementShown(howToPictures[howToPage], true);
        SetMenuElementShown(arrowRightLit, true);
    }
    if (left) {
        SetMenuElementShown(howToPictures[howToPage], false);
        if (howToPage > 0 && !IsMenuElementShown(arrowLeftLit)) --howToPage;
        SetMenuElementShown(howToPictures[howToPage], true);
        SetMenuElementShown(arrowLeftLit, true);
    }
    if (!right && !left) {
        SetMenuElementShown(arrowLeftLit, false);
        SetMenuElementShown(arrowRightLit, false);
    }
}

// A confirmation toggles the selected row; otherwise the device moves the selected volume.
void PauseMenu::AdjustVolume(int32_t pad) {
    const bool keyboard = pad == kMenuNoPad;
    const int32_t selection = pages[kPauseOptionsPage].selection;
    // A trigger pull is used up by whoever asks first, because this call sets g_TriggerLatch.
    // Navigate asks again in the same frame, so on Back the latch has to be cleared for it. The
    // keyboard case is kept out of that, as kMenuNoPad is no index into the latches.
    if (IsMenuConfirmPressed(pad, keyboard)) {
        switch (selection) {
        case kPauseSfx: ToggleSfx(); break;
        case kPauseBgm: ToggleBgm(); break;
        case kPauseFullscreen: ToggleFullscreen(); break;
        default:
            // A trigger pull on Back is left for the navigation to take.
            if (!keyboard) g_TriggerLatch[pad] = 0;
            break;
        }
        return;
    }
    if (selection != kPauseSfx && selection != kPauseBgm) return;
    VolumeRow& values = selection == kPauseSfx ? sfxValues : bgmValues;
    float& volume = selection == kPauseSfx ? g_SfxVolume : g_BgmVolume;
    if (!AdjustVolumeRow(values, volume, pad, keyboard)) return;
    PlaceSliderFill(selection, VolumeRowFraction(values));
    SetMenuElementShown(checkMarks[selection], true);
}

void PauseMenu::ToggleRow(int32_t row, VolumeRow& values, float& volume) {
    // The row is toggled first because the fill is placed from its new fraction. The mark is
    // flipped, not computed, which relies on ShowPage having matched it to the row beforehand.
    volume = ToggleVolumeRow(values);
    FlipShown(checkMarks[row]);
    PlaceSliderFill(row, VolumeRowFraction(values));
}

void PauseMenu::ToggleSfx() { ToggleRow(kPauseSfx, sfxValues, g_SfxVolume); }

void PauseMenu::ToggleBgm() { ToggleRow(kPauseBgm, bgmValues, g_BgmVolume); }

void PauseMenu::ToggleFullscreen() {
    SetMenuElementShown(checkMarks[kPauseFullscreen], ToggleFullscreenSetting(*application));
}

void PauseMenu::PlaceSliderFill(int32_t row, float fraction) {
    const MenuElement& fill = *sliderFills[row];
    if (fill.sprite == nullptr || sliderBackgrounds[row]->sprite == nullptr) return;
    // Column 3 of the transform is its translation, for the SFX row x 0.55 and y 0.7 x 0.5625 =
    // 0.39375. Centre and size come from the record, not the sprite, so each placement starts from
    // the full bar. The leading :: below picks the free function, which this method's name would
    // otherwise hide.
    const glm::vec3 centre(MenuElementTransform(fill, kMenuScale)[3]);
    ::PlaceSliderFill(*fill.sprite, *sliderBackgrounds[row]->sprite, centre, MenuElementSize(fill, kMenuScale),
                      fraction);
}

PauseChoice PauseMenu::Navigate(int32_t pad) {
    PauseMenuPage& shown = pages[page];
    // Six entries fit the longest page, the main one; a page with more underlays would write past
    // the end. The sprites are collected on each call because Free and Reset replace them.
    UISprite* highlights[6] = {};
    const uint32_t count = static_cast<uint32_t>(shown.underlays.size());
    for (uint32_t i = 0; i < count; ++i) highlights[i] = shown.underlays[i]->sprite;
    const float* targets = page == kPauseOptionsPage ? optionsTargetHeights : nullptr;
    if (!UpdateDeviceMenu(pad, pad == kMenuNoPad, highlights, shown.selection, count, kMenuScale, targets)) {
        return PauseChoice::None;
    }
    const int32_t item = shown.selection;
    switch (page) {
    case kPauseMainPage:
        if (item == kPauseResume) {
            HideAll();
            return PauseChoice::Resume;
        }
        ShowPage(item);  // Options, How To, Credits, Restart and Quit open the page of their number
        return PauseChoice::None;
    case kPauseOptionsPage:
        // Confirmations on the three setting rows have no effect here, as AdjustVolume has already
        // acted on them.
        if (item == kPauseOptionsBack) ShowPage(kPauseMainPage);
        return PauseChoice::None;
    case kPauseRestartPage:
        // No leaves the switch and returns to the main page, as Back does on the how-to and
        // credits pages.
        if (item != kPauseYes) break;
        HideAll();
        return PauseChoice::Restart;
    case kPauseQuitPage:
        if (item != kPauseYes) break;
        return PauseChoice::Quit;
    default:
        break;
    }
    ShowPage(kPauseMainPage);
    return PauseChoice::None;
}
