#pragma once
// Creation of programs by kind: the kind of a program entry (0 to 19) indexes ProgramFactory.
// Every creator makes the program (through the MemoryManager), creates its GL program, stores and
// attaches the present sources (fragment, vertex, geometry), runs Init and registers it under the
// name. Init's own rule (say, a missing uniform) does not keep a linked program out; a program
// that does not link is reported and destroyed. It returns the registered program, or null when
// it did not link or the name was already taken (the registry keeps its first program).
//
//  0 ShaderProgram       5 AnimatedProgram            10 LumiFilterProgram  15 ParticleUpdateProgram
//  1 ColorProgram        6 ShadowMapStaticProgram     11 BlurProgram        16 AnimatedColorProgram
//  2 UIProgram           7 ShadowMapAnimatedProgram   12 SimpleProgram      17 StaticColorProgram
//  3 FontProgram         8 LaserProgram               13 AccProgram         18 BasicEffectProgram
//  4 StaticProgram       9 HDRProgram                 14 BillboardProgram   19 ArithOpProgram

#include <string>

class ProgramRegistry;
class ShaderProgram;
class ShaderSource;

using ProgramCreator = ShaderProgram* (*)(ProgramRegistry& registry, const std::string& name,
                                          ShaderSource* fragment, ShaderSource* vertex, ShaderSource* geometry);

constexpr int kProgramKindCount = 20;

// The creators in kind order.
extern const ProgramCreator ProgramFactory[kProgramKindCount];

// The entries of the table, one per class (each is CreateProgram of its class, see the .cpp).
extern const ProgramCreator CreateShaderProgram;
extern const ProgramCreator CreateColorProgram;
extern const ProgramCreator CreateUIProgram;
extern const ProgramCreator CreateFontProgram;
extern const ProgramCreator CreateStaticProgram;
extern const ProgramCreator CreateAnimatedProgram;
extern const ProgramCreator CreateShadowMapStaticProgram;
extern const ProgramCreator CreateShadowMapAnimatedProgram;
extern const ProgramCreator CreateLaserProgram;
extern const ProgramCreator CreateHDRProgram;
extern const ProgramCreator CreateLumiFilterProgram;
extern const ProgramCreator CreateBlurProgram;
extern const ProgramCreator CreateSimpleProgram;
extern const ProgramCreator CreateAccProgram;
extern const ProgramCreator CreateBillboardProgram;
extern const ProgramCreator CreateParticleUpdateProgram;
extern const ProgramCreator CreateAnimatedColorProgram;
extern const ProgramCreator CreateStaticColorProgram;
extern const ProgramCreator CreateBasicEffectProgram;
extern const ProgramCreator CreateArithOpProgram;
