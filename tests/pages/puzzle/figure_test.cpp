// The figure and its pieces over a small test catalogue, with pictures made in the test:
// front and back parts, onlyone categories and dependants, the hit test by size, and the
// placement tolerance. Headless game with real GL (pieces are sprites).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pages/puzzle/CharacterNode.h"
#include "pages/puzzle/modelPackConfig.h"
#include "tests/pages/puzzle/PuzzleFixture.h"

namespace {

using namespace engine;
using namespace dunedig;

// Categories 2 and 4 do not write onlyone and so hold one piece at a time, while 1 and 3 write
// false and can gather several. The feather's idowner is an object id without a category, although
// several categories here have an object 1.
constexpr const char* kCatalogue = R"(<configuration id="1"><pack id="10"><character id="3">
  <category id="0" type="body" level="0" x="100" y="50"><object id="1" file1="outline.png" default="true"/></category>
  <category id="1" type="dress" level="1" x="100" y="50" onlyone="false">
    <object id="1" file1="front.png" offsetx="10" offsety="20"/>
    <object id="2" file1="cape.png" file2="cape_back.png" level1="3" level2="1" offsetx="40" offsety="60"/>
  </category>
  <category id="2" type="dress" level="4"><object id="1" file1="hat_a.png"/><object id="2" file1="hat_b.png"/></category>
  <category id="3" type="dress" level="5" onlyone="false"><object id="1" file1="feather.png" idowner="1"/></category>
  <category id="4" type="dress">
    <object id="1" file1="tall40x200.png"/><object id="2" file1="square60.png"/>
    <object id="3" file1="wide200x49.png"/><object id="4" file1="square50.png"/>
  </category>
</character></pack></configuration>)";

// Puts a figure wearing only its default outline into an empty running scene. The figure is given
// the address of `config`, which as a fixture member is destroyed only after TearDown has stopped
// the game.
class FigureTest : public puzzletest::PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for again before the harness is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The pictures go into the texture cache under the names the catalogue uses, and must be
        // there before the figure loads its first piece.
        for (auto [name, w, h] : {std::tuple{"outline.png", 400, 600}, {"front.png", 60, 60}, {"cape.png", 100, 120},
                                  {"cape_back.png", 100, 120}, {"hat_a.png", 60, 40}, {"hat_b.png", 60, 40},
                                  {"feather.png", 40, 200}, {"tall40x200.png", 40, 200}, {"square60.png", 60, 60},
                                  {"wide200x49.png", 200, 49}, {"square50.png", 50, 50}}) {
            picture(name, w, h);
        }
        config.loadCharacterFromText(kCatalogue, 10, 1, 3);
        scene = emptyScene();
        figure = CharacterNode::create(&config);
        ASSERT_NE(figure, nullptr);
        scene->addChild(figure);
        figure->loadDefaultObject();
    }

    std::vector<DressObject*> piecesWith(int id, int category)
    {
        // The back of a piece has the same id as its front, so a piece with both parts gives two
        // entries here.
        std::vector<DressObject*> found = figure->piecesOfCategory(category);
        std::erase_if(found, [&](DressObject* p) { return p->getIdObject() != id; });
        return found;
    }

    modelPackConfig config;
    Scene* scene = nullptr;
    CharacterNode* figure = nullptr;
};

