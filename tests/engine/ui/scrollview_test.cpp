#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestDevices.h"

namespace {

using namespace engine;
using Direction = ScrollView::Direction;

struct CountingDelegate : ScrollViewDelegate {
    int scrolls = 0;
    int zooms = 0;
    float highestY = -1e9f;
    void scrollViewDidScroll(ScrollView* view) override
    {
        ++scrolls;
        highestY = std::max(highestY, view->getContentOffset().y);
    }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
};

// A 200 x 300 view at (100, 100) of the window onto 600 x 900 of content, scrolled to
// the middle: offsets run from (-400, -600) to (0, 0).
class ScrollViewTest : public ::testing::Test {
protected:
    static constexpr Point2 kInside{200.f, 250.f};

    void SetUp() override
    {
        scene = Scene::create();
        game.run(scene);
        view = ScrollView::create(Size2{200.f, 300.f});
        view->setPosition(100.f, 100.f);
        view->setContentSize(Size2{600.f, 900.f});
        view->setContentOffset(Point2{-200.f, -300.f});
        view->setDelegate(&delegate);
        scene->addChild(view);
        game.frames(1);
        delegate = CountingDelegate{};
    }

    /// Finger 0 down at `from`, `count` moves of `step` one frame apart; the finger then
    /// rests long enough that lifting it does not fling.
    void dragAndRest(Point2 from, Point2 step, int count)
    {
        game.touchDown(0, from);
        for (int i = 1; i <= count; ++i) {
            game.frames(1);
            game.touchMove(0, from + step * float(i));
        }
        game.step(2 * ScrollView::kReleaseStillSeconds);
        game.touchUp(0);
    }

    Point2 offset() const { return view->getContentOffset(); }

