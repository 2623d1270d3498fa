// The player character "Ostra": a chunky little robot with an arm cannon on its right arm,
// facing +z, its feet at y = 0, about 25 units tall. Thirteen nodes (every node is a joint of
// the exported skeleton); every part follows one joint rigidly. Eleven clips in the game's
// order, each exported from its own source scene.
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/assetgen/ModelGen.h"
#include "tools/assetgen/ModelPalette.h"

namespace {

using glm::vec3;

// The order is load-bearing: values index kNodes and Pose::angle, parents come before children so
// LowestPoint can chain transforms in one pass, and all skinned joints run unbroken from kHips to
// the end.
enum Joint { kRoot, kMeshNode, kHips, kSpine, kHead, kUpperArmL, kForearmL, kUpperArmR, kForearmR,
             kThighL, kShinL, kThighR, kShinR, kJointCount };

// Bind pose: node, parent, translation relative to the parent. Left is +x (the character faces +z).
const GltfNode kNodes[kJointCount] = {
    {"Ostra", -1, {0, 0, 0}, false},
    {"OstraMesh", kRoot, {0, 0, 0}, true},
    {"Hips", kRoot, {0, 7.5f, 0}, false},
    {"Spine", kHips, {0, 1.5f, 0}, false},
    {"Head", kSpine, {0, 6.5f, 0}, false},
    {"UpperArmL", kSpine, {6.0f, 5.0f, 0}, false},
    {"ForearmL", kUpperArmL, {0, -3.8f, 0}, false},
    {"UpperArmR", kSpine, {-6.0f, 5.0f, 0}, false},
    {"ForearmR", kUpperArmR, {0, -3.8f, 0}, false},
    {"ThighL", kHips, {2.4f, -0.5f, 0}, false},
    {"ShinL", kThighL, {0, -3.5f, 0}, false},
    {"ThighR", kHips, {-2.4f, -0.5f, 0}, false},
    {"ShinR", kThighR, {0, -3.5f, 0}, false},
};

// Skin joint i of the mesh is node kFirstSkinJoint + i.
constexpr int kFirstSkinJoint = kHips;

// Valid from kHips on: kSpine gives 3 - 2 = 1, while kRoot or kMeshNode would give a negative
// index.
int SkinJoint(Joint joint) {
    return joint - kFirstSkinJoint;
}

// Binds a whole part to one joint. The transform places it in model space, not relative to the
// joint; LowestPoint takes the joint's bind position off again.
PartStyle Style(Joint joint, CharacterSwatch swatch, glm::mat4 transform = glm::mat4(1.0f)) {
    PartStyle style;
    style.transform = transform;
    style.paint = CharacterPaint(swatch);
    style.joint = SkinJoint(joint);
    return style;
}

glm::mat4 At(vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

// The rotation acts first and the translation second, so p is where the part's own origin ends up,
// in unrotated model coordinates.
glm::mat4 AlongX(vec3 p) {  // local +y becomes +x
    return glm::rotate(At(p), glm::radians(-90.0f), vec3(0, 0, 1));
}

// Builds the mesh in the bind pose, arms hanging down, in model space. Part positions must agree
// with the summed translations in kNodes: the shoulder joint is at 7.5 + 1.5 + 5 = 14, which is
// where the shoulder spheres are centred. Neighbouring parts overlap at knees and elbows so that a
// bend opens no gap; the upper arm ends at 10.3 and the forearm starts at 10.5.
Mesh BuildBody() {
    Mesh m;
    // Legs: dark thighs, armoured shins, chunky feet with rubber soles.
    for (int side = 0; side < 2; ++side) {
        // Mirrors the leg across x = 0: +1 builds the left one, -1 the right one.
        const float s = side == 0 ? 1.0f : -1.0f;
        const Joint thigh = side == 0 ? kThighL : kThighR, shin = side == 0 ? kShinL : kShinR;
        const float x = 2.4f * s;
        AddPrism(m, Style(thigh, kJoint, At({x, 0, 0})), 6, 3.7f, 7.0f, 1.2f, 1.4f, 30.0f);
        AddSphere(m, Style(shin, kArmour, At({x, 3.6f, 0.3f})), 1.25f, 3, 6);
        AddTaperedBox(m, Style(shin, kSuit), {x - 1.3f, 1.3f, -1.3f}, {x + 1.3f, 3.4f, 1.3f}, 0.85f, 0.85f);
        AddTaperedBox(m, Style(shin, kSuitDark), {x - 1.6f, 0.35f, -1.9f}, {x + 1.6f, 1.5f, 2.8f}, 0.8f, 0.7f);
        AddBox(m, Style(shin, kRubber), {x - 1.6f, 0.0f, -1.9f}, {x + 1.6f, 0.35f, 2.8f});
    }
    // Hips and belt.
    AddTaperedBox(m, Style(kHips, kSuitDark), {-3.6f, 6.2f, -2.4f}, {3.6f, 8.4f, 2.4f}, 1.1f, 1.1f);
    AddBox(m, Style(kHips, kLight), {-0.8f, 6.9f, 2.4f}, {0.8f, 7.7f, 2.75f});
    // Torso: an octagonal barrel in the player colour, a white chest plate with a light, a backpack.
    AddPrism(m, Style(kSpine, kSuit), 8, 8.4f, 14.8f, 3.5f, 4.7f, 22.5f);
    AddPrism(m, Style(kSpine, kSuitDark), 8, 14.8f, 15.5f, 4.7f, 3.2f, 22.5f);
    AddTaperedBox(m, Style(kSpine, kArmour), {-3.0f, 10.8f, 3.2f}, {3.0f, 14.3f, 4.6f}, 0.9f, 0.6f);
    AddBox(m, Style(kSpine, kLight), {-0.9f, 11.8f, 4.5f}, {0.9f, 13.0f, 4.8f});
    AddTaperedBox(m, Style(kSpine, kArmour), {-2.8f, 9.8f, -5.8f}, {2.8f, 14.4f, -3.4f}, 0.85f, 0.9f);
    AddBox(m, Style(kSpine, kLight), {-2.0f, 12.8f, -6.0f}, {-1.0f, 13.6f, -5.7f});
    AddBox(m, Style(kSpine, kLight), {1.0f, 12.8f, -6.0f}, {2.0f, 13.6f, -5.7f});
    // Head: neck, rounded helmet, glowing visor, ear pods, antenna with a light.
    AddPrism(m, Style(kHead, kJoint), 6, 14.8f, 16.4f, 1.4f, 1.4f);
    AddPrism(m, Style(kHead, kArmour), 8, 16.0f, 20.6f, 3.1f, 3.4f, 22.5f);
    AddPrism(m, Style(kHead, kSuit), 8, 20.6f, 21.8f, 3.4f, 2.2f, 22.5f);
    AddTaperedBox(m, Style(kHead, kVisor), {-2.5f, 17.3f, 2.4f}, {2.5f, 19.7f, 3.55f}, 0.92f, 0.8f);
    AddPrism(m, Style(kHead, kSuit, AlongX({3.0f, 18.6f, 0})), 6, 0.0f, 1.1f, 1.3f, 1.0f);
    AddPrism(m, Style(kHead, kSuit, AlongX({-3.0f, 18.6f, 0})), 6, 0.0f, -1.1f, 1.3f, 1.0f);
    AddPrism(m, Style(kHead, kJoint, At({1.4f, 0, -0.8f})), 4, 21.5f, 23.8f, 0.25f, 0.2f);
    AddSphere(m, Style(kHead, kLight, At({1.4f, 24.2f, -0.8f})), 0.65f, 3, 6);
    // Left arm: shoulder pad, dark upper arm, white forearm, fist; a small shield emitter.
    AddSphere(m, Style(kUpperArmL, kSuit, At({6.0f, 14.0f, 0})), 2.0f, 3, 8);
    AddPrism(m, Style(kUpperArmL, kJoint, At({6.0f, 0, 0})), 6, 10.3f, 13.5f, 1.0f, 1.1f);
    AddPrism(m, Style(kForearmL, kArmour, At({6.0f, 0, 0})), 6, 7.4f, 10.5f, 1.25f, 1.35f);
    AddBox(m, Style(kForearmL, kLight), {7.3f, 8.0f, -0.6f}, {7.65f, 9.8f, 0.6f});
    AddSphere(m, Style(kForearmL, kJoint, At({6.0f, 6.7f, 0})), 1.3f, 3, 6);
    // Right arm: shoulder pad, upper arm, and the arm cannon, its glowing muzzle pointing along the arm.
    AddSphere(m, Style(kUpperArmR, kSuit, At({-6.0f, 14.0f, 0})), 2.0f, 3, 8);
    AddPrism(m, Style(kUpperArmR, kJoint, At({-6.0f, 0, 0})), 6, 10.3f, 13.5f, 1.0f, 1.1f);
    // The cannon replaces forearm and fist. Its muzzle ends at y = 4.5, 9.5 below the shoulder
    // joint, and that is its reach when AimPose straightens the arm.
    AddPrism(m, Style(kForearmR, kGunMetal, At({-6.0f, 0, 0})), 8, 6.0f, 10.6f, 1.7f, 1.6f, 22.5f);
    AddPrism(m, Style(kForearmR, kSuit, At({-6.0f, 0, 0})), 8, 7.6f, 9.4f, 1.95f, 1.95f, 22.5f);
    AddPrism(m, Style(kForearmR, kGunMetal, At({-6.0f, 0, 0})), 8, 4.8f, 6.0f, 1.2f, 1.5f, 22.5f);
    AddPrism(m, Style(kForearmR, kLight, At({-6.0f, 0, 0})), 8, 4.5f, 4.8f, 0.8f, 1.2f, 22.5f);
    return m;
}

// A pose: Euler angles (degrees, applied as Rx Ry Rz) per joint and an offset of the hips.
struct Pose {
    // Zero is the bind pose. A negative x angle swings a hanging limb forward (+z), while a
    // positive one leans the spine or head forward and folds a shin back. Leave kRoot at zero:
    // LowestPoint would apply its angle, but SampleClip exports keys from kHips on only.
    vec3 angle[kJointCount] = {};
    // Added to the hips' bind translation. The limbs, spine and head all descend from the hips, so
    // this moves the whole body.
    vec3 hipsOffset{0.0f};
};

// Interpolates each Euler angle as a plain number, with no wrap at 180 degrees, so a joint takes
// the path its numbers describe. t is not clamped here; the callers pass it through Ease.
Pose Blend(const Pose& a, const Pose& b, float t) {
    Pose p;
    for (int j = 0; j < kJointCount; ++j) p.angle[j] = a.angle[j] + (b.angle[j] - a.angle[j]) * t;
    p.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * t;
    return p;
}

// Smoothstep: starts and stops with zero speed, for example 0.25 gives 0.0625 * 2.5 = 0.156. The
// clamp lets callers pass times beyond a phase, which then holds its end pose.
float Ease(float t) {
    t = std::fmin(std::fmax(t, 0.0f), 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Starts at 0 and peaks a quarter period in. A clip built on it loops without a jump when its
// duration is a whole number of periods.
float Wave(float t, float period) {
    return std::sin(6.2831853f * t / period);
}

// The idle sway, with one period equal to the 2 seconds of 00_Stand. StandPose(0.0f) also serves
// as the neutral pose that other clips start from or return to, so changing it changes their ends
// too.
Pose StandPose(float t) {
    Pose p;
    p.angle[kSpine].x = 1.5f * Wave(t, 2.0f);
    p.angle[kHead].y = 4.0f * Wave(t, 2.0f);
    p.angle[kUpperArmL].z = 6.0f + 1.5f * Wave(t, 2.0f);
    p.angle[kUpperArmR].z = -6.0f - 1.5f * Wave(t, 2.0f);
    p.angle[kForearmL].x = -8.0f;
    p.angle[kForearmR].x = -5.0f;
    p.hipsOffset.y = -0.12f + 0.12f * Wave(t, 2.0f);
    return p;
}

// Layers over the idle pose: the head turn replaces the idle one, and the nod runs twice per loop.
Pose LookAroundPose(float t) {
    Pose p = StandPose(t);
    p.angle[kHead].y = 28.0f * Wave(t, 2.0f);
    p.angle[kHead].x = -5.0f * Wave(t, 1.0f);
    p.angle[kSpine].y = 6.0f * Wave(t, 2.0f);
    return p;
}

Pose MovePose(float t) {
    // Must equal the duration of 02_Move in Clips, or the loop jumps at its seam.
    const float period = 0.6f;
    const float s = Wave(t, period), c = std::cos(6.2831853f * t / period);
    Pose p;
    p.angle[kThighL].x = -38.0f * s;
    p.angle[kThighR].x = 38.0f * s;
    // The cosine runs a quarter period ahead of the thigh, so a knee is most bent while its leg
    // swings forward past the vertical. At t = 0 the left shin is at 40 degrees and the right,
    // supporting one at -4.
    p.angle[kShinL].x = 18.0f + 22.0f * c;
    p.angle[kShinR].x = 18.0f - 22.0f * c;
    p.angle[kUpperArmL].x = 32.0f * s;
    p.angle[kUpperArmR].x = -32.0f * s;
    p.angle[kUpperArmL].z = 8.0f;
    p.angle[kUpperArmR].z = -8.0f;
    p.angle[kForearmL].x = -25.0f;
    p.angle[kForearmR].x = -15.0f;
    // The head's -6 takes back most of this forward lean, so the face stays nearly level.
    p.angle[kSpine].x = 8.0f;
    p.angle[kSpine].y = 6.0f * s;
    p.angle[kHead].x = -6.0f;
    p.hipsOffset.y = -0.4f + 0.6f * std::fabs(s);
    return p;
}

// Shared by AimClip and 05_WindUp, which both reach it after 0.165 s, so the two play the same
// motion up to that point.
Pose WindUpPose() {
    Pose p;
    p.angle[kUpperArmR].x = -55.0f;
    p.angle[kUpperArmR].z = -10.0f;
    p.angle[kForearmR].x = -20.0f;
    p.angle[kSpine].x = -4.0f;
    p.angle[kSpine].y = -12.0f;
    p.angle[kUpperArmL].x = 10.0f;
    p.angle[kUpperArmL].z = 12.0f;
    p.angle[kThighL].x = -14.0f;
    p.angle[kShinL].x = 8.0f;
    p.angle[kThighR].x = 10.0f;
    p.angle[kShinR].x = 10.0f;
    p.hipsOffset.y = -0.3f;
    return p;
}

Pose AimPose() {
    Pose p;
    // The cannon points at the line the game's beam leaves along (height 10, 19.5 ahead).
    p.angle[kUpperArmR].x = -78.0f;
    // Kept straight so the cannon continues the line of the upper arm. Its pitch then comes from
    // shoulder and spine: -78 + 2 = -76, about 14 degrees below level.
    p.angle[kForearmR].x = 0.0f;
    p.angle[kSpine].y = -6.0f;
    p.angle[kSpine].x = 2.0f;
    p.angle[kHead].y = -4.0f;
    p.angle[kUpperArmL].x = -25.0f;
    p.angle[kUpperArmL].z = 18.0f;
    p.angle[kForearmL].x = -50.0f;
    p.angle[kThighL].x = -20.0f;
    p.angle[kShinL].x = 12.0f;
    p.angle[kThighR].x = 16.0f;
    p.angle[kShinR].x = 16.0f;
    p.hipsOffset.y = -0.6f;
    return p;
}

// The end of 06_ShieldUp and the start of 07_ShieldDown, so the two clips join without a jump.
Pose BlockPose() {
    Pose p;
    p.angle[kUpperArmL].x = -72.0f;
    p.angle[kUpperArmL].z = -12.0f;
    p.angle[kForearmL].x = -70.0f;
    p.angle[kSpine].y = 14.0f;
    p.angle[kSpine].x = 4.0f;
    p.angle[kUpperArmR].x = 15.0f;
    p.angle[kUpperArmR].z = -14.0f;
    p.angle[kThighL].x = -22.0f;
    p.angle[kShinL].x = 14.0f;
    p.angle[kThighR].x = 18.0f;
    p.angle[kShinR].x = 18.0f;
    p.hipsOffset.y = -0.7f;
    return p;
}

// Two phases that meet in WindUpPose at 0.165 s. The aim is reached at 0.285 s and held until the
// clip ends, which is the pose ShotClip starts from.
Pose AimClip(float t) {
    if (t <= 0.165f) return Blend(StandPose(0.0f), WindUpPose(), Ease(t / 0.165f));
    return Blend(WindUpPose(), AimPose(), Ease((t - 0.165f) / 0.12f));
}

Pose ShotClip(float t) {
    // Starts as a copy of the aim, so only the joints changed below move in the kick. The arm
    // jerks up by 20 degrees, from -78 to -98.
    Pose recoil = AimPose();
    recoil.angle[kUpperArmR].x = -98.0f;
    recoil.angle[kSpine].x = -9.0f;
    recoil.angle[kHead].x = -6.0f;
    recoil.hipsOffset.z = -0.6f;
    // The peak at 0.05 s falls between two keys of SampleClip; the key at 0.067 s catches the arm
    // at about -97 degrees.
    if (t < 0.05f) return Blend(AimPose(), recoil, Ease(t / 0.05f));
    if (t < 0.17f) return Blend(recoil, AimPose(), Ease((t - 0.05f) / 0.12f));
    return Blend(AimPose(), StandPose(0.0f), Ease((t - 0.17f) / 0.24f));
}

// Jolt until 0.15 s, fall until 0.7 s, a small bounce until 0.85 s, then stillness. Each phase
// begins in the pose where the previous one ends.
Pose DeathClip(float t) {
    Pose jolt;
    jolt.angle[kSpine].x = -22.0f;
    jolt.angle[kHead].x = -18.0f;
    jolt.angle[kUpperArmL].z = 55.0f;
    jolt.angle[kUpperArmR].z = -55.0f;
    jolt.angle[kThighL].x = -10.0f;
    jolt.hipsOffset.y = 0.6f;
    // On its back, resting on the backpack, knees up and feet on the floor.
    Pose down;
    // Leg angles add up along the chain: for the left leg, -78 - 14 = -92 lays the thigh level,
    // and + 84 = -8 leaves the shin almost upright. A change to the hips therefore needs matching
    // changes in both legs.
    down.angle[kHips].x = -78.0f;
    down.angle[kSpine].x = -4.0f;
    down.angle[kHead].x = -14.0f;
    down.angle[kHead].y = 25.0f;
    down.angle[kUpperArmL].z = 70.0f;
    down.angle[kUpperArmR].z = -70.0f;
    down.angle[kForearmL].x = -20.0f;
    down.angle[kThighL].x = -14.0f;
    down.angle[kThighR].x = -4.0f;
    down.angle[kShinL].x = 84.0f;
    down.angle[kShinR].x = 74.0f;
    down.hipsOffset = vec3(0.0f, -1.9f, -2.0f);
    if (t < 0.15f) return Blend(StandPose(0.0f), jolt, Ease(t / 0.15f));
    if (t < 0.7f) return Blend(jolt, down, Ease((t - 0.15f) / 0.55f));
    Pose bounce = down;
    // Half a sine: zero at 0.7 s, highest at 0.775 s and back to zero at 0.85 s, where fmin holds
    // it for the rest of the clip.
    bounce.hipsOffset.y += 0.9f * std::sin(3.14159265f * std::fmin((t - 0.7f) / 0.15f, 1.0f));
    bounce.angle[kHips].x += 5.0f * std::sin(3.14159265f * std::fmin((t - 0.7f) / 0.15f, 1.0f));
    return bounce;
}

Pose StunClip(float t) {
    Pose p;
    // Fades the slump and the wobble in over 0.2 s. The wobble periods, 0.45 and 0.3, fit the 0.9
    // s clip two and three times, so it ends on a whole swing.
    const float settle = Ease(t / 0.2f);
    p.angle[kSpine].x = 16.0f * settle;
    p.angle[kSpine].z = 9.0f * Wave(t, 0.45f) * settle;
    p.angle[kHead].z = 14.0f * Wave(t, 0.3f) * settle;
    p.angle[kHead].x = (12.0f + 8.0f * std::cos(6.2831853f * t / 0.3f)) * settle;
    p.angle[kUpperArmL].z = (14.0f + 6.0f * Wave(t, 0.45f)) * settle;
    p.angle[kUpperArmR].z = (-14.0f + 6.0f * Wave(t, 0.45f)) * settle;
    p.angle[kForearmL].x = -10.0f;
    p.angle[kThighL].x = -24.0f * settle;
    p.angle[kThighR].x = -18.0f * settle;
    p.angle[kShinL].x = 34.0f * settle;
    p.angle[kShinR].x = 30.0f * settle;
    p.hipsOffset.y = -1.2f * settle;
    return p;
}

// Shared by the pose function and the clip table so that the phase reaches exactly 1 at the end.
// It is no multiple of 1/30 s (44.2 frames), so SampleClip adds a separate end key.
constexpr float kCelebratePeriod = 1.4733334f;

Pose CelebrateClip(float t) {
    const float phase = t / kCelebratePeriod;  // two hops per loop
    // The absolute value turns one sine cycle into two hops, with landings at phase 0, 0.5 and 1.
    const float hop = std::fabs(std::sin(6.2831853f * phase));
    Pose p;
    p.hipsOffset.y = 3.2f * hop - 0.3f;
    p.angle[kHips].y = 18.0f * std::sin(6.2831853f * phase);
    p.angle[kUpperArmL].x = -160.0f + 18.0f * std::sin(12.566371f * phase);
    p.angle[kUpperArmR].x = -160.0f - 18.0f * std::sin(12.566371f * phase);
    p.angle[kUpperArmL].z = 18.0f;
    p.angle[kUpperArmR].z = -18.0f;
    p.angle[kForearmL].x = -25.0f;
    p.angle[kHead].x = -12.0f;
    // Knees are bent on landing (hop = 0) and straight at the top of the jump (hop = 1).
    p.angle[kThighL].x = -30.0f * (1.0f - hop);
    p.angle[kThighR].x = -30.0f * (1.0f - hop);
    p.angle[kShinL].x = 45.0f * (1.0f - hop);
    p.angle[kShinR].x = 45.0f * (1.0f - hop);
    return p;
}

// How a clip meets the floor: standing clips keep their lowest point on it (the feet planted),
// the others (jumps, falls) are only kept from sinking into it.
enum class Footing { Planted, Free };

struct Clip {
    const char* name;
    float duration;  // seconds; every clip lasts at least as long as the game holds it
    // Takes seconds from the start of the clip and returns the pose before SampleClip settles it
    // on the floor.
    std::function<Pose(float)> pose;
    Footing footing;
};

// The first entry has a second role: GenerateCharacter exports the model and the skeleton
// alongside it. Durations of looping clips must match the periods in their pose functions.
std::vector<Clip> Clips() {
    return {
        {"00_Stand", 2.0f, StandPose, Footing::Planted},
        {"01_LookAround", 2.0f, LookAroundPose, Footing::Planted},
        {"02_Move", 0.6f, MovePose, Footing::Planted},
        {"03_Aim", 0.5f, AimClip, Footing::Planted},
        {"04_Shot", 0.5f, ShotClip, Footing::Planted},
        {"05_WindUp", 0.2f, [](float t) { return Blend(StandPose(0.0f), WindUpPose(), Ease(t / 0.165f)); },
         Footing::Planted},
        {"06_ShieldUp", 0.16f, [](float t) { return Blend(StandPose(0.0f), BlockPose(), Ease(t / 0.12f)); },
         Footing::Planted},
        {"07_ShieldDown", 0.16f, [](float t) { return Blend(BlockPose(), StandPose(0.0f), Ease(t / 0.12f)); },
         Footing::Planted},
        {"08_Death", 1.0f, DeathClip, Footing::Free},
        {"09_Stun", 0.9f, StunClip, Footing::Planted},
        {"10_Celebrate", kCelebratePeriod, CelebrateClip, Footing::Free},
    };
}

// Seen in the parent's axes, z turns first, then y, then x, so an arm is spread sideways before it
// is swung. The floor test and the exported keys both use this conversion and so agree.
glm::quat EulerQuat(vec3 degrees) {
    return glm::angleAxis(glm::radians(degrees.x), vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(degrees.y), vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(degrees.z), vec3(0, 0, 1));
}

// Must compose the same translation and rotation that SampleClip writes as keys, or the floor
// correction would be measured on a different pose.
glm::mat4 NodeLocal(const Pose& pose, int node) {
    const vec3 t = kNodes[node].translation + (node == kHips ? pose.hipsOffset : vec3(0.0f));
    return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(EulerQuat(pose.angle[node]));
}

// The lowest point of the posed body (every part follows its joint rigidly).
float LowestPoint(const Pose& pose, const Mesh& body) {
    glm::mat4 global[kJointCount];
    vec3 bind[kJointCount];
    for (int j = 0; j < kJointCount; ++j) {
        const int parent = kNodes[j].parent;
        global[j] = parent < 0 ? NodeLocal(pose, j) : global[parent] * NodeLocal(pose, j);
        // Bind rotations are all zero, so a joint's model-space position is just the sum of the
        // translations above it.
        bind[j] = kNodes[j].translation + (parent < 0 ? vec3(0.0f) : bind[parent]);
    }
    // The body needs at least one vertex; otherwise this start value is returned and SampleClip
    // would shift the hips by it.
    float lowest = 1e30f;
    for (const MeshVertex& v : body.vertices) {
        // Vertices store skin joint indices, so the offset leads back to the node.
        const int node = v.joint + kFirstSkinJoint;
        // Moves the vertex into its joint's space, then through the posed joint. A sole at y = 0
        // lies 3.5 below the shin joint (7.5 - 0.5 - 3.5 = 3.5), so the bind pose gives 0 again.
        lowest = std::fmin(lowest, (global[node] * glm::vec4(v.position - bind[node], 1.0f)).y);
    }
    return lowest;
}

// Samples a clip at 30 keys per second plus its exact end, settling each key on the floor.
GltfAnimation SampleClip(const Clip& clip, const Mesh& body) {
    GltfAnimation animation;
    animation.name = clip.name;
    // The small term keeps a product that rounds to just below a whole number, such as 17.99999,
    // from losing its last key.
    const int keys = static_cast<int>(std::floor(clip.duration * 30.0f + 1e-4f));
    for (int k = 0; k <= keys; ++k) animation.times.push_back(k / 30.0f);
    // Adds the end only if the last regular key falls short of it. For 0.16 s the regular keys
    // stop at 4/30 = 0.133, so a sixth key goes at 0.16.
    if (animation.times.back() < clip.duration - 1e-4f) animation.times.push_back(clip.duration);
    std::vector<Pose> poses;
    for (float t : animation.times) {
        Pose pose = clip.pose(t);
        const float lowest = LowestPoint(pose, body);
        // In a planted clip the legs decide the height: a y offset set in the pose raises the
        // lowest point equally and is subtracted again. In a free clip a lowest point of -0.5
        // lifts the body by 0.5, while one of 2 leaves the jump as it is.
        pose.hipsOffset.y -= clip.footing == Footing::Planted ? lowest : std::fmin(lowest, 0.0f);
        poses.push_back(pose);
    }
    // Turns the list of poses into one track per node, each with as many keys as animation.times.
    // Only the hips' translation varies; the other joints repeat their bind offset.
    for (int j = kHips; j < kJointCount; ++j) {
        GltfNodeKeys node;
        node.node = j;
        for (const Pose& pose : poses) {
            node.translations.push_back(kNodes[j].translation + (j == kHips ? pose.hipsOffset : vec3(0.0f)));
            node.rotations.push_back(EulerQuat(pose.angle[j]));
        }
        animation.nodes.push_back(node);
    }
    return animation;
}

}  // namespace

// Builds the body once, then samples and exports the clips one by one. A failed export does not
// stop the rest; it only makes the result false.
bool GenerateCharacter(const AssetGenContext& context) {
    GltfScene scene;
    scene.nodes.assign(std::begin(kNodes), std::end(kNodes));
    // The order must match SkinJoint, because the mesh vertices refer to joints by their position
    // in this list.
    for (int j = kFirstSkinJoint; j < kJointCount; ++j) scene.jointNodes.push_back(j);
    scene.mesh = BuildBody();

    const std::string folder = "data/model/Characters/";
    bool ok = true;
    const std::vector<Clip> clips = Clips();
    for (size_t i = 0; i < clips.size(); ++i) {
        const GltfAnimation animation = SampleClip(clips[i], scene.mesh);
        // The scene only borrows this pointer. The animation lives for one pass of the loop, so it
        // must be set again before each pass exports anything.
        scene.animation = &animation;
        const std::string name = std::string("Ostra_") + clips[i].name;
        // The first source also gives the model and the skeleton; the clips share them.
        if (i == 0) ok = ExportScene(context, scene, "Ostra", folder + "Ostra", ExportMode::ModelOnly) && ok;
        // The call stands before && ok so that it still runs after an earlier failure.
        if (i == 0) ok = ExportScene(context, scene, "Ostra", folder + "Ostra", ExportMode::SkeletonOnly) && ok;
        ok = ExportScene(context, scene, name, folder + name, ExportMode::AnimationOnly) && ok;
    }
    return ok;
}
