#pragma once
// The dig site: nine trenches on the excavation picture of the site's scenery, some
// holding a piece of the find, the others empty. Every tap swings the pickaxe; a tap
// on a covered trench deepens its hole or counts towards the next stage, and when the
// last stage is passed the mound vanishes. An uncovered piece pulses, flies into the
// backpack and fills the progress bar; with the last one in, applause, and a prize
// button grows that leads on to the cleaning page. A hesitating player gets a ghost
// pickaxe swinging at a trench with a find; desert creatures cross and peek in the
// meanwhile and react to hits (DigCreatures).
//
// Made by the scene catalogue for SCENE_DIG, for the site in GameManager. The page
// records nothing in the progress store. Every node named below is a child of the page.

#include <vector>

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "game/site/DigSoundTimer.h"
#include "game/site/DiggingHint.h"
#include "game/site/PageArrows.h"
#include "pages/dig/CunettaObj.h"
#include "pages/dig/CunettaPositionObj.h"
#include "pages/dig/DigCreatures.h"
#include "pages/dig/DigScenery.h"
#include "pages/dig/HoleFrames.h"

namespace dunedig {

class Pickaxe;
class VORLA_Button;

class DigPageLayer : public VORLA_PageLayer, public CreatureVoice {
public:
    static constexpr const char* kMusic = "maintheme.mp3";
    static constexpr float kMusicVolume = 0.2f;
    static constexpr const char* kBackpackPicture = "quinte_zaino.png";
    static constexpr const char* kPrizePicture = "prof_win_button.png";
    static constexpr const char* kEmptyTrenchPicture = "bone_empty.png";
    static constexpr const char* kBarBackgroundPicture = "bar_background2.png";
    static constexpr const char* kBarFullPicture = "bar_background2_ok.png";
    static constexpr const char* kBarPicture = "bar_line2.png";
    static constexpr const char* kMissSound = "dig3.mp3";
    static constexpr const char* kLastFindSound = "yeah.mp3";
    static constexpr const char* kWinSound = "applausi.mp3";
    static constexpr const char* kPrizeSound = "boing.mp3";

    /// Seconds from the page's start to the first hint, and between hints of a player
    /// who does not dig; the countdown ticks once a second.
    static constexpr int kFirstHintTicks = 3;
    static constexpr int kHintTicks = 6;
    static constexpr float kHintTickSeconds = 1.f;
    static constexpr const char* kHintTimerKey = "countTickUpdate";
    /// An uncovered find pulses, then flies into the backpack: caught this long after.
    static constexpr float kPulseSeconds = 2.4f;
    static constexpr float kFlightSeconds = 2.f;
    static constexpr float kFadeSeconds = 0.5f;
    /// The prize button grows this long after the last find is caught, for this long.
    static constexpr float kPrizeDelay = 2.f;
    static constexpr float kPrizeGrowSeconds = 1.f;
    /// Progress (percent) from which the bar counts as full.
    static constexpr float kFullProgress = 99.f;

    /// Autoreleased; null only when the page base fails.
    static DigPageLayer* create();
    /// Every picture the page of the current site may show (scenery, trenches, finds,
    /// creatures, controls), for loading them before it is built.
    static std::vector<std::string> pictures();
    /// The catalogue's factory for SCENE_DIG.
    static VORLA_PageLayer* createPage() { return create(); }
    bool init() override;
    ~DigPageLayer() override;

    void onEnter() override;

    // --- leaving ---------------------------------------------------------------------
    /// The back arrow (confirmed) and the pause panel's back: the map.
    void buttonIndietroClick(engine::Ref* sender);
    void pauseBtnBackClick(engine::Ref* sender) override;
    /// The forward arrow (confirmed) and the prize button: the cleaning page.
    void buttonAvantiClick(engine::Ref* sender);

    // --- voices (the creatures' channel) ------------------------------------------------
    /// Plays through the audio facade and remembers the id as the current effect.
    void playEffect(const char* file) override;
    void stopCurrentEffect() override;

