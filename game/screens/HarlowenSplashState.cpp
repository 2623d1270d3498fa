/*
 * Shows a splash picture and uses its loading step to set up sound for the run. Load registers the
 * named streams, copies the volume settings into the audio globals and starts the music. The other
 * calls go to the SplashScreen member, whose Update is given RequestState1 as the request for the
 * next screen.
 */
#include "game/screens/HarlowenSplashState.h"

#include "engine/audio/Audio.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/StateRegistry.h"

namespace {

constexpr const char* kPictureFile = "data/texture/Background/HarlowenSplash.tga";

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

}  // namespace

void HarlowenSplashState::Load() {
    splash.Load(kPictureFile);
    // Has to run before the lookup of "BGM" below, which finds the music by the name registered
    // here.
    for (const NamedSound& sound : kInterfaceSounds) AudioLoadStream(sound.name, sound.file);
    // Until now both volumes are 1.0; from here on they follow the settings.
    g_SfxVolume = splash.application->sfx;
    // Both volumes are set before the music starts, so the play call already finds the user's
    // settings in place.
    g_BgmVolume = splash.application->music;
    AudioPlayBGM(AudioFindSound("BGM"));
}

void HarlowenSplashState::Init() {
    splash.Init();
}

void HarlowenSplashState::Update() {
    splash.Update(RequestState1);
}

void HarlowenSplashState::Draw() {}

void HarlowenSplashState::Free() {
    splash.Free();
}

void HarlowenSplashState::Unload() {
    splash.Unload();
}

void HarlowenSplashState::SetApp(Application* application) {
    // Has to come before Load, which reads the volume settings through this pointer.
    splash.application = application;
}

GameState* CreateHarlowenSplashState() {
    return NewObject<HarlowenSplashState>();
}
