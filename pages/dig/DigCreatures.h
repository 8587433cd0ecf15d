#pragma once
// The desert creatures of the dig page. One appearance is under way at a time: after
// a pause of 3 to 8 s a scorpion, a scarab or a spider crosses the picture, an
// Egyptian walks across it, a crocodile or a mummy peeks in from the lower left
// corner, or a snake rises from below and sinks back; each appearance ends by
// choosing the next one. A tap on a creature makes it react with a sound of its own
// (walkers flee, the crocodile falls, the snake sinks, the mummy and the Egyptian are
// startled); the tap still goes on to dig.
//
// The creatures are sprites of the page (walkers between the trenches and the front
// layer, the others above it); this object places them, runs their actions and holds
// the state of the appearance. It lives as long as its page, and every action it
// starts runs on a node of that page, so the page's cleanup stops them all.

#include <array>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "pages/dig/CreaturePaths.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

namespace dunedig {

/// The voice channel of the page: a voice started here can be silenced by a hit.
class CreatureVoice {
public:
    virtual ~CreatureVoice() = default;
    virtual void playEffect(const char* file) = 0;
    /// Stops the effect started last through playEffect; nothing when none was.
    virtual void stopCurrentEffect() = 0;
};

class DigCreatures {
public:
    /// In the order of the random choice (its value mod 7).
    enum Kind { Scorpion = 0, Scarab = 1, Crocodile = 2, Egyptian = 3, Mummy = 4, Snake = 5, Spider = 6 };
    static constexpr int kKinds = 7;

    /// Action tags.
    static constexpr int kScorpionWalkTag = 368;
    static constexpr int kScarabWalkTag = 227;
    static constexpr int kSpiderWalkTag = 896;
    static constexpr int kPeekAnimationTag = 1289;
    static constexpr int kPeekVoiceTag = 8226;
    /// The run of a hit walker and the hurry of a hit Egyptian (not reacting to a second hit).
    static constexpr int kReactionTag = 8227;

    /// Seconds of a walker's crossing and of the Egyptian's walk.
    static constexpr float kCrossingSeconds = 10.f;
    /// The pause before an appearance lies in [kPauseMin, kPauseMax] seconds.
    static constexpr float kPauseMin = 3.f;
    static constexpr float kPauseMax = 8.f;

    static constexpr const char* kAnimationsFile = "DigAnimEgypt_SheetAnimations.plist";

    DigCreatures() = default;
    DigCreatures(const DigCreatures&) = delete;
    DigCreatures& operator=(const DigCreatures&) = delete;

    /// Loads the animations and adds the seven creatures to `page` (a screen-sized node at
    /// the origin), all waiting off-screen at (-W, 0); starts the walkers' walk-cycles.
    /// `voice` must outlive this object. A creature whose first frame is missing is left
    /// out and never chosen; false when none could be made.
    bool create(engine::Node& page, engine::Size2 screen, CreatureVoice& voice);

    /// Chooses the next appearance at random and starts it after its pause.
    void runRandomAnimation();
    /// Starts the appearance of `kind` after `pause` seconds (runRandomAnimation with
    /// its draws made). A missing creature's appearance chooses again at once.
    void startAppearance(Kind kind, float pause);
    /// Ends the appearance under way without choosing the next (walk-cycles go on).
    void stopAppearance();

    /// A tap at `point` (page space): every creature under it reacts, each at most as
    /// its own rules allow. Reports nothing; the tap still digs.
    void hitTest(engine::Point2 point);

    /// Null when the creature could not be made.
    engine::Sprite* getSprite(Kind kind) const { return sprites_[kind]; }
    /// The planned crossing of a walker (both points (0, 0) before its first).
    const WalkerPath& getWalkerPath(Kind kind) const { return paths_[kind]; }
    /// The peeking creature, the Egyptian or the snake of this appearance has been hit.
    bool getCreatureHit() const { return creatureHit_; }
    /// The kind of the appearance under way (the last one started).
    Kind getCurrentKind() const { return current_; }

private:
    void startWalker(Kind kind, float pause);
    void startPeeker(Kind kind, float pause);
    void startEgyptian(float pause);
    void startSnake(float pause);

    void hitWalker(Kind kind);
    void hitMummy();
    void hitCrocodile();
    void hitSnake();
    void hitEgyptian();

    bool isHit(Kind kind, engine::Point2 point) const;
    /// The call that ends an appearance.
    engine::FiniteTimeAction* next();
    /// Plays the voice through the page's channel.
    engine::FiniteTimeAction* voice(const char* file);
    /// The cached animation `name` as an action, or a pause of no length when it is missing.
    engine::FiniteTimeAction* animation(const char* name) const;
    static int walkTag(Kind kind);

    /// Runs the voices the page itself would run (so an appearance can be stopped alone).
    engine::Node* voiceNode_ = nullptr;  // a child of the page
    CreatureVoice* voice_ = nullptr;
    engine::Size2 screen_;
    std::array<engine::Sprite*, kKinds> sprites_{};  // children of the page
    std::array<WalkerPath, kKinds> paths_{};
    bool creatureHit_ = false;
    Kind current_ = Scorpion;
};

}  // namespace dunedig
