#pragma once
// A mini arena for the player tests: a 400 x 400 floor centred on the origin, four walls just inside
// its edge and two players made by the match's factory call (slot 0 on keyboard layout A, slot 1 on
// pad 0), with the shipped tuning and weapon rows, cleared keys and pads and a recording pad service.
// Frame time is pinned to 1/60 s.

#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/app/Settings.h"
#include "game/match/PowerUpManager.h"
#include "game/objects/Ghost.h"
#include "game/objects/ParticleEmitter.h"
#include "game/objects/PlayerCharacter.h"
#include "game/objects/Shield.h"
#include "host/Pads.h"
#include "tests/support/TestLevel.h"

class PlayerArena : public TestLevelFixture {
protected:
    static constexpr float kWallInner = 180.0f;  // the walls' faces towards the middle, on x and z

    void SetUp() override {
        TestLevelFixture::SetUp();
        tuning.Mass = 40.0f;
        tuning.MovementSpeed = 800.0f;
        tuning.MaxSpeed = 100.0f;
        tuning.NormalRot = 0.2f;
        tuning.BlockRot = 0.4f;
        tuning.DefaultLife = 100;
        tuning.ShieldOffsetH = 10.0f;
        tuning.ShieldOffsetR = 16.0f;
        tuning.ShieldOffsetAngle = -90.0f;
        tuning.ShieldOffsetPlayerAngle = -90.0f;
        weapons[0].ProjectileType = 2;  // laser guide
        weapons[0].FiringRate = 1.5f;
        weapons[0].MagazineSize = 1;
        weapons[1].ProjectileType = 0;  // charged shot
        weapons[1].FiringRate = 1.2f;
        weapons[1].MagazineSize = 1;
        g_PlayerProperties = &tuning;
        g_WeaponTable = weapons;
        g_PowerUpManager = &powerUps;
        g_SelectedLevel = 1;
        g_PlayerCount = 0;
        g_GhostIdCounter = kFirstGhostId;
        g_PlayerController[0] = kControllerKeyboardA;
        g_PlayerController[1] = 0;
        ClearControls();
        // Effects get systems without GL objects, so no context is needed.
        level.makeParticleSystem = [this](const std::string&, const glm::vec3&) {
            systems.push_back(NewObject<ParticleSystem>());
            return systems.back();
        };
        pads.connected[0] = true;
        host::InstallFakePads(&pads);

        // Player, laser, charged shot, shield, 360 shield, marker, EMP and ghost models.
        for (int32_t refId : {2, 12, 8, 36, 24, 54, 25, 26, 27, 29, 53, 15, 16, 17, 18, 19, 20}) DefineTemplate(refId);
        AddObject(ObjectCategory::ArenaFloor, 1, glm::vec3(0.0f), glm::vec3(1.0f));
        const float centre = kWallInner + 5.0f;
        AddObject(ObjectCategory::Walls, 3, glm::vec3(centre, 0.0f, 0.0f), glm::vec3(10.0f, 40.0f, 400.0f));
        AddObject(ObjectCategory::Walls, 3, glm::vec3(-centre, 0.0f, 0.0f), glm::vec3(10.0f, 40.0f, 400.0f));
        AddObject(ObjectCategory::Walls, 3, glm::vec3(0.0f, 0.0f, centre), glm::vec3(400.0f, 40.0f, 10.0f));
        AddObject(ObjectCategory::Walls, 3, glm::vec3(0.0f, 0.0f, -centre), glm::vec3(400.0f, 40.0f, 10.0f));
        for (BasicObject* wall : level.objectLists.Active(ObjectCategory::Walls)) wall->Update();

        CreateObjectOfType(ObjectType::Player, glm::vec3(-50.0f, 1.0f, 0.0f), glm::vec3(1.0f), glm::vec3(0.0f), 0);
        CreateObjectOfType(ObjectType::Player, glm::vec3(53.0f, 1.0f, 0.0f), glm::vec3(1.0f), glm::vec3(0.0f), 1);
        a = &Player(0);
        b = &Player(1);
    }

    void TearDown() override {
        TestLevelFixture::TearDown();
        for (ParticleSystem* system : systems) DeleteObject(system);
        systems.clear();
        host::InstallFakePads(nullptr);
        g_PlayerProperties = nullptr;
        g_WeaponTable = nullptr;
        g_PowerUpManager = nullptr;
        g_SelectedLevel = 0;
        ClearControls();
    }

    // No key down, every pad at rest, now and in the previous frame.
    static void ClearControls() {
        std::memset(g_Keys, 0, sizeof(g_Keys));
        std::memset(g_PrevKeys, 0, sizeof(g_PrevKeys));
        for (int i = 0; i < host::kPadCount; ++i) g_PadCurrent[i] = g_PadPrevious[i] = PadState{};
    }

    // Running effects started from data/Particle/<name>.xml.
    int EffectsNamed(const std::string& name) {
        int count = 0;
        for (BasicObject* object : level.objectLists.Active(ObjectCategory::ParticleEmitters)) {
            const ParticleEmitter* emitter = static_cast<const ParticleEmitter*>(object);
            if (!emitter->HasEnded() && emitter->particleFile.find("/" + name + ".xml") != std::string::npos) ++count;
        }
        return count;
    }

    bool SoundQueued(const std::string& name) const {
        for (const SoundRequest& r : level.soundRequests)
            if (r.name == name) return true;
        return false;
    }

    PlayerCharacter& Player(size_t i) {
        return *static_cast<PlayerCharacter*>(level.objectLists.Active(ObjectCategory::Players).at(i));
    }

    // A ghost of `owner` recorded in `loop`, appended to its ghost list the way a loop start does.
    Ghost* AddGhost(PlayerCharacter& owner, int32_t loop) {
        owner.AddLoopGhost(loop);
        return owner.ghosts.back();
    }

    // The player as the match leaves it at a loop start: controls on, meter empty.
    void ReadyToPlay(PlayerCharacter& p) {
        p.SetDisabled(0);
        p.meter = 0.0f;
    }

    PlayerProperties tuning;
    WeaponEntry weapons[kWeaponTableRows];
    PowerUpManager powerUps;
    host::FakePads pads;
    std::vector<ParticleSystem*> systems;
    PlayerCharacter* a = nullptr;  // slot 0, keyboard layout A
    PlayerCharacter* b = nullptr;  // slot 1, pad 0
};