TEST_F(FigureTest, APieceWithoutABackIsOneSpriteAndItsCopyIsThatSpriteScaledLikeTheFigure)
{
    ASSERT_NE(figure->getOutline(), nullptr);
    EXPECT_EQ(figure->getOutline()->getfilename(), "outline.png");
    EXPECT_FALSE(figure->getOutline()->getEnabled()) << "the outline takes no touch";
    EXPECT_TRUE(figure->getOutline()->getNotPassThrough());

    figure->loadObject(1, 1);
    ASSERT_EQ(piecesWith(1, 1).size(), 1u);
    DressObject* placed = piecesWith(1, 1).front();
    // The category's place (100, 50) plus the offset (10, 20) is (110, 70) measured from the top
    // left. With y turned upwards in a design 768 high, that is 768 - 70 = 698.
    EXPECT_EQ(placed->getFinalPosition(), Point2(110.f, 768.f - 70.f));
    EXPECT_EQ(placed->getPosition(), Point2(110.f - 512.f, 698.f - 384.f)) << "design space centred on the node";
    EXPECT_EQ(placed->getAnchorPoint(), Point2(0.f, 1.f));
    // The piece takes level 1 from its category, and the level is subtracted from 90, so pieces on
    // different levels get different priorities.
    EXPECT_EQ(placed->getPriorityTouch(), 90 - 1);
    EXPECT_TRUE(figure->isVisible(1));

    // Set before the copy is made, because the copy takes the scale the figure has at that moment.
    figure->setScale(0.5f);
    DressObject* copy = figure->getObject(1, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getfilename(), "front.png");
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_FLOAT_EQ(copy->getScaleX(), 0.5f);
    EXPECT_TRUE(copy->getDisableDispatcher()) << "a copy does not listen to touches";
    EXPECT_EQ(copy->getObjectPart(), nullptr);
    // An unknown id, a back that the catalogue does not give and the id -1 all answer null, so
    // callers have to check.
    EXPECT_EQ(figure->getObject(9, 1), nullptr);
    EXPECT_EQ(figure->getObjectPart(1, 1, kObjectPartBack), nullptr);
    EXPECT_EQ(figure->getObjectPart(-1, 1, kObjectPartFront), nullptr);
}

TEST_F(FigureTest, APieceWithABackIsTwoChildrenTreatedTogether)
{
    figure->loadObject(2, 1);
    const std::vector<DressObject*> parts = piecesWith(2, 1);
    ASSERT_EQ(parts.size(), 2u);
    // The order of the two parts in the list is not relied on; the flag tells which is which.
    DressObject* back = parts[0]->getIsBackObject() ? parts[0] : parts[1];
    DressObject* front = back == parts[0] ? parts[1] : parts[0];
    EXPECT_FALSE(front->getIsBackObject());
    EXPECT_EQ(front->getObjectPart(), back);
    EXPECT_EQ(back->getObjectPart(), front);
    // The cape's level1 of 3 and level2 of 1 replace the category's level and become the z orders,
    // which leaves room for other pieces between front and back.
    EXPECT_EQ(front->getLocalZOrder(), 3);
    EXPECT_EQ(back->getLocalZOrder(), 1);
    EXPECT_EQ(back->getfilename(), "cape_back.png");

    figure->visibleObject(2, 1, false);
    EXPECT_FALSE(front->isVisible());
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(figure->isVisible(2)) << "hidden pieces are still on the figure";

    // On the figure the two parts are siblings, but in a copy the front is a child of the back.
    // Moving the returned node therefore moves both, and the front is reached through
    // getObjectPart().
    DressObject* copy = figure->getObject(2, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getIsBackObject()) << "the back carries the front";
    ASSERT_NE(copy->getObjectPart(), nullptr);
    EXPECT_EQ(copy->getObjectPart()->getParent(), copy);

    // One call by id and category takes both parts away. The outline does not count below, as it
    // belongs to category 0.
    figure->removeObject(2, 1);
    EXPECT_FALSE(figure->isVisible(2));
    EXPECT_EQ(figure->piecesOfCategory(1).size(), 0u);
}

TEST_F(FigureTest, AnOnlyOneCategoryTakesTheNewPieceAndDropsTheOldWithItsDependants)
{
    figure->loadObject(1, 1);
    figure->loadObject(2, 1);
    figure->loadObject(1, 2);
    figure->loadObject(1, 3);  // depends on the piece of id 1 now on the figure
    ASSERT_EQ(piecesWith(1, 3).size(), 1u);

    // The new hat pushes out hat 1, and the feather goes with it, even though front.png in
    // category 1 also has the id 1 and stays on.
    figure->loadObject(2, 2);
    EXPECT_TRUE(piecesWith(1, 2).empty()) << "the old hat goes";
    EXPECT_EQ(piecesWith(2, 2).size(), 1u);
    EXPECT_TRUE(piecesWith(1, 3).empty()) << "and what depended on it";
    // The three are front.png, which is one sprite, and the cape, which counts twice for its front
    // and back.
    EXPECT_EQ(figure->piecesOfCategory(1).size(), 3u) << "a category that is not onlyone keeps every piece";
}

