#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/IntervalActions.h"

namespace {

using namespace engine;
namespace e = engine::easing;

struct EaseCase {
    std::string name;
    std::function<float(float)> curve;
    float at25, at50, at75;  // worked out by hand from the formulas in Easing.h
};

const std::vector<EaseCase>& easeCases()
{
    static const std::vector<EaseCase> cases = {
        {"rateIn2", [](float t) { return e::rateIn(t, 2.f); }, 0.0625f, 0.25f, 0.5625f},
        {"rateIn0.5", [](float t) { return e::rateIn(t, 0.5f); }, 0.5f, 0.70710678f, 0.86602540f},
        {"rateOut2", [](float t) { return e::rateOut(t, 2.f); }, 0.4375f, 0.75f, 0.9375f},          // 1 − (1 − t)²
        {"rateInOut2", [](float t) { return e::rateInOut(t, 2.f); }, 0.125f, 0.5f, 0.875f},
        {"rateInOut3", [](float t) { return e::rateInOut(t, 3.f); }, 0.0625f, 0.5f, 0.9375f},       // ½·0.5³, 1 − ½·0.5³
        {"sineIn", e::sineIn, 0.07612047f, 0.29289322f, 0.61731657f},                               // 1 − cos(kπ/8)
        {"sineOut", e::sineOut, 0.38268343f, 0.70710678f, 0.92387953f},                             // sin(kπ/8)
        {"sineInOut", e::sineInOut, 0.14644661f, 0.5f, 0.85355339f},                                // ½(1 ∓ √½)
        {"exponentialIn", e::exponentialIn, 0.00552427f, 0.03125f, 0.17677670f},                    // 2^−7.5, 2^−5, 2^−2.5
        {"exponentialOut", e::exponentialOut, 0.82322330f, 0.96875f, 0.99447573f},
        {"exponentialInOut", e::exponentialInOut, 0.015625f, 0.5f, 0.984375f},                      // ½·2^−5, ½(2 − 2^−5)
        // p = 0.3: the sine terms are sin(210°) = −½, sin(150°) = ½, sin(90°) = 1.
        {"elasticOut", [](float t) { return e::elasticOut(t, 0.3f); }, 0.91161165f, 1.015625f, 1.00552427f},
        {"elasticIn", [](float t) { return e::elasticIn(t, 0.3f); }, -0.00552427f, -0.015625f, 0.08838835f},
        {"elasticInOut", [](float t) { return e::elasticInOut(t, 0.3f); }, -0.0078125f, 0.5f, 1.0078125f},
        // p = 0.5: sin(90°) = 1, sin(270°) = −1, sin(450°) = 1.
        {"elasticOut0.5", [](float t) { return e::elasticOut(t, 0.5f); }, 1.17677670f, 0.96875f, 1.00552427f},
        {"bounceOut", e::bounceOut, 0.47265625f, 0.765625f, 0.97265625f},
        {"bounceIn", e::bounceIn, 0.02734375f, 0.234375f, 0.52734375f},
        {"bounceInOut", e::bounceInOut, 0.1171875f, 0.5f, 0.8828125f},
    };
    return cases;
}

TEST(Easing, EveryCurveMatchesItsFormulaAndPinsBothEnds)
{
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.curve(0.f), 0.f);
        EXPECT_EQ(c.curve(1.f), 1.f);
        EXPECT_NEAR(c.curve(0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(c.curve(0.5f), c.at50, 1e-5f);
        EXPECT_NEAR(c.curve(0.75f), c.at75, 1e-5f);
    }
}

TEST(Easing, InputsOutsideTheUnitRangeStayFinite)
{
    // Nested eases feed an elastic overshoot into the next curve.
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        for (float t : {-0.4f, -0.01f, 1.01f, 1.6f}) EXPECT_TRUE(std::isfinite(c.curve(t))) << t;
    }
}

using EaseActionTest = actions_test::ActionTest;

TEST_F(EaseActionTest, WrapperMovesAlongTheCurveAndEndsExactly)
{
    struct Wrapped {
        std::string name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        std::function<float(float)> curve;
    };
    const std::vector<Wrapped> wrappers = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, [](float t) { return e::rateIn(t, 2.f); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, [](float t) { return e::rateOut(t, 2.f); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 0.3f); },
         [](float t) { return e::rateInOut(t, 0.3f); }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, e::sineIn},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, e::sineOut},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, e::sineInOut},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, e::exponentialIn},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, e::exponentialOut},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, e::exponentialInOut},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); },
         [](float t) { return e::elasticIn(t, 0.3f); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); },
         [](float t) { return e::elasticOut(t, 0.5f); }},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); },
         [](float t) { return e::elasticInOut(t, 0.3f); }},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, e::bounceIn},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, e::bounceOut},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, e::bounceInOut},
    };
    for (const Wrapped& w : wrappers) {
        SCOPED_TRACE(w.name);
        node->setPosition(10.f, 20.f);
        ActionInterval* eased = w.wrap(MoveBy::create(2.f, {100.f, 0.f}));
        ASSERT_NE(eased, nullptr);
        EXPECT_FLOAT_EQ(eased->getDuration(), 2.f);
        node->runAction(eased);
        frame(0.5f);
        EXPECT_NEAR(node->getPositionX(), 10.f + 100.f * w.curve(0.25f), 1e-3f);
        frame(1.f);
        EXPECT_NEAR(node->getPositionX(), 10.f + 100.f * w.curve(0.75f), 1e-3f);
        frame(0.6f);
        EXPECT_EQ(node->getPosition(), Point2(110.f, 20.f));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EaseActionTest, ReversedEaseRetracesThePathWithTheMirroredCurve)
{
    node->setPosition(0.f, 0.f);
    RefPtr<ActionInterval> forward = EaseIn::create(MoveBy::create(1.f, {100.f, 0.f}), 2.f);
    RefPtr<ActionInterval> backward = forward->reverse();
    ASSERT_TRUE(backward);
    node->runAction(forward.get());
    frame(0.25f);
    const float forwardAtQuarter = node->getPositionX();  // 100 · in(0.25) = 6.25
    frames(3, 0.25f);
    EXPECT_EQ(node->getPositionX(), 100.f);
    node->runAction(backward.get());
    frames(3, 0.25f);
    EXPECT_NEAR(node->getPositionX(), forwardAtQuarter, 1e-4f);  // the same place, a quarter from its end
    frame(0.25f);
    EXPECT_EQ(node->getPositionX(), 0.f);
}

TEST_F(EaseActionTest, RejectsMissingActionsAndBadParameters)
{
    ActionInterval* move = MoveBy::create(1.f, {1.f, 0.f});
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(EaseOut::create(move, 0.f), nullptr);
    EXPECT_EQ(EaseInOut::create(move, -1.f), nullptr);
    EXPECT_EQ(EaseInOut::create(move, NAN), nullptr);
    EXPECT_EQ(EaseElasticOut::create(move, 0.f), nullptr);
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(MoveTo::create(1.f, {}), 2.f)->reverse(), nullptr);  // MoveTo has no reverse
}

}  // namespace
