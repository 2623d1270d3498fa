/*
 * Connects state ids with the functions that build the states, and lets other code ask for a state
 * by id. RegisterStates stores the creators as function pointers without calling them, so no state
 * is built during registration. The request functions only write nextId on the application they
 * are given; the switch itself does not happen in them. Each id they write is also one that
 * RegisterStates inserts.
 */
#include "game/app/StateRegistry.h"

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

// These functions share one signature, so they can be used interchangeably as callbacks. Each
// overwrites nextId, so of two requests made before it is read, the later one wins. The
// application pointer is used unchecked and must not be null.
void RequestState1(Application* application) { application->nextId = kStateQuistralSplash; }
void RequestState3(Application* application) { application->nextId = kStateMainMenu; }
void RequestState4(Application* application) { application->nextId = kStateHowToPlay; }
void RequestState5(Application* application) { application->nextId = kStateOptions; }
void RequestState6(Application* application) { application->nextId = kStateCredits; }
void RequestState8(Application* application) { application->nextId = kStateConfirmQuit; }
void RequestState9(Application* application) { application->nextId = kStateLoadingGame; }
void RequestState10(Application* application) { application->nextId = kStateControllerRequiredSplash; }
void RequestState11(Application* application) { application->nextId = kStateLevelSelection; }
