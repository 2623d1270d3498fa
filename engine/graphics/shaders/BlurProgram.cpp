#include "engine/graphics/shaders/BlurProgram.h"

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
