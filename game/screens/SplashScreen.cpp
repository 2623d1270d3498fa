#include "game/screens/SplashScreen.h"

#include "engine/graphics/overlay/UIManager.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/app/Application.h"
#include "game/app/StateRegistry.h"
#include "game/screens/MenuInput.h"
#include "game/screens/ScreenSprites.h"
#include "host/KeyCodes.h"
#include "host/Messages.h"
#include "host/Pads.h"

void SplashScreen::Load(const char* pictureFile) {
    pictureTexture = ScreenOverlay(application).LoadTexture(pictureFile);
}

void SplashScreen::Init() {
    timer = 0.0f;
    picture = AddScreenSprite(ScreenOverlay(application), pictureTexture, glm::vec3(0.5f, 0.28125f, 0.0f),
                              kScreenSize, kPictureDepth);
    wipe = CreateScreenWipe(application, wipeTexture);
}

void SplashScreen::Update(WipeCallback timeUp) {
    timer += g_DeltaTime;
    wipe->Update();
    if (timer >= kSplashSeconds) {
        wipe->Start(timeUp);
    } else if (IsSplashSkipPressed()) {
        wipe->Start(RequestState3);
    }
}

void SplashScreen::Free() {
    FreeScreenWipe(wipe);
    RemoveScreenSprite(ScreenOverlay(application), picture);
}

void SplashScreen::Unload() {
    ScreenOverlay(application).Clear();
}

bool IsSplashSkipPressed() {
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
