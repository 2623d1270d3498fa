/*
 * Checks the matrix helpers that turn, aim and rescale a glm::mat4 in place. Columns 0 to 2 hold
 * the axes and column 3 the position, so results are compared column by column. FaceTowards reads
 * the position as negated, which makes its z axis the direction of -point - position. Its cases
 * cover the usual aim, a vertical direction where the old x axis decides the turn, and no
 * direction at all.
 */
#include "engine/mathphysics/Transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace {

constexpr float kTolerance = 1e-5f;

void ExpectNear(const glm::vec4& expected, const glm::vec4& actual, const std::string& where) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], actual[i], kTolerance) << where << " [" << i << "]";
}

void ExpectNear(const glm::mat4& expected, const glm::mat4& actual, const std::string& where) {
    for (int column = 0; column < 4; ++column) {
        ExpectNear(expected[column], actual[column], where + " column " + std::to_string(column));
    }
}

bool IsFinite(const glm::mat4& m) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (!std::isfinite(m[column][row])) return false;
        }
    }
    return true;
}

// A placed, turned and scaled transform.
glm::mat4 SampleTransform() {
    // glm multiplies each step on the right, so the scale acts first and the translation last. The
    // position column stays (4, -2, 7) and the axis columns get lengths 2, 1 and 3.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, -2.0f, 7.0f));
    m = glm::rotate(m, 0.6f, glm::normalize(glm::vec3(1.0f, 2.0f, -1.0f)));
    return glm::scale(m, glm::vec3(2.0f, 1.0f, 3.0f));
}

TEST(RotateAbout, TurnsAboutTheLocalAxisAndKeepsThePosition) {
    using RotateFunction = void (*)(glm::mat4&, float);
    const struct {
        const char* name;
        RotateFunction rotate;
        int axisColumn;
    } cases[] = {{"x", RotateAboutX, 0}, {"y", RotateAboutY, 1}, {"z", RotateAboutZ, 2}};

    for (const auto& c : cases) {
        const glm::mat4 original = SampleTransform();
        glm::mat4 m = original;
        c.rotate(m, 90.0f);
        ExpectNear(original[3], m[3], std::string(c.name) + ": position");
        ExpectNear(original[c.axisColumn], m[c.axisColumn], std::string(c.name) + ": own axis");
        // The other two axes moved a quarter turn: each is now perpendicular to where it was.
        for (int column = 0; column < 3; ++column) {
            if (column == c.axisColumn) continue;
            // The columns carry their scale, so rounding errors in the dot product can grow by up
            // to 3 * 3; hence the looser 1e-4.
            EXPECT_NEAR(0.0f, glm::dot(glm::vec3(original[column]), glm::vec3(m[column])), 1e-4f) << c.name;
        }
        c.rotate(m, -90.0f);
        ExpectNear(original, m, std::string(c.name) + ": round trip");
    }
}

TEST(RotateAbout, QuarterTurnAboutYOfAnUnturnedTransform) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f));
    RotateAboutY(m, 90.0f);
    // A positive angle, given in degrees, takes x to -z and z to x, which pins down the direction
    // of the turn.
    ExpectNear({0, 0, -1, 0}, m[0], "x axis");
    ExpectNear({1, 0, 0, 0}, m[2], "z axis");
    ExpectNear({1, 2, 3, 1}, m[3], "position");
}

void ExpectOrthonormalBasis(const glm::mat4& m, const std::string& where) {
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(1.0f, glm::length(glm::vec3(m[a])), kTolerance) << where;
        EXPECT_EQ(0.0f, m[a][3]) << where;
        for (int b = a + 1; b < 3; ++b) EXPECT_NEAR(0.0f, glm::dot(glm::vec3(m[a]), glm::vec3(m[b])), kTolerance);
    }
}

TEST(FaceTowards, ZAxisTowardsTheOriginWithAHorizontalXAxis) {
    glm::mat4 m(1.0f);
    m[3] = glm::vec4(3.0f, 4.0f, 12.0f, 1.0f);
    FaceTowards(m, glm::vec3(0.0f));
    // -(0, 0, 0) - (3, 4, 12) has length 13, so dividing by it gives the expected axis.
    ExpectNear({-3.0f / 13, -4.0f / 13, -12.0f / 13, 0}, m[2], "z axis");
    EXPECT_EQ(0.0f, m[0].y);
    EXPECT_GT(m[1].y, 0.0f); // y stays on the upper side
    ExpectOrthonormalBasis(m, "origin");
    ExpectNear({3, 4, 12, 1}, m[3], "position");
}

