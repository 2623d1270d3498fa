#pragma once
// The camera a match is drawn through. It frames every player in play, rising and backing away as
// they spread; when a kill leaves one player alive it follows the dying player in slow motion,
// then the survivor; at the end of a match it shows the loser going down, then follows the winner,
// whom it makes celebrate, and reports that the match may end (victoryDone).
//
// Made by the match's Load and installed as the renderer's current camera; its start view and
// flags are set by every Init; Update runs once per played frame (not on the tutorial level).

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/graphics/Camera.h"
#include "game/level/ObjectLists.h"

class PlayerCharacter;

constexpr const char* kCameraPropertiesFile = "data/GameSettings/CameraProperties.xml";
// Framing values used when the settings file or one of its attributes is missing.
constexpr float kDefaultYZoom = 400.0f;
constexpr float kDefaultZZoom = 50.0f;
// The framing angle never falls below this (wider spreads would tip the eye under the players).
constexpr float kMinFramingAngle = 30.0f;

class MatchCamera : public Camera {
public:
    // Identity transform, flags clear, angle 45; reads `propertiesFile`.
    explicit MatchCamera(const char* propertiesFile = kCameraPropertiesFile);

    // Reads YZoom and ZZoom of the file's first Camera element; what is missing keeps its value.
    void LoadProperties(const char* file);
    // The view a match starts from (the tutorial has its own), the player list to frame, and
    // every focus, victory and slow-motion flag cleared.
    void Start(ObjectList* playerList, bool tutorial);
    // One frame: follow the focus, run the victory sequence, follow a single player or frame all.
    void Update();
    // Starts the victory sequence: the loser is shown in slow motion, then the winner.
    void StartVictory(PlayerCharacter* losingPlayer, PlayerCharacter* winningPlayer);

    // Picks the player to follow (none: frame everyone) and switches the slow motion.
    PlayerCharacter* FindFocus();
    // Moves the eye toward the framing of `target` with the players' corners lo and hi.
    void FramingStep(const glm::vec3& target, const glm::vec3& lo, const glm::vec3& hi);
    // Moves the eye toward the follow view of a player standing at `position`.
    void FocusStep(const glm::vec3& position);
    glm::vec3 GetEye() const;
    void SetEye(const glm::vec3& eye);
    void LookAt(const glm::vec3& point);

    float yZoom = kDefaultYZoom;      // height and distance of the framing
    float zZoom = kDefaultZZoom;      // extra distance of the framing
    uint8_t slowMotion = 0;           // the match runs at 0.3 of the frame time
    uint8_t focusActive = 0;          // follow focusPlayer (the winner after a match)
    PlayerCharacter* focusPlayer = nullptr;
    uint8_t victoryActive = 0;        // the victory sequence runs
    uint8_t victoryDone = 0;          // the sequence has reached the winner: the match may end
    PlayerCharacter* loser = nullptr;  // shown first in the victory sequence
    PlayerCharacter* winner = nullptr;
    ObjectList* players = nullptr;    // the level's active list of players
    float angle = 45.0f;              // framing angle in degrees, set by every framing step
};

// The eye and look-at point of the two start views.
constexpr glm::vec3 kStartEye{10.0f, 300.0f, 23.0f};
constexpr glm::vec3 kStartTarget{10.5f, 1.0f, 0.0f};
constexpr glm::vec3 kTutorialEye{-4.0f, 210.0f, 365.0f};
constexpr glm::vec3 kTutorialTarget{-4.0f, 0.0f, 70.0f};
