// Page changes on a headless engine with real GL (the curtains are pictures): the
// curtains' timing and sound, input while they move, every engine transition, the
// notifications, and pages that cannot be built.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/runtime/transitions/Transitions.h"
#include "engine/scene/Node.h"
#include "framework/layers/PageTransition.h"
#include "framework/layers/PageUnavailableLayer.h"
#include "framework/layers/ScreenRatio.h"
#include "tests/framework/layers/PageFixture.h"
#include "tests/framework/layers/TestPages.h"

namespace {

using dunedig::VORLA_PageLayer;
using layertest::TestPage;

class PageLayerTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        layertest::installTestCatalogue(&log);
    }

    /// Shows page `kind` as the first scene, its curtains off, and lets it settle.
    TestPage* start(int kind = TestPage::kMainKind)
    {
        game().run(layertest::testScene(kind, false, &log));
        game().frames(1);
        return page();
    }
    TestPage* page() const { return dynamic_cast<TestPage*>(runningPage()); }
    int framesFor(double seconds) const { return int(std::lround(seconds * 60.0)); }

    layertest::PageLog log;
};

TEST_F(PageLayerTest, CurtainsCloseWithTheirSoundThenTheNextPageOpensThemAndInputReturns)
{
    TestPage* first = start();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(inputOn()) << "a page entered without curtains or transition is interactive at once";
    game().audio().clearLog();

    game().touchDown(0, {500.f, 400.f});  // the page leaves for kind 2 when touched
    EXPECT_FALSE(inputOn()) << "input goes off with the touch that starts the change";
    EXPECT_TRUE(first->isLeaving());
    game().touchUp(0);
    ASSERT_NE(first->getLeftCurtain(), nullptr);
    EXPECT_EQ(first->getLeftCurtain()->getParent(), first);
    EXPECT_EQ(first->getLeftCurtain()->getLocalZOrder(), VORLA_PageLayer::kLeftCurtainZOrder);
    EXPECT_EQ(first->getRightCurtain()->getLocalZOrder(), VORLA_PageLayer::kRightCurtainZOrder);
    EXPECT_TRUE(first->getRightCurtain()->isFlippedX());
    const dunedig::CurtainLayout closing = first->getCurtainLayout();

    // The old page stays until the left half is closed: 0.01 s still, then 1.0 s of closing.
    game().frames(60);
    EXPECT_EQ(page(), first);
    EXPECT_TRUE(first->getLeftCurtain()->getPosition().fuzzyEquals(closing.leftClosed, 40.f));
    game().frames(1);  // 61 frames = 1.0167 s: the last step crosses 1.01 s
    TestPage* second = page();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind(), 2);
    ASSERT_EQ(plays("transition.mp3").size(), 1u);

    // The new page starts behind closed curtains drawn where the old ones ended.
    ASSERT_NE(second->getLeftCurtain(), nullptr);
    EXPECT_TRUE(second->getLeftCurtain()->getPosition().fuzzyEquals(second->getCurtainLayout().leftClosed, 20.f));
    EXPECT_FALSE(inputOn());
    game().frames(framesFor(0.8));
    EXPECT_EQ(second->getRightCurtain()->getPosition(), second->getCurtainLayout().rightOpen);
    EXPECT_NE(second->getLeftCurtain()->getPosition(), second->getCurtainLayout().leftOpen);
    EXPECT_FALSE(inputOn()) << "the right half is open, the left one still moving";
    game().frames(framesFor(0.2) - 1);
    EXPECT_FALSE(inputOn());
    game().frames(2);  // the left half's 1.0 s ends within this frame or the next (float steps)
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(second->getLeftCurtain()->getParent(), nullptr) << "the halves leave the page once open";
    EXPECT_EQ(second->getRightCurtain()->getParent(), nullptr);
    EXPECT_TRUE(second->isKeyBackButtonEnabled());

    // The back key on the opened page leads to the main page, curtains again.
    game().key(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(log.backClicks, 1);
    EXPECT_EQ(second->getSceneToRun(), TestPage::kMainKind);
    EXPECT_EQ(pagesEntered(), (std::vector<std::string>{"TestPage1", "TestPage2"}));
}

