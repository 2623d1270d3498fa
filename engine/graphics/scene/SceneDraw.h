#pragma once
// What the scene's draw loops share: the split of a sorted queue into its static and animated
// keys, the instance a key names, and the asset bindings that are skipped when the previous key
// bound the same asset.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/scene/DrawKey.h"

class AssetStore;
class Model;
struct ObjectTemplate;
struct RenderInstance;

// The last bound colour and emissive texture indices; -1 binds the next one whatever it is. One
// per pass, carried over between its sub-passes.
struct SceneBindings {
    int32_t texture = -1;
    int32_t emissive = -1;
};

// The position of the first animated key of a sorted queue (its size when there is none).
size_t FindFirstAnimatedKey(const std::vector<DrawKey>& queue);

// The instance a key names, in the pool its upper word names.
RenderInstance& GetKeyedInstance(const AssetStore& assets, DrawKey key);

// The template's model, or null when its index is not in the model list (nothing to draw).
const Model* FindTemplateModel(const AssetStore& assets, const ObjectTemplate& objectTemplate);

// Binds the template's colour texture on its unit, unless it is the one bound last. An index not
// in the list binds no texture.
void BindColourTexture(const AssetStore& assets, const ObjectTemplate& objectTemplate, SceneBindings& bindings);
// The same for the emissive texture.
void BindEmissiveTexture(const AssetStore& assets, const ObjectTemplate& objectTemplate, SceneBindings& bindings);
