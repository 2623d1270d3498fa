/*
 * Moves the eye a step per frame toward a wanted view, then turns it to the point being watched.
 * Update picks one view per call, in falling priority: the fixed focus, the victory sequence, the
 * player chosen by FindFocus, or a frame around everyone in play. Start has to clear the flags
 * before each run. The angle left by the last framing step also shapes the follow view.
 */
#include "game/match/MatchCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <tinyxml.h>

#include "engine/mathphysics/FrameTime.h"
#include "engine/mathphysics/Transform.h"
#include "engine/platform/XmlFile.h"
#include "game/level/Level.h"
#include "game/objects/PlayerCharacter.h"
#include "host/Files.h"

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// The framing angle falls from 150 degrees (players together) by 30 degrees per 550 units of spread.
constexpr float kSpreadPerThirtyDegrees = 550.0f;
// The follow view: height and distance from the followed player.
constexpr float kFocusHeight = 50.0f;
constexpr float kFocusDistance = 150.0f;

PlayerCharacter* AsPlayer(BasicObject* object) { return static_cast<PlayerCharacter*>(object); }

bool IsInPlay(const PlayerCharacter& player) { return player.outOfPlay == 0; }
bool IsDead(const PlayerCharacter& player) { return (player.input.flags & PlayerAction::Dead) != 0; }
glm::vec3 PositionOf(const PlayerCharacter& player) { return player.desc.position; }

}  // namespace

MatchCamera::MatchCamera(const char* propertiesFile) {
    if (g_Level != nullptr) players = &g_Level->objectLists.Active(ObjectCategory::Players);
    LoadProperties(propertiesFile);
}

void MatchCamera::LoadProperties(const char* file) {
    // A tuning file: nesting deeper than the other tuning files allow is refused before parsing.
    constexpr int kCameraFileDepth = 4;
    TiXmlDocument document;
    std::string error;
    if (!LoadXmlFile(document, file, error, kMaxXmlFileBytes, kCameraFileDepth)) {
        std::printf("CAMERA: [%s] cannot be loaded (%s); the built-in framing is used\n", file, error.c_str());
        return;
    }
    const TiXmlElement* camera = document.FirstChildElement("Camera");
    if (camera == nullptr) {
        std::printf("CAMERA: [%s] has no Camera element; the built-in framing is used\n", file);
        return;
    }
    double value = 0.0;
    // A missing or non-numeric attribute does not give TIXML_SUCCESS, so each zoom keeps its old
    // value independently of the other.
    if (camera->QueryDoubleAttribute("YZoom", &value) == TIXML_SUCCESS) yZoom = static_cast<float>(value);
    if (camera->QueryDoubleAttribute("ZZoom", &value) == TIXML_SUCCESS) zZoom = static_cast<float>(value);
}

void MatchCamera::Start(ObjectList* playerList, bool tutorial) {
    // SetEye writes only the translation column, so the identity is needed to clear the rotation
    // of the previous run.
    transform = glm::mat4(1.0f);
    SetEye(tutorial ? kTutorialEye : kStartEye);
    LookAt(tutorial ? kTutorialTarget : kStartTarget);
    players = playerList;
    slowMotion = 0;
    focusActive = 0;
    focusPlayer = nullptr;
    victoryActive = 0;
    victoryDone = 0;
    loser = nullptr;
    winner = nullptr;
}

void MatchCamera::StartVictory(PlayerCharacter* losingPlayer, PlayerCharacter* winningPlayer) {
    victoryActive = 1;
    loser = losingPlayer;
    winner = winningPlayer;
    // Update does not reach FindFocus during the sequence, so this stays set until UpdateMatch
    // clears it at game over.
    slowMotion = 1;
}

