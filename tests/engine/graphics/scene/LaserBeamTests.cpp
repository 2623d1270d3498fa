// Beam quad placement and the beam queue, without a GL context.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/scene/LaserBeam.h"
#include "engine/graphics/scene/LaserBeamRenderer.h"

namespace {

// GLM indexes the column first, so m[3] is the translation.
void ExpectColumn(const glm::mat4& m, int column, const glm::vec4& expected) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[column][r], expected[r], 1e-5f) << "column " << column << " row " << r;
}

TEST(LaserBeamTest, QuadsOfABeamSeenFromAbove) {
    glm::mat4 quads[3];
    // Column 0 of each matrix is the width across the beam, column 1 the extent along it, column 2
    // the direction to the eye and column 3 the centre. The eye is above the middle of the beam,
    // so the facing direction is exactly +y.
    ASSERT_TRUE(BuildBeamQuadMatrices(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(5.0f, 10.0f, 0.0f),
                                      2.0f, quads));
    // Every quad 2 wide across the beam (x of the quad = u x n = x cross y = z), facing up (+y).
    for (const glm::mat4& quad : quads) {
        ExpectColumn(quad, 0, glm::vec4(0.0f, 0.0f, 2.0f, 0.0f));
        ExpectColumn(quad, 2, glm::vec4(0.0f, 2.0f, 0.0f, 0.0f));
    }
    // Cap at A, body and cap at B along x.
    ExpectColumn(quads[0], 1, glm::vec4(2.0f, 0.0f, 0.0f, 0.0f));
    // Taking a column's length as the quad's extent, the cap at A covers x from -0.5 to 1.5, the
    // body 1 to 9 and the cap at B 8.5 to 10.5: the caps reach half a unit past the ends and
    // overlap the body by half a unit.
    ExpectColumn(quads[0], 3, glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
    ExpectColumn(quads[1], 1, glm::vec4(8.0f, 0.0f, 0.0f, 0.0f));
    ExpectColumn(quads[1], 3, glm::vec4(5.0f, 0.0f, 0.0f, 1.0f));
    ExpectColumn(quads[2], 1, glm::vec4(2.0f, 0.0f, 0.0f, 0.0f));
    ExpectColumn(quads[2], 3, glm::vec4(9.5f, 0.0f, 0.0f, 1.0f));
}

TEST(LaserBeamTest, BeamsThatCannotFaceTheEyeAreRefused) {
    const glm::mat4 untouched(5.0f);
    struct Case {
        const char* name;
        glm::vec3 a, b, eye;
    };
    // A quad needs a beam direction and a direction to the eye at right angles to it. The first
    // case lacks the beam direction; in the other two the eye is on the beam's line, so no
    // sideways direction is defined.
    const Case cases[] = {
        {"zero length", glm::vec3(1.0f), glm::vec3(1.0f), glm::vec3(0.0f, 10.0f, 0.0f)},
        {"eye on the axis", glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(-20.0f, 0.0f, 0.0f)},
        {"eye at an end", glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 4.0f), glm::vec3(0.0f)},
    };
    for (const Case& c : cases) {
        glm::mat4 quads[3] = {untouched, untouched, untouched};
        EXPECT_FALSE(BuildBeamQuadMatrices(c.a, c.b, c.eye, 2.0f, quads)) << c.name;
        // A refusal must leave all three output matrices as the caller had them.
        for (const glm::mat4& quad : quads) EXPECT_EQ(quad, untouched) << c.name;
    }
}

TEST(LaserBeamTest, AddBeamQueuesTheColourTimesTen) {
    LaserBeamRenderer beams;
    EXPECT_EQ(beams.width, 2.0f);
    beams.AddBeam(glm::vec3(1.0f), glm::vec3(2.0f), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f), 3.0f);
    ASSERT_EQ(beams.beams.size(), 1u);
    const LaserBeam& beam = beams.beams[0];
    // Only red, green and blue are multiplied; alpha stays 0.4. The tolerance covers the rounding
    // of 0.1 x 10.
    EXPECT_NEAR(beam.colour.r, 1.0f, 1e-6f);
    EXPECT_NEAR(beam.colour.g, 2.0f, 1e-6f);
    EXPECT_NEAR(beam.colour.b, 3.0f, 1e-6f);
    EXPECT_EQ(beam.colour.a, 0.4f);
    // The width given to AddBeam is stored with the beam, apart from the renderer's own width of
    // 2.
    EXPECT_EQ(beam.width, 3.0f);
    EXPECT_EQ(beam.endA, glm::vec3(1.0f));
    EXPECT_EQ(beam.endB, glm::vec3(2.0f));
}

}  // namespace
