// The yes/no box on a running page: layout, slides, answers, modality and the back key.
#include "engine/input/EventDispatcher.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "engine/scene/NinePatchSprite.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_MessageBox.h"
#include "tests/framework/widgets/WidgetFixture.h"

namespace widgettest {
namespace {

using dunedig::VORLA_Button;
using dunedig::VORLA_MessageBox;

/// Like the main menu: the back key opens a quit box unless one is already there.
class MenuPage : public dunedig::VORLA_Layer {
public:
    static MenuPage* create() { return createAutoreleased<MenuPage>(); }
    int opened = 0;
    Recorder* recorder = nullptr;

protected:
    void onKeyReleased(KeyCode key, Event*) override
    {
        if (key != KeyCode::KEY_BACK || getChildByTag(VORLA_MessageBox::kTag)) return;
        VORLA_MessageBox* box = VORLA_MessageBox::create("Really sure to quit?", "popupmessage.png", 40.f,
                                                         "btnok.png", "btncancel.png");
        if (!box) return;
        box->setManageKeyBack(true);
        box->setYesButtonPressedSelector(recorder, DUNEDIG_SELECTOR(Recorder::onYes));
        box->setNoButtonPressedSelector(recorder, DUNEDIG_SELECTOR(Recorder::onNo));
        addChild(box, 103);
        ++opened;
    }
};

class MessageBoxTest : public WidgetTest {
public:
    VORLA_MessageBox* openBox(const char* yes = "btnok.png", const char* no = "btncancel.png")
    {
        VORLA_MessageBox* box = VORLA_MessageBox::create("Really sure to quit?", "popupmessage.png", 40.f, yes, no);
        EXPECT_TRUE(box);
        if (!box) return nullptr;
        box->setYesButtonPressedSelector(recorder.get(), DUNEDIG_SELECTOR(Recorder::onYes));
        box->setNoButtonPressedSelector(recorder.get(), DUNEDIG_SELECTOR(Recorder::onNo));
        box->setClosePanelSelector(recorder.get(), DUNEDIG_SELECTOR(Recorder::onClose));
        page->addChild(box, 103);
        return box;
    }
    /// A button of the page at `at` with touch priority `priority`.
    VORLA_Button* addPageButton(const std::string& name, Point2 at, int priority)
    {
        VORLA_Button* button = VORLA_Button::create("btnok.png");
        button->setName(name);
        button->setPosition(at);
        button->setPriorityTouch(priority);
        button->setSelectorRelease(recorder.get(), DUNEDIG_SELECTOR(Recorder::onRelease));
        page->addChild(button, 1);
        return button;
    }
    bool boxOnPage() const { return page->getChildByTag(VORLA_MessageBox::kTag) != nullptr; }
};

TEST_F(MessageBoxTest, CardGrowsAroundTheMessageAndTheButtons)
{
    VORLA_MessageBox* box = openBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getTag(), 8416);
    EXPECT_EQ(box->getContentSize(), win());
    dunedig::VORLA_LabelTTF* label = box->getLabel();
    VORLA_Button* yes = box->getYesButton();
    VORLA_Button* no = box->getNoButton();
    ASSERT_TRUE(label && yes && no);

