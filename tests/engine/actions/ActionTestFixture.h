#pragma once
// A running scene with one node on it; frames are stepped by hand.

#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace actions_test {

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startNodes_ = engine::Node::liveNodeCount();
        startActions_ = engine::Action::liveCount();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }
    void TearDown() override
    {
        engine::Director::destroyInstance();
        EXPECT_EQ(engine::Node::liveNodeCount(), startNodes_);
        EXPECT_EQ(engine::Action::liveCount(), startActions_) << "an action outlived its director";
    }
    static void frame(float dt) { engine::Director::getInstance()->mainLoop(dt); }
    static void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) frame(dt);
    }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;

private:
    long startNodes_ = 0;
    long startActions_ = 0;
};

}  // namespace actions_test
