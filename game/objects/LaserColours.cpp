/*
 * Looks up two parallel five-row colour tables by owner id, so a given row must stand for the same
 * owner in both.
 */
#include "game/objects/LaserColours.h"

namespace {

constexpr glm::vec4 kGuideColours[5] = {
    {0.45f, 0.99f, 0.99f, 1.0f},
    {0.99f, 0.18f, 0.39f, 1.0f},
    {0.39f, 0.99f, 0.18f, 1.0f},
    {0.99f, 0.99f, 0.39f, 1.0f},
    {0.99f, 0.99f, 0.99f, 1.0f},
};

constexpr glm::vec4 kEffectTints[5] = {
    {0.196078f, 0.831373f, 1.0f, 1.0f},
    {1.0f, 0.137255f, 0.137255f, 1.0f},
    {0.196078f, 1.0f, 0.0470588f, 1.0f},
    {1.0f, 1.0f, 0.0470588f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
};

// Row of the tables: 0 to 3 for players, 4 for everyone else.
int32_t ColourRow(int32_t ownerId) {
    // Negative ids also land on row 4, which keeps the index inside the tables: 2 gives row 2,
    // while 7 and -1 both give row 4.
    return ownerId >= 0 && ownerId <= 3 ? ownerId : 4;
}

}  // namespace

glm::vec4 GuideBeamColour(int32_t ownerId) {
    return kGuideColours[ColourRow(ownerId)];
}

glm::vec4 LaserEffectTint(int32_t ownerId) {
    return kEffectTints[ColourRow(ownerId)];
}
