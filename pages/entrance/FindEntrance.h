#pragma once
// The page base of the four entrance pages: the child breaks the stone blocks that hide
// a monument's entrance. Every tap swings the pickaxe and raises dust; a tap on a block
// sprays debris, plays a hit sound, cracks it (with a shower of pebbles) and finally
// breaks it away. Once no block has covered the hole for two ticks (0.5 s each) in a
// row the page is won: a fanfare, and 1 s later applause and a blinking arrow over the
// hole, which leads on to the dig page. A child who stops hitting blocks gets a hint
// (a cross and a ghost pickaxe) 1.5 s after the start and then every 3 s.
//
// A subclass sets the names and colours, runs FindEntrance::init, then builds its
// scenery: background, blocks (addBlock), hole and arrow (placeHole), pebbles. The
// blocks, pebbles, hole and arrow are nodes of the page; the lists hold pointers to them.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "game/site/DigSoundTimer.h"
#include "game/site/DiggingHint.h"
#include "game/site/PageArrows.h"

class b2Body;

namespace dunedig {

class BloccoPietraObj;
class Pickaxe;
class VORLA_ButtonDoubleConfirm;
class VORLA_TouchObject;

class FindEntrance : public VORLA_PageLayer {
public:
    static constexpr float kTickSeconds = 0.5f;
    /// Ticks before the first hint, and between hints while no block is hit.
    static constexpr int kFirstHintTicks = 3;
    static constexpr int kHintTicks = 6;
    /// Consecutive ticks with the hole free that win the page.
    static constexpr int kFreeTicksToWin = 2;
    /// From the win to the hole being offered, seconds.
    static constexpr float kOfferDelay = 1.f;
    static constexpr float kWinFadeSeconds = 0.3f;
    static constexpr float kArrowBlinkHalfSeconds = 0.5f;
    static constexpr const char* kMissSound = "dig3.mp3";
    static constexpr const char* kWinSound = "Tada3.mp3";
    static constexpr const char* kApplauseSound = "applausi.mp3";
    static constexpr const char* kArrowPicture = "freccia.png";
    /// The particle pictures of a hit: debris and dust clouds.
    static constexpr const char* kDebrisPicture = "dig_detrito.png";
    static constexpr const char* kDustPicture = "dig_nuvoletta.png";
    static constexpr float kArrowHeightFactor = 0.3f;
    static constexpr int kZControls = 10;
    static constexpr int kZBursts = 9;
    static constexpr int kZPebbles = 9;
    static constexpr int kZHole = 0;
    /// Touch priority of the page arrows: ahead of the page's own listener.
    static constexpr int kArrowTouchPriority = -1;
    static constexpr const char* kTickKey = "countTickUpdate";

    /// The pictures every entrance page shows (arrows, hint, pickaxe, particles), for the
    /// pages' picture lists.
    static std::vector<std::string> commonPictures();

    FindEntrance();
    ~FindEntrance() override;

    /// The page base, touches, the arrows, the hint, the pickaxe and the tick. Subclasses
    /// set the names and colours first. False only when the page base fails.
    bool init() override;
    void onEnter() override;

