// The shadow pass's light matrices, without a GL context.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/scene/ShadowMap.h"

namespace {

bool IsFinite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r])) return false;
        }
    }
    return true;
}

// Where a world point lands in the light's clip space.
glm::vec3 LightClip(const glm::vec3& direction, const glm::vec3& point) {
    const glm::vec4 clip = ComputeLightProjection() * ComputeLightView(direction) * glm::vec4(point, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(ShadowMatrixTest, EveryLightDirectionGivesAUsableView) {
    const glm::vec3 directions[] = {
        {-0.57f, -0.69f, -0.44f}, {0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, -3.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
    };
    for (const glm::vec3& direction : directions) {
        const glm::mat4 view = ComputeLightView(direction);
        EXPECT_TRUE(IsFinite(view)) << direction.x << "," << direction.y << "," << direction.z;
        // The origin is in the middle of the map and of the depth range.
        const glm::vec3 origin = LightClip(direction, glm::vec3(0.0f));
        EXPECT_NEAR(origin.x, 0.0f, 1e-5f);
        EXPECT_NEAR(origin.y, 0.0f, 1e-5f);
    }
    // Straight down: a point on the ground off to the side lands off the centre, not on it.
    const glm::vec3 side = LightClip(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(200.0f, 0.0f, 0.0f));
    EXPECT_NEAR(std::abs(side.x) + std::abs(side.y), 0.5f, 1e-5f);
}

TEST(ShadowMatrixTest, DepthRangeReaches200UnitsEachWayAlongTheLight) {
    const glm::vec3 direction = glm::normalize(glm::vec3(-0.57f, -0.69f, -0.44f));
    EXPECT_LT(std::abs(LightClip(direction, -direction * 150.0f).z), 1.0f);
    EXPECT_LT(std::abs(LightClip(direction, direction * 150.0f).z), 1.0f);
    // 250 units toward the light, or away from it: outside, no shadow is cast from there.
    EXPECT_GT(std::abs(LightClip(direction, -direction * 250.0f).z), 1.0f);
    EXPECT_GT(std::abs(LightClip(direction, direction * 250.0f).z), 1.0f);
}

TEST(ShadowMatrixTest, BiasMapsClipSpaceOntoTheMap) {
    const glm::vec4 corner = GetShadowBias() * glm::vec4(-1.0f, 1.0f, -1.0f, 1.0f);
    EXPECT_EQ(corner, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace
