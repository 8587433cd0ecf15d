// The creatures of the dig page on the virtual clock (headless GL): the pause before an
// appearance, a walker's crossing, and each creature's reaction to a real tap.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/pages/dig/DigFixture.h"

namespace {

using dunedig::DigCreatures;
using dunedig::DigPageLayer;

// Straight-line distance. The tests compare it with a share of a path's own length, so the
// tolerances grow and shrink with the path.
float distance(engine::Point2 a, engine::Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Opens a dig page for site 1 before a test and keeps plain pointers to the page and its
// creatures. The tests start the creature they need with startAppearance, whose second argument is
// the pause before it moves, and then step the virtual clock to exact moments of its animation.
class CreaturesTest : public DigFixture {
protected:
    void SetUp() override
    {
        DigFixture::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so it
        // has to be checked here before a page is opened.
        if (IsSkipped() || HasFatalFailure()) return;
        page = openQuietDig(1);
        // A fatal failure in SetUp keeps gtest from running the test body, so no test sees the
        // null pointers.
        ASSERT_NE(page, nullptr);
        creatures = &page->getCreatures();
    }

    engine::Sprite* sprite(DigCreatures::Kind kind) const { return creatures->getSprite(kind); }
    bool shows(DigCreatures::Kind kind, const char* frame) const
    {
        return sprite(kind)->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    /// Ids of sounds stopped so far.
    std::vector<int> stopped()
    {
        // The ids stay in the order of the log, so comparing the result with a one-element vector
        // proves that one sound was stopped and nothing else.
        std::vector<int> ids;
        for (const auto& call : game().audio().log()) {
            if (call.op == "stop") ids.push_back(call.id);
        }
        return ids;
    }

    DigPageLayer* page = nullptr;
    DigCreatures* creatures = nullptr;
};

TEST_F(CreaturesTest, EveryAppearanceWaitsThreeToEightSecondsAndTheNextFollowsTheLast)
{
    for (int run = 0; run < 6; ++run) {
        // Ends the appearance in progress, so that the pause measured below belongs to the one
        // started next.
        creatures->stopAppearance();
        creatures->runRandomAnimation();
        engine::Sprite* shown = sprite(creatures->getCurrentKind());
        const engine::Point2 waiting = shown->getPosition();
        const double start = game().time();
        while (shown->getPosition() == waiting && game().time() - start < 9.0) game().step(0.05);
        // Movement is noticed at the end of a 0.05 s step, so the measured pause can be one step
        // too long: a wait of 8.0 s may read 8.05, which is the upper bound below. If the creature
        // stays put, the loop gives up at 9 s and that bound fails.
        const double pause = game().time() - start;
        EXPECT_GE(pause, 3.0) << "kind " << creatures->getCurrentKind();
        EXPECT_LE(pause, 8.05) << "kind " << creatures->getCurrentKind();
    }
}

TEST_F(CreaturesTest, AWalkerCrossesInTenSecondsFacingItsWay)
{
    creatures->startAppearance(DigCreatures::Scarab, 3.f);
    const dunedig::WalkerPath path = creatures->getWalkerPath(DigCreatures::Scarab);
    engine::Sprite* scarab = sprite(DigCreatures::Scarab);
    EXPECT_FLOAT_EQ(scarab->getRotation(), dunedig::walkerFacing(path.start, path.end));
    // The 3 s pause plus half of the ten-second crossing, so the scarab should be at the middle of
    // its path.
    game().step(3.0 + 5.0);
    const engine::Point2 middle = (path.start + path.end) * 0.5f;
    EXPECT_LT(distance(scarab->getPosition(), middle), distance(path.start, path.end) * 0.01f);
    // Now 12.9 s after the start, 0.1 s before the crossing ends at 13.0 s. About 1% of the path
    // is left, inside the 2% allowed, and the walk action must still be running.
    game().step(4.9);
    EXPECT_LT(distance(scarab->getPosition(), path.end), distance(path.start, path.end) * 0.02f);
    EXPECT_NE(scarab->getActionByTag(DigCreatures::kScarabWalkTag), nullptr);
    // At 13.05 s the walk is just over, and its action must be gone from the sprite.
    game().step(0.15);
    EXPECT_EQ(scarab->getActionByTag(DigCreatures::kScarabWalkTag), nullptr) << "the crossing is over";
}

TEST_F(CreaturesTest, AWalkerHitHalfwayRunsOnToItsEndInAQuarterOfTheTimeLeft)
{
    // Ties a walker to the tag of its walk action and to the sound of its hit.
    struct Case {
        DigCreatures::Kind kind;
        int walkTag;
        const char* sound;
    };
    for (const Case& c : {Case{DigCreatures::Scorpion, DigCreatures::kScorpionWalkTag, "/colpito_1.mp3"},
                          Case{DigCreatures::Scarab, DigCreatures::kScarabWalkTag, "/colpito_3.mp3"},
                          Case{DigCreatures::Spider, DigCreatures::kSpiderWalkTag, "/colpito_5.mp3"}}) {
        // The previous walker is stopped and the log emptied, so the sound counts below belong to
        // this walker alone.
        creatures->stopAppearance();
        game().audio().clearLog();
        creatures->startAppearance(c.kind, 0.5f);
        const dunedig::WalkerPath path = creatures->getWalkerPath(c.kind);
        engine::Sprite* walker = sprite(c.kind);
        // The 0.5 s pause and then half of the crossing, which leaves 5 s of normal walking. A
        // quarter of that is 1.25 s, the time the run after the hit should take.
        game().step(0.5 + 5.0);
        const float span = distance(path.start, path.end);
        // The times below hold only if the hit lands at the halfway point, so this is required
        // before the tap.
        ASSERT_LT(distance(walker->getPosition(), (path.start + path.end) * 0.5f), span * 0.01f);
        tapThenWait(centreOf(walker), 0.6);
        EXPECT_EQ(playCount(c.sound), 1);
        EXPECT_EQ(walker->getActionByTag(c.walkTag), nullptr);
        // Halfway through the 1.25 s left it is three quarters along, still turned its way.
        game().step(0.625 - 0.6);
        EXPECT_LT(distance(walker->getPosition(), path.start + (path.end - path.start) * 0.75f), span * 0.02f);
        EXPECT_FLOAT_EQ(walker->getRotation(), dunedig::walkerFacing(path.start, path.end));
        // This second tap comes 0.625 s after the hit and the wait takes the clock to 1.175 s, so
        // the reaction is still running. The 0.1 s step further down passes 1.25 s and ends it.
        tapThenWait(centreOf(walker), 0.55);
        EXPECT_EQ(playCount(c.sound), 1) << "a walker reacts once";
        EXPECT_NE(walker->getActionByTag(DigCreatures::kReactionTag), nullptr);
        game().step(0.1);
        EXPECT_EQ(walker->getActionByTag(DigCreatures::kReactionTag), nullptr) << "at its end 1.25 s after the hit";
    }
}

TEST_F(CreaturesTest, AWalkerWaitingOffScreenCannotBeHit)
{
    // With a pause of 6 s the spider is still at its start point when the tap comes after 1 s.
    creatures->startAppearance(DigCreatures::Spider, 6.f);
    const engine::Point2 start = creatures->getWalkerPath(DigCreatures::Spider).start;
    // The point inside the window closest to the waiting spider, one unit in from the edge: a
    // start at x = -50 gives x = 1. A tap there is as near to the spider as a finger on the screen
    // can get.
    const engine::Point2 nearest{std::clamp(start.x, 1.f, windowSize.width - 1.f),
                                 std::clamp(start.y, 1.f, windowSize.height - 1.f)};
    game().step(1.0);
    tapThenWait(nearest, 0.4);
    EXPECT_EQ(playCount("/colpito_5.mp3"), 0);
    // The walk action is on the sprite during the pause too, so finding it here shows that no
    // reaction replaced it.
    EXPECT_NE(sprite(DigCreatures::Spider)->getActionByTag(DigCreatures::kSpiderWalkTag), nullptr);
}

TEST_F(CreaturesTest, TheMummyIsStartledOnceAnAppearanceAndStaysTillItsRetreat)
{
    creatures->startAppearance(DigCreatures::Mummy, 0.f);
    game().step(1.2);
    engine::Sprite* mummy = sprite(DigCreatures::Mummy);
    tapThenWait(centreOf(mummy), 0.4);
    EXPECT_TRUE(creatures->getCreatureHit());
    EXPECT_EQ(playCount("/colpito_6.mp3"), 1);
    EXPECT_TRUE(shows(DigCreatures::Mummy, "anim_mummia_colpito.png"));
    // The voice is a delayed action of its own. The hit removes it, which is why the voice is
    // still unheard after the second tap.
    EXPECT_EQ(mummy->getActionByTag(DigCreatures::kPeekVoiceTag), nullptr);
    // Taken after the first reaction, so an exact match later shows that the second tap moved
    // nothing.
    const engine::Point2 startled = mummy->getPosition();
    tapThenWait(centreOf(mummy), 0.4);
    EXPECT_EQ(playCount("/colpito_6.mp3"), 1) << "the second tap plays nothing";
    EXPECT_EQ(playCount("/Mummia.mp3"), 0) << "its voice was cancelled";
    EXPECT_EQ(mummy->getPosition(), startled) << "it stays, startled";
    // This reaches 3.5 s after the start of the appearance, when the mummy must be below the
    // bottom edge.
    game().step(1.5);
    EXPECT_LT(mummy->getPosition().y, 0.f) << "then retreats as planned";
}

TEST_F(CreaturesTest, AHitSilencesTheCrocodilesVoiceAndItFallsAway)
{
    creatures->startAppearance(DigCreatures::Crocodile, 0.f);
    game().step(0.8);
    const auto voice = plays("/Coccodrillo.mp3");
    ASSERT_EQ(voice.size(), 1u) << "its voice 0.7 s after the pause";
    // The page keeps the id of the voice being played. The stop call checked after the hit must
    // carry this same id.
    EXPECT_EQ(page->getCurrentEffectId(), voice[0].id);
    game().step(0.4);
    engine::Sprite* crocodile = sprite(DigCreatures::Crocodile);
    // Read before the hit, because the new frame and the quarter turn change the bounding box.
    // With a height of 200 the crocodile should come to rest at y = -160.
    const float depth = -0.8f * crocodile->getBoundingBox().size.height;
    tapThenWait(centreOf(crocodile), 1.0);
    EXPECT_EQ(playCount("/colpito_7.mp3"), 1);
    EXPECT_EQ(stopped(), std::vector<int>{voice[0].id});
    EXPECT_TRUE(shows(DigCreatures::Crocodile, "anim_coccodrillo_colpito.png"));
    EXPECT_NEAR(crocodile->getRotation(), 90.f, 0.01f);
    EXPECT_NEAR(crocodile->getPositionY(), depth, 1.f);
    // The hit flag is cleared when the next appearance begins, so a false flag just after the fall
    // shows that the cycle goes on.
    game().step(0.1);
    EXPECT_FALSE(creatures->getCreatureHit()) << "the next appearance has begun";
}

TEST_F(CreaturesTest, TheSnakeSinksWhenHitAndItsHissStops)
{
    creatures->startAppearance(DigCreatures::Snake, 0.f);
    game().step(1.0);
    const auto hiss = plays("/serpente.mp3");
    ASSERT_EQ(hiss.size(), 1u);
    engine::Sprite* snake = sprite(DigCreatures::Snake);
    // Still rising: only its upper part shows above the bottom edge.
    const engine::Rect2 box = snake->getBoundingBox();
    ASSERT_GT(box.getMaxY(), 10.f);
    // Part of the box is still below y = 0, so its centre might be off the screen. Half the height
    // of the visible part is used instead: a top at 100 gives a tap at y = 50.
    tapThenWait({box.getMidX(), box.getMaxY() / 2.f}, 0.7);
    EXPECT_EQ(playCount("/colpito_4.mp3"), 1);
    EXPECT_EQ(stopped(), std::vector<int>{hiss[0].id});
    EXPECT_TRUE(shows(DigCreatures::Snake, "anim_serpente_colpito.png"));
    EXPECT_LT(snake->getPositionY(), 0.f) << "sunk below the picture";
}

TEST_F(CreaturesTest, TheEgyptianStandsASecondThenHurriesOffAtTwiceHisSpeed)
{
    creatures->startAppearance(DigCreatures::Egyptian, 0.f);
    engine::Sprite* egyptian = sprite(DigCreatures::Egyptian);
    // Measured before the hit, while the walking frame is shown; the expected time of the hurry is
    // worked out from it.
    const float w = egyptian->getBoundingBox().size.width;
    game().step(5.0);
    ASSERT_EQ(playCount("/Egiziano1.mp3"), 1);
    tapThenWait(centreOf(egyptian), 0.05);
    const engine::Point2 hitAt = egyptian->getPosition();
    EXPECT_EQ(playCount("/colpito_10.mp3"), 1);
    EXPECT_TRUE(shows(DigCreatures::Egyptian, "anim_egiziano_04.png"));
    game().step(0.9);
    EXPECT_EQ(egyptian->getPosition(), hitAt) << "he stands for a second";
    // The clock is now about 1.07 s past the tap, so the second of standing is over and the cry
    // must have been played.
    game().step(0.1 + 1.0 / 60.0);
    const auto cry = plays("/Egiziano2.mp3");
    ASSERT_EQ(cry.size(), 1u);
    EXPECT_EQ(page->getCurrentEffectId(), cry[0].id);
    // About half of a ten-second crossing is left, 5 s at walking speed and so 2.5 s at twice that
    // speed. The exact value depends on where he was hit.
    const float hurry = dunedig::hurryingEgyptianSeconds(windowSize.width, w, hitAt.x, 10.f);
    EXPECT_NEAR(hurry, 2.5f, 0.5f) << "hit about halfway";
    // Stops just short of the end: he is not yet a full width beyond the right edge, and the hit
    // flag still stands. The next 0.15 s carry him past it.
    game().step(hurry - 0.1);
    EXPECT_LT(egyptian->getPositionX(), windowSize.width + w);
    EXPECT_TRUE(creatures->getCreatureHit());
    game().step(0.15);
    EXPECT_FALSE(creatures->getCreatureHit()) << "gone: the next appearance has begun";
}

}  // namespace