TEST_F(PageLayerTest, TouchesAndKeysReachNoPageWhileCurtainsMove)
{
    TestPage* first = start();
    game().tap({500.f, 400.f});
    game().key(engine::KeyCode::KEY_BACK);
    game().tap({500.f, 400.f});
    EXPECT_EQ(first->touches, 1);
    EXPECT_EQ(log.backClicks, 0);
    game().step(1.1);
    TestPage* second = page();
    ASSERT_EQ(second->kind(), 2);
    game().tap({500.f, 400.f});  // curtains opening
    game().key(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(second->touches, 0);
    EXPECT_EQ(log.backClicks, 0);
    EXPECT_EQ(plays("transition.mp3").size(), 1u) << "a second change was started while the first ran";
}

TEST_F(PageLayerTest, APageThatManagesItsInputStaysWithoutItAfterItsCurtainsOpen)
{
    TestPage* first = start();
    first->runScene(2, true, dunedig::TRANSITION_CURTAINS);
    game().frames(61);
    TestPage* second = page();
    second->setManuallyManageKeyBackAndDispatcher(true);
    game().step(1.2);
    EXPECT_EQ(second->getLeftCurtain()->getParent(), nullptr);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(second->isKeyBackButtonEnabled());
    VORLA_PageLayer::setApplicationInputEnabled(true);
    second->setKeyBackButtonEnabled(true);
    game().tap({500.f, 400.f});
    EXPECT_EQ(second->touches, 1);
}

TEST_F(PageLayerTest, EveryTransitionTypeGivesItsEngineTransitionAndDuration)
{
    using engine::TransitionFlipAngular;
    using engine::TransitionSlideIn;
    struct Case {
        int type;
        const char* kind;
        float seconds;
        float inRotation;        // the flips start the incoming scene tilted by their orientation
        engine::Point2 inStart;  // the slides start it off one edge
    };
    const Case cases[] = {
        {dunedig::TRANSITION_FLIP_ANGULAR, "flip", 0.5f, 45.f, {0, 0}},
        {dunedig::TRANSITION_ROTO_ZOOM, "roto", 0.5f, 0.f, {0, 0}},
        {dunedig::TRANSITION_SLIDE_IN_LEFT, "slide", 1.5f, 0.f, {-1024, 0}},
        {dunedig::TRANSITION_SLIDE_IN_RIGHT, "slide", 1.5f, 0.f, {1024, 0}},
        {dunedig::TRANSITION_SLIDE_IN_BOTTOM, "slide", 1.5f, 0.f, {0, -768}},
        {dunedig::TRANSITION_SLIDE_IN_TOP, "slide", 1.5f, 0.f, {0, 768}},
        {1, "flip", 0.1f, -45.f, {0, 0}},
        {4, "flip", 0.1f, -45.f, {0, 0}},
        {5, "flip", 0.1f, -45.f, {0, 0}},
        {10, "flip", 0.1f, -45.f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        TestPage* from = start();
        from->leaveWith = static_cast<dunedig::TransitionTypes>(c.type);
        game().touchDown(0, {500.f, 400.f});
        game().frames(1);  // the transition takes over at the end of this frame
        game().touchUp(0);
        auto* transition = dynamic_cast<engine::TransitionScene*>(game().runningScene());
        ASSERT_NE(transition, nullptr);
        const std::string kind = dynamic_cast<TransitionFlipAngular*>(transition) ? "flip"
                                 : dynamic_cast<engine::TransitionRotoZoom*>(transition) ? "roto"
                                 : dynamic_cast<TransitionSlideIn*>(transition) ? "slide"
                                                                                 : "other";
        EXPECT_EQ(kind, c.kind);
        EXPECT_FLOAT_EQ(transition->getDuration(), c.seconds);
        EXPECT_FLOAT_EQ(dunedig::pageTransitionDuration(c.type), c.seconds);
        EXPECT_FLOAT_EQ(transition->getInScene()->getRotation(), c.inRotation);
        EXPECT_EQ(transition->getInScene()->getPosition(), c.inStart);
        EXPECT_FALSE(inputOn());
        EXPECT_TRUE(plays("transition.mp3").empty());

        game().step(c.seconds + 0.05);
        TestPage* to = page();
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(to->kind(), 2);
        EXPECT_FALSE(to->getEnablePageLayerAnimationOnEnter()) << "no curtains after an engine transition";
        EXPECT_TRUE(inputOn());
        EXPECT_TRUE(to->isKeyBackButtonEnabled());
    }
}

TEST_F(PageLayerTest, BackgroundAndForegroundNotificationsReachEveryPageOnlyWhileItLives)
{
    start();
    auto& notifications = engine::NotificationCenter::getInstance();
    notifications.postNotification("NOTIFY_EnterBackground");
    notifications.postNotification("NOTIFY_EnterForeground");
    notifications.postNotification("NOTIFY_EnterForeground");
    EXPECT_EQ(log.backgrounds, 1);
    EXPECT_EQ(log.foregrounds, 2);

    // The page is gone after the change; its observers went with it.
    page()->runScene(2, false, dunedig::TRANSITION_CURTAINS);
    game().step(1.2);
    log = {};
    notifications.postNotification("NOTIFY_EnterBackground");
    EXPECT_EQ(log.backgrounds, 1) << "only the page now running hears it";
}

TEST_F(PageLayerTest, APageThatCannotBeBuiltShowsAPageThatSaysSoAndLeadsBackToTheMainPage)
{
    for (int kind : {TestPage::kFailingKind, 42}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        start()->next = kind;
        game().tap({500.f, 400.f});
        game().step(1.05);
        auto* unavailable = dynamic_cast<dunedig::PageUnavailableLayer*>(runningPage());
        ASSERT_NE(unavailable, nullptr);
        EXPECT_EQ(unavailable->getFailedSceneType(), kind);
        EXPECT_FALSE(inputOn());
        game().step(1.05);
        EXPECT_TRUE(inputOn()) << "the fault page must not leave the player without input";
        EXPECT_EQ(traced("page").back().value("name", ""), "PageUnavailableLayer");
        EXPECT_EQ(traced("page").back().value("scene", 0), kind);

        // A real tap on its back button: the main page, curtains and all.
        engine::Node* back = unavailable->getBackButton();
        ASSERT_NE(back, nullptr);
        const engine::Rect2 box = back->getBoundingBox();
        game().tap({box.getMidX(), box.getMidY()});
        EXPECT_FALSE(inputOn());
        game().step(2.1);
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->kind(), TestPage::kMainKind);
        EXPECT_TRUE(inputOn());
    }
}

TEST_F(PageLayerTest, WithoutTheCurtainPicturePagesChangeAtOnceAndInputReturns)
{
    testsupport::TempDir emptyPack;
    engine::FileUtils::getInstance().setAssetRoot(emptyPack.path().string());
    TestPage* first = start();
    game().touchDown(0, {500.f, 400.f});
    EXPECT_EQ(first->getLeftCurtain(), nullptr);
    game().frames(1);  // the first page goes at the end of this frame
    game().touchUp(0);
    ASSERT_EQ(page()->kind(), 2) << "no curtains to wait for: the next page comes with the next frame";
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(page()->isKeyBackButtonEnabled());
}

TEST_F(PageLayerTest, LeavingAPageGivesBackEveryNodeItMade)
{
    start();
    const long settled = engine::Node::liveNodeCount();
    for (int i = 0; i < 2; ++i) {
        page()->runScene(2, true, dunedig::TRANSITION_CURTAINS);
        game().step(2.1);
        page()->runScene(TestPage::kMainKind, false, dunedig::TRANSITION_SLIDE_IN_LEFT);
        game().step(1.6);
        ASSERT_EQ(page()->kind(), TestPage::kMainKind);
        EXPECT_EQ(engine::Node::liveNodeCount(), settled) << "round " << i;
    }
}

class CurtainPictures : public PageFixture, public testing::WithParamInterface<engine::Size2> {
protected:
    CurtainPictures() { windowSize = GetParam(); }
};

TEST_P(CurtainPictures, HalvesUseThePictureAndDesignSizeOfTheScreenShape)
{
    layertest::PageLog log;
    layertest::installTestCatalogue(&log);
    game().run(layertest::testScene(1, false, &log));
    game().frames(1);
    auto* page = dynamic_cast<TestPage*>(runningPage());
    ASSERT_TRUE(page->configTransitionScaleAndPosition());
    engine::Sprite* left = page->getLeftCurtain();
    const std::string expectedName = "Transizione_sx" + dunedig::screenRatioSuffix(windowSize) + ".jpg";
    engine::Sprite* reference = engine::Sprite::create(expectedName);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(left->getTexture(), reference->getTexture()) << expectedName;
    const dunedig::CurtainLayout expected = dunedig::computeCurtainLayout(windowSize, reference->getContentSize());
    EXPECT_FLOAT_EQ(left->getScaleX(), expected.scaleX);
    EXPECT_FLOAT_EQ(left->getScaleY(), windowSize.height / reference->getContentSize().height);
    EXPECT_FLOAT_EQ(page->getRightCurtain()->getScaleX(), expected.scaleX);
    EXPECT_FLOAT_EQ(page->getCurtainLayout().leftClosed.x, left->getBoundingBox().size.width);
    EXPECT_EQ(left->getAnchorPoint(), engine::Point2(1.f, 0.f));
    EXPECT_EQ(page->getRightCurtain()->getAnchorPoint(), engine::Point2(0.f, 0.f));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CurtainPictures,
                         testing::Values(engine::Size2{1024, 768}, engine::Size2{960, 640}, engine::Size2{1136, 640},
                                         engine::Size2{2048, 976}));

}  // namespace
