// The pieces the site pages share, on a plain layer of a headless game with a real GL
// context (pictures load as textures): the pickaxe's swing, the digging hint, the dust
// and debris bursts, the digging-sound timer and the page arrows.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/particles/ParticleSystem.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "game/site/DigBursts.h"
#include "game/site/DigSoundTimer.h"
#include "game/site/DiggingHint.h"
#include "game/site/PageArrows.h"
#include "game/site/Pickaxe.h"
#include "tests/framework/layers/PageFixture.h"

namespace {

using namespace engine;
using namespace dunedig;

class Confirmations : public Ref {
public:
    int back = 0;
    int forward = 0;
    void onBack(Ref*) { ++back; }
    void onForward(Ref*) { ++forward; }
};

class SitePiecesTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        game().run(scene);
        game().frames(1);
    }

    Size2 screen() const { return windowSize; }

    Layer* layer = nullptr;
};

constexpr float kTolerance = 0.5f;

TEST_F(SitePiecesTest, PickaxeSwingsItsTopLeftCornerOntoTheTouchedPointAndBack)
{
    Pickaxe* pickaxe = Pickaxe::create(screen());
    ASSERT_NE(pickaxe, nullptr);
    layer->addChild(pickaxe, 10);
    const float h = screen().height * Pickaxe::kHeightFactor;
    EXPECT_NEAR(pickaxe->getBoundingBox().size.height, h, kTolerance);
    EXPECT_EQ(pickaxe->getAnchorPoint(), (Point2{0.f, 0.f}));
    EXPECT_EQ(pickaxe->getPosition(), (Point2{512.f, 384.f}));
    EXPECT_FALSE(pickaxe->isSwinging());

    const Point2 touched{300.f, 200.f};
    pickaxe->swingAt(touched);
    EXPECT_NEAR(pickaxe->getPositionX(), touched.x + h, kTolerance);
    EXPECT_NEAR(pickaxe->getPositionY(), touched.y, kTolerance);
    game().step(Pickaxe::kSwingHalfSeconds);
    EXPECT_NEAR(pickaxe->getRotation(), -90.f, 0.01f);
    const Point2 topLeft = pickaxe->convertToWorldSpace({0.f, pickaxe->getContentSize().height});
    EXPECT_NEAR(topLeft.x, touched.x, kTolerance);
    EXPECT_NEAR(topLeft.y, touched.y, kTolerance);
    EXPECT_TRUE(pickaxe->isSwinging());

    game().step(Pickaxe::kSwingHalfSeconds);
    EXPECT_NEAR(pickaxe->getRotation(), 0.f, 0.01f);
    EXPECT_FALSE(pickaxe->isSwinging());

    // The same retained swing serves the next tap.
    Action* swing = pickaxe->getSwing();
    pickaxe->swingAt({600.f, 500.f});
    EXPECT_EQ(pickaxe->getSwing(), swing);
    game().step(0.1);
    EXPECT_TRUE(pickaxe->isSwinging());
    EXPECT_LT(pickaxe->getRotation(), -10.f);
}

TEST_F(SitePiecesTest, HintFadesInTheCrossAndSwingsTheGhostTwiceThenGoes)
{
    DiggingHint hint;
    ASSERT_TRUE(hint.addTo(*layer, screen().height, 10, 11));
    Sprite* cross = hint.getCross();
    Sprite* ghost = hint.getGhost();
    EXPECT_EQ(cross->getParent(), layer);
    EXPECT_EQ(ghost->getLocalZOrder(), 11);
    EXPECT_NEAR(cross->getBoundingBox().size.height, screen().height * DiggingHint::kCrossHeightFactor, kTolerance);
    EXPECT_EQ(cross->getOpacity(), 0);
    EXPECT_EQ(ghost->getOpacity(), 0);
    EXPECT_FALSE(hint.isShowing());

    const Point2 at{400.f, 300.f};
    hint.show(at);
    EXPECT_EQ(cross->getPosition(), at);
    EXPECT_NEAR(ghost->getPositionX(), at.x + screen().height * Pickaxe::kHeightFactor, kTolerance);
    EXPECT_TRUE(hint.isShowing());

    struct Moment {
        double at;
        int crossOpacity;
        int ghostOpacity;
        float ghostRotation;
    };
    // Times from the start of the hint: fades of 0.5 s, two ghost swings of 1 s, the cross held 2 s.
    const Moment moments[] = {{0.5, 255, 150, 0.f}, {1.0, 255, 150, -90.f}, {1.5, 255, 150, 0.f},
                              {2.0, 255, 150, -90.f}, {2.5, 255, 150, 0.f}};
    double elapsed = 0.0;
    for (const Moment& m : moments) {
        game().step(m.at - elapsed);
        elapsed = m.at;
        EXPECT_NEAR(cross->getOpacity(), m.crossOpacity, 1) << "at " << m.at;
        EXPECT_NEAR(ghost->getOpacity(), m.ghostOpacity, 1) << "at " << m.at;
        EXPECT_NEAR(ghost->getRotation(), m.ghostRotation, 0.5f) << "at " << m.at;
    }
    EXPECT_TRUE(hint.isShowing());
    game().step(DiggingHint::kShowSeconds - elapsed);
    EXPECT_FALSE(hint.isShowing()) << "over after its 3 s, so a hint due then is not lost";
    game().step(0.05);
    EXPECT_EQ(cross->getOpacity(), 0);
    EXPECT_EQ(ghost->getOpacity(), 0);
    EXPECT_FALSE(hint.isShowing());

    hint.show(at);
    game().step(1.0);
    hint.cancel();
    EXPECT_FALSE(hint.isShowing());
    EXPECT_EQ(cross->getOpacity(), 0);
    EXPECT_EQ(ghost->getOpacity(), 0);
    EXPECT_EQ(ghost->getNumberOfRunningActions(), 0u);
}

