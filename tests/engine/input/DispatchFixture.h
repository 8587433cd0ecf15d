#pragma once
// A running scene, the director's dispatcher and listeners that write what
// they hear into one log line ("name:phase name:phase ...").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace inputtest {

using namespace engine;

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        dispatcher = Director::getInstance()->getEventDispatcher();
    }
    void TearDown() override { Director::destroyInstance(); }

    Node* addNode(Node* parent, int z = 0)
    {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    void note(const std::string& entry) { log += (log.empty() ? "" : " ") + entry; }
    /// The log so far, cleared.
    std::string take() { return std::exchange(log, std::string()); }

    /// A one-by-one listener that logs every phase as "name:b", "name:m", "name:e", "name:c".
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallows = false)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            note(name + ":b");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { note(name + ":m"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { note(name + ":e"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { note(name + ":c"); };
        return listener;
    }

    EventListenerTouchOneByOne* onNode(Node* node, const std::string& name, bool claims, bool swallows = false)
    {
        auto* listener = recorder(name, claims, swallows);
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    EventListenerTouchOneByOne* fixedAt(int priority, const std::string& name, bool claims, bool swallows = false)
    {
        auto* listener = recorder(name, claims, swallows);
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    void touch(TouchPhase phase, int64_t id = 7, Point2 at = {10.f, 10.f})
    {
        dispatcher->dispatchTouchEvent(phase, TouchPoint{id, at});
    }
    /// Began, Moved, Ended of one finger.
    void tap(int64_t id = 7)
    {
        touch(TouchPhase::Began, id);
        touch(TouchPhase::Moved, id, {12.f, 12.f});
        touch(TouchPhase::Ended, id, {12.f, 12.f});
    }

    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::string log;
};

}  // namespace inputtest