void MatchCamera::Update() {
    if (focusActive && focusPlayer != nullptr) {
        const glm::vec3 position = PositionOf(*focusPlayer);
        FocusStep(position);
        LookAt(position);
        return;
    }
    if (victoryActive) {
        if (loser != nullptr && IsInPlay(*loser)) {
            const glm::vec3 position = PositionOf(*loser);
            FocusStep(position);
            LookAt(position);
            return;
        }
        // The loser has gone down: the winner is followed from now on, and celebrates.
        victoryDone = 1;
        // The eye rests for this one frame; from the next Update the focus branch at the top
        // follows the winner. A null loser leads here at once.
        focusPlayer = winner;
        if (winner != nullptr) winner->celebrate = 1;
        focusActive = 1;
        return;
    }
    if (PlayerCharacter* followed = FindFocus()) {
        const glm::vec3 position = PositionOf(*followed);
        FocusStep(position);
        LookAt(position);
        return;
    }
    glm::vec3 lo(0.0f);
    glm::vec3 hi(0.0f);
    bool first = true;
    if (players != nullptr) {
        for (BasicObject* object : *players) {
            const PlayerCharacter& player = *AsPlayer(object);
            if (!IsInPlay(player)) continue;
            const glm::vec3 position = PositionOf(player);
            // The first player in play seeds both corners, otherwise the origin would be pulled
            // into the box. With nobody in play the origin itself is framed.
            lo = first ? position : glm::min(lo, position);
            hi = first ? position : glm::max(hi, position);
            first = false;
        }
    }
    const glm::vec3 target = lo + 0.5f * (hi - lo);
    FramingStep(target, lo, hi);
    LookAt(target);
}

// Counts dead and out-of-play players separately, because a dying player is dead but still in
// play. With four players, three dead and two of those out, the third dead one is followed in slow
// motion; once that one is out too, the survivor is followed at normal speed.
PlayerCharacter* MatchCamera::FindFocus() {
    int count = 0;
    int outOfPlay = 0;
    int dead = 0;
    PlayerCharacter* firstInPlay = nullptr;
    PlayerCharacter* firstDying = nullptr;
    if (players != nullptr) {
        for (BasicObject* object : *players) {
            PlayerCharacter* player = AsPlayer(object);
            ++count;
            if (!IsInPlay(*player)) ++outOfPlay;
            if (IsDead(*player)) ++dead;
            if (IsInPlay(*player) && firstInPlay == nullptr) firstInPlay = player;
            if (IsInPlay(*player) && IsDead(*player) && firstDying == nullptr) firstDying = player;
        }
    }
    const int alive = count - dead;
    if (count - outOfPlay <= 1) {
        slowMotion = 0;
        return firstInPlay;
    }
    if (alive >= 2) {
        slowMotion = 0;
        return nullptr;
    }
    slowMotion = firstDying != nullptr ? 1 : 0;
    return firstDying;
}

void MatchCamera::FramingStep(const glm::vec3& target, const glm::vec3& lo, const glm::vec3& hi) {
    const float spread = glm::length(hi - lo);
    // Players standing together give 150 degrees, a spread of 550 gives 120, and from 2200 on the
    // floor of 30 holds. With the default zooms the first wants the eye 200 up and about 104 back,
    // the second about 346 up and 250 back.
    angle = std::max(180.0f - (30.0f + 30.0f * spread / kSpreadPerThirtyDegrees), kMinFramingAngle);
    const float a = angle * kDegreesToRadians;
    const glm::vec3 desired(target.x, target.y + yZoom * std::sin(a),
                            target.z + zZoom + yZoom + yZoom * std::cos(a));
    // Smoothing by 25 x dt, at most all the way: the same feel at every frame rate.
    const float f = std::min(25.0f * g_DeltaTime, 1.0f);
    const glm::vec3 eye = GetEye();
    SetEye(eye + f * (desired - eye));
}

void MatchCamera::FocusStep(const glm::vec3& position) {
    // The angle is the one of the last framing step: 150 degrees gives about 43 up and 75 back.
    // The eye closes in 25 times more slowly than in FramingStep, as the factor is the plain frame
    // time.
    const float b = (180.0f - angle) * kDegreesToRadians;
    const glm::vec3 desired(position.x, position.y + kFocusHeight * std::cos(b),
                            position.z + kFocusDistance * std::sin(b));
    const float f = std::min(g_DeltaTime, 1.0f);
    const glm::vec3 eye = GetEye();
    SetEye(eye + f * (desired - eye));
}

// The last column holds the negated eye, so GetEye and SetEye must both flip the sign.
glm::vec3 MatchCamera::GetEye() const { return -glm::vec3(transform[3]); }

void MatchCamera::SetEye(const glm::vec3& eye) { transform[3] = glm::vec4(-eye, 1.0f); }

void MatchCamera::LookAt(const glm::vec3& point) { FaceTowards(transform, point); }
