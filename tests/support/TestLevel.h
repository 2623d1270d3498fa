#pragma once
// A running level without a window or GL context: a Level with its lists built and creators
// registered over a Renderer that is never started (templates and render instances are plain
// records), published as g_Level, and a removal queue published as g_EventManager. Frame time is
// pinned to 1/60 s.

#include <cstdint>

#include <gtest/gtest.h>

#include "engine/graphics/Renderer.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/memory/MemoryManager.h"
#include "game/level/EventManager.h"
#include "game/level/Level.h"
#include "game/objects/BasicObject.h"
#include "game/objects/ObjectFactory.h"

class TestLevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_DeltaTime = 1.0f / 60.0f;
        g_FramesPerSecond = 60.0f;
        level.RegisterCreators(&renderer);
        g_Level = &level;
        g_EventManager = &events;
    }

    void TearDown() override {
        level.Clear();
        g_Level = nullptr;
        g_EventManager = nullptr;
    }

    // Gives level-file id `refId` a static template of its own; returns the template index.
    int32_t DefineTemplate(int32_t refId) {
        const int32_t index = renderer.AddObjectTemplate();
        level.templates[refId] = index;
        return index;
    }

    // A scenery object made by the level's creator, with a render instance, in `category`.
    BasicObject* AddObject(ObjectCategory category, int32_t refId = 0, const glm::vec3& position = glm::vec3(0.0f),
                           const glm::vec3& scale = glm::vec3(1.0f)) {
        const ObjectDesc desc(ObjectType::Object, refId, "Test", glm::vec3(0.0f), position, scale);
        BasicObject* object = CallCreator(level.objectCreators, ObjectType::Object, &desc);
        object->desc.renderInstance = renderer.CreateRenderInstance(TemplateFor(refId), object);
        level.objectLists.Add(category, object);
        return object;
    }

    int32_t TemplateFor(int32_t refId) {
        auto found = level.templates.find(refId);
        return found != level.templates.end() ? found->second : DefineTemplate(refId);
    }

    // One frame's end: the removal queue is drained into the pools.
    void EndFrame() { events.Update(); }

    Renderer renderer;
    Level level;
    EventManager events;
};