    // --- virtual operations, in slot order --------------------------------------------
    /// Sprite sheet of the block frames (loaded by init, dropped by the destructor).
    virtual const std::string& getAtlasBlocchi() const { return atlasBlocchi_; }
    virtual void setAtlasBlocchi(std::string file) { atlasBlocchi_ = std::move(file); }
    /// Particle picture of the debris.
    virtual const std::string& getFileNameDetriti() const { return fileNameDetriti_; }
    virtual void setFileNameDetriti(std::string file) { fileNameDetriti_ = std::move(file); }
    /// Particle picture of the dust.
    virtual const std::string& getFileNameNuvolette() const { return fileNameNuvolette_; }
    virtual void setFileNameNuvolette(std::string file) { fileNameNuvolette_ = std::move(file); }
    /// Stem of the hit sounds: stem + "1.mp3" or stem + "2.mp3".
    virtual const std::string& getSoundNameDig() const { return soundNameDig_; }
    virtual void setSoundNameDig(std::string stem) { soundNameDig_ = std::move(stem); }
    virtual engine::Color4 getStartColorNuvolette() const { return startColorNuvolette_; }
    virtual void setStartColorNuvolette(engine::Color4 color) { startColorNuvolette_ = color; }
    virtual engine::Color4 getEndColorNuvolette() const { return endColorNuvolette_; }
    virtual void setEndColorNuvolette(engine::Color4 color) { endColorNuvolette_ = color; }
    virtual engine::Color4 getStartColorDetriti() const { return startColorDetriti_; }
    virtual void setStartColorDetriti(engine::Color4 color) { startColorDetriti_ = color; }
    virtual engine::Color4 getEndColorDetriti() const { return endColorDetriti_; }
    virtual void setEndColorDetriti(engine::Color4 color) { endColorDetriti_ = color; }

    // --- the game ---------------------------------------------------------------------
    /// Reads the block positions of `file` (pixels of the background, y up) onto the
    /// screen, replacing the list. An unreadable file gives none.
    void loadPositions(const char* file);
    /// The standing block whose picture's rectangle holds `point` (window pixels) with the
    /// highest touch priority, the first in block order among equals; null for none.
    BloccoPietraObj* getBlocco(engine::Point2 point);
    /// One tap on `block` at `point`: a crack sprays small pebbles, a break takes the block
    /// out of the game, sprays the big ones and writes {"type":"block-broken","blocks":N}
    /// (N still standing) to the trace.
    void updateFrameBlocco(BloccoPietraObj* block, engine::Point2 point);
    /// The standing blocks whose enabled bodies touch `block`'s (physics pages); each once.
    std::vector<BloccoPietraObj*> getBlocchiAdiacenti(BloccoPietraObj* block) const;
    /// Shows the hint on a block drawn at random, unless one shows, the page is won or
    /// no block stands.
    void showPicconeGhost();
    /// True when no standing block covers the core of the hole (its middle half each way)
    /// and no brick still rises or turns.
    bool isBucoFree() const;
    /// The boxes of the standing blocks that cover the core of the hole, in page pixels, as
    /// the hole check measures them (a block's box may reach past its drawn edge).
    std::vector<engine::Rect2> holeCovers() const;
    /// Offers the hole: applause, the arrow blinking, hole and arrow tappable.
    void enableBuco();
    void launchSassettiSmall(engine::Point2 point);
    void launchSassettiBig(engine::Point2 point);
    /// Every 0.5 s: the hint countdown and the hole check.
    void countTickUpdate(float dt);

    // --- leaving ----------------------------------------------------------------------
    void buttonIndietroClick(engine::Ref* sender);
    void buttonAvantiClick(engine::Ref* sender);
    void bucoCLicked(engine::Ref* sender);
    void pauseBtnBackClick(engine::Ref* sender) override;

    // --- read-outs --------------------------------------------------------------------
    Pickaxe* getPickaxe() const { return pickaxe_; }
    const DiggingHint& getHint() const { return hint_; }
    VORLA_ButtonDoubleConfirm* getBackButton() const { return arrows_.back; }
    VORLA_ButtonDoubleConfirm* getForwardButton() const { return arrows_.forward; }
    engine::Sprite* getBackground() const { return background_; }
    VORLA_TouchObject* getHole() const { return hole_; }
    VORLA_TouchObject* getArrow() const { return arrow_; }
    /// The standing blocks, in creation order.
    const std::vector<BloccoPietraObj*>& getBlocks() const { return blocks_; }
    const std::vector<engine::Point2>& getPositions() const { return positions_; }
    const std::vector<engine::Sprite*>& getSmallPebbles() const { return smallPebbles_; }
    const std::vector<engine::Sprite*>& getBigPebbles() const { return bigPebbles_; }
    int getHintCountdown() const { return hintCountdown_; }
    int getFreeTicks() const { return freeTicks_; }
    bool isWon() const { return won_; }
    bool isPickaxeEnabled() const { return pickaxeEnabled_; }

protected:
    /// A tap on the page: the pickaxe's work. Never claims the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// The back key opens the pause panel.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    /// "layout": the site key, the hole's window rectangle, the number of standing blocks and
    /// the boxes of those that cover the hole ("cover", see holeCovers).
    void describeForTrace(nlohmann::json& fields) const override;

