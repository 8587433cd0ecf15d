#pragma once
// The real puzzle page opened as the map opens a site, and the player's hands: pulling a
// piece out of the strip, carrying it to a point, placing every piece, and washing.

#include <gtest/gtest.h>

#include <vector>

#include "framework/touch/VORLA_TouchObject.h"
#include "pages/puzzle/BonesPageLayer.h"
#include "tests/pages/puzzle/PuzzleFixture.h"

namespace puzzletest {

class BonesTest : public PuzzleTest {
protected:
    /// The puzzle page of site `key`, opened from a progress file with `found` completed and
    /// the pawn at `pawn`.
    dunedig::BonesPageLayer* openPuzzle(int key, const std::vector<int>& found = {}, int pawn = 0)
    {
        siteOpened(key, found, pawn);
        bones = dynamic_cast<dunedig::BonesPageLayer*>(open(dunedig::SCENE_BONES));
        return bones;
    }

    dunedig::VORLA_TouchObject* icon(int piece, bool back = false) const
    {
        for (dunedig::VORLA_TouchObject* image : bones->getStrip()->getImages()) {
            if (image->getIdObject() != piece) continue;
            if (!back) return image;
            back = false;  // the second icon of the piece
        }
        return nullptr;
    }

    /// Scrolls the strip so the icon's middle is in the middle of the window, and returns it.
    engine::Point2 bringIntoView(dunedig::VORLA_TouchObject* image)
    {
        dunedig::ScrollViewLayer* strip = bones->getStrip();
        const float middle = harness->director().getWinSize().height / 2.f;
        const engine::Point2 at = centreOf(image);
        strip->setContentOffset(strip->getContentOffset() + engine::Point2{0.f, middle - at.y}, false);
        harness->frames(1);
        return centreOf(image);
    }

    static engine::Point2 centreOf(const engine::Node* node)
    {
        const engine::Rect2 box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }

    /// Finger 0 down on the piece's icon and pulled 20 px to the left, one move a frame: the
    /// page takes the piece on the second move. The finger stays down.
    void pullOut(int piece)
    {
        const engine::Point2 from = bringIntoView(icon(piece));
        harness->touchDown(0, from);
        for (float dx : {10.f, 20.f}) {
            harness->frames(1);
            harness->touchMove(0, from - engine::Point2{dx, 0.f});
        }
        finger = from - engine::Point2{20.f, 0.f};
    }

    /// The finger moves to `to` in five moves, one a frame.
    void carryTo(engine::Point2 to)
    {
        const engine::Point2 from = finger;
        for (int i = 1; i <= 5; ++i) {
            harness->frames(1);
            finger = from + (to - from) * (float(i) / 5.f);
            harness->touchMove(0, finger);
        }
    }

    void lift()
    {
        harness->frames(1);
        harness->touchUp(0);
        harness->frames(1);
    }

    /// Where the finger holding `piece` makes it snap.
    engine::Point2 target(int piece) const
    {
        const nlohmann::json layout = bones->layoutForTrace();
        for (const nlohmann::json& t : layout["targets"]) {
            if (t["piece"] == piece) return {t["x"].get<float>(), t["y"].get<float>()};
        }
        ADD_FAILURE() << "no target for piece " << piece;
        return {};
    }

    void place(int piece)
    {
        pullOut(piece);
        carryTo(target(piece));
        lift();
    }

    /// Every piece of the strip placed, and the sponge's icon grown (washing may start).
    void placeAll()
    {
        std::vector<int> pieces;
        for (dunedig::VORLA_TouchObject* image : bones->getStrip()->getImages()) {
            if (std::find(pieces.begin(), pieces.end(), image->getIdObject()) == pieces.end()) {
                pieces.push_back(image->getIdObject());
            }
        }
        for (int piece : pieces) place(piece);
        harness->step(1.2);
    }

    /// One stroke of the sponge through the middle of every cell still dirty, `keep` left.
    void wash(int keep = 0)
    {
        std::vector<engine::Point2> dirty;
        for (const engine::Rect2& cell : bones->getDirtCells().cells()) {
            if (cell.size.width > 0.f) dirty.push_back({cell.getMidX(), cell.getMidY()});
        }
        dirty.resize(dirty.size() > size_t(keep) ? dirty.size() - size_t(keep) : 0);
        if (dirty.empty()) return;
        harness->touchDown(0, dirty.front());
        for (engine::Point2 at : dirty) {
            harness->frames(1);
            harness->touchMove(0, at);
        }
        lift();
    }

    dunedig::BonesPageLayer* bones = nullptr;
    engine::Point2 finger;
};

}  // namespace puzzletest
