// Sliding panels and the pause box on a running page: positions, veil, volumes,
// modality, the close paths and the back key.
#include <algorithm>
#include <functional>

#include "engine/core/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "framework/settings/SettingKeys.h"
#include "framework/widgets/PausePanel.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_MessageBox.h"
#include "framework/widgets/VORLA_PanelLayer.h"
#include "framework/widgets/VORLA_PauseBox.h"
#include "tests/framework/widgets/WidgetFixture.h"

namespace widgettest {
namespace {

using dunedig::VORLA_Button;
using dunedig::VORLA_PanelLayer;
using dunedig::VORLA_PauseBox;

/// A card with a close button, the way the notebook and the gate build theirs.
class CardPanel : public VORLA_PanelLayer {
public:
    static CardPanel* create() { return createAutoreleased<CardPanel>(); }
    bool init() override
    {
        if (!VORLA_PanelLayer::init()) return false;
        card = Sprite::create("popupmessage.png");
        close = VORLA_Button::create("btncancel.png");
        if (!card || !close) return false;
        close->setPosition(900.f, 500.f);
        close->setSelectorRelease(this, DUNEDIG_SELECTOR(VORLA_PanelLayer::onBtnCloseClick));
        card->addChild(close);
        addChild(card, 1);
        setPanel(card);
        return true;
    }
    Sprite* card = nullptr;
    VORLA_Button* close = nullptr;
};

/// An activity page: its pause handlers are the page's own overrides.
class PausingPage : public dunedig::VORLA_Layer {
public:
    static PausingPage* create() { return createAutoreleased<PausingPage>(); }
    std::string log;
    void pauseBtnPlayClick(Ref*) override { log += "play "; }
    void pauseBtnBackClick(Ref*) override { log += "back "; }
};

class PanelTest : public WidgetTest {
public:
    CardPanel* openCard()
    {
        CardPanel* panel = CardPanel::create();
        EXPECT_TRUE(panel);
        panel->setClosePanelSelector(recorder.get(), DUNEDIG_SELECTOR(Recorder::onClose));
        page->addChild(panel, 93);
        return panel;
    }
    VORLA_PauseBox* openPause()
    {
        VORLA_PauseBox* pause = VORLA_PauseBox::create();
        EXPECT_TRUE(pause);
        pause->setPlayButtonPressedSelector(recorder.get(), DUNEDIG_SELECTOR(Recorder::onPlay));
        pause->setBackButtonPressedSelector(recorder.get(), DUNEDIG_SELECTOR(Recorder::onBack));
        pause->setClosePanelSelector(recorder.get(), DUNEDIG_SELECTOR(Recorder::onClose));
        page->addChild(pause, 93, 3221);
        return pause;
    }
    Point2 middle() const { return {win().width / 2.f, win().height / 2.f}; }
    dunedig::VORLA_AudioEngine& audio() const { return *dunedig::VORLA_AudioEngine::sharedInstance(); }
};

TEST_F(PanelTest, SlidesInOverTheVeilAndOutAgainWhenClosed)
{
    CardPanel* panel = openCard();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getPositionPanelIn(), middle());
    EXPECT_EQ(panel->getPositionPanelOut(), (Point2{middle().x, -win().height}));
    EXPECT_FLOAT_EQ(panel->getElasticForceIn(), 0.4f);
    EXPECT_EQ(panel->card->getPosition(), panel->getPositionPanelOut());
    Sprite* veil = panel->getVeil();
    ASSERT_TRUE(veil);
    EXPECT_EQ(veil->getPosition(), middle());
    EXPECT_FLOAT_EQ(veil->getScaleX() * veil->getContentSize().width, win().width);
    EXPECT_FLOAT_EQ(veil->getScaleY() * veil->getContentSize().height, win().height);
    EXPECT_EQ(veil->getOpacity(), 0);
    EXPECT_EQ(takeSounds(), (Sounds{"boing.mp3"}));
    game->step(0.3);
    EXPECT_EQ(veil->getOpacity(), 255);
    game->step(0.8);
    EXPECT_EQ(panel->card->getPosition(), middle());
    EXPECT_FALSE(page->isKeyBackButtonEnabled());

    game->tap(centreOf(panel->close));
    EXPECT_TRUE(panel->isClosing());
    EXPECT_EQ(recorder->take(), "") << "the close selector runs when the panel has gone";
    game->tap(centreOf(panel->close));  // a closing panel's buttons do nothing
    game->step(0.21);  // 16 frames since the close began: the veil (0.25 s) is out, the card (0.3 s) not yet
    EXPECT_EQ(veil->getOpacity(), 0);
    EXPECT_EQ(page->getChildrenCount(), 1u) << "still sliding";
    game->step(0.1);
    EXPECT_EQ(page->getChildrenCount(), 0u);
    EXPECT_EQ(recorder->take(), "close");
    EXPECT_TRUE(page->isKeyBackButtonEnabled());
    Sounds heard = takeSounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "boing.mp3"), 1);
}

