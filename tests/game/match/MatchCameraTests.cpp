// The match camera on its own: framing, focus, slow motion, the victory sequence and its settings
// file, with players as plain records (no level, no GL).

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Camera.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/memory/MemoryManager.h"
#include "game/match/MatchCamera.h"
#include "game/objects/PlayerCharacter.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// What a player of the table is doing.
enum class Life { Alive, Dying, Out };

class MatchCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_DeltaTime = 0.04f;
        camera = std::make_unique<MatchCamera>(OSTRAVEL_SOURCE_DIR "/data/GameSettings/CameraProperties.xml");
        camera->Start(&players, false);
    }
    void TearDown() override {
        for (BasicObject* player : players) DeleteObject(player);
    }

    PlayerCharacter& AddPlayer(const glm::vec3& position, Life life = Life::Alive) {
        PlayerCharacter* player = NewObject<PlayerCharacter>();
        player->desc.position = position;
        if (life != Life::Alive) player->input.flags |= PlayerAction::Dead;
        if (life == Life::Out) player->outOfPlay = 1;
        players.push_back(player);
        return *player;
    }
    PlayerCharacter& PlayerAt(size_t index) { return *static_cast<PlayerCharacter*>(players[index]); }

    // Where the framing step puts the eye for players around `target` at the given angle.
    glm::vec3 FramingEye(const glm::vec3& target, float angleDegrees) const {
        const float a = angleDegrees * kPi / 180.0f;
        return {target.x, target.y + camera->yZoom * std::sin(a),
                target.z + camera->zZoom + camera->yZoom + camera->yZoom * std::cos(a)};
    }
    // The direction the camera's z axis takes when it looks at `point`: from the point to the eye.
    glm::vec3 ViewAxis() const { return glm::vec3(camera->transform[2]); }

    ObjectList players;
    std::unique_ptr<MatchCamera> camera;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The players together give 150 degrees; the angle falls by 30 degrees per 550 units of spread and
// never below 30 (wider spreads would put the eye below the players).
TEST_F(MatchCameraTest, FramingAngleFollowsTheSpreadDownToThirtyDegrees) {
    const struct {
        float spread;
        float angle;
    } cases[] = {{0.0f, 150.0f}, {550.0f, 120.0f}, {1100.0f, 90.0f}, {2200.0f, 30.0f}, {6000.0f, 30.0f}};
    AddPlayer(glm::vec3(0.0f));
    AddPlayer(glm::vec3(0.0f));
    for (const auto& c : cases) {
        PlayerAt(0).desc.position = glm::vec3(-0.5f * c.spread, 0.0f, 0.0f);
        PlayerAt(1).desc.position = glm::vec3(0.5f * c.spread, 0.0f, 0.0f);
        camera->Update();
        EXPECT_NEAR(camera->angle, c.angle, 1e-3f) << "spread " << c.spread;
    }
}

// The eye moves by 25 x dt of the remaining way, and all the way on frames of 0.04 s and longer.
TEST_F(MatchCameraTest, FramingMovesTheEyeByTwentyFiveFrameTimesAtMostAllTheWay) {
    const struct {
        float dt;
        float fraction;
    } cases[] = {{0.016f, 0.4f}, {0.02f, 0.5f}, {0.0179f, 0.4475f}, {0.018f, 0.45f}, {0.04f, 1.0f}, {0.25f, 1.0f}};
    AddPlayer(glm::vec3(40.0f, 0.0f, 20.0f));
    AddPlayer(glm::vec3(40.0f, 0.0f, 20.0f));
    const glm::vec3 desired = FramingEye(glm::vec3(40.0f, 0.0f, 20.0f), 150.0f);
    for (const auto& c : cases) {
        camera->Start(&players, false);
        const glm::vec3 before = camera->GetEye();
        g_DeltaTime = c.dt;
        camera->Update();
        ExpectNear(camera->GetEye(), before + c.fraction * (desired - before), 1e-3f, "eye");
    }
    EXPECT_EQ(camera->slowMotion, 0);
}

