// The parents' button, its gate and its question, on the main menu with real touches.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/widgets/VORLA_Button.h"
#include "tests/pages/parents/ParentsFixture.h"

namespace {

using namespace engine;
using dunedig::VORLA_KidsControlButton2;
using dunedig::VORLA_KidsControlPopUp;

TEST_F(ParentsFixture, ParentsButtonOpensTheGateNotThePage)
{
    VORLA_KidsControlPopUp* popup = openGate();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), VORLA_KidsControlButton2::kGateZOrder);
    EXPECT_EQ(parentsPage(), nullptr);
    EXPECT_EQ(popup->getAttemptsLeft(), 3);
    EXPECT_EQ(popup->getPressCount(), 0);
    EXPECT_FALSE(menu()->isKeyBackButtonEnabled()) << "the gate holds the back key";
}

TEST_F(ParentsFixture, RightAnswerFirstOpensTheParentsPage)
{
    ASSERT_NE(openGate(), nullptr);
    tapNumber(gate()->getAnswer());
    // The page is there as soon as the number is tapped, while the gate still has to slide out; a
    // slide-out later the gate alone is gone.
    ASSERT_NE(parentsPage(), nullptr);
    EXPECT_EQ(parentsPage()->getLocalZOrder(), dunedig::kInfoLayerZOrder);
    game().step(kSlideOut);
    EXPECT_EQ(gate(), nullptr);
    game().step(kSlideIn);
    EXPECT_NE(parentsPage(), nullptr);
}

TEST_F(ParentsFixture, NumberLiftedAwayFromItsButtonStillCounts)
{
    ASSERT_NE(openGate(), nullptr);
    // The press is counted where the finger goes down. It then moves to a corner and lifts there,
    // and the frames between let each event arrive by itself.
    game().touchDown(0, centreOf(gate()->getNumberButton(gate()->getAnswer())));
    game().frames(1);
    game().touchMove(0, {3.f, 3.f});
    game().frames(1);
    game().touchUp(0);
    game().frames(1);
    EXPECT_NE(parentsPage(), nullptr);
}

TEST_F(ParentsFixture, WrongAnswersShakeAndAskAgainAndTheThirdClosesTheGate)
{
    VORLA_KidsControlPopUp* popup = openGate();
    ASSERT_NE(popup, nullptr);
    const Point2 rest = popup->getPanelSprite()->getPosition();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        // A new question follows each of the first two shakes, so the wrong number is worked out
        // afresh from the current answer.
        tapNumber(wrongNumber());
        ASSERT_NE(popup->getPanelSprite()->getActionByTag(VORLA_KidsControlPopUp::kShakeActionTag), nullptr);
        // One step of the shake lasts 0.08 s, so this stops with the panel away from rest and the
        // shake still running.
        game().step(0.08);
        EXPECT_NE(popup->getPanelSprite()->getPositionX(), rest.x) << "the panel swings";

        // A tap during the shake does nothing, not even the right number.
        tapNumber(popup->getAnswer());
        EXPECT_EQ(popup->getPressCount(), 1) << "only the wrong answer's press";
        EXPECT_FALSE(popup->getUnlocked());

        // kShake is 6 * 0.08 + 0.1 = 0.58 s. As 0.08 s have passed already, this runs past the end
        // of the shake, where the attempt has been taken off: 2, 1, then 0 left.
        game().step(kShake);
        EXPECT_EQ(popup->getAttemptsLeft(), 3 - attempt);
        if (attempt < 3) {
            EXPECT_EQ(popup->getPanelSprite()->getPosition(), rest);
            EXPECT_EQ(popup->getPressCount(), 0);
            EXPECT_FALSE(popup->isClosing());
        }
    }
    // The popup still exists here because a closing gate needs its slide-out to leave. After that
    // the pointer may dangle, so gate() is asked instead.
    EXPECT_TRUE(popup->isClosing());
    game().step(kSlideOut);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(parentsPage(), nullptr);
    EXPECT_TRUE(menu()->isKeyBackButtonEnabled()) << "the page has its back key again";
}

