#pragma once
// The expedition map: a large picture the player drags with one finger and zooms
// with two, with one trench per site, the find picture above each trench and the
// pawn on the next site to play. Dragging past an edge shows at most the picture's
// 50-pixel border, which drifts back off the screen once the finger lets go; a
// flick glides on (MapInertia). Tapping an open trench opens its site's entrance
// page and keeps the view, so coming back from a site shows the same view; the
// back button (or key) forgets it and leads to the main menu.
//
// Made by the scene catalogue for SCENE_MAP. The trench objects are children of the
// map node; every list below holds nodes the map owns.

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "game/SiteList.h"
#include "pages/map/MapEntrances.h"

namespace dunedig {

class VORLA_Button;
class VORLA_TouchObject;

class MapPageLayer : public VORLA_PageLayer {
public:
    // --- pictures, sounds, tags and times --------------------------------------------
    static constexpr const char* kMapPicture = "bg_map.jpg";
    static constexpr const char* kTrenchPicture = "map_pedina.png";
    static constexpr const char* kPawnPicture = "map_pedina_selected.png";
    static constexpr const char* kSmallArchaeologistPicture = "map_miniatura_archeologo.png";
    static constexpr const char* kBackButtonPicture = "btn_back.png";
    /// The title logo's name before its language suffix.
    static constexpr const char* kLogoPicture = "logo";
    static constexpr const char* kMusic = "maintheme2.mp3";
    static constexpr float kMusicVolume = 0.2f;
    static constexpr const char* kTrenchTapSound = "tap2_fase1.mp3";
    static constexpr const char* kPawnSound = "pedina_molla.mp3";
    /// Tag of a site's find picture: its order plus this.
    static constexpr int kFindPictureTagBase = 123;
    static constexpr float kPawnAnimationInterval = 8.f;
    static constexpr float kSmallArchaeologistDelay = 1.4f;
    static constexpr float kInertiaStartDelay = 2.5f;
    static constexpr float kEntryDelay = 1.5f;
    static constexpr float kEntryStagger = 0.1f;
    /// The schedule keys of the page's timers.
    static constexpr const char* kPawnTimerKey = "pedinaScheduleUpdate";
    static constexpr const char* kInertiaTimerKey = "startInertia";

    /// Autoreleased; null when the page base or the map picture cannot be made.
    static MapPageLayer* create();
    /// The catalogue's factory for SCENE_MAP.
    static VORLA_PageLayer* createPage() { return create(); }
    /// Every picture the page may show, for loading them before it is built: both find
    /// pictures of every site, as the progress is only read (and repaired) by the page itself.
    static std::vector<std::string> pictures();
    bool init() override;

    void onEnter() override;

    // --- view ----------------------------------------------------------------------
    /// Moves the map's top-left corner to `position`, letting at most the 50-pixel border
    /// show on any side, and records how far it shows (getOvershoot).
    void setNewPositionCartina(engine::Point2 position);
    /// `position` clamped so that no screen edge passes the map picture's edge; moves nothing.
    engine::Point2 getNewPositionCartina(engine::Point2 position) const;
    /// The map position that puts the pawn in the screen's middle, clamped; the current
    /// position when there is no pawn.
    engine::Point2 pawnCentredPosition() const;

    void buttonIndietroClick(engine::Ref* sender);
    /// The back key and the pause panel's back lead where the back button does.
    void onBtnBackClick(engine::Ref* sender) override;

    // --- trenches and pawn ---------------------------------------------------------
    /// Lays out every site's trench, find picture and (on the pawn's site) the pawn on
    /// the map, replacing whatever was there.
    void stesuraCunette();
    /// Every object starts at scale 0 and grows into view one after another.
    void runEntryAnimation();
    /// A tap on `trench`: the tap sound, and for an open trench the saved view, the
    /// site in GameManager and the site's entrance page.
    void cunettaClick(VORLA_TouchObject* trench);
    /// One of the four sounds of a trench growing into view.
    void playSoundCunetta();
    /// The pawn's call for attention (rocking, a jump, the small archaeologist's bounce),
    /// run every 8 s; does nothing without a pawn or while the pawn is still animating.
    void pedinaScheduleUpdate(float dt);

    /// The inertia (started 2.5 s after initialisation).
    void update(float dt) override;

    // --- read-outs -----------------------------------------------------------------
    engine::Sprite* getMap() const { return map_; }
    VORLA_Button* getBackButton() const { return backButton_; }
    VORLA_TouchObject* getLogo() const { return logo_; }
    VORLA_TouchObject* getPawn() const { return pawn_; }
    int getPawnPosition() const { return pawnPosition_; }
    const SiteList& getSites() const { return sites_; }
    /// Trench, find picture and (for the pawn's site) pawn of each site, in site order.
    const std::vector<VORLA_TouchObject*>& getObjects() const { return objects_; }
    /// One trench per site, in site order.
    const std::vector<VORLA_TouchObject*>& getTrenches() const { return trenches_; }
    float getMinimumZoom() const { return minimumZoom_; }
    engine::Point2 getOvershoot() const { return overshoot_; }
    bool isMapRestored() const { return mapRestored_; }
    bool isTouching() const { return touching_; }
    bool isPinching() const { return pinching_; }
    bool isSingleTouchCandidate() const { return singleTouchCandidate_; }

protected:
    /// The pawn's position and site, the sites shown with their find in colour, and
    /// {"layout": {"trenches": [{"site", "rect", "open", "found"}], "pawn", "back"}}.
    void describeForTrace(nlohmann::json& fields) const override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

private:
    void startMusic();
    void addBackButton();
    void addLogo();
    void placeView();
    void glideToPawn(float delay);
    VORLA_TouchObject* trenchAt(engine::Point2 screenPoint) const;
    void releaseTouch(const engine::Touch* touch);
    engine::Point2 touchMidpointOnMap() const;
    float touchDistance() const;

    engine::Sprite* map_ = nullptr;  // children of the page
    VORLA_Button* backButton_ = nullptr;
    VORLA_TouchObject* logo_ = nullptr;

    SiteList sites_;
    int pawnPosition_ = 0;
    std::vector<VORLA_TouchObject*> objects_;  // children of the map
    std::vector<VORLA_TouchObject*> trenches_;
    VORLA_TouchObject* pawn_ = nullptr;
    /// The find picture of the pawn's site and that site's trench, which a tap on it opens.
    VORLA_TouchObject* smallArchaeologist_ = nullptr;
    VORLA_TouchObject* pawnTrench_ = nullptr;

    float minimumZoom_ = 1.f;
    engine::Point2 overshoot_;
    bool mapRestored_ = false;

    bool touching_ = false;
    bool pinching_ = false;
    bool singleTouchCandidate_ = false;
    engine::RefPtr<engine::Touch> firstTouch_;
    engine::RefPtr<engine::Touch> secondTouch_;
    engine::Point2 pinchMidpoint_;
    float pinchDistance_ = 0.f;
    VORLA_TouchObject* touchedTrench_ = nullptr;
    engine::Point2 startPosition_;
};

}  // namespace dunedig