TEST_F(PanelTest, SettingsChosenBeforeEntering)
{
    // No veil: it stays transparent. A slide-in of the subclass's own: the panel waits outside.
    CardPanel* panel = CardPanel::create();
    panel->setEnableBckGray(false);
    panel->setEnablePanelAnimationOnEnter(false);
    panel->setPositionPanelOut({2000.f, 300.f});
    page->addChild(panel);
    game->step(1.1);
    EXPECT_EQ(panel->getVeil()->getOpacity(), 0);
    EXPECT_EQ(panel->card->getPosition(), (Point2{2000.f, 300.f}));
    EXPECT_EQ(takeSounds(), Sounds{});

    // Keys left to the subclass on leaving: the page's stays off.
    panel->setEnabledManageKeyBackOnExit(false);
    panel->removeFromParent();
    EXPECT_FALSE(page->isKeyBackButtonEnabled());
}

TEST_F(PanelTest, TurningTheVolumeDownHonoursTheParentsSwitches)
{
    struct Case {
        bool musicOff, effectsOff;
        float musicOpen, effectsOpen, musicAfter, effectsAfter;
    };
    const Case cases[] = {
        {false, false, 0.1f, 0.1f, 0.2f, 1.0f},
        {true, false, 0.5f, 0.1f, 0.5f, 1.0f},  // music switched off: its volume left alone
        {false, true, 0.1f, 0.5f, 0.2f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.musicOff << c.effectsOff);
        UserDefault::getInstance().setBoolForKey(dunedig::settingkeys::kMusicDisabled, c.musicOff);
        UserDefault::getInstance().setBoolForKey(dunedig::settingkeys::kSfxDisabled, c.effectsOff);
        audio().setBackgroundMusicVolume(0.5f);
        audio().setEffectsVolume(0.5f);
        CardPanel* panel = CardPanel::create();
        panel->setTurnDownVolume(true);
        page->addChild(panel);
        EXPECT_FLOAT_EQ(audio().musicVolume(), c.musicOpen);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), c.effectsOpen);
        game->step(1.05);
        panel->runCloseAnimationAndRemove();
        game->step(0.35);
        ASSERT_EQ(page->getChildrenCount(), 0u);
        EXPECT_FLOAT_EQ(audio().musicVolume(), c.musicAfter);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), c.effectsAfter);
    }
}

TEST_F(PanelTest, ThePageBeneathHearsNothingUntilThePanelHasGone)
{
    VORLA_Button* arrow = VORLA_Button::create("btnok.png");
    arrow->setName("arrow");
    arrow->setPriorityTouch(-1);
    arrow->setPosition(middle());
    arrow->setSelectorRelease(recorder.get(), DUNEDIG_SELECTOR(Recorder::onRelease));
    page->addChild(arrow);
    CardPanel* panel = openCard();
    game->step(1.05);
    game->tap(middle());
    game->tap({3.f, 3.f});
    EXPECT_EQ(recorder->take(), "");
    EXPECT_EQ(page->keyReleases, 0);

    // A message box over the panel: its buttons first, the panel's close button beneath it shut out.
    auto* box = dunedig::VORLA_MessageBox::create("Sure?", "popupmessage.png", 90.f, "btnok.png", nullptr);
    box->setYesButtonPressedSelector(recorder.get(), DUNEDIG_SELECTOR(Recorder::onYes));
    panel->addChild(box, 103);
    game->step(1.05);
    EXPECT_LT(box->getModalTouchPriority(), panel->getModalTouchPriority());
    game->tap(centreOf(panel->close));
    EXPECT_FALSE(panel->isClosing());
    game->tap(centreOf(box->getYesButton()));
    EXPECT_EQ(recorder->take(), "yes");
    game->step(0.35);
    EXPECT_TRUE(panel->isKeyBackButtonEnabled()) << "the panel has its back key again";

    game->key(KeyCode::KEY_BACK);
    EXPECT_TRUE(panel->isClosing());
    EXPECT_EQ(page->keyReleases, 0) << "the stroke stops at the panel";
    game->step(0.35);
    game->tap(middle());
    EXPECT_EQ(recorder->take(), "close release:arrow");
}