// Both killed in one frame and gone: the camera frames the origin until someone is back.
TEST_F(MatchCameraTest, NobodyInPlayFramesTheOrigin) {
    AddPlayer(glm::vec3(120.0f, 0.0f, 80.0f), Life::Out);
    AddPlayer(glm::vec3(-90.0f, 0.0f, 10.0f), Life::Out);
    camera->Update();
    const glm::vec3 eye = FramingEye(glm::vec3(0.0f), 150.0f);
    ExpectNear(camera->GetEye(), eye, 1e-3f, "eye");
    ExpectNear(ViewAxis(), glm::normalize(eye), 1e-5f, "looks at the origin");
    EXPECT_EQ(camera->slowMotion, 0);
}

// Who is followed (none: everyone is framed) and whether the match runs in slow motion.
TEST_F(MatchCameraTest, FindFocusFollowsTheDyingPlayerInSlowMotionThenTheSurvivor) {
    const struct {
        const char* what;
        std::vector<Life> lives;
        int followed;  // index into the players, -1 for none
        uint8_t slowMotion;
    } cases[] = {
        {"two alive", {Life::Alive, Life::Alive}, -1, 0},
        {"a kill leaves one alive", {Life::Alive, Life::Dying}, 1, 1},
        {"the dying player has left play", {Life::Alive, Life::Out}, 0, 0},
        {"both dying", {Life::Dying, Life::Dying}, 0, 1},
        {"nobody in play", {Life::Out, Life::Out}, -1, 0},
        {"one gone, two alive", {Life::Out, Life::Alive, Life::Alive}, -1, 0},
        {"one gone, one dying, one alive", {Life::Out, Life::Dying, Life::Alive}, 1, 1},
        {"two dying, one alive", {Life::Dying, Life::Alive, Life::Dying}, 0, 1},
    };
    for (const auto& c : cases) {
        for (BasicObject* player : players) DeleteObject(player);
        players.clear();
        for (Life life : c.lives) AddPlayer(glm::vec3(0.0f), life);
        camera->slowMotion = c.slowMotion ? 0 : 1;
        PlayerCharacter* followed = camera->FindFocus();
        EXPECT_EQ(followed, c.followed < 0 ? nullptr : &PlayerAt(c.followed)) << c.what;
        EXPECT_EQ(camera->slowMotion, c.slowMotion) << c.what;
    }
}

// Following moves the eye by dt of the remaining way toward the view behind and above the player
// (0.3 of a frame in slow motion), and at most all the way on a long frame.
TEST_F(MatchCameraTest, FocusStepMovesByTheFrameTime) {
    const glm::vec3 position(30.0f, 0.0f, -40.0f);
    const float b = (180.0f - camera->angle) * kPi / 180.0f;
    const glm::vec3 desired(position.x, position.y + 50.0f * std::cos(b), position.z + 150.0f * std::sin(b));
    for (float dt : {0.05f * 0.3f, 0.05f, 3.0f}) {
        camera->Start(&players, false);
        const glm::vec3 before = camera->GetEye();
        g_DeltaTime = dt;
        camera->FocusStep(position);
        ExpectNear(camera->GetEye(), before + std::min(dt, 1.0f) * (desired - before), 1e-3f, "eye");
    }
}

// The loser is shown until it leaves play; then, without a move in that frame, the winner is
// followed and celebrates, and the match may end.
TEST_F(MatchCameraTest, VictoryShowsTheLoserThenFollowsTheCelebratingWinner) {
    PlayerCharacter& winner = AddPlayer(glm::vec3(100.0f, 0.0f, 0.0f));
    PlayerCharacter& loser = AddPlayer(glm::vec3(-100.0f, 0.0f, 0.0f), Life::Dying);
    camera->StartVictory(&loser, &winner);
    EXPECT_EQ(camera->slowMotion, 1);

    const glm::vec3 start = camera->GetEye();
    camera->Update();
    EXPECT_NE(camera->GetEye(), start);
    EXPECT_NEAR(camera->GetEye().x, start.x + g_DeltaTime * (loser.desc.position.x - start.x), 1e-3f);
    EXPECT_EQ(camera->victoryDone, 0);
    EXPECT_EQ(camera->slowMotion, 1);

    loser.outOfPlay = 1;
    const glm::vec3 held = camera->GetEye();
    camera->Update();
    EXPECT_EQ(camera->GetEye(), held);
    EXPECT_EQ(camera->victoryDone, 1);
    EXPECT_EQ(camera->focusActive, 1);
    EXPECT_EQ(camera->focusPlayer, &winner);
    EXPECT_EQ(winner.celebrate, 1);

    camera->Update();
    EXPECT_GT(camera->GetEye().x, held.x);
    EXPECT_EQ(camera->slowMotion, 1);  // the match clears it at game over

    // A restart clears the sequence and its slow motion, and the camera starts from the start view.
    camera->Start(&players, false);
    EXPECT_EQ(camera->slowMotion | camera->focusActive | camera->victoryActive | camera->victoryDone, 0);
    EXPECT_EQ(camera->loser, nullptr);
    EXPECT_EQ(camera->winner, nullptr);
    ExpectNear(camera->GetEye(), kStartEye, 1e-4f, "start eye");
    ExpectNear(ViewAxis(), glm::normalize(kStartEye - kStartTarget), 1e-5f, "start view");
    camera->Start(&players, true);
    ExpectNear(camera->GetEye(), kTutorialEye, 1e-4f, "tutorial eye");
    ExpectNear(ViewAxis(), glm::normalize(kTutorialEye - kTutorialTarget), 1e-5f, "tutorial view");
}

