// Buttons on a running page: looks, sounds and the tag-12 guard, driven by real
// touches through the dispatcher on the virtual clock.
#include "engine/actions/Actions.h"
#include "engine/core/NotificationCenter.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/widgets/VORLA_Button.h"
#include "tests/framework/widgets/WidgetFixture.h"

namespace widgettest {
namespace {

using dunedig::VORLA_Button;

class ButtonTest : public WidgetTest {
public:
    /// "btnok.png" (200 x 200) at `at`, its release and press selectors recorded.
    VORLA_Button* addButton(Point2 at, const char* overlay = nullptr, const char* sound = nullptr)
    {
        VORLA_Button* button = VORLA_Button::create("btnok.png", overlay, sound);
        EXPECT_TRUE(button);
        button->setName("ok");
        button->setPosition(at);
        button->setSelectorPressed(recorder.get(), DUNEDIG_SELECTOR(Recorder::onPressed));
        button->setSelectorRelease(recorder.get(), DUNEDIG_SELECTOR(Recorder::onRelease));
        page->addChild(button);
        return button;
    }
    const Point2 at{300.f, 300.f};
};

TEST_F(ButtonTest, EachEffectPressesAndReleasesWithTheTapPair)
{
    struct Case {
        int effect;
        float pressedScale;  // after the press look has run
        uint8_t pressedColor;
    };
    const Case cases[] = {
        {dunedig::kPressEffectScale, 0.95f, 255},
        {dunedig::kPressEffectElasticScale, 0.95f, 255},
        {dunedig::kPressEffectTint, 1.0f, 155},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        VORLA_Button* button = addButton(at);
        button->setEffect(c.effect);
        game->frames(1);
        game->touchDown(0, at);
        game->step(0.5);
        EXPECT_NEAR(button->getScaleX(), c.pressedScale, 1e-4);
        EXPECT_NEAR(button->getScaleY(), c.pressedScale, 1e-4);
        EXPECT_EQ(button->getColor().g, c.pressedColor);
        EXPECT_FLOAT_EQ(button->getPercScale(), 0.95f);
        EXPECT_EQ(takeSounds(), (Sounds{"tap2_fase1.mp3"}));
        game->touchUp(0);
        game->step(0.5);
        EXPECT_FLOAT_EQ(button->getScaleX(), 1.f);
        EXPECT_EQ(button->getColor(), (Color3{255, 255, 255}));
        EXPECT_EQ(takeSounds(), (Sounds{"tap2_fase2.mp3"}));
        EXPECT_EQ(recorder->take(), "pressed:ok release:ok");
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, APressDuringTheLookAnimationIsSilentButItsSelectorsFire)
{
    VORLA_Button* button = addButton(at);
    game->frames(1);
    game->tap(at);  // the release look (0.1 s) is still running after this
    ASSERT_TRUE(button->getActionByTag(VORLA_Button::kLookActionTag));
    takeSounds();
    recorder->take();

    game->touchDown(0, at);
    game->frames(1);
    EXPECT_EQ(takeSounds(), Sounds{});
    game->step(0.3);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.f) << "no press look";
    game->touchUp(0);
    game->frames(1);
    EXPECT_EQ(recorder->take(), "pressed:ok release:ok");
    EXPECT_EQ(takeSounds(), (Sounds{"tap2_fase2.mp3"}));

    // Once the look has finished, a press is heard and seen again.
    game->step(0.3);
    game->touchDown(0, at);
    game->step(0.2);
    EXPECT_EQ(takeSounds(), (Sounds{"tap2_fase1.mp3"}));
    EXPECT_NEAR(button->getScaleX(), 0.95f, 1e-4);
    game->touchUp(0);
}

TEST_F(ButtonTest, SoundChoices)
{
    struct Case {
        const char* tapSound;
        bool noSound;
        Sounds heard;
    };
    const Case cases[] = {
        {nullptr, false, {"tap2_fase1.mp3", "tap2_fase2.mp3"}},
        {"boing.mp3", false, {"boing.mp3"}},  // its own sound, on the press only
        {nullptr, true, {}},
        {"boing.mp3", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapSound ? c.tapSound : "default");
        VORLA_Button* button = addButton(at, nullptr, c.tapSound);
        button->setNoSound(c.noSound);
        game->frames(1);
        game->tap(at);
        game->step(0.3);
        EXPECT_EQ(takeSounds(), c.heard);
        EXPECT_EQ(recorder->take(), "pressed:ok release:ok") << "sound or not, the button works";
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, AnOverlayReplacesThePictureWhilePressed)
{
    VORLA_Button* button = addButton(at, "btncancel.png");
    Sprite* overlay = button->getOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getAnchorPoint(), (Point2{0.f, 0.f}));
    EXPECT_EQ(overlay->getPosition(), (Point2{0.f, 0.f}));
    game->frames(1);

    game->touchDown(0, at);
    game->step(0.2);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(button->getOpacity(), 0);
    EXPECT_EQ(overlay->getDisplayedOpacity(), 255);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.f) << "no scale look with an overlay";
    game->touchUp(0);
    game->frames(1);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(button->getOpacity(), 255);

