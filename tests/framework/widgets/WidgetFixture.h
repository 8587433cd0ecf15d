#pragma once
// A running scene on the virtual clock with one page layer on it, the recording
// audio backend, a renderer behind the director (the null backend, or headless GL for a
// fixture that sets `pixels`), and a recorder that the widgets' selectors write to: one
// word per call ("yes", "close", "release:ok"), in order.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/base/RefPtr.h"
#include "engine/core/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/base/Selector.h"
#include "framework/layers/VORLA_Layer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestDevices.h"

namespace widgettest {

using namespace engine;

class Recorder : public Ref {
public:
    std::string log;

    void note(const std::string& what) { log += (log.empty() ? "" : " ") + what; }
    std::string senderName(Ref* sender) const
    {
        auto* node = dynamic_cast<Node*>(sender);
        return node && !node->getName().empty() ? ":" + node->getName() : "";
    }
    void onPressed(Ref* sender) { note("pressed" + senderName(sender)); }
    void onRelease(Ref* sender) { note("release" + senderName(sender)); }
    void onConfirm(Ref* sender) { note("confirm" + senderName(sender)); }
    void onYes(Ref*) { note("yes"); }
    void onNo(Ref*) { note("no"); }
    void onClose(Ref*) { note("close"); }
    void onPlay(Ref*) { note("play"); }
    void onBack(Ref*) { note("back"); }

    /// The log so far, cleared.
    std::string take() { return std::exchange(log, std::string()); }
};

/// The page the widgets are put on: a VORLA_Layer with its back key on.
class TestPage : public dunedig::VORLA_Layer {
public:
    static TestPage* create() { return createAutoreleased<TestPage>(); }
    int keyReleases = 0;

protected:
    void onKeyReleased(KeyCode key, Event*) override
    {
        if (key == KeyCode::KEY_BACK) ++keyReleases;
    }
};

class WidgetTest : public ::testing::Test {
public:
    void SetUp() override
    {
        game.emplace();
        Size2 size = Director::getInstance()->getWinSize();
        REQUIRE_RENDERER(device, pixels, int(size.width), int(size.height));
        Director::getInstance()->setRenderer(device.renderer.get());
        dunedig::VORLA_AudioEngine::sharedInstance()->resetForTesting();
        recorder = RefPtr<Recorder>(new Recorder);
        recorder->release();
        scene = Scene::create();
        page = TestPage::create();
        scene->addChild(page);
        game->run(scene);
        game->frames(1);
        game->audio().clearLog();
    }
    void TearDown() override
    {
        // Textures go with the director, while the context is still current.
        game.reset();
        device.reset();
        dunedig::VORLA_AudioEngine::sharedInstance()->resetForTesting();
    }

    Size2 win() const { return Director::getInstance()->getWinSize(); }

    /// File names of the sounds started since the last call, in order.
    std::vector<std::string> takeSounds()
    {
        std::vector<std::string> names;
        for (const RecordedAudioCall& call : game->audio().log()) {
            if (call.op != "play") continue;
            names.push_back(call.path.substr(call.path.find_last_of('/') + 1));
        }
        game->audio().clearLog();
        return names;
    }

    /// The world point at the middle of `node`'s content.
    static Point2 centreOf(const Node* node)
    {
        const Size2& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    }

    /// Set in a constructor to draw on headless GL and read frames back.
    bool pixels = false;
    std::optional<testsupport::GameHarness> game;
    testsupport::TestRenderer device;
    RefPtr<Recorder> recorder;
    Scene* scene = nullptr;
    TestPage* page = nullptr;
};

using Sounds = std::vector<std::string>;

}  // namespace widgettest
