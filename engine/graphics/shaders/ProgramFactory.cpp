#include "engine/graphics/shaders/ProgramFactory.h"

#include "engine/graphics/shaders/AccProgram.h"
#include "engine/graphics/shaders/AnimatedColorProgram.h"
#include "engine/graphics/shaders/AnimatedProgram.h"
#include "engine/graphics/shaders/ArithOpProgram.h"
#include "engine/graphics/shaders/BasicEffectProgram.h"
#include "engine/graphics/shaders/BillboardProgram.h"
#include "engine/graphics/shaders/BlurProgram.h"
#include "engine/graphics/shaders/ColorProgram.h"
#include "engine/graphics/shaders/FontProgram.h"
#include "engine/graphics/shaders/HDRProgram.h"
#include "engine/graphics/shaders/LaserProgram.h"
#include "engine/graphics/shaders/LumiFilterProgram.h"
#include "engine/graphics/shaders/ParticleUpdateProgram.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderProgram.h"
#include "engine/graphics/shaders/ShadowMapAnimatedProgram.h"
#include "engine/graphics/shaders/ShadowMapStaticProgram.h"
#include "engine/graphics/shaders/SimpleProgram.h"
#include "engine/graphics/shaders/StaticColorProgram.h"
#include "engine/graphics/shaders/StaticProgram.h"
#include "engine/graphics/shaders/UIProgram.h"
#include "engine/memory/MemoryManager.h"

namespace {

template <typename T>
ShaderProgram* CreateProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                             ShaderSource* vertex, ShaderSource* geometry) {
    T* program = NewObject<T>();
    program->Attach(fragment, vertex, geometry);
    program->Init();
    if (!registry.Add(name, program)) {
        DeleteObject(program);
        return nullptr;
    }
    return program;
}

}  // namespace

ShaderProgram* CreateShaderProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                   ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<ShaderProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateColorProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                  ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<ColorProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateUIProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                               ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<UIProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateFontProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                 ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<FontProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateStaticProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                   ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<StaticProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateAnimatedProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                     ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<AnimatedProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateShadowMapStaticProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                            ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<ShadowMapStaticProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateShadowMapAnimatedProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                              ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<ShadowMapAnimatedProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateLaserProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                  ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<LaserProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateHDRProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<HDRProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateLumiFilterProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                       ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<LumiFilterProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateBlurProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                 ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<BlurProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateSimpleProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                   ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<SimpleProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateAccProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<AccProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateBillboardProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                      ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<BillboardProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateParticleUpdateProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                           ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<ParticleUpdateProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateAnimatedColorProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                          ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<AnimatedColorProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateStaticColorProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                        ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<StaticColorProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateBasicEffectProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                        ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<BasicEffectProgram>(registry, name, fragment, vertex, geometry);
}

ShaderProgram* CreateArithOpProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                                    ShaderSource* vertex, ShaderSource* geometry) {
    return CreateProgram<ArithOpProgram>(registry, name, fragment, vertex, geometry);
}

const ProgramCreator ProgramFactory[kProgramKindCount] = {
    CreateShaderProgram,
    CreateColorProgram,
    CreateUIProgram,
    CreateFontProgram,
    CreateStaticProgram,
    CreateAnimatedProgram,
    CreateShadowMapStaticProgram,
    CreateShadowMapAnimatedProgram,
    CreateLaserProgram,
    CreateHDRProgram,
    CreateLumiFilterProgram,
    CreateBlurProgram,
    CreateSimpleProgram,
    CreateAccProgram,
    CreateBillboardProgram,
    CreateParticleUpdateProgram,
    CreateAnimatedColorProgram,
    CreateStaticColorProgram,
    CreateBasicEffectProgram,
    CreateArithOpProgram,
};
