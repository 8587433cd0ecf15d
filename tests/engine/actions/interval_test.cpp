#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/SplineActions.h"

namespace {

using namespace engine;
using IntervalTest = actions_test::ActionTest;

// The state an action can change, compared as a whole.
struct Look {
    Point2 position;
    float scaleX = 1.f, scaleY = 1.f, rotation = 0.f;
    uint8_t opacity = 255;
    Color3 color;
    bool operator==(const Look&) const = default;
};

Look lookOf(const Node* n)
{
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity(), n->getColor()};
}

std::ostream& operator<<(std::ostream& out, const Look& l)
{
    return out << "pos(" << l.position.x << ", " << l.position.y << ") scale(" << l.scaleX << ", " << l.scaleY
               << ") rot " << l.rotation << " opacity " << int(l.opacity) << " colour(" << int(l.color.r) << ", "
               << int(l.color.g) << ", " << int(l.color.b) << ")";
}

const Look kStart{{3.3f, -7.1f}, 1.5f, 0.5f, 350.f, 200, {10, 100, 250}};

void applyLook(Node* n, const Look& l)
{
    n->setPosition(l.position);
    n->setScale(l.scaleX, l.scaleY);
    n->setRotation(l.rotation);
    n->setOpacity(l.opacity);
    n->setColor(l.color);
}