TEST_F(FigureTest, PiecesUnderFiftyPixelsEitherWayAreHitOnTheirWholeRectangle)
{
    // True means that transparent pixels let the touch through, which needs both sides to be at
    // least 50. The 200x49 piece misses by one pixel in height, and 50x50 sits exactly on the
    // limit.
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {3, false}, {4, true}};  // 40x200, 60x60, 200x49, 50x50
    for (auto [id, alpha] : cases) {
        // Nothing of category 4 has been put on the figure, so these parts come from the
        // catalogue, and the RefPtr holds each one while it is checked.
        RefPtr<DressObject> piece(figure->getObjectPart(id, 4, kObjectPartFront));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getDiscardTouchOnAlphaChannel(), alpha) << piece->getfilename();
    }
}

TEST_F(FigureTest, AtHalfScaleFortyDesignPixelsFromItsPlaceCountsAndFiftyDoNot)
{
    // Scale and position are set first, since both the copy's size and the exact point in the
    // window follow from them.
    figure->setScale(0.5f);
    figure->setPosition(300.f, 200.f);
    RefPtr<DressObject> held(figure->getObject(1, 1));
    ASSERT_NE(held, nullptr);
    // An anchor well inside the piece stands for a finger that took hold there; it is set before
    // the exact point is asked for.
    held->setAnchorPoint({0.9f, 0.1f});
    const Point2 exact = figure->finalTouchPoint(held.get());
    // Window pixels at scale 0.5: 20 px are 40 design pixels, 25 px are 50.
    const std::pair<Point2, bool> cases[] = {
        {{0.f, 0.f}, true},   {{20.f, 0.f}, true},  {{0.f, -20.f}, true}, {{-12.f, 16.f}, true},
        {{25.f, 0.f}, false}, {{0.f, 25.f}, false}, {{-15.f, 20.f}, false},
    };
    // The slanted offsets show that the straight distance counts. (-12, 16) is 20 px long, or 40
    // design pixels, and passes. (-15, 20) is 25 px, or 50, and fails, though neither of its sides
    // alone is more than 40.
    for (auto [offset, placed] : cases) {
        EXPECT_EQ(figure->isInFinalPosition(held.get(), exact + offset), placed) << offset.x << "," << offset.y;
    }
}

TEST_F(FigureTest, ZombiesGoAtTheNextPlacementAndASnapshotRebuildsTheFigure)
{
    figure->loadObject(1, 1);
    figure->loadObject(2, 1);
    figure->makeZombie(1, 1);
    EXPECT_TRUE(figure->isVisible(1)) << "a zombie stays until the next placement";
    // The new piece goes into category 2 while the zombie is in category 1, so a placement in any
    // category clears it.
    figure->loadObject(1, 2);
    EXPECT_TRUE(piecesWith(1, 1).empty());

    RefPtr<modelCharacter> model(figure->createModel());
    // This is the pack's number, not the figure's own, which is 3 in the catalogue.
    EXPECT_EQ(model->getCharacterTypeId(), 10);
    EXPECT_EQ(model->getObjects().size(), 3u) << "outline, cape front and hat; backs are left out";

    // Built from the snapshot alone and never added to the scene; a snapshot taken of it must hold
    // the same ids.
    CharacterNode* rebuilt = CharacterNode::create(&config, model.get());
    ASSERT_NE(rebuilt, nullptr);
    RefPtr<modelCharacter> again(rebuilt->createModel());
    EXPECT_EQ(again->isEqual(model.get()), 0);
    EXPECT_EQ(model->isEqual(again.get()), 0);

    // The picture is 290 square although the outline by itself is 400 by 600.
    const Image snapshot = figure->createImage();
    EXPECT_EQ(snapshot.width(), 290);
    EXPECT_EQ(snapshot.height(), 290);
    EXPECT_EQ(figure->getScaleX(), 1.f) << "the figure is put back as it was";
}

}  // namespace