TEST(FaceTowards, CameraTransformPointsItsZAxisFromTheTargetToTheEye) {
    // A camera stores its eye negated: eye (10, 300, 23), target (10.5, 1, 0).
    glm::mat4 m(1.0f);
    m[3] = glm::vec4(-10.0f, -300.0f, -23.0f, 1.0f);
    FaceTowards(m, glm::vec3(10.5f, 1.0f, 0.0f));
    // -point - position is (-0.5, 299, 23), the same vector as eye minus target.
    const glm::vec3 eyeFromTarget = glm::normalize(glm::vec3(10.0f, 300.0f, 23.0f) - glm::vec3(10.5f, 1.0f, 0.0f));
    ExpectNear(glm::vec4(eyeFromTarget, 0.0f), m[2], "z axis");
    ExpectOrthonormalBasis(m, "camera");
}

TEST(FaceTowards, StraightAlongYKeepsThePreviousXAxis) {
    const float c = std::cos(0.5f);
    const float s = std::sin(0.5f);
    // Each case makes -point - position vertical: the second gives (0, -25, 0). Such a direction
    // doesn't determine a horizontal x axis, so the old one is used, with its y part dropped and
    // the rest normalised: (0.6, 0.8, 0) becomes (1, 0, 0). With (0, 1, 0) nothing is left, hence
    // the world x.
    const struct {
        const char* name;
        glm::vec3 position;
        glm::vec3 point;
        glm::vec3 oldX;
        glm::vec3 expectedX;
    } cases[] = {
        {"above the origin", {0, -50, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"below a point", {-2, 5, 3}, {2, 20, -3}, {c, 0, s}, {c, 0, s}},
        {"old x tilted: its y part dropped", {0, -50, 0}, {0, 0, 0}, {0.6f, 0.8f, 0}, {1, 0, 0}},
        {"old x along y: falls back to world x", {0, -50, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& tc : cases) {
        glm::mat4 m(1.0f);
        m[0] = glm::vec4(tc.oldX, 0.0f);
        m[3] = glm::vec4(tc.position, 1.0f);
        FaceTowards(m, tc.point);
        ASSERT_TRUE(IsFinite(m)) << tc.name;
        ExpectNear(glm::vec4(glm::normalize(-tc.point - tc.position), 0.0f), m[2], std::string(tc.name) + ": z");
        ExpectNear(glm::vec4(tc.expectedX, 0.0f), m[0], std::string(tc.name) + ": x");
        ExpectOrthonormalBasis(m, tc.name);
    }
}

TEST(FaceTowards, NoDirectionLeavesTheTransformUnchanged) {
    const glm::mat4 original = SampleTransform();
    glm::mat4 m = original;
    // Here -point - position is zero, and normalising it would fill the axes with NaN.
    FaceTowards(m, -glm::vec3(original[3]));
    ExpectNear(original, m, "degenerate");
}

TEST(ApplyScale, ReplacesTheBasisKeepingEachColumnsLength) {
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(3.0f, 0.0f, 0.0f, 4.0f); // length 5 over all four components
    m[1] = glm::vec4(0.0f, 2.0f, 0.0f, 0.0f);
    m[2] = glm::vec4(0.0f, 0.0f, 0.5f, 0.0f);
    m[3] = glm::vec4(7.0f, 8.0f, 9.0f, 1.0f);
    const glm::mat4 source = glm::rotate(glm::mat4(1.0f), 0.5f, glm::vec3(0.0f, 1.0f, 0.0f));

    // Each source axis is multiplied by the old length of the same column in m. Column 0 had
    // length sqrt(9 + 16) = 5, and its w of 4 gives way to the source's 0.
    ApplyScale(m, source);
    ExpectNear(5.0f * source[0], m[0], "column 0");
    ExpectNear(2.0f * source[1], m[1], "column 1");
    ExpectNear(0.5f * source[2], m[2], "column 2");
    ExpectNear({7, 8, 9, 1}, m[3], "position");
}

} // namespace
