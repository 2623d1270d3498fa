#pragma once
// The scene of one match: the level file, the object lists that own every game object, the
// creators by object type and projectile kind, the map from the level file's object ids to the
// renderer's templates, the particle-effect cache, the frame's sound requests, the looping sounds
// and the player spawn points. A member of the match state, published through g_Level.
//
// Life: constructed with the match state. Load: RegisterCreators, the document, LoadGameProperties,
// LoadSoundList. Every Init (first run and restarts): LoadObjectInstances, LoadLightList,
// LoadEmitterList, LoadPowerUpSettings into empty lists. Every Free: Clear. Leaving: Unload, then
// the destructor. The document, the template map and the particle cache survive restarts.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <tinyxml.h>

#include "game/level/ObjectLists.h"
#include "game/level/ObjectType.h"

class ParticleSystem;
class Renderer;
struct PointLight;

// A sound asked for during a frame; the match update plays the queue after all objects updated.
struct SoundRequest {
    std::string name;        // key of the sound in the audio module's sound map
    uint8_t loop = 0;        // play on a looping channel
    float volume = 1.0f;     // 0..1 before the volume setting is applied
    int32_t loopingSlot = -1;  // its looping channel's slot (AudioStopLoop), written when it starts
};

class Level {
public:
    // Empty document, maps, lists and queues; no renderer.
    Level();
    // Releases the level's own containers (not the objects: Clear has destroyed them, nor the
    // particle systems: they are the renderer's). Nulls g_Level when it points here.
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Keeps the renderer, zeroes the player count, builds the object lists and registers the
    // creators of every object type and projectile kind. Once per match visit, at Load.
    void RegisterCreators(Renderer* renderer);
    // Ends a run: empties the spawn points, zeroes the player count, destroys every object of the
    // lists and deletes every render instance of the renderer's pools and every particle system
    // of the renderer but the particle cache's copies.
    void Clear();
    void DeleteRunParticleSystems();
    // Leaves the match: drops the lists, the template map and the particle cache, and the
    // renderer's particle systems and object templates. Nulls g_Level when it points here.
    void Unload();

    // Level file readers (the level file's sections; each skips a missing section).
    // GameProperties (renderer and light settings, prep time), then GameObjectList (templates),
    // then AnimationList (clips of the templates).
    void LoadGameProperties();
    // SoundList: the level's named sounds.
    void LoadSoundList();
    // GameObjectInstanceList: creates the level's objects with their render instances.
    void LoadObjectInstances();
    // LightList: creates the point-light objects.
    void LoadLightList();
    // PowerUps: the power-up manager's limit.
    void LoadPowerUpSettings();
    // EmitterList: creates the level's fixed particle emitters, each with its own system.
    void LoadEmitterList();

    Renderer* renderer = nullptr;                          // set by RegisterCreators
    TiXmlDocument document;                                // the level file, loaded once by the match's Load
    std::map<std::string, ParticleSystem*> particleCache;  // effect name -> inactive parameter copy
    std::map<int32_t, int32_t> templates;                  // GameObject id -> renderer template index
    ObjectLists objectLists;                               // 25 active lists and 25 pools
    // Sounds asked for this frame, oldest first; the match update plays them in order and clears it.
    std::vector<SoundRequest> soundRequests;
    // Requests playing on looping channels, newest first; filled by the match update.
    std::vector<SoundRequest> loopingSounds;
    std::map<ObjectType, Creator> objectCreators;          // filled by RegisterCreators
    std::map<ProjectileType, Creator> projectileCreators;  // filled by RegisterCreators
    int32_t playerCount = 0;                               // players made by CreateObjectOfType
    std::vector<glm::vec3> spawnPoints;                    // Spawner positions in file order
    // Makes a particle system from a sprite file with its emitter at a position; empty: the
    // renderer's CreateParticleSystem. Tests install one that needs no GL context.
    std::function<ParticleSystem*(const std::string& spriteFile, const glm::vec3& position)> makeParticleSystem;
    std::set<std::string> missingEffects;  // effect names whose particle file could not be used (reported once)
};

// The level of the running match; null while no match is loaded.
extern Level* g_Level;

// Appends the one-shot request {name, loop 0, volume} to g_Level's sound requests.
void QueueSound(const std::string& name, float volume);
// Stops the looping channel of the oldest "Charge" entry of g_Level's looping sounds (the entry
// stays in the list).
void StopChargeSound();
// Appends the light to the point-light list of g_Level's renderer.
void AddPointLight(PointLight* light);
// Removes the first occurrence of the light from that list, keeping the others' order; a light
// not in the list changes nothing.
void RemovePointLight(PointLight* light);