    // The card is popupmessage.png grown by the label and the buttons (200 x 200).
    engine::Sprite* picture = engine::Sprite::create("popupmessage.png");
    ASSERT_TRUE(picture);
    const float pw = picture->getContentSize().width;
    const float ph = picture->getContentSize().height;
    const float lh = label->getContentSize().height;
    const Size2 card = box->getBox()->getContentSize();
    EXPECT_FLOAT_EQ(card.width, pw);
    EXPECT_FLOAT_EQ(card.height, ph + lh - 36.f + 200.f);
    EXPECT_FLOAT_EQ(label->getDimensions().width, 0.85f * pw);
    EXPECT_FLOAT_EQ(label->getFontSize(), 36.f);
    EXPECT_EQ(label->getFontFile(), "LuckiestGuy.ttf");
    EXPECT_EQ(label->getTextColor(), (Color3{255, 255, 255}));
    EXPECT_TRUE(label->isShadowEnabled());
    const float offset = -0.1f * 36.f;
    const float labelY = 0.5f * card.height + 100.f + 18.f + offset;
    EXPECT_FLOAT_EQ(label->getPositionX(), 0.5f * pw);
    EXPECT_FLOAT_EQ(label->getPositionY(), labelY);
    const float buttonY = labelY - lh * 0.5f - 100.f - 36.f;
    EXPECT_EQ(yes->getPosition(), (Point2{0.72f * pw, buttonY}));
    EXPECT_EQ(no->getPosition(), (Point2{0.28f * pw, buttonY}));
    EXPECT_FLOAT_EQ(box->getBox()->getScaleX(), 0.4f * win().width / pw);

    // A yes button alone sits in the middle; without buttons the card only holds the text.
    VORLA_MessageBox* single = VORLA_MessageBox::create("Ok?", "popupmessage.png", 40.f, "btnok.png", nullptr);
    ASSERT_TRUE(single);
    EXPECT_FLOAT_EQ(single->getYesButton()->getPositionX(), 0.5f * pw);
    EXPECT_FALSE(single->getNoButton());
    VORLA_MessageBox* bare = VORLA_MessageBox::create("Ok?", "popupmessage.png", 40.f, nullptr, nullptr);
    ASSERT_TRUE(bare);
    EXPECT_FLOAT_EQ(bare->getBox()->getContentSize().height,
                    ph + bare->getLabel()->getContentSize().height - 36.f);

    // Pictures that cannot be loaded make no box at all (a box without its buttons would trap the page).
    EXPECT_FALSE(VORLA_MessageBox::create("x", "missing.png", 40.f, "btnok.png", nullptr));
    EXPECT_FALSE(VORLA_MessageBox::create("x", "popupmessage.png", 40.f, "missing.png", nullptr));
    EXPECT_FALSE(VORLA_MessageBox::create("x", "popupmessage.png", 40.f, "btnok.png", "missing.png"));
    EXPECT_FALSE(VORLA_MessageBox::create("x", nullptr, 40.f, "btnok.png", nullptr));

    box->setMessage("Another text");
    EXPECT_EQ(label->getString(), "Another text");
}

TEST_F(MessageBoxTest, SlidesUpAndEachAnswerClosesIt)
{
    struct Case {
        bool yes;
        const char* log;
    };
    for (const Case& c : {Case{true, "yes close"}, Case{false, "no close"}}) {
        SCOPED_TRACE(c.log);
        VORLA_MessageBox* box = openBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->getBox()->getPosition(), box->getHiddenPosition());
        EXPECT_EQ(box->getHiddenPosition(), (Point2{win().width / 2.f, -win().height}));
        EXPECT_EQ(takeSounds(), (Sounds{"boing.mp3"}));
        EXPECT_TRUE(box->isMoving());
        game->step(1.05);
        EXPECT_FALSE(box->isMoving());
        EXPECT_EQ(box->getBox()->getPosition(), (Point2{win().width / 2.f, win().height / 2.f}));

        game->tap(centreOf(c.yes ? box->getYesButton() : box->getNoButton()));
        EXPECT_EQ(recorder->take(), c.log) << "answer first, then the close selector as closing starts";
        EXPECT_EQ(takeSounds(), (Sounds{"tap2_fase1.mp3", "boing.mp3", "tap2_fase2.mp3"}))
            << "the box slides away as the button is released";
        EXPECT_TRUE(box->isClosing());
        EXPECT_TRUE(boxOnPage()) << "still sliding away";
        // Closing buttons are off: another tap does nothing.
        game->tap(centreOf(c.yes ? box->getYesButton() : box->getNoButton()));
        EXPECT_EQ(recorder->take(), "");
        game->step(0.35);
        EXPECT_FALSE(boxOnPage());
    }
}

