// The main menu's quit box, the parental gate and the parents' page in every language of the
// pack, at the smallest and the widest screen: every text stays on its plate and off what lies
// beside it, no word is broken inside, and the parents' page opens with every control whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/PlatformInfo.h"
#include "engine/scene/NinePatchSprite.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/ScrollView.h"
#include "framework/localization/VORLA_LocalizedString.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_MessageBox.h"
#include "pages/parents/VORLA_CheckBox.h"
#include "tests/pages/parents/ParentsFixture.h"

namespace {

using namespace engine;
using dunedig::VORLA_LabelTTF;

// Codes the test walks through in this order, handing each to setLanguageCode(), which must accept
// it.
const char* const kLanguages[] = {"en", "de", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh"};

/// Where `node`'s content box is drawn, in window pixels.
Rect2 worldBox(const Node* node)
{
    // Opposite corners of the content box go through the node's whole transform, so the scale of
    // its parents counts too. The min and abs below keep the origin at the lower left even if a
    // negative scale swaps the corners.
    const Point2 a = node->convertToWorldSpace({0.f, 0.f});
    const Point2 b = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

/// Where a label's lines are drawn (not its whole box), in window pixels.
Rect2 inkBox(VORLA_LabelTTF* label)
{
    const TextLayout& layout = label->getLayout();
    // The range starts inside out, the left edge at full width and the right edge at zero, so the
    // first line sets both and later lines can just widen it.
    float x0 = layout.contentSize.width, x1 = 0.f;
    for (const LayoutLine& line : layout.lines) {
        x0 = std::min(x0, line.x);
        x1 = std::max(x1, line.x + line.width);
    }
    const float top = layout.contentSize.height;
    // Text hangs from the top of the content box: 40 high in a box of 100, it covers y 60 to 100.
    // The empty part below is left out, so it can't count as an overlap.
    const Point2 a = label->convertToWorldSpace({x0, top - layout.textSize.height});
    const Point2 b = label->convertToWorldSpace({x1, top});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool contains(const Rect2& outer, const Rect2& inner)
{
    // A pixel of rounding is forgiven on each side: an outer range of 0 to 100 still holds an
    // inner one of -1 to 101.
    constexpr float kSlack = 1.f;
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

bool overlaps(const Rect2& a, const Rect2& b)
{
    // Here the slack lets boxes touch: a ending at 101 and b starting at 100 give 100 < 101 - 1,
    // which is false, so they count as apart.
    constexpr float kSlack = 1.f;
    return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack &&
           a.getMinY() < b.getMaxY() - kSlack && b.getMinY() < a.getMaxY() - kSlack;
}

std::string describe(const Rect2& r)
{
    return "[" + std::to_string(int(r.origin.x)) + ", " + std::to_string(int(r.origin.y)) + ", " +
           std::to_string(int(r.size.width)) + ", " + std::to_string(int(r.size.height)) + "]";
}

/// The label's text is whole on `plate`: inside it, and no word of it broken.
void expectOnPlate(VORLA_LabelTTF* label, const Node* plate, const char* what)
{
    ASSERT_NE(label, nullptr) << what;
    EXPECT_TRUE(contains(worldBox(plate), inkBox(label)))
        << what << " '" << label->getString() << "' " << describe(inkBox(label)) << " off its plate "
        << describe(worldBox(plate));
    // A label with a set width wraps at it; without one, its own content width is what the words
    // must fit into.
    const Size2 box = label->getDimensions().width > 0.f ? label->getDimensions() : label->getContentSize();
    EXPECT_TRUE(label->fitsIn({box.width, 0.f})) << what << " '" << label->getString() << "' breaks a word";
}

// Compares the drawn lines with the whole box of `other`, so an empty part of the label may reach
// over a neighbour without failing.
void expectClear(VORLA_LabelTTF* label, const Node* other, const char* what)
{
    EXPECT_FALSE(overlaps(inkBox(label), worldBox(other)))
        << what << " '" << label->getString() << "' " << describe(inkBox(label)) << " runs onto "
        << describe(worldBox(other));
}

class EveryLanguageTest : public ParentsFixture, public ::testing::WithParamInterface<Size2> {
protected:
    // gtest builds the fixture before it calls SetUp(), so the window size is in place by then.
    EveryLanguageTest() { windowSize = GetParam(); }
    void TearDown() override
    {
        // The language and the loaded strings outlive a test. Without this, the next one could
        // start in "zh", the last code of the list.
        PlatformInfo::getInstance().setLanguageCode("en");
        dunedig::resetLocalizedStringsForTesting();
        ParentsFixture::TearDown();
    }

    void checkQuitBox()
    {
        // The back key both opens the box and closes it, so the menu is left free of it for the
        // gate check that follows.
        game().key(KeyCode::KEY_BACK);
        game().step(kSlideIn);
        dunedig::VORLA_MessageBox* box = menu()->getExitBox();
        ASSERT_NE(box, nullptr);
        expectOnPlate(box->getLabel(), box->getBox(), "the quit question");
        expectClear(box->getLabel(), box->getYesButton(), "the quit question");
        game().key(KeyCode::KEY_BACK);
        game().step(kSlideOut);
    }

    void checkGate()
    {
        dunedig::VORLA_KidsControlPopUp* popup = gate();
        ASSERT_NE(popup, nullptr);
        VORLA_LabelTTF* title = popup->getTitleLabel();
        expectOnPlate(title, popup->getPanelSprite(), "the gate's title");
        expectClear(title, popup->getSumBackground(), "the gate's title");
        expectClear(title, popup->getCloseButton(), "the gate's title");
        for (int n = 1; n <= 3; ++n) expectClear(title, popup->getNumberButton(n), "the gate's title");
        expectOnPlate(popup->getQuestionLabel(), popup->getSumBackground(), "the question");
    }

    void checkParentsPage(dunedig::VORLA_InfoLayer* page)
    {
        ASSERT_NE(page, nullptr);
        const Node* cell = page->getSettingsCell();
        std::vector<VORLA_LabelTTF*> labels;
        // Direct children alone are looked at, so text inside a button isn't collected; the reset
        // button's label is checked apart below.
        for (Node* child : cell->getChildren()) {
            if (auto* label = dynamic_cast<VORLA_LabelTTF*>(child)) labels.push_back(label);
        }
        // Without a fixed number, a cell with no labels would pass the loops below unchecked.
        ASSERT_EQ(labels.size(), 4u) << "the reset text, two switch texts and the title";
        for (VORLA_LabelTTF* label : labels) {
            expectOnPlate(label, cell, "a text of the settings");
            for (Node* other : cell->getChildren()) {
                if (other != label) expectClear(label, other, "a text of the settings");
            }
        }
        dunedig::VORLA_Button* reset = page->getResetButton();
        expectOnPlate(reset->getLabel(), reset, "the reset button's text");

        // The first screen: every control whole inside the list's view, nothing to scroll to.
        const ScrollView* scroll = page->getScrollView();
        const Rect2 view{scroll->convertToWorldSpace({0.f, 0.f}), scroll->getViewSize()};
        for (const Node* control : {static_cast<const Node*>(reset), static_cast<const Node*>(page->getSoundSwitch()),
                                    static_cast<const Node*>(page->getMusicSwitch()), cell}) {
            EXPECT_TRUE(contains(view, worldBox(control))) << describe(worldBox(control)) << " cut by the view "
                                                           << describe(view);
        }
    }
};

TEST_P(EveryLanguageTest, EveryTextFitsItsPlateAndTheParentsPageOpensWhole)
{
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(PlatformInfo::getInstance().setLanguageCode(code));
        // Strings loaded for the language before must go after the code changes and before the
        // menu is built, or its labels could keep the old texts.
        dunedig::resetLocalizedStringsForTesting();
        ASSERT_NE(openMenu(), nullptr);
        checkQuitBox();
        ASSERT_NE(openGate(), nullptr);
        checkGate();
        // Goes through the gate with a right answer, so the page is checked as a parent reaches
        // it.
        tapNumber(gate()->getAnswer());
        game().step(kSlideIn);
        checkParentsPage(parentsPage());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryLanguageTest, ::testing::Values(Size2{1024.f, 768.f}, Size2{2048.f, 976.f}));

}  // namespace
