#include "tests/engine/input/DispatchFixture.h"

namespace inputtest {
namespace {

struct ClaimCase {
    const char* name;
    bool frontClaims;
    bool frontSwallows;
    bool backClaims;
    const char* heard;  // a tap: began, moved, ended
};

void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

class ClaimTest : public DispatchTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, LaterPhasesGoOnlyToClaimersAndSwallowingEndsTheOffer)
{
    const ClaimCase& c = GetParam();
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 1);
    onNode(back, "back", c.backClaims);
    onNode(front, "front", c.frontClaims, c.frontSwallows);
    fixedAt(5, "late", true);  // claims whatever reaches it
    tap();
    EXPECT_EQ(take(), c.heard);
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimTest,
    ::testing::Values(
        ClaimCase{"SwallowingClaim", true, true, true, "front:b front:m front:e"},
        ClaimCase{"ClaimWithoutSwallowing", true, false, false, "front:b back:b late:b front:m late:m front:e late:e"},
        ClaimCase{"TwoClaimers", true, false, true, "front:b back:b late:b front:m back:m late:m front:e back:e late:e"},
        ClaimCase{"SwallowingFlagWithoutClaim", false, true, false, "front:b back:b late:b late:m late:e"},
        ClaimCase{"FrontRefuses", false, false, true, "front:b back:b late:b back:m late:m back:e late:e"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, StopPropagationEndsTheOfferLikeSwallowing)
{
    auto* front = fixedAt(-1, "front", false);
    front->onTouchBegan = [this](Touch*, Event* event) {
        note("front:b");
        event->stopPropagation();
        return false;
    };
    fixedAt(1, "back", true);
    tap();
    EXPECT_EQ(take(), "front:b");
}

// Finger 0 lands on a swallowing button, finger 1 on the map beside it.
TEST_F(DispatchTest, AllAtOnceGetsTheTouchesNoOneByOneListenerSwallowed)
{
    auto* button = EventListenerTouchOneByOne::create();
    button->setSwallowTouches(true);
    button->onTouchBegan = [](Touch* t, Event*) { return t->getLocation().x < 100.f; };
    dispatcher->addEventListenerWithSceneGraphPriority(button, addNode(scene, 1));

    std::vector<std::string> heard;
    auto* map = EventListenerTouchAllAtOnce::create();
    auto record = [&heard](const char* phase) {
        return [&heard, phase](const std::vector<Touch*>& touches, Event*) {
            std::string line = phase;
            for (Touch* t : touches) line += " " + std::to_string(t->getId());
            heard.push_back(line);
        };
    };
    map->onTouchesBegan = record("began");
    map->onTouchesMoved = record("moved");
    map->onTouchesEnded = record("ended");
    dispatcher->addEventListenerWithSceneGraphPriority(map, addNode(scene, 0));

    dispatcher->dispatchTouchEvent(TouchPhase::Began, {TouchPoint{500, {50.f, 50.f}}});
    dispatcher->dispatchTouchEvent(TouchPhase::Began, {TouchPoint{900, {300.f, 50.f}}});
    dispatcher->dispatchTouchEvent(TouchPhase::Moved, {TouchPoint{500, {60.f, 50.f}}, TouchPoint{900, {320.f, 40.f}}});
    dispatcher->dispatchTouchEvent(TouchPhase::Ended, {TouchPoint{500, {60.f, 50.f}}});  // alone: nothing left
    dispatcher->dispatchTouchEvent(TouchPhase::Ended, {TouchPoint{900, {320.f, 40.f}}});
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1", "moved 1", "ended 1"}));
}

TEST_F(DispatchTest, TouchesGetSmallIdsAndTrackTheirLocations)
{
    std::vector<Touch*> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&seen](Touch* t, Event*) {
        seen.push_back(t);
        t->retain();
        return true;
    };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);

    dispatcher->dispatchTouchEvent(TouchPhase::Began, {TouchPoint{-42, {1.f, 2.f}}, TouchPoint{123456789, {5.f, 5.f}}});
    dispatcher->dispatchTouchEvent(TouchPhase::Moved, TouchPoint{-42, {4.f, 6.f}});
    dispatcher->dispatchTouchEvent(TouchPhase::Moved, TouchPoint{-42, {10.f, 6.f}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]->getId(), 0);
    EXPECT_EQ(seen[1]->getId(), 1);
    EXPECT_EQ(seen[0]->getStartLocation(), (Point2{1.f, 2.f}));
    EXPECT_EQ(seen[0]->getPreviousLocation(), (Point2{4.f, 6.f}));
    EXPECT_EQ(seen[0]->getLocation(), (Point2{10.f, 6.f}));
    EXPECT_EQ(seen[0]->getDelta(), (Point2{6.f, 0.f}));

    // The first finger lifts; the next finger down takes the free id 0.
    dispatcher->dispatchTouchEvent(TouchPhase::Ended, TouchPoint{-42, {10.f, 6.f}});
    dispatcher->dispatchTouchEvent(TouchPhase::Began, TouchPoint{77, {0.f, 0.f}});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2]->getId(), 0);
    for (Touch* t : seen) t->release();
}

TEST_F(DispatchTest, GarbledPlatformReportsAreHandledQuietly)
{
    onNode(addNode(scene), "n", true);
    touch(TouchPhase::Moved, 3);  // never began
    touch(TouchPhase::Ended, 3);
    touch(TouchPhase::Began, 4);
    touch(TouchPhase::Began, 4);  // its end was lost: the old touch is cancelled first
    touch(TouchPhase::Ended, 4);
    touch(TouchPhase::Ended, 4);  // ended twice
    dispatcher->dispatchTouchEvent(TouchPhase::Began, std::vector<TouchPoint>{});
    EXPECT_EQ(take(), "n:b n:c n:b n:e");

    std::vector<TouchPoint> crowd;
    for (int i = 0; i < 40; ++i) crowd.push_back({i, {1.f, 1.f}});
    crowd.push_back({0, {1.f, 1.f}});  // the same finger twice in one report
    dispatcher->dispatchTouchEvent(TouchPhase::Began, crowd);
    EXPECT_EQ(dispatcher->getActiveTouchCount(), EventDispatcher::kMaxTouches);
    dispatcher->dispatchTouchEvent(TouchPhase::Ended, crowd);
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

}  // namespace
}  // namespace inputtest