TEST_F(ParentsFixture, TwoPressesCountAsAWrongAnswer)
{
    ASSERT_NE(openGate(), nullptr);
    // Finger 1 stays down on a wrong number while the right one is tapped. The gate judges the
    // presses together, so a right number among two doesn't unlock it.
    const int held = wrongNumber();
    game().touchDown(1, centreOf(gate()->getNumberButton(held)));
    game().frames(1);
    tapNumber(gate()->getAnswer());
    EXPECT_FALSE(gate()->getUnlocked());
    EXPECT_NE(gate()->getPanelSprite()->getActionByTag(VORLA_KidsControlPopUp::kShakeActionTag), nullptr);
    game().touchUp(1);  // lifted during the shake: nothing
    game().step(kShake);
    EXPECT_EQ(gate()->getAttemptsLeft(), 2);
    EXPECT_EQ(parentsPage(), nullptr);

    // The next question opens with one press of its answer.
    tapNumber(gate()->getAnswer());
    EXPECT_NE(parentsPage(), nullptr);
}

TEST_F(ParentsFixture, TapsWhileTheGateSlidesInDoNotSpoilTheFirstAnswer)
{
    ASSERT_NE(openMenu(), nullptr);
    tapNode(menu()->getParentsButton());
    // 0.3 s falls well inside the slide-in of about a second, when number presses are ignored
    // rather than counted as wrong.
    game().step(0.3);
    ASSERT_NE(gate(), nullptr);
    tapNumber(wrongNumber());
    EXPECT_EQ(gate()->getPressCount(), 0);
    game().step(kSlideIn);
    EXPECT_EQ(gate()->getAttemptsLeft(), 3);
    tapNumber(gate()->getAnswer());
    EXPECT_NE(parentsPage(), nullptr);
}

TEST_F(ParentsFixture, RightPressesWhileTheGateSlidesInLeaveNoCountBehind)
{
    ASSERT_NE(openMenu(), nullptr);
    tapNode(menu()->getParentsButton());
    // The gate came with the release, one frame ago.
    const double opened = game().time() - game().frameInterval();
    ASSERT_NE(gate(), nullptr);
    // Right answers as a child taps them, each held a tenth of a second: the first two fall
    // in the slide-in (the second is let go just after the panel stops), the third after it.
    for (double at : {0.5, 0.95, 1.2}) {
        SCOPED_TRACE(at);
        // step() takes a duration, so the target time is turned into the rest still to go. For
        // 0.95, with 0.6 s and a frame already used up by the first press, about 0.35 s less a
        // frame remain.
        game().step(opened + at - game().time());
        game().touchDown(0, centreOf(gate()->getNumberButton(gate()->getAnswer())));
        game().step(0.1);
        game().touchUp(0);
        game().frames(1);
        if (at < 1.0) {
            EXPECT_EQ(gate()->getPressCount(), 0);
            EXPECT_EQ(gate()->getPanelSprite()->getActionByTag(VORLA_KidsControlPopUp::kShakeActionTag), nullptr)
                << "no wrong answer";
            EXPECT_EQ(parentsPage(), nullptr);
        }
    }
    EXPECT_NE(parentsPage(), nullptr) << "the press after the slide-in opens the gate";
}

TEST_F(ParentsFixture, AFingerHeldThroughAShakeAnswersNothingInTheNextQuestion)
{
    ASSERT_NE(openGate(), nullptr);
    const int held = gate()->getAnswer();
    game().touchDown(1, centreOf(gate()->getNumberButton(held)));
    game().frames(1);
    // The tap must hit another button than the held one. For an answer of 5, wrongNumber() is 5 %
    // 9 + 1 = 6.
    tapNumber(wrongNumber() == held ? held % 9 + 1 : wrongNumber());
    game().step(kShake + 0.1);
    ASSERT_EQ(gate()->getAttemptsLeft(), 2);
    // The finger lifts when the next question is up. Were its press still counted, it could start
    // a second shake or cost another attempt, which the checks below rule out.
    game().touchUp(1);
    game().frames(1);
    EXPECT_EQ(gate()->getPanelSprite()->getActionByTag(VORLA_KidsControlPopUp::kShakeActionTag), nullptr);
    EXPECT_EQ(gate()->getAttemptsLeft(), 2);
    tapNumber(gate()->getAnswer());
    EXPECT_NE(parentsPage(), nullptr);
}

