#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Letterbox.h"

namespace {

struct LetterboxCase {
    int32_t width, height;
    LetterboxRounding rounding;
    Viewport expected;
};

TEST(Letterbox, FitsTheLargest16By9RectangleCentred) {
    const LetterboxCase cases[] = {
        {1920, 1200, LetterboxRounding::Truncate, {0, 60, 1920, 1080}},
        {1920, 1200, LetterboxRounding::Round, {0, 60, 1920, 1080}},
        {2560, 1080, LetterboxRounding::Truncate, {320, 0, 1920, 1080}},
        {1280, 720, LetterboxRounding::Truncate, {0, 0, 1280, 720}},
        {1920, 1080, LetterboxRounding::Round, {0, 0, 1920, 1080}},
        {1024, 640, LetterboxRounding::Round, {0, 32, 1024, 576}},
        // One pixel wider than 16:9: start-up truncates half the spare pixel, a resize rounds it.
        {1281, 720, LetterboxRounding::Truncate, {0, 0, 1280, 720}},
        {1281, 720, LetterboxRounding::Round, {1, 0, 1280, 720}},
        // One pixel taller: the same in y.
        {1280, 721, LetterboxRounding::Truncate, {0, 0, 1280, 720}},
        {1280, 721, LetterboxRounding::Round, {0, 1, 1280, 720}},
        // Odd spare sizes.
        {1280, 725, LetterboxRounding::Truncate, {0, 2, 1280, 720}},
        {1280, 725, LetterboxRounding::Round, {0, 3, 1280, 720}},
        {1, 1, LetterboxRounding::Round, {0, 0, 1, 1}},
    };
    for (const LetterboxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height
                                        << (c.rounding == LetterboxRounding::Round ? " round" : " truncate"));
        const Viewport v = ComputeLetterbox(c.width, c.height, c.rounding);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
    }
}

TEST(Camera, TranslationHoldsTheNegatedEye) {
    Camera camera;
    camera.transform[3] = glm::vec4(0.0f, 5.0f, 0.0f, 1.0f);
    EXPECT_EQ(GetEyePosition(camera), glm::vec3(0.0f, -5.0f, 0.0f));

    // The eye at (0, -5, 0) maps to the view-space origin; a point 2 units above it lies on the
    // view's y axis.
    const glm::mat4 view = ComputeViewMatrix(camera);
    const glm::vec4 eye = view * glm::vec4(0.0f, -5.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::length(glm::vec3(eye)), 0.0f, 1e-6f);
    const glm::vec4 above = view * glm::vec4(0.0f, -3.0f, 0.0f, 1.0f);
    EXPECT_NEAR(above.y, 2.0f, 1e-6f);
}

TEST(Camera, ViewIsTheRigidInverseOfTheCameraPlacedAtTheEye) {
    Camera camera;
    // A camera turned 90 degrees about y (its x axis points along world -z), eye at (3, 2, -7).
    camera.transform[0] = glm::vec4(0.0f, 0.0f, -1.0f, 0.0f);
    camera.transform[1] = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
    camera.transform[2] = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    camera.transform[3] = glm::vec4(-3.0f, -2.0f, 7.0f, 1.0f);

    glm::mat4 placed = camera.transform;
    placed[3] = glm::vec4(GetEyePosition(camera), 1.0f);
    const glm::mat4 product = ComputeViewMatrix(camera) * placed;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(product[column][row], column == row ? 1.0f : 0.0f, 1e-5f);
        }
    }
}

}  // namespace
