/*
 * Sets up the blur program and compiles shorter variants of it from the same fragment source.
 * CreateBlurTapVariants fills the table on the full program, from which ForTapCount then picks.
 */
#include "engine/graphics/shaders/BlurProgram.h"

#include <string>

#include "engine/graphics/shaders/ProgramFactory.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderSource.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"

bool BlurProgram::Init() {
    BindMeshAttributes();
    if (!LinkProgram()) return false;
    wvpMatrix = GetUniformLocation("wvpMatrix");
    textureMap = GetUniformLocation("textureMap");
    weight = GetUniformLocation("weight[0]");
    samplePoints = GetUniformLocation("samplePoints[0]");
    sampleSize = GetUniformLocation("sampleSize");
    return true;
}

BlurProgram* BlurProgram::ForTapCount(int32_t taps) {
    // Counts outside 0 to 7 and empty entries, such as index 0, fall back to this program.
    if (taps < 0 || taps > kBlurProgramTaps || tapVariants[taps] == nullptr) return this;
    return tapVariants[taps];
}

void CreateBlurTapVariants(ShaderSourceLibrary& sources, ProgramRegistry& programs) {
    BlurProgram* blur = programs.GetAs<BlurProgram>("Blur");
    if (blur == nullptr || blur->fragment == nullptr) return;
    const ShaderSource& fragment = *blur->fragment;
    blur->tapVariants[kBlurProgramTaps] = blur;
    for (int32_t taps = 1; taps < kBlurProgramTaps; ++taps) {
        const std::string name = "Blur.taps" + std::to_string(taps);
        ShaderSource* source = sources.AddFragmentShader(
            name, fragment.GetPath(), "#define BLUR_TAPS " + std::to_string(taps) + "\n" + fragment.GetHeader(),
            fragment.GetVersion());
        CreateBlurProgram(programs, name, source, blur->vertex, blur->geometry);
        // If the lookup gives null, ForTapCount uses the full program for this count.
        blur->tapVariants[taps] = programs.GetAs<BlurProgram>(name);
    }
}
