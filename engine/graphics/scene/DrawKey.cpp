/*
 * Packs a pool key, an object template's emissive, texture and model numbers, and an instance
 * index into one draw key, reporting the first misfit of each kind through flags the caller keeps
 * between calls.
 */
#include "engine/graphics/scene/DrawKey.h"

#include <cstdio>

#include "engine/graphics/assets/ObjectTemplate.h"

namespace {

// The field's value, or its masked value after reporting (once) that it does not fit.
uint32_t FitField(int32_t value, uint32_t mask, const char* field, bool& reported) {
    const uint32_t raw = static_cast<uint32_t>(value);
    if (value >= 0 && raw <= mask) return raw;
    if (!reported) {
        std::fprintf(stderr, "DrawKey: %s %d does not fit the key (0..%u); draws are grouped less well\n",
                     field, static_cast<int>(value), static_cast<unsigned>(mask));
        reported = true;
    }
    // A negative value turns into its unsigned bits before masking, so -1 becomes the mask itself,
    // the field's largest value.
    return raw & mask;
}

}  // namespace

bool MakeDrawKey(uint32_t poolKey, int32_t index, const ObjectTemplate& objectTemplate,
                 DrawKeyWarnings& warnings, DrawKey& key) {
    // Unlike the other fields, the index is refused rather than masked, since a shortened one
    // would name a different instance; key is left unwritten.
    if (index < 0 || static_cast<uint32_t>(index) > kDrawKeyIndexMask) {
        if (!warnings.index) {
            std::fprintf(stderr, "DrawKey: instance %d of a pool does not fit the key (0..%u); it is not drawn\n",
                         static_cast<int>(index), static_cast<unsigned>(kDrawKeyIndexMask));
            warnings.index = true;
        }
        return false;
    }
    const uint32_t model = FitField(objectTemplate.model, kDrawKeyModelMask, "model", warnings.model);
    const uint32_t texture = FitField(objectTemplate.texture, kDrawKeyTextureMask, "texture", warnings.texture);
    const uint32_t emissive =
        FitField(objectTemplate.emissive, kDrawKeyEmissiveMask, "emissive texture", warnings.emissive);
    // From the top, the low half holds emissive, texture, model and index, so keys compare by pool
    // first and index last.
    const uint32_t low = (((emissive << kDrawKeyTextureBits | texture) << kDrawKeyModelBits | model)
                          << kDrawKeyIndexBits) |
                         static_cast<uint32_t>(index);
    key = (static_cast<DrawKey>(poolKey) << 32) | low;
    return true;
}
