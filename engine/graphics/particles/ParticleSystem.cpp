/*
 * Steps a particle set on the GPU and draws it, with two buffers that trade roles. Init must
 * succeed first; then each frame Update captures into the buffer at writeIndex, and Render draws
 * that same buffer and swaps the two indices, so the calls alternate in that order. The CPU writes
 * records just in Init and Reset, through SetLauncher, and otherwise sends uniforms and a spawn
 * count from ComputeSpawnStep. Release serves both the destructor and Init's failure paths.
 */
#include "engine/graphics/particles/ParticleSystem.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/graphics/assets/Texture.h"
#include "engine/graphics/context/GLErrors.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/particles/ParticleVertex.h"
#include "engine/graphics/shaders/BillboardProgram.h"
#include "engine/graphics/shaders/ParticleUpdateProgram.h"
#include "engine/mathphysics/Random.h"

namespace {

constexpr GLsizeiptr kBufferBytes = kParticleBufferCount * sizeof(ParticleVertex);  // 9000
constexpr GLsizei kStride = sizeof(ParticleVertex);
constexpr int32_t kRandomTexels = 1000;
constexpr int32_t kRandomUnit = 3;
constexpr int32_t kSpriteUnit = 1;
// Both passes switch off this many attribute slots before enabling their own, so an array left on
// by another draw is not fetched.
constexpr GLuint kAttributeSlots = 8;
// Far from any scene: a reset system's launcher waits there until its next update.
const glm::vec3 kParkedPosition(123456792.0f, 1235767.0f, 12561234.0f);
// The launcher drifts up imperceptibly.
const glm::vec3 kLauncherVelocity(0.0f, 0.0001f, 0.0f);

using ParticleRecords = std::array<ParticleVertex, kParticleBufferCount>;

// Builds the CPU copy that Init and Reset upload whole; record 0 is the launcher and the other 249
// stay zeroed.
void SetLauncher(ParticleRecords& records, const glm::vec3& position, float scale) {
    records.fill(ParticleVertex{});
    ParticleVertex& launcher = records[0];
    launcher.type = 0.0f;
    launcher.position = position;
    launcher.velocity = kLauncherVelocity;
    launcher.age = 0.0f;
    launcher.scale = scale;
}

// The pointer refers to whatever buffer is bound to GL_ARRAY_BUFFER at this call, so bind the
// buffer first. The offset is in bytes from its start, passed as a pointer because the GL
// signature asks for one.
void SetAttribute(GLuint index, GLint floats, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offset));
}

void DisableAttributes(GLuint count) {
    for (GLuint i = 0; i < count; ++i) glDisableVertexAttribArray(i);
}

}  // namespace

SpawnStep ComputeSpawnStep(float deltaTime, float accumulator, int32_t spawnRate) {
    const float step = 1.0f / static_cast<float>(spawnRate < 1 ? 1 : spawnRate);
    const float t = deltaTime + accumulator;
    // Whole steps counted in float: a huge frame time cannot overflow an integer.
    const float steps = std::trunc(t / step);
    SpawnStep result;
    result.accumulator = t - step * steps;
    // Rounding at huge frame times can leave the carry outside one step.
    if (!(result.accumulator >= 0.0f && result.accumulator < step)) result.accumulator = 0.0f;
    constexpr float kMaxNew = kParticleBufferCount - 1;
    // Clamped while still a float, because converting an out-of-range float to an integer is
    // undefined. A one-second frame at rate 500 counts about 500 steps but yields 249; the carry
    // above already took off all the steps, so the surplus is lost.
    result.newParticles = static_cast<int32_t>(steps < kMaxNew ? (steps > 0.0f ? steps : 0.0f) : kMaxNew);
    return result;
}

bool CreateRandomTexture1D(GLuint* texture) {
    ClearGLErrors();
    // Float storage keeps the values; an unsized RGB texture would round them to 8 bits.
    std::vector<float> texels(3 * kRandomTexels);
    for (float& value : texels) value = static_cast<float>(NextRandom()) / static_cast<float>(kRandomMax);
    glGenTextures(1, texture);
    glBindTexture(GL_TEXTURE_1D, *texture);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB32F, kRandomTexels, 0, GL_RGB, GL_FLOAT, texels.data());
    // The default minification filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not sample as intended.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    return !TakeGLError();
}

ParticleSystem::~ParticleSystem() { Release(); }

