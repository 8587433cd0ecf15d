// The notebook panel on the headless game with real GL: its description from the language
// file (a pack with a long one made for the test), where the text starts, scrolling, the
// key shown for a missing text, and the touches it lets through.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "framework/services/TraceLayout.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/widgets/VORLA_Button.h"
#include "game/GameManager.h"
#include "pages/puzzle/InfoDinoPanel.h"
#include "tests/pages/puzzle/PuzzleFixture.h"

namespace {

using namespace engine;
using namespace dunedig;

class Counter : public Ref {
public:
    int presses = 0;
    void pressed(Ref*) { ++presses; }
};

class NotebookTest : public puzzletest::PuzzleTest {
protected:
    void SetUp() override
    {
        std::string longText;
        for (int i = 0; i < 40; ++i) longText += "The scribes wrote on papyrus with reed pens and ink made of soot. ";
        const std::string lang = "\"dino_1\" = \"Golden Mask\";\n\"desc_dino_1\" = \"" + longText + "\";\n"
                                 "\"desc_dino_2\" = \"A short line.\";\n";
        start({1024.f, 768.f}, packWith({{"lang/Localized_en", lang}}));
    }

    InfoDinoPanel* openNotebook(int key)
    {
        GameManager::sharedInstance().setKey(key);
        scene = emptyScene();
        InfoDinoPanel* notebook = InfoDinoPanel::create();
        EXPECT_NE(notebook, nullptr);
        if (!notebook) return nullptr;
        notebook->setPositionPanelIn({1024.f - 0.45f * notebook->getPanelSize().width, 0.45f * 768.f});
        notebook->setPositionPanelOut({1024.f, 0.45f * 768.f});
        scene->addChild(notebook, 2);
        harness->step(1.5);  // slid in
        return notebook;
    }

    /// The text's top edge is at the top of the view when the content's top is there.
    static float topGap(const InfoDinoPanel* notebook)
    {
        const ScrollView* view = notebook->getTextView();
        return view->getViewSize().height - (view->getContentOffset().y + view->getContentSize().height);
    }

    Scene* scene = nullptr;
};

TEST_F(NotebookTest, AShortDescriptionSitsAtTheTopOfTheView)
{
    InfoDinoPanel* notebook = openNotebook(2);
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->getText()->getString(), "A short line.");
    const ScrollView* view = notebook->getTextView();
    EXPECT_LT(view->getContentSize().height, view->getViewSize().height);
    EXPECT_NEAR(topGap(notebook), 0.f, 0.01f);
    EXPECT_NEAR(notebook->getPanelSize().height, 768.f, 0.5f) << "the notebook is as high as the window";
}

TEST_F(NotebookTest, ALongDescriptionStartsAtItsBeginningAndScrolls)
{
    InfoDinoPanel* notebook = openNotebook(1);
    ASSERT_NE(notebook, nullptr);
    ScrollView* view = notebook->getTextView();
    ASSERT_GT(view->getContentSize().height, 1.5f * view->getViewSize().height);
    EXPECT_NEAR(topGap(notebook), 0.f, 0.01f);

    const Rect2 onScreen = windowRect(*view);
    const Point2 from{onScreen.getMidX(), onScreen.getMinY() + 0.2f * onScreen.size.height};
    const float before = view->getContentOffset().y;
    harness->touchDown(0, from);
    for (int i = 1; i <= 10; ++i) {
        harness->frames(1);
        harness->touchMove(0, from + Point2{0.f, 15.f * float(i)});
    }
    EXPECT_GT(view->getContentOffset().y, before + 50.f) << "the text moved up to show more";
    EXPECT_EQ(notebook->getTouchStartOffset().y, before);
    harness->touchUp(0);
}

TEST_F(NotebookTest, AMissingDescriptionShowsItsKey)
{
    InfoDinoPanel* notebook = openNotebook(99);
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->getText()->getString(), "desc_dino_99");
}

TEST_F(NotebookTest, TheNotebookLetsTouchesOutsideItsTextAndButtonThrough)
{
    RefPtr<InfoDinoPanel> notebook(openNotebook(2));  // held past its closing
    ASSERT_NE(notebook, nullptr);
    // Something of the page below, under the whole window.
    VORLA_TouchObject* below = VORLA_TouchObject::create();
    below->setContentSize({1024.f, 768.f});
    below->setAnchorPoint({0.f, 0.f});
    RefPtr<Counter> counter(new Counter);
    counter->release();
    below->setSelectorPressed(counter.get(), DUNEDIG_SELECTOR(Counter::pressed));
    scene->addChild(below, 0);
    harness->frames(1);

    const Rect2 page = notebook->getNotebookSprite()->getBoundingBox();
    // Below the text view, on the part of the notebook inside the window.
    const Point2 lowerPart{page.getMidX(), page.getMinY() + 0.1f * page.size.height};
    ASSERT_GT(lowerPart.y, 0.f);
    harness->tap(lowerPart);
    EXPECT_EQ(counter->presses, 1) << "the ruled page does not hide the page below";

    const Rect2 close = notebook->getCloseButton()->getBoundingBox();
    harness->tap(notebook->getCloseButton()->getParent()->convertToWorldSpace({close.getMidX(), close.getMidY()}));
    EXPECT_EQ(counter->presses, 1) << "the close button takes its own tap";
    harness->step(0.5);
    EXPECT_EQ(notebook->getParent(), nullptr) << "closed";
}

}  // namespace
