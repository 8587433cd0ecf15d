// The notebook's page as the player sees it, at the two window shapes of the screenshots:
// the description written on the ruled lines (each baseline on a line of the picture, one
// line of text per ruled line, so the text is as large as the lines are far apart), inside
// the column between the red margin and the lines' right end, and the close button clear of
// the text. Where the lines are is read from the ruled-lines picture itself.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "framework/services/TraceLayout.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/widgets/VORLA_Button.h"
#include "game/GameManager.h"
#include "pages/puzzle/InfoDinoPanel.h"
#include "tests/pages/puzzle/PuzzleFixture.h"

namespace {

using namespace engine;
using namespace dunedig;

/// What the ruled-lines picture shows, in its own pixels (rows from the top).
struct RuledPage {
    std::vector<float> lineRows;  // middles of the blue lines, top first
    float marginRight = 0.f;      // the red margin line's right edge
    float linesRight = 0.f;       // where the blue lines end
    int width = 0, height = 0;
};

RuledPage readRuledPage()
{
    std::ifstream in(std::string(DUNEDIG_ASSETS_DIR) + "/images/" + InfoDinoPanel::kRuledLines, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Image image;
    RuledPage page;
    if (!image.initWithBytes(bytes)) return page;
    page.width = image.width();
    page.height = image.height();
    const auto blue = [&](int x, int y) {
        const Pixel4 p = image.pixel(x, y);
        return p.a > 128 && p.b > p.r;
    };
    const auto red = [&](int x, int y) {
        const Pixel4 p = image.pixel(x, y);
        return p.a > 128 && p.r > p.b;
    };
    const int across = page.width / 2;
    for (int y = 0; y < page.height;) {
        if (!blue(across, y)) {
            ++y;
            continue;
        }
        const int top = y;
        while (y < page.height && blue(across, y)) ++y;
        page.lineRows.push_back(0.5f * float(top + y));
    }
    for (int x = 0; x < page.width; ++x) {
        if (red(x, page.height / 2)) page.marginRight = float(x + 1);
    }
    if (!page.lineRows.empty()) {
        const int row = int(page.lineRows.front());
        for (int x = 0; x < page.width; ++x) {
            if (blue(x, row)) page.linesRight = float(x + 1);
        }
    }
    return page;
}

struct Shape {
    float width, height;
};

class NotebookLayoutTest : public puzzletest::PuzzleTest, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override
    {
        std::string longText;
        for (int i = 0; i < 30; ++i) longText += "The scribes wrote on papyrus with reed pens and ink made of soot. ";
        const std::string lang = "\"desc_dino_1\" = \"" + longText + "\";\n"
                                 "\"desc_dino_2\" = \"Long ago the Egyptians laid golden masks on the faces of "
                                 "their kings when they were buried.\";\n";
        start({GetParam().width, GetParam().height}, packWith({{"lang/Localized_en", lang}}));
    }

    /// The notebook of find `key`, slid in where the puzzle page puts it.
    InfoDinoPanel* openNotebook(int key)
    {
        GameManager::sharedInstance().setKey(key);
        Scene* scene = emptyScene();
        InfoDinoPanel* notebook = InfoDinoPanel::create();
        if (!notebook) return nullptr;
        const Shape window = GetParam();
        notebook->setPositionPanelIn({window.width - 0.45f * notebook->getPanelSize().width, 0.45f * window.height});
        notebook->setPositionPanelOut({window.width, 0.45f * window.height});
        scene->addChild(notebook, 2);
        harness->step(1.5);
        return notebook;
    }
};

TEST_P(NotebookLayoutTest, TheDescriptionIsWrittenOnTheRuledLinesInsideItsColumnClearOfTheCloseButton)
{
    const RuledPage ruled = readRuledPage();
    ASSERT_GE(ruled.lineRows.size(), 10u) << "the ruled-lines picture has its lines";
    ASSERT_GT(ruled.marginRight, 0.f);
    ASSERT_GT(ruled.linesRight, ruled.marginRight);

    for (int key : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "desc_dino_" << key);
        InfoDinoPanel* notebook = openNotebook(key);
        ASSERT_NE(notebook, nullptr);
        VORLA_LabelTTF* text = notebook->getText();
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(text->hasFont());
        Node* lines = notebook->getCloseButton()->getParent();  // the ruled-lines picture
        ASSERT_EQ(lines->getContentSize().height, float(ruled.height));
        const auto onPage = [&](float x, float row) { return lines->convertToWorldSpace({x, float(ruled.height) - row}); };
        const Rect2 view = windowRect(*notebook->getTextView());

        // Window rows of the ruled lines that lie inside the text view.
        std::vector<float> rules;
        for (float row : ruled.lineRows) {
            const float y = onPage(0.f, row).y;
            if (y <= view.getMaxY() + 1.f && y >= view.getMinY()) rules.push_back(y);
        }
        ASSERT_GE(rules.size(), 8u);
        const float spacing = rules[0] - rules[1];
        const float marginRight = onPage(ruled.marginRight, 0.f).x;
        const float linesRight = onPage(ruled.linesRight, 0.f).x;

        const TextLayout& layout = text->getLayout();
        ASSERT_FALSE(layout.lines.empty());
        for (const LayoutLine& line : layout.lines) {
            const Point2 start = text->convertToWorldSpace({line.x, line.baseline});
            const Point2 end = text->convertToWorldSpace({line.x + line.width, line.baseline});
            EXPECT_GE(start.x, marginRight + 1.f) << "right of the margin, line at " << start.y;
            EXPECT_LE(end.x, linesRight) << "before the lines end, line at " << start.y;
        }
        /// The ruled line under each line of text in the view, in turn (one under the next);
        /// the index of the first one.
        const auto firstRuleUnderText = [&]() -> int {
            int first = -1, expected = -1;
            for (const LayoutLine& line : layout.lines) {
                const float y = text->convertToWorldSpace({line.x, line.baseline}).y;
                if (y < view.getMinY() || y > view.getMaxY()) continue;  // scrolled out of view
                int nearest = 0;
                for (int r = 1; r < int(rules.size()); ++r) {
                    if (std::abs(rules[r] - y) < std::abs(rules[nearest] - y)) nearest = r;
                }
                EXPECT_NEAR(y, rules[nearest], 1.5f) << "on a ruled line";
                if (expected >= 0) EXPECT_EQ(nearest, expected) << "a line of text for each ruled line";
                if (first < 0) first = nearest;
                expected = nearest + 1;
            }
            return first;
        };
        EXPECT_EQ(firstRuleUnderText(), 1) << "the first line written under the top line";
        ScrollView* scroll = notebook->getTextView();
        if (key == 1) {
            ASSERT_GT(layout.lines.size(), rules.size()) << "the long text runs past the view";
            scroll->setContentOffset({scroll->getContentOffset().x, scroll->maxContainerOffset().y});  // at its end
            EXPECT_GE(firstRuleUnderText(), 0) << "at its end too";
            const LayoutLine& last = layout.lines.back();
            EXPECT_GE(text->convertToWorldSpace({last.x, last.baseline}).y, view.getMinY()) << "the last line in view";
        }
        EXPECT_NEAR(text->getLineHeight() * text->getScaleY() * notebook->getNotebookSprite()->getScaleY(), spacing,
                    0.5f) << "a line of text for each ruled line";

        const Rect2 close = windowRect(*notebook->getCloseButton());
        EXPECT_FALSE(close.intersectsRect(view)) << "the close button is clear of the text";
        EXPECT_GE(close.getMinX(), 0.f);
        EXPECT_LE(close.getMaxY(), GetParam().height) << "the close button is inside the window";

        notebook->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NotebookLayoutTest, testing::Values(Shape{1024.f, 768.f}, Shape{2048.f, 976.f}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

}  // namespace
