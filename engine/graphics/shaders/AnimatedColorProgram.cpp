/*
 * Links the flat-colour skinning program with its bone inputs on slots 3 and 4, as in
 * AnimatedProgram. A uniform that the GLSL compiler drops as unused also makes Init fail.
 */
#include "engine/graphics/shaders/AnimatedColorProgram.h"

bool AnimatedColorProgram::Init() {
    BindAttribute("inputPosition", 0);
    BindAttribute("inputTexCoord", 1);
    BindAttribute("inputBoneIDs", 3);
    BindAttribute("inputWeights", 4);
    if (!LinkProgram()) return false;
    wvpMatrix = GetUniformLocation("wvpMatrix");
    gBones = GetUniformLocation("gBones[0]");
    uvMatrix = GetUniformLocation("uvMatrix");
    colorOverlay = GetUniformLocation("colorOverlay");
    albedoTexture = GetUniformLocation("albedoTexture");
    return AllFound({wvpMatrix, gBones, uvMatrix, colorOverlay, albedoTexture});
}
