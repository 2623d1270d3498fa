// The registration of every state, on the floor above the screens and the match so that app/
// includes neither.

#include "game/app/Application.h"
#include "game/match/LevelGameState.h"
#include "game/screens/ConfirmQuitState.h"
#include "game/screens/CreditsState.h"
#include "game/screens/HowToPlayState.h"
#include "game/screens/LevelSelectionState.h"
#include "game/screens/LoadingGameState.h"
#include "game/screens/MainMenuGameState.h"
#include "game/screens/OptionsState.h"
#include "game/screens/SplashScreen.h"

// Each id is inserted once in this order; a second entry for an id already present is ignored.
// The screens add their factories here as they are built.
void Application::RegisterStates() {
    stateRegistry.insert({kStateHarlowenSplash, CreateHarlowenSplashState});
    stateRegistry.insert({kStateQuistralSplash, CreateQuistralSplashState});
    stateRegistry.insert({kStateLevelGame, CreateLevelGameState});
    stateRegistry.insert({kStateMainMenu, CreateMainMenuGameState});
    stateRegistry.insert({kStateHowToPlay, CreateHowToPlayState});
    stateRegistry.insert({kStateOptions, CreateOptionsState});
    stateRegistry.insert({kStateCredits, CreateCreditsState});
    stateRegistry.insert({kStateConfirmQuit, CreateConfirmQuitState});
    stateRegistry.insert({kStateLoadingGame, CreateLoadingGameState});
    stateRegistry.insert({kStateControllerRequiredSplash, CreateControllerRequiredSplashState});
    stateRegistry.insert({kStateLevelSelection, CreateLevelSelectionState});
}
