#pragma once
// The assets of one kind of level object: indices into the asset store's lists and the kind's
// animation clips. Filled by the level file reader after AssetStore::AddObjectTemplate; the
// draw passes expect all four indices to be valid.

#include <cstdint>
#include <vector>

class Animation;

struct ObjectTemplate {
    int32_t texture = 0;   // index into AssetStore::textures
    int32_t model = 0;     // index into AssetStore::models
    int32_t skeleton = -1; // index into AssetStore::skeletons; -1 when the kind is not animated
    int32_t emissive = 0;  // index into AssetStore::emissiveTextures
    std::vector<Animation*> animations;  // clips in the order of the kind's list; not owned
};
