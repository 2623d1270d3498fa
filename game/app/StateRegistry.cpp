/*
 * Each function only stores an id in the application's nextId; the screen changes later, when the
 * frame loop acts on it. A second request made before then overwrites the first. The pointer is
 * used unchecked, so it must not be null.
 */
#include "game/app/StateRegistry.h"

#include "game/app/Application.h"

void RequestState1(Application* application) { application->nextId = kStateQuistralSplash; }
void RequestState3(Application* application) { application->nextId = kStateMainMenu; }
void RequestState4(Application* application) { application->nextId = kStateHowToPlay; }
void RequestState5(Application* application) { application->nextId = kStateOptions; }
void RequestState6(Application* application) { application->nextId = kStateCredits; }
void RequestState8(Application* application) { application->nextId = kStateConfirmQuit; }
void RequestState9(Application* application) { application->nextId = kStateLoadingGame; }
void RequestState10(Application* application) { application->nextId = kStateControllerRequiredSplash; }
void RequestState11(Application* application) { application->nextId = kStateLevelSelection; }