TEST_F(MessageBoxTest, NothingBeneathHearsTouchesWhileItIsOpen)
{
    const Point2 middle{win().width / 2.f, win().height / 2.f};
    VORLA_Button* fixed = addPageButton("fixed", {middle.x, middle.y + 60.f}, -1);  // like the pages' arrows
    fixed->setScale(0.3f);
    addPageButton("graph", {middle.x, middle.y - 150.f}, 0);
    VORLA_Button* pressed = addPageButton("held", {100.f, 100.f}, 0);
    game->frames(1);

    // A finger already on a page button when the box opens: its release is not reported.
    game->touchDown(1, centreOf(pressed));
    game->frames(1);
    VORLA_MessageBox* box = openBox();
    game->step(1.05);
    game->touchUp(1);
    game->frames(1);

    game->tap(centreOf(fixed));
    game->tap({middle.x, middle.y - 150.f});
    game->tap({5.f, 5.f});
    EXPECT_EQ(recorder->take(), "") << "the box takes every touch";

    // Its own buttons come first, even over a page button with a fixed priority.
    VORLA_Button* under = addPageButton("under", centreOf(box->getNoButton()), -1);
    game->frames(1);
    game->tap(centreOf(box->getNoButton()));
    EXPECT_EQ(recorder->take(), "no close");
    game->step(0.35);
    ASSERT_FALSE(boxOnPage());

    game->tap(centreOf(fixed));
    game->tap(centreOf(under));
    EXPECT_EQ(recorder->take(), "release:fixed release:under") << "the page hears again once the box has gone";
}

TEST_F(MessageBoxTest, TheBackKeyOpensOneBoxPerStrokeAndAnswersNo)
{
    MenuPage* menu = MenuPage::create();
    menu->recorder = recorder.get();
    page->removeFromParent();
    scene->addChild(menu);
    game->frames(1);

    game->key(KeyCode::KEY_BACK);
    EXPECT_EQ(menu->opened, 1);
    auto* box = static_cast<VORLA_MessageBox*>(menu->getChildByTag(VORLA_MessageBox::kTag));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isClosing()) << "the stroke that opened it does not close it";
    EXPECT_FALSE(menu->isKeyBackButtonEnabled());

    game->frames(10);
    game->key(KeyCode::KEY_BACK);  // still sliding in: ignored
    EXPECT_FALSE(box->isClosing());
    EXPECT_EQ(menu->opened, 1);

    game->step(1.05);
    game->key(KeyCode::KEY_BACK);  // "no"
    EXPECT_TRUE(box->isClosing());
    EXPECT_EQ(recorder->take(), "no");
    game->key(KeyCode::KEY_BACK);  // while it slides away
    EXPECT_EQ(menu->opened, 1);

    game->step(0.35);
    EXPECT_FALSE(menu->getChildByTag(VORLA_MessageBox::kTag));
    EXPECT_TRUE(menu->isKeyBackButtonEnabled()) << "the page has its back key again";
    game->key(KeyCode::KEY_BACK);
    EXPECT_EQ(menu->opened, 2);
}

TEST_F(MessageBoxTest, WithoutKeyManagementTheBackKeyReachesNobody)
{
    VORLA_MessageBox* box = openBox();
    game->step(1.05);
    game->key(KeyCode::KEY_BACK);
    EXPECT_FALSE(box->isClosing());
    EXPECT_EQ(page->keyReleases, 0);
    EXPECT_EQ(recorder->take(), "");

    // A page that had its back key off does not get it switched on by the box.
    box->runCloseAnimationAndRemove();
    game->step(0.35);
    EXPECT_TRUE(page->isKeyBackButtonEnabled());
    page->setKeyBackButtonEnabled(false);
    openBox();
    game->step(1.05);
    page->getChildByTag(VORLA_MessageBox::kTag)->removeFromParent();
    EXPECT_FALSE(page->isKeyBackButtonEnabled());
}

}  // namespace
}  // namespace widgettest
