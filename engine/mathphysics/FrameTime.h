#pragma once
// The frame time published by the frame loop after every frame, read by engine and game code.

// Frame time in seconds; 0 before the first frame. The match scales it by 0.3 in slow motion.
extern float g_DeltaTime;
// 1 / the unscaled frame time; 0 before the first frame. The swept collision test reads it.
extern float g_FramesPerSecond;
