#pragma once
// The parameter records that reach the post effects through SetParams.

#include <cstdint>

// Blur direction of one blur pass.
enum BlurType : int32_t { kBlurHorizontal = 0, kBlurVertical = 1 };

struct BlurParams {
    float filterSize = 2.5f;
    int32_t sampleCount = 7;
    int32_t direction = kBlurHorizontal;  // a BlurType
    float a = 0.0f;  // weight of sample x: 1 / (a x^2 + b x + c)
    float b = 0.0f;
    float c = 1.0f;
};

struct HDRParams {
    float exposure = 1.0f;
    float maxLuminance = 16.0f;
    float middleGrey = 0.1f;
};

struct BloomParams {
    float luminanceLimit = 0.0f;
    int32_t passes = 4;
    float filterSize = 1.75f;
    int32_t sampleCount = 6;
    float a = 0.0f;
    float b = 0.0f;
    float c = 1.0f;
};
