// The arena pieces of the four level themes: stone circle, factory, oriental garden and the
// tutorial room. Every theme has a floor (400 x 400 units, its top at y = 0, a 10-unit slab),
// a wall segment (100 long along x, 10 thick, centred on the origin, standing on y = 0), a
// pillar, props, and a surround: the ground around the arena platform (at y = -10, out to
// 1000 units) with its scenery, placed once at the origin.
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/assetgen/ModelGen.h"
#include "tools/assetgen/ModelImage.h"
#include "tools/assetgen/ModelPalette.h"

namespace {

using glm::vec2;
using glm::vec3;
using glm::mat4;

constexpr float kPi = 3.14159265f;
// Floor, Ground and Scatter share this value, so the slab, the hole left for it and the strip kept
// free of scenery change together.
constexpr float kHalfFloor = 200.0f;
// Serves as the height of the surroundings and, since the slab's top is at 0, as the drop of its
// sides; the two therefore meet without a gap.
constexpr float kGround = -10.0f;

PartStyle Arena(ArenaSwatch swatch, mat4 transform = mat4(1.0f)) {
    PartStyle style;
    style.transform = transform;
    style.paint = ArenaPaint(swatch);
    return style;
}

// Paints the caps apart from the sides, for instance moss on top of grey stone.
PartStyle Arena2(ArenaSwatch sides, ArenaSwatch caps, mat4 transform = mat4(1.0f)) {
    PartStyle style = Arena(sides, transform);
    style.capPaint = ArenaPaint(caps);
    return style;
}

mat4 At(vec3 p) {
    return glm::translate(mat4(1.0f), p);
}

// The calls multiply to translate * rotate * scale, so a point is scaled first, then turned about
// y, then moved. Place({10, 0, 0}, 90, 2) takes (1, 0, 0) to (2, 0, 0), then (0, 0, -2), then (10,
// 0, -2).
mat4 Place(vec3 p, float yawDegrees, float scale = 1.0f) {
    return glm::scale(glm::rotate(At(p), glm::radians(yawDegrees), vec3(0, 1, 0)), vec3(scale));
}

// The turns are multiplied on the right of `m`, so they act first, about the part's own origin: z,
// then x, then whatever `m` does. A leaning part therefore keeps its foot where `m` puts it.
mat4 Tilt(mat4 m, float xDegrees, float zDegrees) {
    return glm::rotate(glm::rotate(m, glm::radians(xDegrees), vec3(1, 0, 0)), glm::radians(zDegrees), vec3(0, 0, 1));
}

// Appends `part` moved by `transform` (a rotation, uniform scale and translation).
void AddPlaced(Mesh& mesh, const Mesh& part, const mat4& transform) {
    Mesh moved = part;
    // The 3 x 3 part leaves out the translation, which must not touch directions. Normalising
    // below takes the uniform scale out again; an uneven scale would need the inverse transpose
    // instead.
    const glm::mat3 turn(transform);
    for (MeshVertex& v : moved.vertices) {
        v.position = vec3(transform * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(turn * v.normal);
    }
    AppendMesh(mesh, moved);
}

// The floor slab: its top carries the whole floor texture once; its sides a strip of the
// texture's edge.
Mesh Floor() {
    Mesh m;
    const float h = kHalfFloor;
    // The corners run counter-clockwise seen from above, which makes the face point to +y.
    AddPolygonUv(m, {{-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0);
    const vec3 corners[4] = {{-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}};
    for (int i = 0; i < 4; ++i) {
        const vec3 a = corners[i], b = corners[(i + 1) % 4];
        // The middle of an edge, seen from the slab's centre, gives its outward direction: the
        // first edge sums to (0, 0, 400) and becomes (0, 0, 1).
        const vec3 out = glm::normalize(vec3(a.x + b.x, 0, a.z + b.z));
        // Listed as a, b and then down, the first side winds towards -z although it must face +z,
        // so the outward direction is passed along with the points.
        AddPolygonUvFacing(m, {a, b, b + vec3(0, kGround, 0), a + vec3(0, kGround, 0)},
                           {{0, 0.01f}, {1, 0.01f}, {1, 0.0f}, {0, 0.0f}}, out, 0);
    }
    return m;
}

// Ground around the platform: a grid from -1000 to 1000 without the platform's square, its
// height and swatch per cell chosen by the theme.
Mesh Ground(const std::function<float(float, float)>& height, const std::function<ArenaSwatch(float, float)>& swatch) {
    Mesh m;
    // The step must divide the platform's half width of 200; otherwise cells would straddle its
    // edge, escape the test below and run under the slab. Now 20 x 20 cells less the 4 x 4 in the
    // middle leave 384.
    const float step = 100.0f, extent = 1000.0f;
    for (float x = -extent; x < extent; x += step) {
        for (float z = -extent; z < extent; z += step) {
            if (x >= -kHalfFloor && x + step <= kHalfFloor && z >= -kHalfFloor && z + step <= kHalfFloor) continue;
            // Neighbouring cells ask `height` for the same corner and must get the same answer, so
            // it may depend on nothing but x and z; otherwise cracks open between cells.
            const vec3 a(x, height(x, z), z), b(x + step, height(x + step, z), z);
            const vec3 c(x + step, height(x + step, z + step), z + step), d(x, height(x, z + step), z + step);
            const Paint paint = ArenaPaint(swatch(x + step * 0.5f, z + step * 0.5f));
            // Four corners at different heights seldom lie in one plane, so each cell is split
            // along a-c into two flat triangles, both wound to face up.
            AddPolygon(m, {a, d, c}, paint, 0);
            AddPolygon(m, {a, c, b}, paint, 0);
        }
    }
    return m;
}

// Spots for scenery: a ring of points between two radii, kept off the platform, from a seed.
std::vector<vec3> Scatter(int count, float inner, float outer, int seed) {
    std::vector<vec3> spots;
    // The second limit ends the loop when many points are dropped, so a caller may get fewer than
    // `count` spots. The same seed gives the same spots on each run.
    for (int i = 0; spots.size() < static_cast<size_t>(count) && i < count * 20; ++i) {
        const float angle = Hash(i, 1, seed) * 2.0f * kPi;
        // The square root moves points outwards, where a ring has more area: a hash of 0.25 lands
        // halfway, for radii 300 and 950 at 625. It needs a hash that is not negative.
        const float radius = inner + (outer - inner) * std::sqrt(Hash(i, 2, seed));
        const vec3 p(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        // The radius alone does not clear the square platform: at 300 on the diagonal, x and z are
        // about 212, inside the limit of 240, and the point is dropped.
        if (std::fabs(p.x) < kHalfFloor + 40.0f && std::fabs(p.z) < kHalfFloor + 40.0f) continue;
        spots.push_back(vec3(p.x, Hash(i, 3, seed) * 360.0f, p.z));  // y holds a yaw
    }
    return spots;
}

// Distance is the larger of |x| and |z|, so the flat zone is a square: up to 300 the result is
// kGround, then the rise grows to its full share at 1000. At x = 650, z = 0, rise 120 and noise
// 0.5 it is -10 + 120 * 0.5 * 0.9 = 44.
float Hills(float x, float z, float rise) {
    const float d = std::max(std::fabs(x), std::fabs(z));
    const float far = std::max(0.0f, d - 300.0f) / 700.0f;
    return kGround + rise * far * (0.4f + Noise(x + 5000.0f, z + 5000.0f, 250.0f, 7));
}

// ---- Stone circle ----

Mesh Standing(float width, float height, float depth, ArenaSwatch swatch, int seed) {
    Mesh m;
    // A hash from 0 to 1 becomes a lean of -2 to 2 degrees; 0.75 gives 1. The box starts at y =
    // -1, so the edge lifted by the lean stays below the ground.
    const float lean = (Hash(seed, 1, 61) - 0.5f) * 4.0f;
    AddTaperedBox(m, Arena2(swatch, kStoneMoss, Tilt(mat4(1.0f), lean, (Hash(seed, 2, 61) - 0.5f) * 4.0f)),
                  {-width / 2, -1.0f, -depth / 2}, {width / 2, height, depth / 2}, 0.82f, 0.85f);
    return m;
}

Mesh StoneWall() {
    Mesh m;
    // The stones are 27 wide and 33 apart, which leaves gaps of 6 and puts the outer edges near
    // 46.5. The index is also the seed, so the three differ in lean and height.
    for (int i = 0; i < 3; ++i) {
        AddPlaced(m, Standing(27.0f, 20.0f + 2.0f * Hash(i, 4, 62), 9.0f, i == 1 ? kStoneDark : kStone, i),
                  At({-33.0f + 33.0f * i, 0, 0}));
    }
    AddTaperedBox(m, Arena2(kStone, kStoneMoss), {-50.0f, 20.5f, -4.5f}, {50.0f, 25.5f, 4.5f}, 0.97f, 0.9f);
    return m;
}

Mesh StonePillar() {  // a trilithon: two uprights under a lintel, 30 wide, 42 high
    Mesh m;
    // The uprights cover x from -15 to -6 and from 6 to 15, flush with the lintel's ends, with an
    // opening of 12 between them.
    AddPlaced(m, Standing(9.0f, 34.0f, 8.0f, kStone, 7), At({-10.5f, 0, 0}));
    AddPlaced(m, Standing(9.0f, 34.0f, 8.0f, kStoneDark, 8), At({10.5f, 0, 0}));
    AddTaperedBox(m, Arena2(kStone, kStoneMoss), {-15.0f, 34.0f, -4.5f}, {15.0f, 41.0f, 4.5f}, 0.95f, 0.85f);
    return m;
}

Mesh StoneMonolith() {  // one tall standing stone, 12 x 8, 38 high
    return Standing(12.0f, 38.0f, 8.0f, kStoneDark, 9);
}

Mesh StoneFallen() {  // a fallen lintel and a broken piece, about 36 x 14
    Mesh m;
    AddTaperedBox(m, Arena2(kStone, kStoneMoss, Place({0, 0, 0}, 8.0f)), {-15.0f, -1.5f, -4.5f}, {15.0f, 6.0f, 4.5f},
                  0.9f, 0.8f);
    // The 12-degree tilt lifts one end by about 0.8, less than the 1.5 the piece reaches below the
    // ground, so it still looks bedded in.
    AddTaperedBox(m, Arena2(kStoneDark, kStoneMoss, Tilt(Place({18.0f, 0, 5.0f}, -25.0f), 0.0f, 12.0f)),
                  {-4.0f, -1.5f, -3.5f}, {4.0f, 5.0f, 3.5f}, 0.7f, 0.8f);
    return m;
}

Mesh Pine(float height) {
    Mesh m;
    AddPrism(m, Arena(kBark), 6, -1.0f, height * 0.3f, 2.2f, 1.6f);
    for (int k = 0; k < 3; ++k) {
        // The tiers overlap, so no trunk shows between them: at height 55 the first runs from 12.1
        // to 34.1 and the second starts at 25.3. A top radius of 0 makes each a cone, and each is
        // turned 20 degrees from the last.
        const float y0 = height * (0.22f + 0.24f * k);
        AddPrism(m, Arena2(kPineLeaves, kPineLeaves), 7, y0, y0 + height * 0.4f, height * (0.28f - 0.06f * k), 0.0f,
                 20.0f * k);
    }
    return m;
}

Mesh StoneTree() {  // a pine, 55 high
    return Pine(55.0f);
}

Mesh Rock(float size, ArenaSwatch swatch, int seed) {
    Mesh m;
    // Yaw comes from the seed, the slight tilt is fixed. The box goes 0.3 of its size below zero,
    // so the tilted underside stays hidden.
    AddTaperedBox(m, Arena(swatch, Tilt(Place({0, 0, 0}, Hash(seed, 5, 63) * 90.0f), 6.0f, -5.0f)),
                  {-size, -size * 0.3f, -size * 0.8f}, {size, size * 0.9f, size * 0.8f}, 0.6f, 0.7f);
    return m;
}

Mesh StoneSurround() {
    Mesh m = Ground([](float x, float z) { return Hills(x, z, 120.0f); },
                    [](float x, float z) { return Hash(int(x), int(z), 64) < 0.5f ? kGrass : kGrassDark; });
    // Scenery must use the same Hills rise of 120 as the ground above, or it would float or sink.
    // The spot's y is its yaw and is replaced by the real height in Place.
    for (const vec3& s : Scatter(40, 300.0f, 950.0f, 65)) {
        AddPlaced(m, Pine(45.0f + 30.0f * Hash(int(s.x), 1, 66)), Place({s.x, Hills(s.x, s.z, 120.0f), s.z}, s.y));
    }
    for (const vec3& s : Scatter(24, 240.0f, 600.0f, 67)) {
        AddPlaced(m, Rock(4.0f + 8.0f * Hash(int(s.x), 2, 68), kRock, int(s.z)), Place({s.x, Hills(s.x, s.z, 120.0f), s.z}, s.y));
    }
    // An outer ring of old stones on the hills.
    for (int i = 0; i < 10; ++i) {
        const float a = 2.0f * kPi * i / 10 + 0.2f;
        const vec3 p(560.0f * std::cos(a), 0, 560.0f * std::sin(a));
        // Place turns +x towards -z, hence the minus sign. With a yaw of 90 - a the stone's local
        // z points along (cos a, 0, sin a), so its broad side faces the arena.
        AddPlaced(m, StoneMonolith(), Place({p.x, Hills(p.x, p.z, 120.0f), p.z}, -glm::degrees(a) + 90.0f, 1.3f));
    }
    return m;
}

// ---- Factory ----

Mesh FactoryWall() {  // a steel barrier, 18 high
    Mesh m;
    AddBox(m, Arena(kSteel), {-47.0f, 0.0f, -3.0f}, {47.0f, 14.0f, 3.0f});
    AddBox(m, Arena(kHazard), {-47.0f, 14.0f, -3.2f}, {47.0f, 17.0f, 3.2f});
    // The outer posts are centred on 47 and 3 wide to each side, so they end exactly at the
    // segment's 50 and stand flush against the next segment's post.
    for (float x : {-47.0f, 0.0f, 47.0f}) {
        AddBox(m, Arena(kSteelDark), {x - 3.0f, 0.0f, -5.0f}, {x + 3.0f, 19.0f, 5.0f});
        AddBox(m, Arena(kGlowOrange), {x - 1.5f, 19.0f, -1.5f}, {x + 1.5f, 20.5f, 1.5f});
    }
    AddBox(m, Arena(kSteelDark), {-50.0f, 0.0f, -5.0f}, {50.0f, 1.5f, 5.0f});
    return m;
}

Mesh FactoryPillar() {  // a blue steel column, 16 x 16, 48 high, with a warning lamp
    Mesh m;
    AddBox(m, Arena(kSteelDark), {-10.0f, 0.0f, -10.0f}, {10.0f, 2.0f, 10.0f});
    AddBox(m, Arena(kHazard), {-7.0f, 2.0f, -7.0f}, {7.0f, 8.0f, 7.0f});
    // This web and the two flanges below form an H-shaped beam: 4 wide in the middle, with plates
    // 2 thick at both z ends.
    AddBox(m, Arena(kBlueSteel), {-2.0f, 8.0f, -7.0f}, {2.0f, 46.0f, 7.0f});
    AddBox(m, Arena(kBlueSteel), {-7.0f, 8.0f, -7.0f}, {7.0f, 46.0f, -5.0f});
    AddBox(m, Arena(kBlueSteel), {-7.0f, 8.0f, 5.0f}, {7.0f, 46.0f, 7.0f});
    AddBox(m, Arena(kSteelDark), {-8.0f, 46.0f, -8.0f}, {8.0f, 48.0f, 8.0f});
    AddPrism(m, Arena(kGlowOrange), 6, 48.0f, 51.0f, 2.5f, 2.0f);
    return m;
}

Mesh FactoryCrate() {  // a wooden crate, 20 x 20 x 20
    Mesh m;
    AddBox(m, Arena(kCrate), {-9.5f, 0.0f, -9.5f}, {9.5f, 19.5f, 9.5f});
    // These are the low corners of beams 2 thick, so they cover -10 to -8 and 8 to 10. The body is
    // half a unit smaller on each side, which makes the frame stand out.
    for (float x : {-10.0f, 8.0f}) {
        for (float z : {-10.0f, 8.0f}) AddBox(m, Arena(kWoodDark), {x, 0.0f, z}, {x + 2.0f, 20.0f, z + 2.0f});
    }
    for (float y : {0.0f, 18.0f}) {
        AddBox(m, Arena(kWoodDark), {-10.0f, y, -10.0f}, {10.0f, y + 2.0f, -8.0f});
        AddBox(m, Arena(kWoodDark), {-10.0f, y, 8.0f}, {10.0f, y + 2.0f, 10.0f});
        // The rails along z fill just the space from -8 to 8 between the two along x, so they do
        // not overlap them.
        AddBox(m, Arena(kWoodDark), {-10.0f, y, -8.0f}, {-8.0f, y + 2.0f, 8.0f});
        AddBox(m, Arena(kWoodDark), {8.0f, y, -8.0f}, {10.0f, y + 2.0f, 8.0f});
    }
    return m;
}

Mesh FactoryBarrel() {  // an oil drum, radius 6, 16 high
    Mesh m;
    AddPrism(m, Arena2(kOrangePaint, kSteelDark), 10, 0.0f, 16.0f, 6.0f, 6.0f);
    for (float y : {3.5f, 11.5f}) AddPrism(m, Arena(kSteelDark), 10, y, y + 1.0f, 6.3f, 6.3f);
    AddPrism(m, Arena(kRust), 10, 16.0f, 16.4f, 5.0f, 5.0f);
    return m;
}

Mesh FactoryMachine() {  // a generator block, 36 x 24, 30 high, with lights and pipes
    Mesh m;
    AddBox(m, Arena(kSteelDark), {-18.0f, 0.0f, -12.0f}, {18.0f, 22.0f, 12.0f});
    // The front is built in layers: the panel ends at z = 12.6, where the window and lamps start.
    // Faces of two colours in one plane would flicker.
    AddBox(m, Arena(kBlueSteel), {-16.0f, 4.0f, 12.0f}, {16.0f, 18.0f, 12.6f});
    AddBox(m, Arena(kBlack), {-12.0f, 6.0f, 12.6f}, {-2.0f, 16.0f, 13.0f});
    AddBox(m, Arena(kGlowGreen), {2.0f, 13.0f, 12.6f}, {6.0f, 16.0f, 13.2f});
    AddBox(m, Arena(kGlowRed), {8.0f, 13.0f, 12.6f}, {12.0f, 16.0f, 13.2f});
    AddBox(m, Arena(kHazard), {2.0f, 6.0f, 12.6f}, {12.0f, 9.0f, 13.0f});
    AddPrism(m, Arena(kSteel), 8, 22.0f, 30.0f, 3.5f, 3.5f);
    AddPrism(m, Arena(kSteel, At({-11.0f, 0, -4.0f})), 8, 22.0f, 27.0f, 2.5f, 2.5f);
    AddPrism(m, Arena(kSteel, At({11.0f, 0, -4.0f})), 8, 22.0f, 27.0f, 2.5f, 2.5f);
    AddBox(m, Arena(kGlowCyan), {-18.5f, 18.0f, -8.0f}, {-18.0f, 20.0f, 8.0f});
    return m;
}

Mesh FactorySurround() {
    Mesh m = Ground([](float, float) { return kGround; },
                    [](float x, float z) {
                        // Rounding down matters: a plain int cast takes -0.5 and 0.5 both to 0 and
                        // would double the squares at the axes. A negative odd sum has remainder
                        // -1, which still counts as not even.
                        return (int(std::floor(x / 100.0f)) + int(std::floor(z / 100.0f))) % 2 == 0 ? kConcrete : kMidGrey;
                    });
    // The hall: four walls with glowing windows, and roof trusses.
    for (int side = 0; side < 4; ++side) {
        // One wall is modelled on the +z side and turned in steps of 90 degrees. At 1400 long and
        // 700 out, the four close at the corners.
        const mat4 turn = glm::rotate(mat4(1.0f), glm::radians(90.0f * side), vec3(0, 1, 0));
        Mesh wall;
        AddBox(wall, Arena(kSteelDark), {-700.0f, kGround, 680.0f}, {700.0f, 170.0f, 700.0f});
        for (int w = 0; w < 10; ++w) {
            const float x = -630.0f + 140.0f * w;
            AddBox(wall, Arena(kGlowWarm), {x, 80.0f, 678.0f}, {x + 90.0f, 130.0f, 680.0f});
            AddBox(wall, Arena(kBlueSteel), {x + 110.0f, kGround, 660.0f}, {x + 130.0f, 170.0f, 680.0f});
        }
        AddBox(wall, Arena(kHazard), {-700.0f, kGround, 676.0f}, {700.0f, 5.0f, 680.0f});
        AddPlaced(m, wall, turn);
    }
    // The outer radius of 620 keeps the props inside the hall: even a machine reaches only about
    // 22 from its centre, short of the columns at 660.
    for (const vec3& s : Scatter(26, 260.0f, 620.0f, 71)) {
        const float pick = Hash(int(s.x), 4, 72);
        // The thresholds share out the range of the hash: 0.45 for crates, the next 0.35 for
        // barrels, the last 0.2 for machines.
        const Mesh piece = pick < 0.45f ? FactoryCrate() : pick < 0.8f ? FactoryBarrel() : FactoryMachine();
        AddPlaced(m, piece, Place({s.x, kGround, s.z}, s.y));
    }
    return m;
}

// ---- Oriental garden ----

Mesh OrientalWall() {  // white plaster between red posts under a tiled roof, 24 high
    Mesh m;
    AddBox(m, Arena(kStoneDark), {-50.0f, 0.0f, -5.0f}, {50.0f, 4.0f, 5.0f});
    AddBox(m, Arena(kWhite), {-48.0f, 4.0f, -3.5f}, {48.0f, 18.0f, 3.5f});
    for (float x : {-47.0f, 0.0f, 47.0f}) AddBox(m, Arena(kRedLacquer), {x - 3.0f, 4.0f, -4.5f}, {x + 3.0f, 18.0f, 4.5f});
    AddBox(m, Arena(kDarkRed), {-50.0f, 17.0f, -4.5f}, {50.0f, 18.5f, 4.5f});
    // The roof runs 3 past each end of the segment, so the roofs of two neighbours overlap and
    // hide the joint.
    AddTaperedBox(m, Arena2(kRoofTile, kRoofTile), {-53.0f, 18.5f, -8.0f}, {53.0f, 23.0f, 8.0f}, 0.98f, 0.25f);
    AddBox(m, Arena(kCharcoal), {-53.0f, 23.0f, -1.2f}, {53.0f, 24.2f, 1.2f});
    return m;
}

Mesh OrientalPillar() {  // a red column on a stone base with a gold band and a lantern, 40 high
    Mesh m;
    // 22.5 degrees is half the step of an eight-sided prism; it turns flat faces instead of edges
    // towards the axes.
    AddPrism(m, Arena(kStone), 8, 0.0f, 3.0f, 7.0f, 6.0f, 22.5f);
    AddPrism(m, Arena(kRedLacquer), 8, 3.0f, 36.0f, 4.5f, 4.0f, 22.5f);
    // The column narrows to about 4.1 at this height, so a band of radius 4.4 stands out from it.
    AddPrism(m, Arena(kGold), 8, 30.0f, 32.0f, 4.4f, 4.4f, 22.5f);
    AddBox(m, Arena(kDarkRed), {-7.0f, 36.0f, -7.0f}, {7.0f, 39.0f, 7.0f});
    AddTaperedBox(m, Arena2(kRoofTile, kRoofTile), {-9.0f, 39.0f, -9.0f}, {9.0f, 42.0f, 9.0f}, 0.4f, 0.4f);
    AddPrism(m, Arena(kPaperLantern, At({0, 0, 6.0f})), 8, 20.0f, 26.0f, 2.2f, 2.2f);
    return m;
}

Mesh OrientalLantern() {  // a stone lantern with a glowing window, 22 high
    Mesh m;
    AddPrism(m, Arena(kStone), 6, 0.0f, 2.0f, 4.5f, 4.0f);
    AddPrism(m, Arena(kStone), 6, 2.0f, 10.0f, 1.6f, 1.4f);
    AddPrism(m, Arena(kStoneDark), 6, 10.0f, 11.5f, 4.0f, 4.0f);
    AddBox(m, Arena(kStone), {-3.0f, 11.5f, -3.0f}, {3.0f, 17.0f, 3.0f});
    // Two boxes cross inside the body and stick out 0.1 on opposite sides, which gives a glowing
    // window on all four faces.
    AddBox(m, Arena(kPaperLantern), {-1.8f, 12.5f, -3.1f}, {1.8f, 16.0f, 3.1f});
    AddBox(m, Arena(kPaperLantern), {-3.1f, 12.5f, -1.8f}, {3.1f, 16.0f, 1.8f});
    AddPrism(m, Arena(kStoneDark), 4, 17.0f, 20.5f, 6.5f, 0.5f, 45.0f);
    AddSphere(m, Arena(kStone, At({0, 21.3f, 0})), 1.0f, 3, 6);
    return m;
}

Mesh BlossomTree(float size) {
    Mesh m;
    AddPrism(m, Arena(kBark), 6, -1.0f, size * 0.45f, size * 0.07f, size * 0.05f);
    // All measures are shares of `size`. A positive z turn leans this branch towards -x, the
    // negative one below leans its branch towards +x, each under one of the puffs.
    AddPrism(m, Arena(kBark, Tilt(At({0, size * 0.35f, 0}), 0.0f, 40.0f)), 5, 0.0f, size * 0.3f, size * 0.035f, size * 0.025f);
    AddPrism(m, Arena(kBark, Tilt(At({0, size * 0.3f, 0}), 30.0f, -35.0f)), 5, 0.0f, size * 0.3f, size * 0.035f, size * 0.025f);
    const vec3 puffs[5] = {{0, 0.62f, 0}, {-0.22f, 0.52f, 0.05f}, {0.24f, 0.5f, -0.06f}, {0.05f, 0.5f, 0.24f}, {-0.05f, 0.55f, -0.22f}};
    for (int i = 0; i < 5; ++i) {
        AddSphere(m, Arena(kBlossom, At(puffs[i] * size)), size * (i == 0 ? 0.24f : 0.18f), 3, 7);
    }
    return m;
}

Mesh OrientalTree() {  // a blossoming cherry tree, about 45 high
    return BlossomTree(50.0f);
}

Mesh OrientalGate() {  // a red gate, 80 wide, 56 high; its posts are 60 apart
    Mesh m;
    for (float x : {-30.0f, 30.0f}) {
        AddPrism(m, Arena(kStoneDark, At({x, 0, 0})), 8, 0.0f, 3.0f, 5.5f, 5.0f, 22.5f);
        AddPrism(m, Arena(kRedLacquer, At({x, 0, 0})), 8, 3.0f, 50.0f, 3.6f, 3.2f, 22.5f);
    }
    // The beam runs 6 past the posts. The posts end at 50, inside the upper beam that starts at
    // 49, so their tops do not show.
    AddBox(m, Arena(kRedLacquer), {-36.0f, 40.0f, -2.0f}, {36.0f, 43.5f, 2.0f});
    AddTaperedBox(m, Arena2(kRedLacquer, kCharcoal), {-40.0f, 49.0f, -3.0f}, {40.0f, 53.0f, 3.0f}, 1.04f, 1.0f);
    AddBox(m, Arena(kCharcoal), {-43.0f, 53.0f, -3.5f}, {43.0f, 56.0f, 3.5f});
    AddBox(m, Arena(kGold), {-5.0f, 43.5f, -2.5f}, {5.0f, 49.0f, 2.5f});
    return m;
}

Mesh OrientalSurround() {
    auto height = [](float x, float z) {
        // The swatch function below repeats this noise call and limit so that water is painted
        // where the ground is lowered by 6; change both together.
        const float pond = Noise(x + 900.0f, z, 300.0f, 73);
        return Hills(x, z, 60.0f) - (pond < 0.35f ? 6.0f : 0.0f);
    };
    Mesh m = Ground(height, [](float x, float z) {
        if (Noise(x + 900.0f, z, 300.0f, 73) < 0.35f) return kWater;
        return Hash(int(x), int(z), 74) < 0.6f ? kGrass : kGrassDark;
    });
    for (const vec3& s : Scatter(26, 270.0f, 850.0f, 75)) {
        AddPlaced(m, BlossomTree(40.0f + 25.0f * Hash(int(s.x), 5, 76)), Place({s.x, height(s.x, s.z), s.z}, s.y));
    }
    for (const vec3& s : Scatter(14, 240.0f, 450.0f, 77)) {
        const bool lantern = Hash(int(s.z), 6, 78) < 0.5f;
        AddPlaced(m, lantern ? OrientalLantern() : Rock(5.0f + 5.0f * Hash(int(s.x), 7, 79), kRock, int(s.x)),
                  Place({s.x, height(s.x, s.z), s.z}, s.y));
    }
    // A garden wall around it all.
    for (int side = 0; side < 4; ++side) {
        for (int k = -6; k <= 6; ++k) {
            const mat4 turn = glm::rotate(mat4(1.0f), glm::radians(90.0f * side), vec3(0, 1, 0));
            // The segment is first put on the +z side, then the whole side is turned about the
            // origin. The other order would turn each segment on its own spot.
            AddPlaced(m, OrientalWall(), turn * Place({100.0f * k, kGround + 2.0f, 660.0f}, 0.0f, 1.0f));
        }
    }
    return m;
}

// ---- Tutorial room ----

Mesh TutorialWall() {  // a white panel wall with a glowing strip, 16 high
    Mesh m;
    AddBox(m, Arena(kTutorialPanel), {-50.0f, 0.0f, -5.0f}, {50.0f, 14.0f, 5.0f});
    AddBox(m, Arena(kTutorialAccent), {-50.0f, 14.0f, -5.0f}, {50.0f, 16.0f, 5.0f});
    // Stands 0.3 out of the panel on both sides; in the same plane the two colours would flicker.
    AddBox(m, Arena(kGlowBlue), {-48.0f, 6.0f, -5.3f}, {48.0f, 7.5f, 5.3f});
    AddBox(m, Arena(kMidGrey), {-50.0f, 0.0f, -5.4f}, {50.0f, 1.5f, 5.4f});
    return m;
}

Mesh TutorialPillar() {  // a white block, 20 x 20, 30 high, with glowing corners
    Mesh m;
    AddBox(m, Arena(kTutorialPanel), {-10.0f, 0.0f, -10.0f}, {10.0f, 28.0f, 10.0f});
    AddBox(m, Arena(kTutorialAccent), {-10.5f, 28.0f, -10.5f}, {10.5f, 30.0f, 10.5f});
    for (float x : {-10.0f, 10.0f}) {
        for (float z : {-10.0f, 10.0f}) {
            // Each strip is centred on an edge of the block, so 0.8 of its 1.6 width shows
            // outside.
            AddBox(m, Arena(kGlowBlue), {x - 0.8f, 2.0f, z - 0.8f}, {x + 0.8f, 26.0f, z + 0.8f});
        }
    }
    return m;
}

Mesh TutorialSurround() {
    Mesh m = Ground([](float, float) { return kGround; },
                    [](float x, float z) {
                        return (int(std::floor(x / 100.0f)) + int(std::floor(z / 100.0f))) % 2 == 0 ? kDarkGrey : kMidGrey;
                    });
    for (const vec3& s : Scatter(18, 300.0f, 850.0f, 81)) {
        // Scales from 1 to 3.5 make pillars 30 to 105 high. The model's foot is at y = 0, so
        // scaling leaves it standing on the ground.
        const float scale = 1.0f + 2.5f * Hash(int(s.x), 8, 82);
        AddPlaced(m, TutorialPillar(), Place({s.x, kGround, s.z}, s.y, scale));
    }
    // Glowing guide lines leading away from the platform's sides.
    for (int side = 0; side < 4; ++side) {
        const mat4 turn = glm::rotate(mat4(1.0f), glm::radians(90.0f * side), vec3(0, 1, 0));
        Mesh line;
        // Starts exactly at the platform's edge, 200 out, and rises 0.6 above the ground so that
        // it is not hidden in it.
        AddBox(line, Arena(kGlowBlue), {-3.0f, kGround, 200.0f}, {3.0f, kGround + 0.6f, 950.0f});
        AddPlaced(m, line, turn);
    }
    return m;
}

}  // namespace

bool GenerateArenas(const AssetGenContext& context) {
    const std::string folder = "data/model/Arena/";
    struct Piece {
        const char* name;
        Mesh (*build)();
    };
    // The name becomes the output file's name under `folder`. All four themes list the same Floor
    // builder, so a change to it reaches each theme's floor.
    const Piece pieces[] = {
        {"StoneFloor", Floor}, {"StoneWall", StoneWall}, {"StonePillar", StonePillar},
        {"StoneMonolith", StoneMonolith}, {"StoneFallen", StoneFallen}, {"StoneTree", StoneTree},
        {"StoneSurround", StoneSurround},
        {"FactoryFloor", Floor}, {"FactoryWall", FactoryWall}, {"FactoryPillar", FactoryPillar},
        {"FactoryCrate", FactoryCrate}, {"FactoryBarrel", FactoryBarrel}, {"FactoryMachine", FactoryMachine},
        {"FactorySurround", FactorySurround},
        {"OrientalFloor", Floor}, {"OrientalWall", OrientalWall}, {"OrientalPillar", OrientalPillar},
        {"OrientalLantern", OrientalLantern}, {"OrientalTree", OrientalTree}, {"OrientalGate", OrientalGate},
        {"OrientalSurround", OrientalSurround},
        {"TutorialFloor", Floor}, {"TutorialWall", TutorialWall}, {"TutorialPillar", TutorialPillar},
        {"TutorialSurround", TutorialSurround},
    };
    bool ok = true;
    // The export stands left of &&, so it runs even after an earlier piece failed; with `ok`
    // first, one failure would skip the remaining pieces.
    for (const Piece& piece : pieces) ok = ExportStaticMesh(context, piece.build(), folder + piece.name) && ok;
    return ok;
}
