// The double-confirm arrow's states on the virtual clock, through real touches.
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "tests/framework/widgets/WidgetFixture.h"

namespace widgettest {
namespace {

using dunedig::VORLA_ButtonDoubleConfirm;
using State = VORLA_ButtonDoubleConfirm::State;

class DoubleConfirmTest : public WidgetTest {
public:
    void SetUp() override
    {
        WidgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        arrow = VORLA_ButtonDoubleConfirm::create("btn_back.png");
        ASSERT_TRUE(arrow);
        arrow->setName("back");
        arrow->setScale(0.5f);  // pages scale the arrows before adding them
        arrow->setPosition(at);
        arrow->setSelectorDoubleConfirm(recorder.get(), DUNEDIG_SELECTOR(Recorder::onConfirm));
        page->addChild(arrow);
        game->frames(1);
    }

    /// A press held for `seconds`, then lifted where it went down (or at `liftAt`).
    void press(double seconds, std::optional<Point2> liftAt = std::nullopt)
    {
        game->touchDown(0, at);
        game->step(seconds);
        if (liftAt) game->touchMove(0, *liftAt);
        game->touchUp(0);
        game->frames(1);
    }
    /// Waits for the look animation (0.1 s) to settle.
    void settle() { game->step(0.2); }
    void expectLook(uint8_t opacity, float factor)
    {
        EXPECT_EQ(arrow->getOpacity(), opacity);
        EXPECT_NEAR(arrow->getScaleX(), 0.5f * factor, 1e-4);
        EXPECT_NEAR(arrow->getScaleY(), 0.5f * factor, 1e-4);
    }

    const Point2 at{200.f, 600.f};
    VORLA_ButtonDoubleConfirm* arrow = nullptr;
};

TEST_F(DoubleConfirmTest, EachStateHasItsLookAndSound)
{
    EXPECT_EQ(arrow->getState(), State::Normal);
    expectLook(100, 1.0f);

    game->touchDown(0, at);
    settle();
    EXPECT_EQ(arrow->getState(), State::Pressed1);
    expectLook(100, 0.95f);
    EXPECT_EQ(takeSounds(), (Sounds{"tap2_fase1.mp3"}));

    game->touchUp(0);
    settle();
    EXPECT_EQ(arrow->getState(), State::Active);
    expectLook(255, 1.1f);
    EXPECT_EQ(takeSounds(), (Sounds{"tap2_fase2.mp3"}));

    game->touchDown(0, at);
    settle();
    EXPECT_EQ(arrow->getState(), State::Pressed2);
    expectLook(255, 1.05f);
    EXPECT_EQ(takeSounds(), (Sounds{"tap2_fase1.mp3"}));

    game->touchUp(0);
    settle();
    EXPECT_EQ(arrow->getState(), State::Active);
    expectLook(255, 1.1f);
    EXPECT_EQ(takeSounds(), (Sounds{"tap2_fase2.mp3"}));
    EXPECT_EQ(recorder->take(), "confirm:back");

    // Still armed on the first release's clock: back to rest 4 s after it.
    game->step(4.0 - 0.2 * 3);
    EXPECT_EQ(arrow->getState(), State::Normal);
    settle();
    expectLook(100, 1.0f);
    EXPECT_TRUE(arrow->isTimedOut());
}

TEST_F(DoubleConfirmTest, OnlyASecondTapWithinFourSecondsActs)
{
    struct Case {
        const char* name;
        double gap;        // seconds between the first release and the second press
        double secondHold;  // how long the second press is held
        State after;
        const char* log;
    };
    const Case cases[] = {
        {"single tap: armed, no action", -1.0, 0.0, State::Active, ""},
        {"3 s apart", 3.0, 0.1, State::Active, "confirm:back"},
        {"5 s apart: a first tap again", 5.0, 0.1, State::Active, ""},
        {"second tap held past the four seconds", 3.0, 2.0, State::Normal, "confirm:back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(0.1);
        if (c.gap >= 0.0) {
            game->step(c.gap);
            press(c.secondHold);
        }
        game->step(0.2);
        EXPECT_EQ(recorder->take(), c.log);
        EXPECT_EQ(arrow->getState(), c.after);
        game->step(5.0);  // every case ends at rest for the next one
        ASSERT_EQ(arrow->getState(), State::Normal);
    }
}

TEST_F(DoubleConfirmTest, ASecondTapTakenBackDoesNotAct)
{
    // Slid off the arrow before lifting: like the release selector, nothing fires.
    press(0.1);
    game->step(1.0);
    press(0.2, Point2{at.x + 400.f, at.y});
    EXPECT_EQ(recorder->take(), "");
    EXPECT_EQ(arrow->getState(), State::Active) << "still armed";

    // A cancelled touch is no confirmation either.
    game->touchDown(0, at);
    game->frames(2);
    game->touchCancel(0);
    game->frames(1);
    EXPECT_EQ(recorder->take(), "");
    EXPECT_EQ(arrow->getState(), State::Active);

    // The confirmation itself still works within the time.
    press(0.1);
    EXPECT_EQ(recorder->take(), "confirm:back");
}

TEST_F(DoubleConfirmTest, ATapSilencedByAModalBoxLeavesTheArrowUsable)
{
    game->touchDown(0, at);
    game->frames(2);
    arrow->disablePropagateEvent(nullptr);  // a box opened during the first press
    game->touchUp(0);
    settle();
    EXPECT_EQ(arrow->getState(), State::Normal);
    expectLook(100, 1.0f);
    takeSounds();
    press(0.1);
    press(0.1);
    EXPECT_EQ(recorder->take(), "confirm:back");
}

}  // namespace
}  // namespace widgettest
