#pragma once
// The 64-bit sort key of the renderer's draw queues, one per queued instance:
//   bits 0-9    instance index in its pool       (at most 1024 instances per pool)
//   bits 10-15  ObjectTemplate::model            (64 models told apart)
//   bits 16-23  ObjectTemplate::texture          (256 colour textures)
//   bits 24-31  ObjectTemplate::emissive         (256 emissive textures)
//   bits 32-63  0 for the static pool, 4 for the animated pool
// Sorted ascending, a queue holds its static keys first and groups each pool's draws by emissive
// texture, then colour texture, then model, then instance.
//
// A value wider than its field is never let spill into the next field: the field is masked, so
// the key still names the right pool and instance, and the overflow is reported once per field
// (see DrawKeyWarnings). The draw loops take the assets from the instance's template, so a
// masked asset field only groups that draw less well. An instance index that does not fit names
// another instance: such an instance gets no key at all.

#include <cstdint>

struct ObjectTemplate;

using DrawKey = uint64_t;

constexpr uint32_t kStaticPoolKey = 0;    // upper word of a static instance's key
constexpr uint32_t kAnimatedPoolKey = 4;  // upper word of an animated instance's key

constexpr uint32_t kDrawKeyIndexBits = 10;
constexpr uint32_t kDrawKeyModelBits = 6;
constexpr uint32_t kDrawKeyTextureBits = 8;
constexpr uint32_t kDrawKeyEmissiveBits = 8;
constexpr uint32_t kDrawKeyIndexMask = 0x3FF;
constexpr uint32_t kDrawKeyModelMask = 0x3F;
constexpr uint32_t kDrawKeyTextureMask = 0xFF;
constexpr uint32_t kDrawKeyEmissiveMask = 0xFF;

// Which fields have overflowed and been reported already; one per renderer, so each kind of
// overflow is reported once per run.
struct DrawKeyWarnings {
    bool index = false;
    bool model = false;
    bool texture = false;
    bool emissive = false;
};

// The key of instance `index` of the pool `poolKey` drawn with `objectTemplate`'s assets. False
// (reported once) when the index does not fit its field; `key` is then left unchanged.
bool MakeDrawKey(uint32_t poolKey, int32_t index, const ObjectTemplate& objectTemplate,
                 DrawKeyWarnings& warnings, DrawKey& key);

inline uint32_t GetDrawKeyIndex(DrawKey key) {
    return static_cast<uint32_t>(key) & kDrawKeyIndexMask;
}
inline uint32_t GetDrawKeyModel(DrawKey key) {
    return static_cast<uint32_t>(key >> kDrawKeyIndexBits) & kDrawKeyModelMask;
}
inline uint32_t GetDrawKeyTexture(DrawKey key) {
    return static_cast<uint32_t>(key >> (kDrawKeyIndexBits + kDrawKeyModelBits)) & kDrawKeyTextureMask;
}
inline uint32_t GetDrawKeyEmissive(DrawKey key) {
    return static_cast<uint32_t>(key >> (kDrawKeyIndexBits + kDrawKeyModelBits + kDrawKeyTextureBits)) &
           kDrawKeyEmissiveMask;
}
// True for a key of the animated pool (upper word 4 or more).
inline bool IsAnimatedDrawKey(DrawKey key) {
    return static_cast<uint32_t>(key >> 32) >= kAnimatedPoolKey;
}