    // --- digging -----------------------------------------------------------------------
    /// The first trench not yet dug out, in creation order, whose mound covers `point`
    /// (window pixels); null when none does.
    CunettaObj* getCunetta(engine::Point2 point) const;
    /// The flight of an uncovered find has reached the backpack; the last one wins.
    void catchObject();
    /// The hint countdown, every second until the last find is uncovered.
    void countTickUpdate(float dt);
    /// Shows the hint at a random trench still holding a find, unless one shows.
    void showPicconeGhost();
    /// The prize button starts to grow.
    void buttonAvantiIn();

    // --- read-outs ---------------------------------------------------------------------
    const DigScenery& getScenery() const { return *scenery_; }
    const std::string& getLayoutFile() const { return layoutFile_; }
    const std::vector<CunettaPositionObj>& getTrenchPoints() const { return trenchPoints_; }
    /// Trenches not yet dug out, in creation order.
    const std::vector<CunettaObj*>& getTrenches() const { return trenches_; }
    /// Every trench made, in creation order (dug out or not).
    const std::vector<CunettaObj*>& getAllTrenches() const { return allTrenches_; }
    const HoleFrames& getHoleFrames() const { return holeFrames_; }
    int getFindsRemaining() const { return findsRemaining_; }
    float getProgressStep() const { return progressStep_; }
    float getProgress() const { return progress_; }
    int getGhostCountdown() const { return ghostCountdown_; }
    int getCurrentEffectId() const { return currentEffectId_; }
    float getWinScale() const { return winScale_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getFrontLayer() const { return frontLayer_; }
    engine::Sprite* getBackpack() const { return backpack_; }
    VORLA_ButtonDoubleConfirm* getBackButton() const { return arrows_.back; }
    VORLA_ButtonDoubleConfirm* getForwardButton() const { return arrows_.forward; }
    VORLA_Button* getPrizeButton() const { return prizeButton_; }
    Pickaxe* getPickaxe() const { return pickaxe_; }
    const DiggingHint& getHint() const { return hint_; }
    engine::Sprite* getBarBackground() const { return barBackground_; }
    engine::Sprite* getBarFullBackground() const { return barFullBackground_; }
    engine::ProgressTimer* getBar() const { return bar_; }
    DigCreatures& getCreatures() { return creatures_; }

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// The back key opens the pause panel.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    /// {"layout": {"site", "trenches": [{"rect", "find", "dug"}], "prize", "prizeShown"}}.
    void describeForTrace(nlohmann::json& fields) const override;

private:
    void startMusic();
    void addScenery();
    void addBackpack();
    void addPrizeButton();
    void addProgressBar();
    void loadPositions();
    void addTrenches();
    /// One tap that reached the excavation; true when it dug into a trench.
    bool dig(engine::Point2 point);
    void digInto(CunettaObj* trench);
    void uncover(CunettaObj* trench);
    void playDigSound(const char* file);
    bool isOnButton(engine::Point2 point) const;

    const DigScenery* scenery_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* frontLayer_ = nullptr;
    engine::Sprite* backpack_ = nullptr;
    PageArrows arrows_;
    VORLA_Button* prizeButton_ = nullptr;
    float winScale_ = 1.f;
    int findsRemaining_ = 0;
    float progressStep_ = 0.f;
    float progress_ = 0.f;
    std::string layoutFile_;
    std::vector<CunettaPositionObj> trenchPoints_;
    std::vector<CunettaObj*> trenches_;
    std::vector<CunettaObj*> allTrenches_;
    HoleFrames holeFrames_;
    Pickaxe* pickaxe_ = nullptr;
    DiggingHint hint_;
    engine::Sprite* barBackground_ = nullptr;
    engine::Sprite* barFullBackground_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    int ghostCountdown_ = kFirstHintTicks;
    DigSoundTimer digSounds_;
    DigCreatures creatures_;
    int currentEffectId_ = -1;
};

}  // namespace dunedig
