/*
 * Runs each splash from one class, with the picture, the follow-up request and an optional loading
 * step supplied as data. Load fetches the texture, Init builds the sprite and the wipe on top of
 * it, Update counts time until it hands the wipe a request, and Free removes what Init built. The
 * extra step of the first splash registers sounds by name, so it has to run before a later screen
 * plays one of them.
 */
#include "game/screens/SplashScreen.h"

#include "engine/audio/Audio.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/StateRegistry.h"
#include "game/menu/MenuInput.h"
#include "game/menu/ScreenSprites.h"
#include "host/KeyCodes.h"
#include "host/Messages.h"
#include "host/Pads.h"

namespace {

struct NamedSound {
    const char* name;
    const char* file;
};

// Registered once for the whole run; the menus, the set-up screen and the match play them by name.
constexpr NamedSound kInterfaceSounds[] = {
    {"BGM", "data/sound/BGM/bgmMenu.mp3"},
    {"buttonSound", "data/sound/SFX/UI/sfx_mouseOver.wav"},
    {"buttonPressedSound", "data/sound/SFX/UI/sfx_mouseDown.wav"},
    {"newPlayerJoined", "data/sound/SFX/UI/sfx_newPlayerJoined.wav"},
    {"sfx_3,2,1countdown", "data/sound/SFX/UI/sfx_3,2,1countdown.wav"},
    {"sfx_countdown", "data/sound/SFX/UI/sfx_countdown.wav"},
    {"sfx_go", "data/sound/SFX/UI/sfx_go.wav"},
    {"sfx_timeout", "data/sound/SFX/UI/sfx_timeout.wav"},
    {"sfx_victory", "data/sound/SFX/UI/sfx_victory.wav"},
};

void LoadInterfaceSounds(Application& application) {
    for (const NamedSound& sound : kInterfaceSounds) AudioLoadStream(sound.name, sound.file);
    // Until now both volumes are 1.0; from here on they follow the settings.
    g_SfxVolume = application.sfx;
    g_BgmVolume = application.music;
    // The lookup goes by name, so it must follow the loop that registers "BGM"; the music volume
    // is already set when playback starts.
    AudioPlayBGM(AudioFindSound("BGM"));
}

}  // namespace

void SplashScreen::Load() {
    pictureTexture = ScreenOverlay(application).LoadTexture(desc.pictureFile);
    if (desc.load != nullptr) desc.load(*application);
}

void SplashScreen::Init() {
    // The state object may be initialised again, so the count restarts here and not only at
    // construction.
    timer = 0.0f;
    picture = AddScreenSprite(ScreenOverlay(application), pictureTexture, glm::vec3(0.5f, 0.28125f, 0.0f),
                              kScreenSize, kPictureDepth);
    wipe = CreateScreenWipe(application, wipeTexture);
}

void SplashScreen::Update() {
    timer += g_DeltaTime;
    wipe->Update();
    // This stays true on each later frame, so Start is called repeatedly and relies on the wipe
    // keeping its first request. A skip at 1.9 s asks for RequestState3; when the timer passes 2.0
    // s during the cover, desc.timeUp comes too late to replace it.
    if (timer >= kSplashSeconds) {
        wipe->Start(desc.timeUp);
    } else if (IsSplashSkipPressed()) {
        wipe->Start(RequestState3);
    }
}

void SplashScreen::Free() {
    FreeScreenWipe(wipe);
    RemoveScreenSprite(ScreenOverlay(application), picture);
}

bool IsSplashSkipPressed() {
    // The mouse test reads the current button state, so a button still held from before skips at
    // once, while keys and pads need a new press.
    if ((g_MouseButtons & (host::kMouseFlagLeft | host::kMouseFlagRight)) != 0) return true;
    if (IsKeyNewlyPressed(host::kKeyEscape) || IsKeyNewlyPressed(host::kKeyEnter) ||
        IsKeyNewlyPressed(host::kKeySpace)) {
        return true;
    }
    for (int32_t pad = 0; pad < host::kPadCount; ++pad) {
        if (IsPadButtonNewlyPressed(pad, host::kPadA | host::kPadStart)) return true;
    }
    return false;
}

GameState* CreateHarlowenSplashState() {
    return NewObject<SplashScreen>(
        SplashDesc{"data/texture/Background/HarlowenSplash.tga", RequestState1, LoadInterfaceSounds});
}

GameState* CreateQuistralSplashState() {
    return NewObject<SplashScreen>(SplashDesc{"data/texture/Background/QuistralSplash.tga", RequestState10, nullptr});
}

GameState* CreateControllerRequiredSplashState() {
    // The time-up request equals the skip request, so both ways out of this splash lead to the
    // same screen.
    return NewObject<SplashScreen>(
        SplashDesc{"data/texture/Background/guiControllerRequired.png", RequestState3, nullptr});
}
