/*
 * Builds the small arena that weapon tests play out in. SetUp extends the base fixture by
 * selecting level 1, defining templates and laying the floor, and TearDown puts the global level
 * choice back before the base cleans up. AddPlayer and AddGhost share SetUpCharacter, which gives
 * both the same body and ends in Place, so the collision shapes start out where the character
 * stands.
 */
#include "tests/game/objects/WeaponScene.h"

#include "game/app/Application.h"

void WeaponScene::SetUp() {
    TestLevelFixture::SetUp();
    savedLevel = g_SelectedLevel;
    g_SelectedLevel = 1;
    for (int32_t refId : {8, 36, 53}) DefineTemplate(refId);
    AddObject(ObjectCategory::ArenaFloor, 0, glm::vec3(0.0f), glm::vec3(1.0f));
}

void WeaponScene::TearDown() {
    renderer.laserBeams.beams.clear();
    g_SelectedLevel = savedLevel;
    TestLevelFixture::TearDown();
}

BasicObject* WeaponScene::AddWall(const glm::vec3& centre, const glm::vec3& size) {
    BasicObject* wall = AddObject(ObjectCategory::Walls, 0, centre, size);
    wall->box = BoundingBox::FromCenterSize(centre, size);
    return wall;
}

void WeaponScene::Place(PlayerCharacter* character, const glm::vec3& position) {
    character->desc.position = position;
    character->hitBox = BoundingBox::FromCenterSize(position, glm::vec3(21.0f, 9.0f, 21.0f));
    character->cylinder.base = position;
}

void WeaponScene::SetUpCharacter(PlayerCharacter* character, int32_t index, const glm::vec3& position,
                                 float heading) {
    character->desc.scale = glm::vec3(1.0f);
    character->desc.rotation = glm::vec3(0.0f, heading, 0.0f);
    character->desc.renderInstance = renderer.CreateRenderInstance(TemplateFor(0), character);
    character->playerIndex = index;
    character->slot = static_cast<int8_t>(index);
    character->cylinder.radius = 6.0f;
    character->cylinder.height = 10.0f;
    character->meter = 100.0f;
    Place(character, position);
}

PlayerCharacter* WeaponScene::AddPlayer(int32_t index, const glm::vec3& position, float headingDegrees) {
    PlayerCharacter* player = NewObject<PlayerCharacter>();
    SetUpCharacter(player, index, position, headingDegrees);
    player->health = 100;
    player->loopNumber = 1;
    level.objectLists.Add(ObjectCategory::Players, player);
    return player;
}

Ghost* WeaponScene::AddGhost(PlayerCharacter* owner, int32_t id, uint8_t loopNumber, const glm::vec3& position,
                             float headingDegrees) {
    Ghost* ghost = NewObject<Ghost>();
    SetUpCharacter(ghost, id, position, headingDegrees);
    ghost->loopNumber = loopNumber;
    ghost->owner = owner;
    ghost->replaying = 1;
    // The owner must not be null. The ghost goes into both the owner's own list and the level's.
    owner->ghosts.push_back(ghost);
    level.objectLists.Add(ObjectCategory::Ghosts, ghost);
    return ghost;
}
