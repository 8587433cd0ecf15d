// Touch objects without pictures (no GL): hit rectangle, answers to a landing touch,
// the phases of a touch on the virtual clock, priorities, registration and lifetime.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/NotificationCenter.h"
#include "tests/framework/touch/TouchFixture.h"

namespace touchtest {
namespace {

constexpr Point2 kIn{300.f, 300.f};  // middle of a probe placed at kIn (250..350 x 260..340)
constexpr Point2 kOut{600.f, 600.f};

void postModalOpened() { NotificationCenter::getInstance().postNotification("NOTIFY_DisablePropagateEvent"); }

TEST_F(TouchTest, HitTestFollowsTheWholeTransformAndEdgesCount)
{
    struct Case {
        const char* name;
        std::function<void(Node* parent, VORLA_TouchObject* box)> setup;
        std::vector<Point2> inside;
        std::vector<Point2> outside;
    };
    const Case cases[] = {
        {"plain, middle anchor", [](Node*, VORLA_TouchObject*) {},
         {{250, 260}, {350, 340}, {300, 300}},
         {{249.9f, 300}, {300, 340.1f}, {350.1f, 260}}},
        {"bottom-left anchor", [](Node*, VORLA_TouchObject* b) { b->setAnchorPoint({0, 0}); },
         {{300, 300}, {400, 380}},
         {{299, 300}, {401, 350}}},
        {"turned a quarter clockwise: 80 wide, 100 high",
         [](Node*, VORLA_TouchObject* b) { b->setRotation(90); },
         {{300, 348}, {339, 300}},
         {{345, 300}, {255, 300}}},
        {"in a scaled, moved parent",
         [](Node* p, VORLA_TouchObject* b) {
             p->setPosition(100, 50);
             p->setScale(2);
             b->setPosition(100, 100);  // world middle (300, 250), 200 x 160
         },
         {{205, 175}, {395, 325}},
         {{195, 250}, {300, 335}}},
        {"mirrored by a negative scale", [](Node*, VORLA_TouchObject* b) { b->setScaleX(-1); },
         {{255, 265}, {345, 335}},
         {{245, 300}}},
        {"squashed to nothing is hit nowhere", [](Node*, VORLA_TouchObject* b) { b->setScale(0); },
         {},
         {{300, 300}, {0, 0}, {1000, 700}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        scene->addChild(parent);
        ProbeObject* box = makeProbe("box", kIn);
        parent->addChild(box);
        c.setup(parent, box);
        for (Point2 p : c.inside) EXPECT_TRUE(box->containsTouchLocation(p)) << p.x << "," << p.y;
        for (Point2 p : c.outside) EXPECT_FALSE(box->containsTouchLocation(p)) << p.x << "," << p.y;
        EXPECT_FALSE(box->getIsLastTouchOnAlphaChannel());
        parent->removeFromParent();
    }
}

TEST_F(TouchTest, ALandingTouchIsTakenSwallowedOrPassedOn)
{
    struct Case {
        const char* name;
        std::function<void(Node* container, VORLA_TouchObject* box)> setup;
        const char* log;
    };
    const Case cases[] = {
        {"taken and swallowed", [](Node*, VORLA_TouchObject*) {}, "box:P box:p box:R box:r"},
        {"taken, and passed on with notPassThrough off",
         [](Node*, VORLA_TouchObject* b) { b->setNotPassThrough(false); },
         "box:P box:p floor:P floor:p box:R box:r floor:R floor:r"},
        {"disabled: hidden from below, nothing reported",
         [](Node*, VORLA_TouchObject* b) { b->setEnabled(false); }, ""},
        {"disabled with notPassThrough off: passes to below",
         [](Node*, VORLA_TouchObject* b) {
             b->setEnabled(false);
             b->setNotPassThrough(false);
         },
         "floor:P floor:p floor:R floor:r"},
        {"invisible", [](Node*, VORLA_TouchObject* b) { b->setVisible(false); }, "floor:P floor:p floor:R floor:r"},
        {"inside an invisible parent", [](Node* c, VORLA_TouchObject*) { c->setVisible(false); },
         "floor:P floor:p floor:R floor:r"},
        {"disableDispatcher before entering the stage",
         [](Node*, VORLA_TouchObject* b) { b->setDisableDispatcher(true); }, "floor:P floor:p floor:R floor:r"},
        {"notPassThrough turned off after entering the stage", nullptr,
         "box:P box:p floor:P floor:p box:R box:r floor:R floor:r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject* floor = addFloor();
        Node* container = Node::create();
        ProbeObject* box = makeProbe("box", kIn);
        container->addChild(box);
        if (c.setup) c.setup(container, box);
        scene->addChild(container);
        if (!c.setup) box->setNotPassThrough(false);
        game->tap(kIn);
        EXPECT_EQ(recorder->take(), c.log);
        EXPECT_EQ(box->getCurrTouchId(), -1);
        container->removeFromParent();
        floor->removeFromParent();
    }
}

TEST_F(TouchTest, PhasesOfATouchOnTheVirtualClock)
{
    struct Case {
        const char* name;
        std::function<void(VORLA_TouchObject* box)> setup;
        std::function<void(TouchTest& t)> play;  // "|" marks are written into the log
        const char* log;
    };
    auto mark = [](TouchTest& t) { t.recorder->log += " |"; };
    const Case cases[] = {
        {"tap", nullptr,
         [](TouchTest& t) { t.game->tap(kIn); },
         "box:P box:p box:R box:r"},
        {"held still: one hold after 1.3 s, then the release", nullptr,
         [&](TouchTest& t) {
             t.game->touchDown(0, kIn);
             t.game->step(1.25);
             mark(t);
             t.game->step(0.1);
             mark(t);
             t.game->step(2.0);
             t.game->touchUp(0);
         },
         "box:P box:p | box:H | box:R box:r"},
        {"lifted before the hold delay: no hold later", nullptr,
         [](TouchTest& t) {
             t.game->touchDown(0, kIn);
             t.game->step(1.2);
             t.game->touchUp(0);
             t.game->step(1.0);
         },
         "box:P box:p box:R box:r"},
        {"slides out and lifts outside: no release, no hold", nullptr,
         [](TouchTest& t) {
             t.game->touchDown(0, kIn);
             t.game->touchMove(0, kOut);
             t.game->step(2.0);
             t.game->touchUp(0);
         },
         "box:P box:p box:r"},
        {"slides out and back, lifts inside: release, never a hold", nullptr,
         [](TouchTest& t) {
             t.game->touchDown(0, kIn);
             t.game->step(0.2);
             t.game->touchMove(0, kOut);
             t.game->step(0.2);
             t.game->touchMove(0, {310, 310});
             t.game->step(2.0);
             t.game->touchUp(0);
         },
         "box:P box:p box:R box:r"},
        {"disableCheckTouchInside: release wherever it ends",
         [](VORLA_TouchObject* b) { b->setDisableCheckTouchInside(true); },
         [](TouchTest& t) {
             t.game->touchDown(0, kIn);
             t.game->touchMove(0, kOut);
             t.game->touchUp(0);
         },
         "box:P box:p box:R box:r"},
        {"cancelled by the system", nullptr,
         [](TouchTest& t) {
             t.game->touchDown(0, kIn);
             t.game->step(0.5);
             t.game->touchCancel(0);
             t.game->step(2.0);
         },
         "box:P box:p box:C box:c"},
        {"a modal box opens during the press: nothing more, and the next tap is whole", nullptr,
         [&](TouchTest& t) {
             t.game->touchDown(0, kIn);
             t.game->step(0.5);
             postModalOpened();
             t.game->step(2.0);  // no hold either
             t.game->touchUp(0);
             mark(t);
             t.game->tap(kIn);
         },
         "box:P box:p | box:P box:p box:R box:r"},
        {"a modal box, then a cancel: nothing", nullptr,
         [](TouchTest& t) {
             t.game->touchDown(0, kIn);
             postModalOpened();
             t.game->touchCancel(0);
         },
         "box:P box:p"},
        {"a second finger is refused and reaches the floor", nullptr,
         [](TouchTest& t) {
             t.game->touchDown(0, kIn);
             t.game->touchDown(1, {320, 320});
             t.game->touchUp(1);
             t.game->touchUp(0);
         },
         "box:P box:p floor:P floor:p floor:R floor:r box:R box:r"},
        {"another finger's moves do not unpress the owner", nullptr,
         [](TouchTest& t) {
             t.game->touchDown(0, kIn);
             t.game->touchDown(1, kOut);
             t.game->touchMove(1, {900, 100});
             t.game->step(1.4);
             t.game->touchUp(1);
             t.game->touchUp(0);
         },
         "box:P box:p floor:P floor:p box:H floor:R floor:r box:R box:r"},
        {"no hold selector: no timer at all",
         [](VORLA_TouchObject* b) { b->setSelectorHold(nullptr, nullptr); },
         [](TouchTest& t) {
             t.game->touchDown(0, kIn);
             t.game->step(2.0);
             t.game->touchUp(0);
         },
         "box:P box:p box:R box:r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* container = Node::create();
        scene->addChild(container);
        addFloor(container);
        ProbeObject* box = makeProbe("box", kIn);
        container->addChild(box);
        if (c.setup) c.setup(box);
        c.play(*this);
        EXPECT_EQ(recorder->take(), c.log);
        EXPECT_EQ(box->getCurrTouchId(), -1);
        EXPECT_FALSE(box->getIsPressed());
        EXPECT_EQ(box->getActionByTag(VORLA_TouchObject::kHoldActionTag), nullptr);
        container->removeFromParent();
    }
}

TEST_F(TouchTest, HoldDelayAndTimerAreTheObjectsOwn)
{
    ProbeObject* box = addProbe("box", kIn);
    listen(box, 0.5f);
    game->touchDown(0, kIn);
    Action* timer = box->getActionByTag(VORLA_TouchObject::kHoldActionTag);
    ASSERT_NE(timer, nullptr);
    box->holdEventManagment();  // already running: not doubled
    EXPECT_EQ(box->getNumberOfRunningActions(), 1u);
    game->step(0.45);
    EXPECT_EQ(recorder->take(), "box:P box:p");
    game->step(0.1);
    EXPECT_EQ(recorder->take(), "box:H");
    game->touchUp(0);
    recorder->take();

    // A garbage delay fires at once rather than never.
    listen(box, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(box->getHoldDelay(), 0.f);
    game->touchDown(0, kIn);
    game->frames(1);
    EXPECT_EQ(recorder->take(), "box:P box:p box:H");
    game->touchUp(0);
}

TEST_F(TouchTest, PriorityTouchGivesAFixedPlaceInTheOrder)
{
    // "front" is drawn over "back"; in scene-graph order it would hear first.
    struct Built {
        Node* container;
        ProbeObject* back;
        ProbeObject* front;
    };
    auto build = [&](int backPriority) {
        Node* container = Node::create();
        ProbeObject* back = makeProbe("back", kIn);
        back->setPriorityTouch(backPriority);
        container->addChild(back, 0);
        ProbeObject* front = makeProbe("front", kIn);
        container->addChild(front, 10);
        scene->addChild(container);
        return Built{container, back, front};
    };
    {
        auto [container, back, front] = build(-1);
        game->tap(kIn);
        EXPECT_EQ(recorder->take(), "back:P back:p back:R back:r") << "negative: before every scene-graph listener";

        back->retain();
        back->removeFromParentAndCleanup(false);  // leaving the stage drops the fixed registration
        game->tap(kIn);
        EXPECT_EQ(recorder->take(), "front:P front:p front:R front:r");
        container->addChild(back, 0);
        back->release();
        game->tap(kIn);
        EXPECT_EQ(recorder->take(), "back:P back:p back:R back:r") << "registered again on entering";
        container->removeFromParent();
    }
    {
        auto [container, back, front] = build(0);
        EXPECT_EQ(back->getPriorityTouch(), 0);
        back->setPriorityTouch(-5);  // the field only
        game->tap(kIn);
        EXPECT_EQ(recorder->take(), "front:P front:p front:R front:r");
        back->updatePriorityTouch(-5);  // moves the live registration
        EXPECT_EQ(back->getPriorityTouch(), -5);
        game->tap(kIn);
        EXPECT_EQ(recorder->take(), "back:P back:p back:R back:r");
        back->updatePriorityTouch(3);  // after every scene-graph listener
        game->tap(kIn);
        EXPECT_EQ(recorder->take(), "front:P front:p front:R front:r");
        back->updatePriorityTouch(0);
        front->setNotPassThrough(false);
        game->tap(kIn);
        EXPECT_EQ(recorder->take(), "front:P front:p back:P back:p front:R front:r back:R back:r")
            << "scene-graph order again: front first";
        container->removeFromParent();
    }
}

/// Takes an object off the dispatcher the moment it is pressed (a page freezing a button).
class Freezer : public Ref {
public:
    VORLA_TouchObject* victim = nullptr;
    void freeze(Ref*) { victim->removeFromDispatcher(); }
    void removeSender(Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); }
};

TEST_F(TouchTest, RemoveFromAndAddToTheDispatcher)
{
    addFloor();
    ProbeObject* box = addProbe("box", kIn);
    ProbeObject* kid = makeProbe("kid", {10, 10}, {20, 20});
    box->addChild(kid, 1);
    const Point2 onKid = kid->convertToWorldSpace({10, 10});

    box->removeFromDispatcher();
    EXPECT_TRUE(box->getDisableDispatcher());
    game->tap(onKid);
    EXPECT_EQ(recorder->take(), "floor:P floor:p floor:R floor:r") << "the children go too";

    box->addToDispatcher();
    EXPECT_FALSE(box->getDisableDispatcher());
    game->tap(onKid);
    EXPECT_EQ(recorder->take(), "box:P box:p box:R box:r");

    // Taken off in the middle of a press: the object is free, no release ever comes.
    game->touchDown(0, kIn);
    box->removeFromDispatcher();
    EXPECT_EQ(box->getCurrTouchId(), -1);
    EXPECT_FALSE(box->getIsPressed());
    game->step(2.0);
    game->touchUp(0);
    EXPECT_EQ(recorder->take(), "box:P box:p");

    // Taken off by its own pressed selector: the touch goes on below, the object stays free.
    box->addToDispatcher();
    RefPtr<Freezer> freezer(new Freezer);
    freezer->release();
    freezer->victim = box;
    box->setSelectorPressed(freezer.get(), DUNEDIG_SELECTOR(Freezer::freeze));
    game->touchDown(0, kIn);
    EXPECT_EQ(box->getCurrTouchId(), -1);
    game->step(2.0);
    game->touchUp(0);
    EXPECT_EQ(recorder->take(), "box:p floor:P floor:p floor:R floor:r");
    EXPECT_EQ(box->getActionByTag(VORLA_TouchObject::kHoldActionTag), nullptr);

    // A fixed priority survives being taken off and put back; off stage it waits for the stage.
    listen(box);
    box->updatePriorityTouch(-1);
    box->removeFromDispatcher();
    box->retain();
    box->removeFromParentAndCleanup(false);
    box->addToDispatcher();
    game->tap(kIn);
    EXPECT_EQ(recorder->take(), "floor:P floor:p floor:R floor:r") << "off stage nothing is heard";
    scene->addChild(box, -200);  // drawn under the floor: only its fixed priority puts it first
    box->release();
    game->tap(kIn);
    EXPECT_EQ(recorder->take(), "box:P box:p box:R box:r");
}

TEST_F(TouchTest, AnObjectRemovedByItsOwnSelectorOrByThePageSurvivesTheCall)
{
    const int start = VORLA_TouchObject::staticCounter;
    RefPtr<Freezer> remover(new Freezer);
    remover->release();

    ProbeObject* box = addProbe("box", kIn);
    box->setSelectorRelease(remover.get(), DUNEDIG_SELECTOR(Freezer::removeSender));
    game->tap(kIn);
    EXPECT_EQ(recorder->take(), "box:P box:p box:r") << "its hook still runs after the selector";
    EXPECT_EQ(VORLA_TouchObject::staticCounter, start);

    // The page goes away while a finger is down on the object.
    addProbe("box", kIn);
    game->touchDown(0, kIn);
    scene->removeAllChildren();
    game->frames(1);
    EXPECT_EQ(VORLA_TouchObject::staticCounter, start);
    game->touchMove(0, kOut);
    game->touchUp(0);
    EXPECT_EQ(recorder->take(), "box:P box:p");
}

TEST_F(TouchTest, CountersAndSerialNumbers)
{
    const int start = VORLA_TouchObject::staticCounter;
    std::vector<int64_t> serials;
    for (int i = 0; i < 3; ++i) {
        VORLA_TouchObject* object = VORLA_TouchObject::create();
        serials.push_back(object->serialNumber());
        if (i < 2) scene->addChild(object);
    }
    EXPECT_EQ(VORLA_TouchObject::staticCounter, start + 3);
    EXPECT_EQ(serials[1], serials[0] + 1);
    EXPECT_EQ(serials[2], serials[1] + 1);
    EXPECT_EQ(VORLA_TouchObject::absoluteCounter, serials[2] + 1);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(VORLA_TouchObject::staticCounter, start + 2);
    scene->removeAllChildren();
    EXPECT_EQ(VORLA_TouchObject::staticCounter, start);

    // The counter wraps to 0 instead of overflowing.
    const int64_t saved = VORLA_TouchObject::absoluteCounter;
    VORLA_TouchObject::absoluteCounter = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(VORLA_TouchObject::create()->serialNumber(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(VORLA_TouchObject::create()->serialNumber(), 0);
    VORLA_TouchObject::absoluteCounter = saved;
    AutoreleasePool::instance().drain();
    EXPECT_EQ(VORLA_TouchObject::staticCounter, start);
}

TEST_F(TouchTest, ParkedActionIsRetainedAndSwapped)
{
    VORLA_TouchObject* object = VORLA_TouchObject::create();
    RefPtr<Action> first = FadeTo::create(1.f, 0);
    RefPtr<Action> second = FadeTo::create(1.f, 0);
    const unsigned base = first->getReferenceCount();
    object->setTouchObjAction(first.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    object->setTouchObjAction(second.get());
    EXPECT_EQ(first->getReferenceCount(), base);
    EXPECT_EQ(object->getTouchObjAction(), second.get());
    object->setTouchObjAction(nullptr);
    EXPECT_EQ(second->getReferenceCount(), base);
}

TEST(Selector, IsSetOnlyWithBothPartsAndReachesTheRightObject)
{
    RefPtr<Recorder> recorder(new Recorder);
    recorder->release();
    dunedig::Selector none;
    dunedig::Selector noTarget(nullptr, DUNEDIG_SELECTOR(Recorder::onPressed));
    dunedig::Selector noCallback(recorder.get(), nullptr);
    EXPECT_FALSE(none.isSet());
    EXPECT_FALSE(noTarget.isSet());
    EXPECT_FALSE(noCallback.isSet());
    noTarget(nullptr);  // unset selectors do nothing
    noCallback(nullptr);

    // Recorder has another base ahead of Ref: the call must land on the whole object.
    auto selector = dunedig::Selector::of(recorder.get(), &Recorder::onHold);
    ASSERT_TRUE(selector.isSet());
    EXPECT_EQ(selector, dunedig::Selector(recorder.get(), DUNEDIG_SELECTOR(Recorder::onHold)));
    selector(nullptr);
    EXPECT_EQ(recorder->log, "?:H");
    EXPECT_EQ(recorder->padding[0], 7);
}

}  // namespace
}  // namespace touchtest