    testsupport::GameHarness game;
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, DragMovesTheContentAlongItsDirectionsAndTellsTheDelegateEachMove)
{
    struct Case {
        Direction direction;
        Point2 expected;
    };
    // Ten moves of (4, 6): 40 points right and 60 up in all.
    const Case cases[] = {
        {Direction::Vertical, {-200.f, -240.f}},
        {Direction::Horizontal, {-160.f, -300.f}},
        {Direction::Both, {-160.f, -240.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        view->setContentOffset(Point2{-200.f, -300.f});
        view->setDirection(c.direction);
        delegate = CountingDelegate{};

        game.touchDown(0, kInside);
        EXPECT_TRUE(view->isDragging());
        EXPECT_FALSE(view->isTouchMoved());
        for (int i = 1; i <= 10; ++i) {
            game.frames(1);
            game.touchMove(0, kInside + Point2{4.f, 6.f} * float(i));
        }
        EXPECT_TRUE(view->isTouchMoved());
        game.step(0.2);
        game.touchUp(0);
        EXPECT_FALSE(view->isDragging());
        game.step(1.0);

        EXPECT_EQ(offset(), c.expected);
        EXPECT_EQ(delegate.scrolls, 10);
        EXPECT_FALSE(view->isDecelerating() || view->isAnimating());
    }
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowingDownAndStopsWithinTheLimits)
{
    view->setDirection(Direction::Vertical);
    view->setContentSize(Size2{600.f, 3000.f});
    view->setContentOffset(Point2{0.f, -1500.f});

    // 100 points in six frames: 1000 points per second at release.
    game.drag(kInside, kInside + Point2{0.f, 100.f}, 0.1);
    float released = -1400.f;
    EXPECT_TRUE(view->isDecelerating());
    float afterOneFrame = offset().y;
    EXPECT_GT(afterOneFrame, released + 15.f);
    game.frames(1);
    EXPECT_LT(offset().y - afterOneFrame, afterOneFrame - released) << "it slows down";

    game.step(3.0);
    EXPECT_FALSE(view->isDecelerating());
    float glide = offset().y - released;
    // 1000/60 per frame shrinking by 0.95 a frame until under 30 points per second.
    EXPECT_GT(glide, 300.f);
    EXPECT_LT(glide, 340.f);
    EXPECT_GE(offset().y, view->minContainerOffset().y);
    EXPECT_LE(offset().y, view->maxContainerOffset().y);

    int scrolls = delegate.scrolls;
    game.step(1.0);
    EXPECT_EQ(delegate.scrolls, scrolls) << "at rest";
}

TEST_F(ScrollViewTest, AFlickIntoTheEdgeEndsOnTheEdgeOvershootingOnlyWhenBounceable)
{
    for (bool bounceable : {true, false}) {
        SCOPED_TRACE(bounceable);
        view->setDirection(Direction::Vertical);
        view->setBounceable(bounceable);
        view->setContentOffset(Point2{0.f, -150.f});
        delegate = CountingDelegate{};

        game.drag(kInside, kInside + Point2{0.f, 100.f}, 0.1);  // would glide ~320 points
        game.step(3.0);
        EXPECT_EQ(offset().y, 0.f);
        if (bounceable) {
            EXPECT_GT(delegate.highestY, 5.f);
            EXPECT_LT(delegate.highestY, 60.f) << "braked beyond the edge";
        } else {
            EXPECT_EQ(delegate.highestY, 0.f);
        }
        EXPECT_FALSE(view->isDecelerating() || view->isAnimating());
    }
}

TEST_F(ScrollViewTest, DraggingPastTheEdgeIsDampedAndSpringsBackOrIsHeldAtTheEdge)
{
    struct Case {
        bool bounceable;
        float duringDrag;
    };
    // The finger moves 100 points up from offset -20: 20 points to the edge, 80 beyond it.
    const Case cases[] = {{true, 0.f + 80.f * ScrollView::kOverscrollDrag}, {false, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounceable);
        view->setDirection(Direction::Vertical);
        view->setBounceable(c.bounceable);
        view->setContentOffset(Point2{0.f, -20.f});

        game.touchDown(0, kInside);
        for (int i = 1; i <= 10; ++i) {
            game.frames(1);
            game.touchMove(0, kInside + Point2{0.f, 10.f * float(i)});
        }
        EXPECT_FLOAT_EQ(offset().y, c.duringDrag);
        game.step(0.2);
        game.touchUp(0);
        EXPECT_EQ(view->isAnimating(), c.bounceable);
        game.step(ScrollView::kBounceSeconds);
        EXPECT_EQ(offset().y, 0.f);
        EXPECT_FALSE(view->isAnimating());
    }
}

TEST_F(ScrollViewTest, ACancelledTouchBeyondTheEdgeSpringsBackEvenWhenTheOwnerRepositions)
{
    view->setDirection(Direction::Vertical);
    view->setContentOffset(Point2{0.f, 0.f});
    game.touchDown(0, kInside);
    game.frames(1);
    game.touchMove(0, kInside + Point2{0.f, 60.f});
    game.touchCancel(0);
    EXPECT_FALSE(view->isDecelerating()) << "a cancelled touch does not fling";
    game.frames(1);
    // What the piece strip does on a cancel: straighten the column sideways.
    view->setContentOffset(Point2{0.f, offset().y});
    game.step(ScrollView::kBounceSeconds);
    EXPECT_EQ(offset(), Point2(0.f, 0.f));
}

TEST_F(ScrollViewTest, ClaimsOnlyTouchesThatBeginInsideWhileShown)
{
    int heardBelow = 0;
    auto* below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](Touch*, Event*) {
        ++heardBelow;
        return false;
    };
    game.director().getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    Node* parent = Node::create();
    view->retain();
    view->removeFromParentAndCleanup(false);
    parent->addChild(view);
    view->release();
    scene->addChild(parent);

    struct Case {
        std::string name;
        Point2 at;
        bool viewVisible, parentVisible, claimed;
    };
    const Case cases[] = {
        {"inside", kInside, true, true, true},
        {"left of the view", {90.f, 250.f}, true, true, false},
        {"above the view", {200.f, 401.f}, true, true, false},
        {"hidden", kInside, false, true, false},
        {"parent hidden", kInside, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setVisible(c.viewVisible);
        parent->setVisible(c.parentVisible);
        heardBelow = 0;
        game.touchDown(0, c.at);
        EXPECT_EQ(view->isDragging(), c.claimed);
        EXPECT_EQ(heardBelow, c.claimed ? 0 : 1) << "a claimed touch is swallowed";
        game.touchMove(0, c.at + Point2{0.f, 30.f});
        game.step(0.2);
        game.touchUp(0);
        game.frames(1);
    }
    view->setVisible(true);
    parent->setVisible(true);
    EXPECT_EQ(view->getContentOffset(), Point2(-200.f, -270.f)) << "only the claimed touch scrolled";
}

TEST_F(ScrollViewTest, WithTouchDisabledAnOwnersListenerDrivesTheView)
{
    view->setDirection(Direction::Vertical);
    view->setTouchEnabled(false);
    EXPECT_EQ(view->getTouchListener(), nullptr);

    int began = 0;
    bool forward = false;
    auto* owner = EventListenerTouchOneByOne::create();
    owner->setSwallowTouches(true);
    owner->onTouchBegan = [&](Touch* touch, Event* event) {
        ++began;
        if (forward) view->onTouchBegan(touch, event);
        return true;
    };
    owner->onTouchMoved = [&](Touch* touch, Event* event) {
        if (forward) view->onTouchMoved(touch, event);
    };
    owner->onTouchEnded = [&](Touch* touch, Event* event) {
        if (forward) view->onTouchEnded(touch, event);
    };
    game.director().getEventDispatcher()->addEventListenerWithFixedPriority(owner, 2);

    dragAndRest(kInside, Point2{0.f, 5.f}, 8);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(offset(), Point2(-200.f, -300.f)) << "the view's own listener is gone";

    forward = true;
    dragAndRest(kInside, Point2{0.f, 5.f}, 8);
    EXPECT_EQ(offset(), Point2(-200.f, -260.f));
    EXPECT_EQ(delegate.scrolls, 8);

    // Back on: the view's own (swallowing, scene-graph) listener hears first again.
    game.director().getEventDispatcher()->removeEventListener(owner);
    view->setTouchEnabled(true);
    ASSERT_NE(view->getTouchListener(), nullptr);
    dragAndRest(kInside, Point2{0.f, -5.f}, 8);
    EXPECT_EQ(offset(), Point2(-200.f, -300.f));
}

TEST_F(ScrollViewTest, AViewTakenOutAndPutBackStillHearsTouches)
{
    view->setDirection(Direction::Vertical);
    view->retain();
    view->removeFromParent();  // cleanup drops the node's listeners
    scene->addChild(view);
    view->release();

    dragAndRest(kInside, Point2{0.f, 5.f}, 4);
    EXPECT_EQ(offset(), Point2(-200.f, -280.f));
}

TEST_F(ScrollViewTest, AnimatedOffsetsArriveAfterTheirDurationTellingTheDelegateOnTheWay)
{
    struct Case {
        std::string name;
        float seconds;
        bool byDuration;
    };
    const Case cases[] = {
        {"animated", ScrollView::kAnimationSeconds, false},
        {"in duration", 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setContentOffset(Point2{-200.f, -300.f});
        delegate = CountingDelegate{};
        const Point2 target{-350.f, -100.f};
        if (c.byDuration) {
            view->setContentOffsetInDuration(target, c.seconds);
        } else {
            view->setContentOffset(target, true);
        }
        EXPECT_EQ(offset(), Point2(-200.f, -300.f)) << "nothing moves before the next frame";
        game.step(c.seconds - game.frameInterval());
        EXPECT_TRUE(view->isAnimating());
        EXPECT_NE(offset(), target);
        game.frames(1);
        EXPECT_EQ(offset(), target);
        EXPECT_FALSE(view->isAnimating());
        int frames = int(std::lround(c.seconds / game.frameInterval()));
        EXPECT_EQ(delegate.scrolls, frames);
    }
}

TEST_F(ScrollViewTest, OffsetsStayWithinTheLimitsWhenNotBounceableAndShortContentRestsAtTheTop)
{
    view->setBounceable(false);
    view->setContentOffset(Point2{50.f, -2000.f});
    EXPECT_EQ(offset(), Point2(0.f, -600.f));

    // 100 points of content in a 300 point view: its top edge at the view's top edge.
    view->setContentSize(Size2{200.f, 100.f});
    EXPECT_EQ(view->minContainerOffset(), Point2(0.f, 200.f));
    EXPECT_EQ(view->maxContainerOffset(), Point2(0.f, 200.f));
    view->setContentOffset(Point2{0.f, 0.f});
    EXPECT_EQ(offset(), Point2(0.f, 200.f));
}

TEST_F(ScrollViewTest, ZoomKeepsTheCentreInPlaceWithinItsLimitsAndTwoFingersPinch)
{
    const Point2 centre{100.f, 150.f};  // in the view
    auto contentAtCentre = [&] { return (centre - offset()) / view->getZoomScale(); };
    Point2 before = contentAtCentre();

    view->setZoomScale(2.f);
    EXPECT_EQ(view->getZoomScale(), 1.f) << "limits are 1..1 until widened";

    view->setZoomLimits(0.5f, 2.f);
    view->setZoomScale(3.f);
    EXPECT_EQ(view->getZoomScale(), 2.f);
    EXPECT_TRUE(contentAtCentre().fuzzyEquals(before, 1e-3f));
    EXPECT_EQ(delegate.zooms, 1);
    EXPECT_EQ(view->minContainerOffset(), Point2(200.f - 1200.f, 300.f - 1800.f));

    view->setZoomScale(1.f, true);
    game.step(ScrollView::kAnimationSeconds);
    EXPECT_EQ(view->getZoomScale(), 1.f);
    EXPECT_GT(delegate.zooms, 2);

    // Fingers 40 points apart spreading to 80 double the scale.
    game.touchDown(0, kInside + Point2{-20.f, 0.f});
    game.touchDown(1, kInside + Point2{20.f, 0.f});
    game.touchMove(0, kInside + Point2{-40.f, 0.f});
    game.touchMove(1, kInside + Point2{40.f, 0.f});
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.f);
    game.touchUp(1);
    game.touchUp(0);
    game.step(1.0);
    EXPECT_GE(offset().x, view->minContainerOffset().x);
    EXPECT_GE(offset().y, view->minContainerOffset().y);
}

TEST_F(ScrollViewTest, ChildrenAddedToTheViewScrollWithTheContainer)
{
    Node* icon = Node::create();
    view->addChild(icon, 3);
    EXPECT_EQ(icon->getParent(), view->getContainer());
    EXPECT_EQ(view->getChildrenCount(), 1u);
    view->removeChild(icon);
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 0u);
}

// --- clipping, on real GL --------------------------------------------------------

TEST(ScrollViewClipping, NothingOfTheContentDrawsOutsideTheView)
{
    constexpr int kSize = 64;
    std::unique_ptr<HeadlessGraphicsContext> context;
    REQUIRE_HEADLESS_GL(context, kSize, kSize);
    auto renderer = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer->init(*context));

    struct Case {
        std::string name;
        bool clipping;
        float parentScale;
        Rect2 shown;  // window pixels expected red; black elsewhere
    };
    const Case cases[] = {
        {"clipped", true, 1.f, {16.f, 16.f, 32.f, 24.f}},
        {"clipped under a half-scale parent", true, 0.5f, {8.f, 8.f, 16.f, 12.f}},
        {"not clipped", false, 1.f, {0.f, 0.f, 64.f, 64.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            testsupport::GameHarness::Options options;
            options.windowSize = Size2{float(kSize), float(kSize)};
            testsupport::GameHarness game(options);
            game.director().setRenderer(renderer.get());
            Scene* scene = Scene::create();
            game.run(scene);
            Node* parent = Node::create();
            parent->setScale(c.parentScale);
            scene->addChild(parent);

            ScrollView* view = ScrollView::create(Size2{32.f, 24.f});
            view->setPosition(16.f, 16.f);
            view->setClippingToBounds(c.clipping);
            LayerColor* content = LayerColor::create(Color3{255, 0, 0}, 255);  // window-sized
            view->setContentSize(content->getContentSize());
            view->addChild(content);
            view->setContentOffset(Point2{-16.f, -16.f});  // covers the whole window
            parent->addChild(view);
            game.frames(1);

            Image frame = renderer->readFrame();
            int wrong = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    bool inside = c.shown.containsPoint(Point2{x + 0.5f, y + 0.5f});
                    Pixel4 p = frame.pixel(x, kSize - 1 - y);
                    bool red = p.r > 250 && p.g < 5 && p.b < 5;
                    bool black = p.r < 5 && p.g < 5 && p.b < 5;
                    if (inside ? !red : !black) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
        AutoreleasePool::instance().drain();
    }
    renderer.reset();
    context.reset();
}

}  // namespace
