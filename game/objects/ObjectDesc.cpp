/*
 * Fills a description from its arguments; the name arrives by value and is moved in, sparing a
 * second copy.
 */
#include "game/objects/ObjectDesc.h"

#include <utility>

ObjectDesc::ObjectDesc(ObjectType type, int32_t refId, std::string name, const glm::vec3& rotation,
                       const glm::vec3& position, const glm::vec3& scale)
    : active(1),
      type(type),
      refId(refId),
      name(std::move(name)),
      rotation(rotation),
      position(position),
      scale(scale) {}