bool ParticleSystem::Init(BillboardProgram* billboard, ParticleUpdateProgram* update,
                          const glm::vec3& emitterPosition, const char* spriteFile) {
    // Passing null to %s is undefined, so the messages print this label instead.
    const char* label = spriteFile != nullptr ? spriteFile : "no sprite";
    position = emitterPosition;
    billboardProgram = billboard;
    updateProgram = update;
    // Nothing has been created yet, so this exit needs no Release, unlike the later ones.
    if (billboard == nullptr || update == nullptr) {
        std::fprintf(stderr, "ParticleSystem: [%s] the Billboard or ParticleUpdate program is missing\n", label);
        return false;
    }
    ClearGLErrors();  // judge this Init alone

    // Both buffers start with the launcher at the emitter; feedback object i captures into buffer i.
    ParticleRecords records;
    SetLauncher(records, position, startScale);
    glGenTransformFeedbacks(2, feedbackObjects);
    glGenBuffers(2, vertexBuffers);
    for (int i = 0; i < 2; ++i) {
        glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, feedbackObjects[i]);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[i]);
        glBufferData(GL_ARRAY_BUFFER, kBufferBytes, records.data(), GL_DYNAMIC_DRAW);
        // The indexed binding is stored in the feedback object bound at this moment, which is why
        // object i is bound before its buffer.
        glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, vertexBuffers[i]);
    }
    // Unbound so that later indexed buffer bindings do not alter object 1.
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Fixed uniforms of the update program, never set again.
    update->Use();
    glUniform1i(update->gRandomTexture, kRandomUnit);
    glUniform1f(update->gShellLifetime, 10000.0f);
    glUniform1f(update->gSecondaryShellLifetime, 2500.0f);
    // Checked before the random texture is made, because CreateRandomTexture1D clears pending
    // errors and would hide a failure of the calls above.
    if (TakeGLError()) {
        std::fprintf(stderr, "ParticleSystem: [%s] the particle buffers could not be made\n", label);
        Release();
        return false;
    }

    // CreateRandomTexture1D binds on the active unit, so the unit is chosen first.
    SetCachedActiveTexture(kRandomUnit);
    if (!CreateRandomTexture1D(&randomTexture)) {
        std::fprintf(stderr, "ParticleSystem: [%s] the random texture could not be made\n", label);
        Release();
        return false;
    }

    billboard->Use();
    if (billboard->gColorMap != -1) glUniform1i(billboard->gColorMap, kSpriteUnit);
    if (billboard->gBillboardSize != -1) glUniform1f(billboard->gBillboardSize, 1.0f);

    if (spriteFile != nullptr) {
        sprite = MakeObject<Texture>();
        spriteUnit = kSpriteUnit;
        if (!sprite->Load(spriteFile, kSpriteUnit, true)) {
            std::fprintf(stderr, "ParticleSystem: [%s] the sprite does not load\n", label);
            Release();
            return false;
        }
    }

    if (TakeGLError()) {
        std::fprintf(stderr, "ParticleSystem: [%s] a GL error is pending after start-up\n", label);
        Release();
        return false;
    }
    return true;
}

