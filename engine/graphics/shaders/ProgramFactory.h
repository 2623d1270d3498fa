#pragma once
// Creation of programs by kind: the kind of a program entry (0 to 19) indexes ProgramFactory.
// Every creator makes the program (through the MemoryManager), creates its GL program, stores and
// attaches the present sources (fragment, vertex, geometry), runs Init (its result is not checked:
// a program that fails to link is registered all the same) and registers it under the name.
// It returns the registered program, or null when the name was already taken: the registry keeps
// its first program and the new one, created and linked, is destroyed again.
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

ShaderProgram* CreateShaderProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*, ShaderSource*);
ShaderProgram* CreateColorProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*, ShaderSource*);
ShaderProgram* CreateUIProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*, ShaderSource*);
ShaderProgram* CreateFontProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*, ShaderSource*);
ShaderProgram* CreateStaticProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*, ShaderSource*);
ShaderProgram* CreateAnimatedProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*,
                                     ShaderSource*);
ShaderProgram* CreateShadowMapStaticProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*,
                                            ShaderSource*);
ShaderProgram* CreateShadowMapAnimatedProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*,
                                              ShaderSource*);
ShaderProgram* CreateLaserProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*, ShaderSource*);
ShaderProgram* CreateHDRProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*, ShaderSource*);
ShaderProgram* CreateLumiFilterProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*,
                                       ShaderSource*);
ShaderProgram* CreateBlurProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*, ShaderSource*);
ShaderProgram* CreateSimpleProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*, ShaderSource*);
ShaderProgram* CreateAccProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*, ShaderSource*);
ShaderProgram* CreateBillboardProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*,
                                      ShaderSource*);
ShaderProgram* CreateParticleUpdateProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*,
                                           ShaderSource*);
ShaderProgram* CreateAnimatedColorProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*,
                                          ShaderSource*);
ShaderProgram* CreateStaticColorProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*,
                                        ShaderSource*);
ShaderProgram* CreateBasicEffectProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*,
                                        ShaderSource*);
ShaderProgram* CreateArithOpProgram(ProgramRegistry&, const std::string&, ShaderSource*, ShaderSource*,
                                    ShaderSource*);
