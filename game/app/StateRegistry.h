#pragma once
// The requests that screens hand to their wipes: each sets Application::nextId to its screen.

class Application;

void RequestState1(Application* application);   // the Quistral splash
void RequestState3(Application* application);   // the main menu
void RequestState4(Application* application);   // how to play
void RequestState5(Application* application);   // options
void RequestState6(Application* application);   // credits
void RequestState8(Application* application);   // quit confirmation
void RequestState9(Application* application);   // loading screen (starts the match)
void RequestState10(Application* application);  // controller notice
void RequestState11(Application* application);  // match set-up
