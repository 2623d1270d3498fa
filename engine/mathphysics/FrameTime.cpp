/*
 * Holds the storage for the two frame-time globals, zero until first written.
 */
#include "engine/mathphysics/FrameTime.h"

float g_DeltaTime = 0.0f;
float g_FramesPerSecond = 0.0f;
