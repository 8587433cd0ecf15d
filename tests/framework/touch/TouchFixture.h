#pragma once
// A running scene on the virtual clock with touch objects that write what
// happens to them into one log line: selectors in capitals ("P" pressed,
// "H" hold, "R" release, "C" cancelled), internal hooks in small letters
// ("p", "r", "c"), each prefixed by the object's name ("box:P").

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/base/Selector.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "tests/support/GameHarness.h"

namespace touchtest {

using namespace engine;
using dunedig::VORLA_TouchObject;

/// A second base ahead of Ref, so that selectors must adjust the target pointer to work.
struct Unrelated {
    virtual ~Unrelated() = default;
    int padding[3] = {7, 7, 7};
};

/// Receives the selectors of every object; the sender tells which object fired.
class Recorder : public Unrelated, public Ref {
public:
    std::string log;

    void note(Ref* sender, const char* what)
    {
        auto* node = dynamic_cast<Node*>(sender);
        log += (log.empty() ? "" : " ") + (node ? node->getName() : std::string("?")) + ":" + what;
    }
    void onPressed(Ref* sender) { note(sender, "P"); }
    void onHold(Ref* sender) { note(sender, "H"); }
    void onRelease(Ref* sender) { note(sender, "R"); }
    void onCancelled(Ref* sender) { note(sender, "C"); }

    /// The log so far, cleared.
    std::string take() { return std::exchange(log, std::string()); }
};

/// A touch object with no picture (no GL needed) whose hooks write to the recorder.
class ProbeObject : public VORLA_TouchObject {
public:
    bool init(Recorder* recorder, const std::string& name, Size2 size)
    {
        if (!Sprite::init()) return false;
        recorder_ = recorder;
        setName(name);
        setContentSize(size);
        return true;
    }
    void eventPressedInternal(Touch*) override { recorder_->note(this, "p"); }
    void eventReleasedInternal(Touch*) override { recorder_->note(this, "r"); }
    void eventCancelledInternal(Touch*) override { recorder_->note(this, "c"); }

private:
    Recorder* recorder_ = nullptr;
};

class TouchTest : public ::testing::Test {
public:  // the cases' lambdas reach the fixture through a reference
    void SetUp() override
    {
        game.emplace();
        recorder = RefPtr<Recorder>(new Recorder);
        recorder->release();
        scene = Scene::create();
        game->run(scene);
    }
    void TearDown() override { game.reset(); }

    /// Every selector of `object` pointed at the recorder (hold with `holdDelay`).
    void listen(VORLA_TouchObject* object, float holdDelay = VORLA_TouchObject::kDefaultHoldDelay)
    {
        Recorder* r = recorder.get();
        object->setSelectorPressed(r, DUNEDIG_SELECTOR(Recorder::onPressed));
        object->setSelectorHold(r, DUNEDIG_SELECTOR(Recorder::onHold), holdDelay);
        object->setSelectorRelease(r, DUNEDIG_SELECTOR(Recorder::onRelease));
        object->setSelectorCancelled(r, DUNEDIG_SELECTOR(Recorder::onCancelled));
    }

    /// A listening probe of `size` with its middle at `at` (default anchor), not yet added.
    ProbeObject* makeProbe(const std::string& name, Point2 at, Size2 size = {100.f, 80.f})
    {
        ProbeObject* probe = createAutoreleased<ProbeObject>(recorder.get(), name, size);
        probe->setPosition(at);
        listen(probe);
        return probe;
    }

    /// A probe added to the scene.
    ProbeObject* addProbe(const std::string& name, Point2 at, int z = 0, Size2 size = {100.f, 80.f})
    {
        ProbeObject* probe = makeProbe(name, at, size);
        scene->addChild(probe, z);
        return probe;
    }

    /// A full-window probe behind everything: it hears whatever the objects let through.
    /// It has no hold selector, so that long presses on it stay quiet.
    ProbeObject* addFloor(Node* parent = nullptr)
    {
        Size2 win = Director::getInstance()->getWinSize();
        ProbeObject* floor = makeProbe("floor", {win.width * 0.5f, win.height * 0.5f}, win);
        floor->setSelectorHold(nullptr, nullptr);
        (parent ? parent : scene)->addChild(floor, -100);
        return floor;
    }

    std::optional<testsupport::GameHarness> game;
    RefPtr<Recorder> recorder;
    Scene* scene = nullptr;
};

}  // namespace touchtest