TEST_F(IntervalTest, EveryActionEndsExactlyOnItsTarget)
{
    struct Case {
        std::string name;
        std::function<Action*()> make;
        std::function<void(Look&)> expect;  // applied to kStart
    };
    const Point2 delta{10.1f, 20.2f};
    const std::vector<Point2> path{{0.f, 0.f}, {40.3f, 10.f}, {80.f, -30.7f}, {120.9f, 5.5f}};
    const std::vector<Case> cases = {
        {"MoveBy", [&] { return MoveBy::create(1.f, delta); }, [&](Look& l) { l.position = kStart.position + delta; }},
        {"MoveTo", [] { return MoveTo::create(1.f, {0.7f, 0.9f}); }, [](Look& l) { l.position = {0.7f, 0.9f}; }},
        {"JumpBy", [&] { return JumpBy::create(1.f, delta, 33.f, 3); },
         [&](Look& l) { l.position = kStart.position + delta; }},
        {"JumpTo", [] { return JumpTo::create(1.f, {0.7f, 0.9f}, 33.f, 2); }, [](Look& l) { l.position = {0.7f, 0.9f}; }},
        {"CatmullRomTo", [&] { return CatmullRomTo::create(1.f, path); }, [&](Look& l) { l.position = path.back(); }},
        {"CatmullRomBy", [&] { return CatmullRomBy::create(1.f, path); },
         [&](Look& l) { l.position = kStart.position + path.back(); }},
        {"CardinalSplineBy", [&] { return CardinalSplineBy::create(1.f, path, 0.f); },
         [&](Look& l) { l.position = kStart.position + path.back(); }},
        {"ScaleTo", [] { return ScaleTo::create(1.f, 0.3f); }, [](Look& l) { l.scaleX = l.scaleY = 0.3f; }},
        {"ScaleTo xy", [] { return ScaleTo::create(1.f, 0.3f, 2.7f); }, [](Look& l) { l.scaleX = 0.3f, l.scaleY = 2.7f; }},
        {"ScaleBy", [] { return ScaleBy::create(1.f, 1.3f, 3.f); },
         [](Look& l) { l.scaleX = kStart.scaleX * 1.3f, l.scaleY = kStart.scaleY * 3.f; }},
        {"RotateBy", [] { return RotateBy::create(1.f, -725.5f); }, [](Look& l) { l.rotation = 350.f - 725.5f; }},
        {"RotateTo", [] { return RotateTo::create(1.f, 15.f); }, [](Look& l) { l.rotation = 15.f; }},
        {"FadeTo", [] { return FadeTo::create(1.f, 17); }, [](Look& l) { l.opacity = 17; }},
        {"FadeIn", [] { return FadeIn::create(1.f); }, [](Look& l) { l.opacity = 255; }},
        {"FadeOut", [] { return FadeOut::create(1.f); }, [](Look& l) { l.opacity = 0; }},
        {"TintTo", [] { return TintTo::create(1.f, {20, 20, 20}); }, [](Look& l) { l.color = {20, 20, 20}; }},
        {"TintBy clamps", [] { return TintBy::create(1.f, -50, 55, 30); }, [](Look& l) { l.color = {0, 155, 255}; }},
        {"DelayTime", [] { return DelayTime::create(1.f); }, [](Look&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        applyLook(node, kStart);
        Action* action = c.make();
        ASSERT_NE(action, nullptr);
        node->runAction(action);
        frames(2, 0.35f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        frame(0.35f);
        Look expected = kStart;
        c.expect(expected);
        EXPECT_EQ(lookOf(node), expected);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(IntervalTest, ZeroAndNegativeDurationsApplyInTheFirstStep)
{
    node->setOpacity(255);
    node->runAction(ScaleTo::create(0.f, 2.f));
    node->runAction(FadeTo::create(-1.f, 40));
    node->runAction(MoveTo::create(0.f, {5.f, 6.f}));
    frame(0.f);
    EXPECT_EQ(node->getScale(), 2.f);
    EXPECT_EQ(node->getOpacity(), 40);
    EXPECT_EQ(node->getPosition(), Point2(5.f, 6.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalTest, RotateToTurnsTheShortWayAndEndsOnTheRequestedAngle)
{
    struct Case {
        float from, to, halfwayMod360;
    };
    const Case cases[] = {
        {350.f, 10.f, 0.f},    // through 0, not back through 180
        {10.f, 350.f, 0.f},
        {0.f, 180.f, 90.f},    // a half turn goes clockwise
        {0.f, -180.f, 90.f},
        {0.f, 750.f, 15.f},    // whole turns in the goal are not travelled
        {-400.f, 20.f, 350.f}, // −400 is −40: 60° clockwise, halfway at −10
        {90.f, 90.f, 90.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1.f, c.to));
        frame(0.5f);
        float halfway = std::fmod(node->getRotation(), 360.f);
        if (halfway < 0.f) halfway += 360.f;
        EXPECT_NEAR(halfway, c.halfwayMod360, 1e-3f);
        frame(0.5f);
        EXPECT_EQ(node->getRotation(), c.to);
    }
}

TEST_F(IntervalTest, JumpHopsReachTheirHeightHalfwayThroughEachHop)
{
    node->setPosition(0.f, 0.f);
    node->runAction(JumpBy::create(1.f, {80.f, 0.f}, 40.f, 2));
    const Point2 expected[] = {{20.f, 40.f}, {40.f, 0.f}, {60.f, 40.f}, {80.f, 0.f}};
    for (const Point2& p : expected) {
        frame(0.25f);
        EXPECT_NEAR(node->getPositionX(), p.x, 1e-4f);
        EXPECT_NEAR(node->getPositionY(), p.y, 1e-4f);
    }
}

TEST(CardinalSpline, PassesThroughItsPointsWithTensionShapedTangents)
{
    const std::vector<Point2> points{{0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}};
    // t = 1/2 is exactly the middle point, whatever the tension.
    EXPECT_EQ(cardinalSplinePoint(points, 0.5f, 0.5f), Point2(10.f, 0.f));
    EXPECT_EQ(cardinalSplinePoint(points, 0.5f, 0.f), Point2(0.f, 0.f));
    EXPECT_EQ(cardinalSplinePoint(points, 0.5f, 1.f), Point2(10.f, 10.f));
    // Middle of the first segment: ½(P1 + P2) + ⅛(m1 − m2), m1 = s(P2 − P0), m2 = s(P3 − P1), s = (1 − tension)/2.
    // With P0 = P1 = (0,0), P2 = (10,0), P3 = (10,10): m1 = s(10, 0), m2 = s(10, 10).
    for (float tension : {0.f, 0.5f, 1.f}) {
        float s = (1.f - tension) / 2.f;
        Point2 mid = cardinalSplinePoint(points, tension, 0.25f);
        EXPECT_NEAR(mid.x, 5.f, 1e-5f) << tension;
        EXPECT_NEAR(mid.y, -s * 10.f / 8.f, 1e-5f) << tension;
    }
    EXPECT_EQ(cardinalSplinePoint({{3.f, 4.f}}, 0.5f, 0.7f), Point2(3.f, 4.f));
    EXPECT_EQ(cardinalSplinePoint({}, 0.5f, 0.7f), Point2());
}

TEST_F(IntervalTest, ReverseUndoesAndCloneRepeatsTheAction)
{
    struct Case {
        std::string name;
        std::function<FiniteTimeAction*()> make;
    };
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(1.f, {16.f, -8.f}); }},
        {"JumpBy", [] { return JumpBy::create(1.f, {16.f, 8.f}, 10.f, 2); }},
        {"RotateBy", [] { return RotateBy::create(1.f, 45.f); }},
        {"ScaleBy", [] { return ScaleBy::create(1.f, 2.f, 0.5f); }},
        {"TintBy", [] { return TintBy::create(1.f, -10, 5, 5); }},
        {"CatmullRomBy", [] { return CatmullRomBy::create(1.f, {{0.f, 0.f}, {8.f, 8.f}, {16.f, 0.f}}); }},
        {"Sequence", [] { return Sequence::create(MoveBy::create(0.5f, {8.f, 0.f}), RotateBy::create(0.5f, 30.f)); }},
        {"Spawn", [] { return Spawn::create(MoveBy::create(0.5f, {8.f, 0.f}), RotateBy::create(1.f, 30.f)); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.25f, {8.f, 0.f}), 2); }},
    };
    const Look start{{64.f, 32.f}, 1.f, 1.f, 10.f, 255, {100, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        applyLook(node, start);
        RefPtr<FiniteTimeAction> action = c.make();
        RefPtr<FiniteTimeAction> back = action->reverse();
        RefPtr<FiniteTimeAction> copy = action->clone();
        ASSERT_TRUE(back);
        ASSERT_TRUE(copy);
        node->runAction(action.get());
        frames(5, 0.25f);
        const Look after = lookOf(node);
        node->runAction(back.get());
        frames(5, 0.25f);
        EXPECT_EQ(lookOf(node), start);
        node->runAction(copy.get());
        frames(5, 0.25f);
        EXPECT_EQ(lookOf(node), after);
    }
}

TEST_F(IntervalTest, BadArgumentsGiveNoAction)
{
    EXPECT_EQ(JumpBy::create(1.f, {}, 10.f, -1), nullptr);
    EXPECT_EQ(CatmullRomTo::create(1.f, {}), nullptr);
    EXPECT_EQ(CardinalSplineBy::create(1.f, {}, 0.f), nullptr);
    EXPECT_EQ(ScaleBy::create(1.f, 0.f)->reverse(), nullptr);
    EXPECT_EQ(MoveTo::create(1.f, {})->reverse(), nullptr);
    EXPECT_FLOAT_EQ(MoveBy::create(-3.f, {})->getDuration(), 0.f);
}

}  // namespace
