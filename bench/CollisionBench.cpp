// Cost of the collision tests the match runs every frame: rays against wall boxes and shields (lasers, aiming),
// the charged shot's sweep, and the players' contacts with walls, shots, the EMP and the stun link.

#include "engine/mathphysics/Collision.h"
#include "engine/mathphysics/FrameTime.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

// An arena's worth of walls: a ring of boxes around the origin, some of them in every ray's way.
std::vector<BoundingBox> MakeWalls(int count) {
    std::vector<BoundingBox> walls;
    walls.reserve(count);
    for (int i = 0; i < count; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        const glm::vec3 centre(200.0f * std::cos(angle), 10.0f, 200.0f * std::sin(angle));
        walls.push_back(BoundingBox::FromCenterSize(centre, {20.0f + (i % 3) * 10.0f, 20.0f, 15.0f}));
    }
    return walls;
}

// One laser step: a ray against every wall, keeping the nearest hit.
void BM_RayVsBoxXZ_Walls(benchmark::State& state) {
    const std::vector<BoundingBox> walls = MakeWalls(static_cast<int>(state.range(0)));
    const Ray ray{{0.0f, 10.0f, 0.0f}, glm::normalize(glm::vec3(1.0f, 0.0f, 0.3f))};
    for (auto _ : state) {
        float best = 1e30f;
        glm::vec3 bestPoint(0.0f);
        glm::vec3 bestNormal(0.0f);
        for (const BoundingBox& wall : walls) {
            float t = 0.0f;
            glm::vec3 point;
            glm::vec3 normal(0.0f);
            if (RayVsBoxXZ(wall, ray, t, point, normal) && t < best && t != 0.0f) {
                best = t;
                bestPoint = point;
                bestNormal = normal;
            }
        }
        benchmark::DoNotOptimize(best);
        benchmark::DoNotOptimize(bestPoint);
        benchmark::DoNotOptimize(bestNormal);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RayVsBoxXZ_Walls)->Arg(1)->Arg(16)->Arg(64);

void BM_RayVsSphere(benchmark::State& state) {
    const Ray ray{{-100.0f, 10.0f, 3.0f}, {1.0f, 0.0f, 0.0f}};
    const BoundingSphere shield{{0.0f, 10.0f, 0.0f}, 18.0f};
    for (auto _ : state) {
        float t = 0.0f;
        glm::vec3 point;
        glm::vec3 normal;
        benchmark::DoNotOptimize(RayVsSphere(ray, shield, t, &point, &normal));
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(BM_RayVsSphere);

// The charged shot against every wall, once per frame.
void BM_SweptSphereVsBox_Walls(benchmark::State& state) {
    g_FramesPerSecond = 60.0f;
    const std::vector<BoundingBox> walls = MakeWalls(static_cast<int>(state.range(0)));
    const BoundingSphere shot{{150.0f, 10.0f, 20.0f}, 5.0f};
    const glm::vec3 velocity(300.0f, 0.0f, 40.0f);
    for (auto _ : state) {
        int hits = 0;
        for (const BoundingBox& wall : walls) {
            float t = 0.0f;
            glm::vec3 normal(0.0f);
            hits += SweptSphereVsBox(wall, shot, velocity, t, normal) ? 1 : 0;
            benchmark::DoNotOptimize(t);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SweptSphereVsBox_Walls)->Arg(1)->Arg(16)->Arg(64);

// A player's wall contacts: test every wall, push out of the ones it touches.
void BM_PlayerWallContacts(benchmark::State& state) {
    const std::vector<BoundingBox> walls = MakeWalls(static_cast<int>(state.range(0)));
    Cylinder player{{195.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, 8.0f, 20.0f};
    for (auto _ : state) {
        glm::vec3 velocity(30.0f, 0.0f, 10.0f);
        glm::vec3 position = player.base;
        for (const BoundingBox& wall : walls) {
            if (SphereIntersectsBox({position, player.radius}, wall)) {
                Cylinder moved = player;
                moved.base = position;
                position = PushCircleOutOfBoxXZ(moved, wall, velocity);
            }
        }
        benchmark::DoNotOptimize(position);
        benchmark::DoNotOptimize(velocity);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlayerWallContacts)->Arg(1)->Arg(16)->Arg(64);

// Every pair of four players, plus a shot and the EMP against each player, plus the stun link.
void BM_CharacterTests(benchmark::State& state) {
    const Cylinder players[4] = {{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 8.0f, 20.0f},
                                 {{12.0f, 0.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, 8.0f, 20.0f},
                                 {{-40.0f, 0.0f, 25.0f}, {0.0f, 1.0f, 0.0f}, 8.0f, 20.0f},
                                 {{60.0f, 0.0f, -30.0f}, {0.0f, 1.0f, 0.0f}, 8.0f, 20.0f}};
    const BoundingSphere shot{{10.0f, 10.0f, 10.0f}, 5.0f};
    const BoundingSphere emp{{0.0f, 0.0f, 0.0f}, 60.0f};
    Segment link;
    link.Set({-50.0f, 0.0f, -50.0f}, {50.0f, 0.0f, 40.0f});
    for (auto _ : state) {
        int contacts = 0;
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) contacts += CylinderVsCylinder(players[a], players[b]) ? 1 : 0;
            contacts += SphereVsCylinder(shot, players[a]) ? 1 : 0;
            contacts += SphereVsCylinder(emp, players[a]) ? 1 : 0;
            contacts += CircleVsSegmentXZ({players[a].base, players[a].radius}, link) ? 1 : 0;
        }
        benchmark::DoNotOptimize(contacts);
    }
}
BENCHMARK(BM_CharacterTests);

} // namespace