TEST_F(ParentsFixture, CloseButtonAndBackKeyCloseTheGateWithoutOpening)
{
    ASSERT_NE(openGate(), nullptr);
    tapNode(gate()->getCloseButton());
    game().step(kSlideOut);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(parentsPage(), nullptr);
    ASSERT_TRUE(menu()->isKeyBackButtonEnabled());

    tapNode(menu()->getParentsButton());
    game().step(kSlideIn);
    ASSERT_NE(gate(), nullptr);
    // One press must close the gate and go no further; were it passed on to the menu, the quit box
    // would show.
    game().key(KeyCode::KEY_BACK);
    game().step(kSlideOut);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(menu()->getExitBox(), nullptr) << "the back key closed the gate and asked nothing";
}

TEST_F(ParentsFixture, QuestionsAddTwoNumbersFromOneToFour)
{
    VORLA_KidsControlPopUp* popup = openGate();
    ASSERT_NE(popup, nullptr);
    std::set<int> sums;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // Fixed seeds make the 300 questions the same on each run. Sums 2 and 8 come from one pair
        // each of the 16, 1 + 1 and 4 + 4, so many draws are needed to meet both.
        Random::srand(seed);
        popup->newQuestion();
        int a = 0, b = 0;
        ASSERT_EQ(std::sscanf(popup->getQuestionLabel()->getString().c_str(), "%d + %d =", &a, &b), 2);
        EXPECT_GE(a, 1);
        EXPECT_LE(a, 4);
        EXPECT_GE(b, 1);
        EXPECT_LE(b, 4);
        EXPECT_EQ(popup->getAnswer(), a + b);
        sums.insert(popup->getAnswer());
    }
    EXPECT_EQ(sums, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
}

/// Counts the times the gated action ran.
class ActionCounter : public Ref {
public:
    int runs = 0;
    void run(Ref*) { ++runs; }
};

TEST_F(ParentsFixture, GatedButtonWithoutALayerAboveRunsItsActionAndReportsIt)
{
    Scene* scene = Scene::create();
    ActionCounter counter;
    VORLA_KidsControlButton2* button = VORLA_KidsControlButton2::create("main_info.png");
    ASSERT_NE(button, nullptr);
    button->setSelectorRelease(&counter, DUNEDIG_SELECTOR(ActionCounter::run));
    button->setPosition(200.f, 200.f);
    scene->addChild(button);
    game().run(scene);
    game().frames(1);
    tapNode(button);
    EXPECT_EQ(counter.runs, 1);
    // With no menu above it to carry a gate, the button runs its action directly and leaves a
    // single trace of category "Error".
    ASSERT_EQ(traced("analytics").size(), 1u);
    EXPECT_EQ(traced("analytics")[0].value("category", ""), "Error");

    // A finger that slides off the button and lifts elsewhere runs nothing.
    game().touchDown(0, centreOf(button));
    game().frames(1);
    game().touchMove(0, {900.f, 700.f});
    game().frames(1);
    game().touchUp(0);
    game().frames(1);
    EXPECT_EQ(counter.runs, 1);
    // The button points at the local counter, so its scene is replaced before the test returns and
    // the counter goes.
    game().run(Scene::create());
    game().frames(1);
}

TEST_F(ParentsFixture, GateOutlivingItsButtonStillUnlocksSafely)
{
    VORLA_KidsControlPopUp* popup = openGate();
    ASSERT_NE(popup, nullptr);
    // The button goes while its gate is open (its page keeps no hold on it).
    menu()->getParentsButton()->removeFromParent();
    // Gives the removal two frames to take effect, so the gate must do its work from what it holds
    // itself, not through the button.
    game().frames(2);
    tapNumber(gate()->getAnswer());
    EXPECT_NE(parentsPage(), nullptr) << "the action the gate was opened for still runs";
    game().step(kSlideOut);
    EXPECT_EQ(gate(), nullptr);
}

}  // namespace
