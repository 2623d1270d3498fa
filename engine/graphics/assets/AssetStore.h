#pragma once
// The renderer's asset store: the load-once lists of models, textures, skeletons, animations and
// emissive textures, the object templates of the running match, and the two render-instance
// pools. The Renderer holds one; its members keep the names the game and the draw passes use.
//
// Load-once rule: a file name is compared exactly (case-sensitive) with the names already in
// the list; a match returns its index, otherwise a new record is appended, loaded and its index
// returned, whether the load succeeded or not. A failed record keeps the name, so the file is
// never tried again. "data/x" and "Data/x" are two entries.
//
// Everything here is plain data: templates and instances can be made, and the lists read,
// without a GL context. Only the default model and texture loaders need one (see AssetLoaders).
//
// Lifetime: assets live for the whole run; templates and instances belong to one match
// (ClearObjectTemplates at unload, DeleteRenderInstances on both pools at free). DeleteAll must
// run while the GL context still exists; the destructor calls it again (harmless when empty).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/assets/Animation.h"
#include "engine/graphics/assets/Model.h"
#include "engine/graphics/assets/ObjectTemplate.h"
#include "engine/graphics/assets/RenderInstance.h"
#include "engine/graphics/assets/Skeleton.h"
#include "engine/graphics/assets/Texture.h"
#include "engine/memory/MemoryManager.h"

class BasicObject;

// A list of records, each owned by its entry; records keep their address while the list grows,
// so templates and instances can point at them.
template <typename Record>
using OwnedList = std::vector<OwnedObject<Record>>;

constexpr int32_t kColourTextureUnit = 0;
constexpr int32_t kEmissiveTextureUnit = 3;

// How the store loads each kind of record. The defaults are the real loaders; code that runs
// without a GL context (tests of game logic) installs NoUploadAssetLoaders().
struct AssetLoaders {
    bool (*model)(const std::string& file, Model& model) = &Model::Load;
    bool (*texture)(const std::string& file, int32_t unit, bool repeat, Texture& texture) =
        [](const std::string& file, int32_t unit, bool repeat, Texture& texture) {
            return texture.Load(file, unit, repeat);
        };
    bool (*skeleton)(const std::string& file, Skeleton& skeleton) = &Skeleton::Load;
    bool (*animation)(const std::string& file, Animation& animation) = &Animation::Load;
};

// Loaders for runs without a GL context: models and textures only keep their file name (and
// unit) and count as loaded nothing; skeletons and animations load from their files as usual.
AssetLoaders NoUploadAssetLoaders();

class AssetStore {
public:
    AssetStore() = default;
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // Load-once lookups (rule above); each returns the record's index in its list.
    int32_t LoadModel(const std::string& file);
    int32_t LoadTexture(const std::string& file);          // unit 0, repeat
    int32_t LoadSkeleton(const std::string& file);
    int32_t LoadAnimation(const std::string& file);
    int32_t LoadEmissiveTexture(const std::string& file);  // unit 3, repeat

    // Appends a template with an empty animation list and returns its index; the caller fills it.
    int32_t AddObjectTemplate();
    // Frees every template, last to first, and empties the list.
    void ClearObjectTemplates();

    // A new instance of template `templateIndex` with the default fields, owned by `owner`: in
    // the animated pool (bone palette sized to the skeleton's joints) when the template has a
    // skeleton, else in the static pool. The index must be valid (the caller's limit).
    RenderInstance* CreateRenderInstance(int32_t templateIndex, BasicObject* owner);

    // Deletes both pools, the emissive textures, the templates, the animations, the skeletons,
    // the colour textures and the models, in that order. Needs the GL context still current.
    void DeleteAll();

    OwnedList<Model> models;
    OwnedList<Texture> textures;
    OwnedList<Skeleton> skeletons;
    OwnedList<Animation> animations;
    OwnedList<Texture> emissiveTextures;
    OwnedList<ObjectTemplate> objectTemplates;
    OwnedList<RenderInstance> staticPool;    // instances whose template has no skeleton
    OwnedList<RenderInstance> animatedPool;  // instances whose template has one
    AssetLoaders loaders;
};

// Append an empty record (fields zero, empty name) and return its index.
int32_t NewModel(OwnedList<Model>& list);
int32_t NewTexture(OwnedList<Texture>& list);
int32_t NewSkeleton(OwnedList<Skeleton>& list);
int32_t NewAnimation(OwnedList<Animation>& list);
// Appends an instance with the default fields and returns its index.
int32_t NewRenderInstance(OwnedList<RenderInstance>& pool);

// Delete every record from the last to the first and empty the list. A model deletes its GL
// objects, a loaded texture its GL texture.
void DeleteModels(OwnedList<Model>& list);
void DeleteTextures(OwnedList<Texture>& list);
void DeleteSkeletons(OwnedList<Skeleton>& list);
void DeleteAnimations(OwnedList<Animation>& list);
void DeleteRenderInstances(OwnedList<RenderInstance>& pool);