    // A missing overlay picture leaves an ordinary button.
    VORLA_Button* plain = VORLA_Button::create("btnok.png", "no_such_overlay.png", nullptr);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->getOverlay());
    EXPECT_FALSE(VORLA_Button::create("no_such_button.png"));
    EXPECT_FALSE(VORLA_Button::create(nullptr));
}

TEST_F(ButtonTest, BigButtonsShrinkLessAndEveryButtonSpringsBackToItsScaleOnStage)
{
    struct Case {
        float scale;  // 200 px picture; a quarter of the 1024 px screen is 256
        float factor;
    };
    for (const Case& c : {Case{1.0f, 0.95f}, Case{1.5f, 0.985f}}) {
        SCOPED_TRACE(c.scale);
        VORLA_Button* button = VORLA_Button::create("btnok.png");
        button->setScale(c.scale);
        button->setPosition(at);
        page->addChild(button);
        game->frames(1);
        button->setScale(0.3f);  // the page rescales it after it entered
        game->touchDown(0, at);
        game->step(0.2);
        EXPECT_FLOAT_EQ(button->getPercScale(), c.factor);
        EXPECT_NEAR(button->getScaleX(), c.scale * c.factor, 1e-4);
        game->touchUp(0);
        game->step(0.2);
        EXPECT_FLOAT_EQ(button->getScaleX(), c.scale);
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, ATouchSilencedByAModalBoxStillGivesTheRestLookBack)
{
    VORLA_Button* button = addButton(at);
    game->frames(1);
    game->touchDown(0, at);
    game->step(0.2);
    ASSERT_NEAR(button->getScaleX(), 0.95f, 1e-4);
    NotificationCenter::getInstance().postNotification(dunedig::VORLA_TouchObject::kDisablePropagateNotification);
    game->touchUp(0);
    game->step(0.2);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.f);
    EXPECT_EQ(recorder->take(), "pressed:ok") << "no release report";
    EXPECT_EQ(takeSounds(), (Sounds{"tap2_fase1.mp3"})) << "no release click";
    EXPECT_EQ(button->getCurrTouchId(), -1);
}

TEST_F(ButtonTest, TextSitsInTheMiddleInTheRecordsFace)
{
    VORLA_Button* button = addButton(at);
    button->setLabelColor({10, 20, 30});
    ASSERT_TRUE(button->setText("Reset", dunedig::kFontTrebuchet, 40.f));
    dunedig::VORLA_LabelTTF* label = button->getLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFontFile(), "Trebuchet MS.ttf");
    EXPECT_FLOAT_EQ(button->getFontDimension(), 40.f);
    EXPECT_EQ(label->getPosition(), (Point2{100.f, 100.f + 0.05f * 40.f}));
    EXPECT_EQ(label->getTextColor(), (Color3{10, 20, 30}));
    button->setLabelColor({1, 2, 3});
    EXPECT_EQ(button->getLabelColor(), (Color3{1, 2, 3}));
    EXPECT_EQ(label->getTextColor(), (Color3{1, 2, 3}));
    ASSERT_TRUE(button->setText("Again", dunedig::kFontTrebuchet, 20.f));
    int labels = 0;
    for (Node* child : button->getChildren()) labels += dynamic_cast<dunedig::VORLA_LabelTTF*>(child) != nullptr;
    EXPECT_EQ(labels, 1) << "a new text replaces the old one";
}

}  // namespace
}  // namespace widgettest
