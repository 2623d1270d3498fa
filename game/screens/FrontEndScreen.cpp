/*
 * Gives front-end screens a default Unload that empties the overlay.
 */
#include "game/screens/FrontEndScreen.h"

#include "engine/graphics/overlay/UIManager.h"
#include "game/menu/ScreenSprites.h"

void FrontEndScreen::Unload() {
    ScreenOverlay(application).Clear();
}