TEST_F(SitePiecesTest, BurstsTakeThePagesLookAndRemoveThemselvesWhenDone)
{
    const std::size_t childrenBefore = layer->getChildrenCount();
    DustPuffLook dust;
    dust.scale = 2.f;
    ParticleSystem* puff = launchDustPuff(*layer, {100.f, 120.f}, 9, dust);
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->getTotalParticles(), 20u);
    EXPECT_EQ(puff->getStartColor(), dust.startColor);
    EXPECT_EQ(puff->getStartColorVar(), (Color4{0.f, 0.f, 0.f, 0.f}));
    EXPECT_EQ(puff->getEndColorVar(), (Color4{0.f, 0.f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(puff->getLife(), 0.3f);
    EXPECT_FLOAT_EQ(puff->getScale(), 2.f);
    EXPECT_EQ(puff->getLocalZOrder(), 9);
    EXPECT_EQ(puff->getPosition(), (Point2{100.f, 120.f}));
    EXPECT_NE(puff->getTexture(), nullptr);

    // The cleaning page's chips: fewer, slower and longer-lived than the entrance's debris.
    DebrisLook chips;
    chips.endColor = {0.4f, 0.2f, 0.f, 0.f};
    chips.lifeVariance = 0.4f;
    chips.speed = 100.f;
    ParticleSystem* debris = launchDebris(*layer, {200.f, 220.f}, 1, chips);
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->getTotalParticles(), 30u);
    EXPECT_EQ(debris->getEndColor(), chips.endColor);
    EXPECT_EQ(debris->getEndColorVar(), (Color4{0.f, 0.f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(debris->getStartSize(), 1.f);
    EXPECT_FLOAT_EQ(debris->getEndSize(), 4.f);
    EXPECT_FLOAT_EQ(debris->getLifeVar(), 0.4f);
    EXPECT_FLOAT_EQ(debris->getSpeed(), 100.f);
    EXPECT_FLOAT_EQ(debris->getStartSpin(), 0.f);
    EXPECT_LE(std::fabs(debris->getStartSpinVar()), kDebrisStartSpinVarianceRange);
    EXPECT_LE(std::fabs(debris->getEndSpin()), kDebrisEndSpinRange);
    EXPECT_LE(std::fabs(debris->getEndSpinVar()), kDebrisEndSpinVarianceRange);

    game().frames(2);
    EXPECT_GT(debris->getParticleCount(), 0u);
    EXPECT_EQ(layer->getChildrenCount(), childrenBefore + 2);
    game().step(0.8);  // the 0.1 s emission and the longest lives (0.3 + 0.2 s, 0.2 + 0.4 s)
    EXPECT_EQ(layer->getChildrenCount(), childrenBefore);

    DustPuffLook none;
    none.particles = 0;
    EXPECT_EQ(launchDustPuff(*layer, {0.f, 0.f}, 9, none), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), childrenBefore);
}

TEST(DigSoundTimer, SoundsStartAtMostOnceEveryGapEitherWayRound)
{
    constexpr int64_t t0 = 1'767'225'600'000'000;
    struct Case {
        const char* what;
        int64_t offsetFromLast;
        bool starts;
    };
    const Case cases[] = {
        {"0.2 s later", 200'000, false},
        {"0.32 s later", 320'000, false},
        {"0.35 s later", 350'000, true},
        {"0.36 s later", 360'000, true},
        {"an hour earlier (the wall clock was set back)", -3'600'000'000, true},
    };
    for (const Case& c : cases) {
        DigSoundTimer timer;
        EXPECT_EQ(timer.getLastStart(), DigSoundTimer::kNever);
        ASSERT_TRUE(timer.tryStart(t0)) << "the first sound always starts";
        EXPECT_EQ(timer.tryStart(t0 + c.offsetFromLast), c.starts) << c.what;
        EXPECT_EQ(timer.getLastStart(), c.starts ? t0 + c.offsetFromLast : t0) << c.what;
    }
    // A refused sound does not move the timer: 0.2 s and then 0.36 s after the first.
    DigSoundTimer timer;
    ASSERT_TRUE(timer.tryStart(t0));
    EXPECT_FALSE(timer.tryStart(t0 + 200'000));
    EXPECT_TRUE(timer.tryStart(t0 + 360'000));
}

TEST_F(SitePiecesTest, DigSoundTimerReadsTheEngineClock)
{
    const int64_t before = DigSoundTimer::nowMicroseconds();
    game().step(0.5);
    EXPECT_NEAR(static_cast<double>(DigSoundTimer::nowMicroseconds() - before), 500'000.0, 20.0);
}

TEST_F(SitePiecesTest, ArrowsSitInTheTopCornersAndTheForwardOneOnlyForAFoundSite)
{
    RefPtr<Confirmations> confirmations(new Confirmations);
    confirmations->release();
    const Selector back = Selector::of(confirmations.get(), &Confirmations::onBack);
    const Selector forward = Selector::of(confirmations.get(), &Confirmations::onForward);

    const PageArrows hidden = addPageArrows(*layer, screen(), 10, -1, back, forward, false);
    ASSERT_NE(hidden.back, nullptr);
    ASSERT_NE(hidden.forward, nullptr);
    const float side = screen().height * PageArrows::kHeightFactor;
    const float margin = screen().height / 100.f;
    const Rect2 backBox = hidden.back->getBoundingBox();
    EXPECT_NEAR(backBox.size.height, side, kTolerance);
    EXPECT_NEAR(backBox.origin.x, margin, kTolerance);
    EXPECT_NEAR(backBox.origin.y + backBox.size.height, screen().height - margin, kTolerance);
    const Rect2 forwardBox = hidden.forward->getBoundingBox();
    EXPECT_NEAR(forwardBox.origin.x + forwardBox.size.width, screen().width - margin, kTolerance);
    EXPECT_EQ(hidden.back->getLocalZOrder(), 10);
    EXPECT_EQ(hidden.back->getPriorityTouch(), -1);
    EXPECT_TRUE(hidden.back->isVisible());
    EXPECT_FALSE(hidden.forward->isVisible());
    EXPECT_FALSE(hidden.forward->getEnabled());

    auto tapTwice = [this](Node* button) {
        const Rect2 box = button->getBoundingBox();
        game().tap({box.getMidX(), box.getMidY()});
        game().step(0.5);
        game().tap({box.getMidX(), box.getMidY()});
        game().step(0.5);
    };
    tapTwice(hidden.forward);
    EXPECT_EQ(confirmations->forward, 0) << "the hidden arrow does nothing";
    tapTwice(hidden.back);
    EXPECT_EQ(confirmations->back, 1);

    layer->removeAllChildren();
    const PageArrows shown = addPageArrows(*layer, screen(), 2, 0, back, forward, true);
    ASSERT_NE(shown.forward, nullptr);
    EXPECT_TRUE(shown.forward->isVisible());
    EXPECT_EQ(shown.forward->getPriorityTouch(), 0);
    tapTwice(shown.forward);
    EXPECT_EQ(confirmations->forward, 1);
}

}  // namespace