    // --- for the pages ------------------------------------------------------------------
    /// The settings every entrance page starts from: the sheet `atlas`, the particle pictures
    /// "dig_detrito.png" and "dig_nuvoletta.png", the hit sounds "dig1.mp3" and "dig2.mp3",
    /// debris from `startColorDetriti` to transparent black, and pale dust. Before init.
    void setEntranceLook(std::string atlas, engine::Color4 startColorDetriti);
    /// `file` stretched over the screen, in the middle, at z-order 0; it becomes the
    /// background the block positions and the particle scales refer to. Null when missing.
    engine::Sprite* addBackground(const char* file);
    /// Appends a block to the game (the page adds the node where it belongs).
    void addBlock(BloccoPietraObj* block);
    /// The hole (`picture` at `scale`, its middle at `position`, under every block) and the
    /// arrow over it; both tappable only once the page is won. False when the hole's
    /// picture is missing (the page is then won as soon as its blocks are gone).
    bool placeHole(const char* picture, float scale, engine::Point2 position);
    /// Pebble sprites of the given pictures, transparent, scaled like the background's height.
    void addPebbles(const std::vector<std::string>& small, const std::vector<std::string>& big);
    /// The background's scales (1 without a background).
    float backgroundScaleX() const;
    float backgroundScaleY() const;
    /// The positions loadPositions read; pages deal them out.
    std::vector<engine::Point2>& positions() { return positions_; }
    /// One line on standard error about a data file the page could not use as it is.
    static void reportDataProblem(const std::string& file, const std::string& problem);

private:
    /// The middle half each way of the hole's box, in page pixels; the hole must exist.
    engine::Rect2 holeCore() const;
    /// The box the hole check gives `block`: its picture's size (times the physics scale of a
    /// brick) around its place on screen; empty without a picture.
    std::optional<engine::Rect2> coverBox(const BloccoPietraObj& block) const;
    void win();
    void playHitSound();
    void launchPebbles(const std::vector<engine::Sprite*>& pebbles, engine::Point2 point, float delay, float baseSeconds);
    BloccoPietraObj* blockOfBody(const b2Body* body) const;

    std::string atlasBlocchi_;
    std::string fileNameDetriti_;
    std::string fileNameNuvolette_;
    std::string soundNameDig_;
    engine::Color4 startColorNuvolette_;
    engine::Color4 endColorNuvolette_;
    engine::Color4 startColorDetriti_;
    engine::Color4 endColorDetriti_;

    PageArrows arrows_;
    Pickaxe* pickaxe_ = nullptr;  // children of the page
    DiggingHint hint_;
    DigSoundTimer digSounds_;
    int hintCountdown_ = kFirstHintTicks;
    bool won_ = false;
    int freeTicks_ = 0;
    bool pickaxeEnabled_ = true;

    engine::Sprite* background_ = nullptr;  // children of the page
    VORLA_TouchObject* hole_ = nullptr;
    VORLA_TouchObject* arrow_ = nullptr;
    std::vector<BloccoPietraObj*> blocks_;  // nodes of the page (or of its physics node)
    std::vector<engine::Point2> positions_;
    std::vector<engine::Sprite*> smallPebbles_;
    std::vector<engine::Sprite*> bigPebbles_;
};

}  // namespace dunedig