// With the shipped settings, players standing on the spawn points of opposite corners stay on
// screen once the framing has settled, above the score panels along the bottom (their top edge is
// at 600 of 720 pixels, ndc y -0.667) and below the top edge; and the view does not reach past
// the ground.
TEST_F(MatchCameraTest, ShippedFramingKeepsOppositeCornerSpawnsAboveTheScorePanels) {
    AddPlayer({-150.0f, 0.0f, -150.0f});
    AddPlayer({150.0f, 0.0f, 150.0f});
    for (int frame = 0; frame < 500; ++frame) camera->Update();
    const glm::mat4 projection = glm::perspective(kPi * 0.25f, 16.0f / 9.0f, 1.0f, 5000.0f);
    const glm::mat4 viewProjection = projection * ComputeViewMatrix(*camera);
    for (BasicObject* player : players) {
        const glm::vec4 clip = viewProjection * glm::vec4(player->desc.position, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        EXPECT_GT(ndc.y, -0.667f + 0.05f) << "z " << player->desc.position.z;
        EXPECT_LT(ndc.y, 1.0f) << "z " << player->desc.position.z;
        EXPECT_LT(std::fabs(ndc.x), 1.0f) << "x " << player->desc.position.x;
    }
    // The top edge of the screen still meets the ground inside the levels' surroundings, which end
    // about 570 units beyond the arena centre: a camera standing too far back shows the void there.
    const glm::vec4 farPoint = glm::inverse(viewProjection) * glm::vec4(0.0f, 1.0f, 1.0f, 1.0f);
    const glm::vec3 eye = camera->GetEye();
    const glm::vec3 ray = glm::vec3(farPoint) / farPoint.w - eye;
    ASSERT_LT(ray.y, 0.0f) << "the top edge looks above the horizon";
    const glm::vec3 ground = eye + ray * (-eye.y / ray.y);
    EXPECT_GT(ground.z, -520.0f);
}

// A missing file, element or attribute leaves the shipped framing values.
TEST(MatchCameraProperties, MissingValuesKeepTheShippedFraming) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ostravel-camera-" + std::to_string(::getpid()) + ".xml");
    const struct {
        const char* what;
        const char* text;  // null: no file
        float yZoom;
        float zZoom;
    } cases[] = {
        {"no file", nullptr, kDefaultYZoom, kDefaultZZoom},
        {"no Camera element", "<Other YZoom=\"1\" />", kDefaultYZoom, kDefaultZZoom},
        {"YZoom only", "<Camera YZoom=\"320.5\" />", 320.5f, kDefaultZZoom},
        {"both", "<Camera YZoom=\"250\" ZZoom=\"75\" PosX=\"9\" />", 250.0f, 75.0f},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        if (c.text != nullptr) std::ofstream(file) << c.text;
        const MatchCamera camera(file.c_str());
        EXPECT_EQ(camera.yZoom, c.yZoom) << c.what;
        EXPECT_EQ(camera.zZoom, c.zZoom) << c.what;
        EXPECT_EQ(camera.angle, 45.0f) << c.what;
    }
    std::filesystem::remove(file);
}

}  // namespace
