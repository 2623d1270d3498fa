/*
 * Clears the overlay reached through the application pointer that SetApp stored.
 */
#include "game/screens/FrontEndScreen.h"

#include "engine/graphics/overlay/UIManager.h"
#include "game/screens/ScreenSprites.h"

void FrontEndScreen::Unload() {
    ScreenOverlay(application).Clear();
}