void ParticleSystem::Update() {
    // Drawn once per update, so every particle in the pass sees the same value.
    random = static_cast<float>(NextRandom());
    const SpawnStep spawn = ComputeSpawnStep(deltaTime, spawnAccumulator, spawnRate);
    spawnAccumulator = spawn.accumulator;
    time += deltaTime;

    const ParticleUpdateProgram& program = *updateProgram;
    // The shader gets whole seconds: a time of 12.7 is sent as 12.
    glUniform1f(program.gTime, std::trunc(time));
    if (program.gDeltaTimeMillis != -1) glUniform1f(program.gDeltaTimeMillis, deltaTime);
    glUniform3fv(program.gEmitterPosition, 1, &position.x);
    glUniform3fv(program.gBasedVelocity, 1, &velocity.x);
    glUniform3fv(program.gRandomVelocity, 1, &randomVelocity.x);
    glUniform3fv(program.gRandomForce, 1, &force.x);
    glUniform1i(program.gNewParticles, spawn.newParticles);
    glUniform1f(program.gParticleLifetime, lifetime);
    glUniform1f(program.gRandomTime, randomLifetime);
    glUniform1f(program.gLauncherLifetime, launcherLifetime);
    glUniform1f(program.gRandom, random);
    glUniform1f(program.gStartScale, startScale);
    glUniform1f(program.gRandScale, randomScale);
    glUniform1f(program.gSpawnOffset, spawnOffset);

    SetCachedActiveTexture(kRandomUnit);
    glBindTexture(GL_TEXTURE_1D, randomTexture);

    // Nothing is drawn: the pass only feeds transform feedback.
    glEnable(GL_RASTERIZER_DISCARD);
    glBindVertexArray(0);  // the attributes below belong to the default vertex array
    // Source and target must be different buffers, since reading one while feedback writes it is
    // undefined; the two indices keep them apart.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[readIndex]);
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, feedbackObjects[writeIndex]);
    DisableAttributes(kAttributeSlots);
    SetAttribute(0, 1, offsetof(ParticleVertex, type));
    SetAttribute(1, 3, offsetof(ParticleVertex, position));
    SetAttribute(2, 3, offsetof(ParticleVertex, velocity));
    SetAttribute(3, 1, offsetof(ParticleVertex, age));
    SetAttribute(4, 1, offsetof(ParticleVertex, scale));

    // The primitive mode has to match the draw calls below, both of which use points.
    glBeginTransformFeedback(GL_POINTS);
    if (firstUpdate) {
        // The read-side feedback object has no usable count yet, so the single launcher record is
        // drawn with an explicit count of 1.
        glDrawArrays(GL_POINTS, 0, 1);
        firstUpdate = 0;
    } else {
        // The vertex count comes from what this object captured in the previous update, so the CPU
        // never has to query it.
        glDrawTransformFeedback(GL_POINTS, feedbackObjects[readIndex]);
    }
    // The capture must be ended before Render can use this object as the source of its draw count.
    glEndTransformFeedback();
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    DisableAttributes(5);
}

// Needs an Update before it: the draw takes its count from the feedback object at writeIndex,
// which has one only after a finished capture.
void ParticleSystem::Render(const glm::vec3& cameraPosition, const glm::mat4& viewProjection) {
    const BillboardProgram& program = *billboardProgram;
    if (program.gCameraPos != -1) glUniform3fv(program.gCameraPos, 1, &cameraPosition.x);
    if (program.gVP != -1) glUniformMatrix4fv(program.gVP, 1, GL_FALSE, &viewProjection[0][0]);
    if (program.gColorMap != -1) glUniform1i(program.gColorMap, spriteUnit);
    if (program.gTint != -1) glUniform4fv(program.gTint, 1, &tint.x);

    // A system without a sprite draws untextured.
    SetCachedActiveTexture(spriteUnit);
    glBindTexture(GL_TEXTURE_2D, sprite != nullptr ? sprite->name : 0);

    glDisable(GL_RASTERIZER_DISCARD);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[writeIndex]);
    // The slots mean something else here than in Update: slot 0 is the position and slot 1 the
    // scale, so all are cleared before being set.
    DisableAttributes(kAttributeSlots);
    SetAttribute(0, 3, offsetof(ParticleVertex, position));
    SetAttribute(1, 1, offsetof(ParticleVertex, scale));
    glDrawTransformFeedback(GL_POINTS, feedbackObjects[writeIndex]);
    DisableAttributes(2);

    // The buffer just drawn becomes the next update's source. Two updates without a render between
    // them would read the same buffer and overwrite the same result.
    readIndex = writeIndex;
    writeIndex = 1 - writeIndex;
}

// Refills both buffers, so it does not matter which one readIndex names. The storage is kept, so
// the feedback objects' bindings stay valid; time and spawnAccumulator carry on unchanged.
void ParticleSystem::Reset() {
    ParticleRecords records;
    SetLauncher(records, kParkedPosition, startScale);
    for (GLuint buffer : vertexBuffers) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, kBufferBytes, records.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The buffers no longer hold what the feedback objects counted: start again from the launcher
    // alone, or the next update would run the old count over the zeroed records.
    firstUpdate = 1;
}

// Names are zeroed after deletion, so the destructor can run this again after a failed Init
// without deleting anything twice.
void ParticleSystem::Release() {
    if (feedbackObjects[0] != 0 || feedbackObjects[1] != 0) glDeleteTransformFeedbacks(2, feedbackObjects);
    if (vertexBuffers[0] != 0 || vertexBuffers[1] != 0) glDeleteBuffers(2, vertexBuffers);
    feedbackObjects[0] = feedbackObjects[1] = 0;
    vertexBuffers[0] = vertexBuffers[1] = 0;
    sprite.reset();  // its destructor deletes the GL texture when it was loaded
    spriteUnit = 0;
    if (randomTexture != 0) glDeleteTextures(1, &randomTexture);
    randomTexture = 0;
}