TEST_F(PanelTest, TheNewestPanelIsFirstEvenWhenItWasOnStageBefore)
{
    RefPtr<CardPanel> second = CardPanel::create();
    page->addChild(second.get());
    game->step(1.05);
    second->removeFromParent();  // taken off without closing, kept by its owner

    CardPanel* first = openCard();
    game->step(1.05);
    page->addChild(second.get());
    game->step(1.05);
    EXPECT_LT(second->getModalTouchPriority(), first->getModalTouchPriority());
    ASSERT_EQ(centreOf(first->close), centreOf(second->close));  // one over the other
    game->tap(centreOf(second->close));
    EXPECT_TRUE(second->isClosing());
    EXPECT_FALSE(first->isClosing());
}

TEST_F(PanelTest, APanelOpenedByABackPressIsNotClosedByItsRelease)
{
    CardPanel* panel = CardPanel::create();
    panel->setEnablePanelAnimationOnEnter(false);
    page->addChild(panel);
    Director::getInstance()->getEventDispatcher()->dispatchKeyEvent(KeyCode::KEY_BACK, false);
    EXPECT_FALSE(panel->isClosing());
    game->key(KeyCode::KEY_BACK);
    EXPECT_TRUE(panel->isClosing());
}

TEST_F(PanelTest, PauseBoxLayoutAndButtons)
{
    VORLA_PauseBox* pause = openPause();
    ASSERT_TRUE(pause);
    Sprite* background = pause->getBackground();
    // pause_background.png is 800 x 800, on a 1024 x 768 screen.
    EXPECT_FLOAT_EQ(background->getScaleX(), 0.9f * 768.f / 800.f);
    EXPECT_EQ(pause->getPlayButton()->getPosition(), (Point2{400.f, 440.f}));
    EXPECT_EQ(pause->getBackButton()->getPosition(), (Point2{400.f, 160.f}));
    EXPECT_TRUE(pause->getTurnDownVolume());
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.1f);

    struct Case {
        const char* name;
        std::function<void(VORLA_PauseBox*)> act;
        const char* log;
    };
    const Case cases[] = {
        {"play", [this](VORLA_PauseBox* p) { game->touchDown(0, centreOf(p->getPlayButton())); }, "play"},
        {"back", [this](VORLA_PauseBox* p) { game->touchDown(0, centreOf(p->getBackButton())); }, "back"},
        {"back key plays on", [this](VORLA_PauseBox*) { game->key(KeyCode::KEY_BACK); }, "play"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) pause = openPause();
        first = false;
        game->frames(10);
        game->key(KeyCode::KEY_BACK);  // ignored while it slides in
        EXPECT_FALSE(pause->isClosing());
        game->step(1.05);
        c.act(pause);
        EXPECT_EQ(recorder->take(), c.log) << "on the press, before the panel closes";
        EXPECT_TRUE(pause->isClosing());
        // Both buttons are off the dispatcher: nothing answers twice.
        game->touchUp(0);
        game->touchDown(1, centreOf(pause->getPlayButton()));
        game->touchUp(1);
        game->key(KeyCode::KEY_BACK);
        EXPECT_EQ(recorder->take(), "");
        game->step(0.35);
        EXPECT_FALSE(page->getChildByTag(3221));
        EXPECT_EQ(recorder->take(), "close");
        EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
        EXPECT_FLOAT_EQ(audio().musicVolume(), 0.2f);
    }

    // Upright screens fit the width instead.
    game.reset();
    device.reset();
    testsupport::GameHarness::Options upright;
    upright.windowSize = {600.f, 1000.f};
    game.emplace(upright);
    device.renderer = testsupport::makeNullRenderer(600, 1000);
    ASSERT_TRUE(device.renderer);
    VORLA_PauseBox* tall = VORLA_PauseBox::create();
    ASSERT_TRUE(tall);
    EXPECT_FLOAT_EQ(tall->getBackground()->getScaleX(), 0.9f * 600.f / 800.f);
}

TEST_F(PanelTest, APageOpensOnePausePanelWiredToItsOwnHandlers)
{
    PausingPage* activity = PausingPage::create();
    scene->addChild(activity);
    game->frames(1);
    VORLA_PauseBox* pause = dunedig::showPausePanelOver(*activity);
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->getParent(), activity);
    EXPECT_EQ(pause->getTag(), 3221);
    EXPECT_EQ(pause->getLocalZOrder(), 93);
    EXPECT_FALSE(dunedig::showPausePanelOver(*activity)) << "one at a time";
    game->step(1.05);
    game->touchDown(0, centreOf(pause->getBackButton()));
    game->touchUp(0);
    EXPECT_EQ(activity->log, "back ");
    EXPECT_FALSE(dunedig::showPausePanelOver(*activity)) << "not while the last one slides away";
    game->step(0.35);
    pause = dunedig::showPausePanelOver(*activity);
    ASSERT_TRUE(pause);
    game->step(1.05);
    game->key(KeyCode::KEY_BACK);
    EXPECT_EQ(activity->log, "back play ");
}

}  // namespace
}  // namespace widgettest
