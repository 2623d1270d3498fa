/*
 * Creates shader programs of a class chosen by number and hands them to the registry. One
 * template, CreateProgram, does the work; the named constants and the ProgramFactory table are
 * pointers to its instances. A creator builds the object, attaches the sources, runs Init and
 * keeps the program only if GL says it linked and its name is free. Otherwise the program is
 * destroyed here, so a caller never gets a pointer it has to delete. The table position is the
 * kind given in the configuration, so reordering entries would change the class that existing
 * configurations select.
 */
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

#include <cstdio>

namespace {

// Asks GL for the link status instead of relying on Init's result. Program 0, which
// glCreateProgram returns on failure, counts as not linked.
bool IsLinked(GLuint program) {
    GLint status = GL_FALSE;
    if (program != 0) glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status != GL_FALSE;
}

// The order of steps matters: Attach creates the GL program that Init then links, and the link
// status means something only after Init. T has to derive from ShaderProgram, because the registry
// stores it under that type.
template <typename T>
ShaderProgram* CreateProgram(ProgramRegistry& registry, const std::string& name, ShaderSource* fragment,
                             ShaderSource* vertex, ShaderSource* geometry) {
    T* program = NewObject<T>();
    program->Attach(fragment, vertex, geometry);
    // The result is dropped because Init can return false for a program that did link:
    // ParticleUpdateProgram, for example, does so when a GL error is pending after its fetches.
    // IsLinked decides instead.
    program->Init();
    if (!IsLinked(program->program)) {
        std::fprintf(stderr, "SHADERS: program \"%s\" does not link; not registered\n", name.c_str());
        DeleteObject(program);
        return nullptr;
    }
    // A refused program still belongs to this function, so it is destroyed here while the one
    // registered earlier stays in place.
    if (!registry.Add(name, program)) {
        DeleteObject(program);
        return nullptr;
    }
    return program;
}

}  // namespace

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be local to this file. A new class needs a constant here, a table
// entry and a higher kProgramKindCount, since a table with too few initialisers is filled up with
// null pointers.
const ProgramCreator CreateShaderProgram = &CreateProgram<ShaderProgram>;
const ProgramCreator CreateColorProgram = &CreateProgram<ColorProgram>;
const ProgramCreator CreateUIProgram = &CreateProgram<UIProgram>;
const ProgramCreator CreateFontProgram = &CreateProgram<FontProgram>;
const ProgramCreator CreateStaticProgram = &CreateProgram<StaticProgram>;
const ProgramCreator CreateAnimatedProgram = &CreateProgram<AnimatedProgram>;
const ProgramCreator CreateShadowMapStaticProgram = &CreateProgram<ShadowMapStaticProgram>;
const ProgramCreator CreateShadowMapAnimatedProgram = &CreateProgram<ShadowMapAnimatedProgram>;
const ProgramCreator CreateLaserProgram = &CreateProgram<LaserProgram>;
const ProgramCreator CreateHDRProgram = &CreateProgram<HDRProgram>;
const ProgramCreator CreateLumiFilterProgram = &CreateProgram<LumiFilterProgram>;
const ProgramCreator CreateBlurProgram = &CreateProgram<BlurProgram>;
const ProgramCreator CreateSimpleProgram = &CreateProgram<SimpleProgram>;
const ProgramCreator CreateAccProgram = &CreateProgram<AccProgram>;
const ProgramCreator CreateBillboardProgram = &CreateProgram<BillboardProgram>;
const ProgramCreator CreateParticleUpdateProgram = &CreateProgram<ParticleUpdateProgram>;
const ProgramCreator CreateAnimatedColorProgram = &CreateProgram<AnimatedColorProgram>;
const ProgramCreator CreateStaticColorProgram = &CreateProgram<StaticColorProgram>;
const ProgramCreator CreateBasicEffectProgram = &CreateProgram<BasicEffectProgram>;
const ProgramCreator CreateArithOpProgram = &CreateProgram<ArithOpProgram>;

// In kind order; the entries are the same function addresses as the named creators above.
const ProgramCreator ProgramFactory[kProgramKindCount] = {
    &CreateProgram<ShaderProgram>,          &CreateProgram<ColorProgram>,
    &CreateProgram<UIProgram>,              &CreateProgram<FontProgram>,
    &CreateProgram<StaticProgram>,          &CreateProgram<AnimatedProgram>,
    &CreateProgram<ShadowMapStaticProgram>, &CreateProgram<ShadowMapAnimatedProgram>,
    &CreateProgram<LaserProgram>,           &CreateProgram<HDRProgram>,
    &CreateProgram<LumiFilterProgram>,      &CreateProgram<BlurProgram>,
    &CreateProgram<SimpleProgram>,          &CreateProgram<AccProgram>,
    &CreateProgram<BillboardProgram>,       &CreateProgram<ParticleUpdateProgram>,
    &CreateProgram<AnimatedColorProgram>,   &CreateProgram<StaticColorProgram>,
    &CreateProgram<BasicEffectProgram>,     &CreateProgram<ArithOpProgram>,
};
