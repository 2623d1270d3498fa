#pragma once
// Shared steps of the model generator: writing a source scene and converting it with Qelport.

#include <string>

#include "tools/assetgen/AssetGen.h"
#include "tools/assetgen/GltfWriter.h"

// Qelport's export modes.
enum class ExportMode { All = 0, ModelOnly = 1, SkeletonOnly = 2, AnimationOnly = 3 };

// Writes `scene` as workDir/<name>.gltf and converts it into runDir/<outputBase>.vmsh/.skel/.anim
// as `mode` selects (outputBase is relative to runDir, for example "data/model/Props/Shield").
// False (with a message on stderr) when the source cannot be written, Qelport fails, or a file it
// should have written is missing.
bool ExportScene(const AssetGenContext& context, const GltfScene& scene, const std::string& name,
                 const std::string& outputBase, ExportMode mode);

// Converts a static mesh (one node, no skeleton): only the model file is written.
bool ExportStaticMesh(const AssetGenContext& context, const Mesh& mesh, const std::string& outputBase);

// The character (skeleton, model and its eleven clips), the shared props and the arena pieces.
bool GenerateCharacter(const AssetGenContext& context);
bool GenerateProps(const AssetGenContext& context);
bool GenerateArenas(const AssetGenContext& context);
