#pragma once
// The base of every page: one page fills one scene, made only by the game's
// catalogue. A page leaves with runScene: by default two stage curtains close
// over it with "transition.mp3", the next page is built behind them and opens
// them again. While curtains move the application's input is off, so no touch
// or key reaches any page.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "framework/layers/CurtainLayout.h"
#include "framework/layers/PagePictures.h"
#include "framework/layers/TransitionTypes.h"
#include "framework/layers/VORLA_Layer.h"

namespace dunedig {

class VORLA_PageLayer : public VORLA_Layer {
public:
    /// Seconds the curtains take to close over a leaving page, and to open on an entering
    /// page (the left half decides when input returns; the right half is quicker).
    static constexpr float kCurtainCloseSeconds = 1.0f;
    static constexpr float kLeftCurtainOpenSeconds = 1.0f;
    static constexpr float kRightCurtainOpenSeconds = 0.8f;
    /// The still move that starts a closing, so both halves begin on the frame after the tap.
    static constexpr float kCurtainHoldSeconds = 0.01f;
    static constexpr int kLeftCurtainZOrder = 200;
    static constexpr int kRightCurtainZOrder = 201;
    static constexpr const char* kCurtainSound = "transition.mp3";
    static constexpr const char* kCurtainPicture = "Transizione_sx";
    /// The curtains' picture for this screen ("Transizione_sx" + screen-ratio suffix + ".jpg"):
    /// every page change shows it, so it loads ahead with the first page's pictures.
    static std::string curtainPictureName();
    /// Tag of the parents' page when a page opens it as a child.
    static constexpr int kInfoLayerTag = 8314;

    VORLA_PageLayer();
    ~VORLA_PageLayer() override;

    /// The layer base, curtains on entering, back key off, the background and foreground
    /// observers. Pages call it first from their own init.
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // --- virtual operations, in slot order after VORLA_Layer's ---------------------
    /// Opens the parents' page as a child with tag kInfoLayerTag; that page arrives with
    /// the parents' area, so nothing opens yet.
    virtual void showInfoLayer() {}
    /// The default back action: the main menu, with curtains.
    virtual void onBtnBackClick(engine::Ref* sender);
    virtual bool getEnablePageLayerAnimationOnEnter() const { return enablePageLayerAnimationOnEnter_; }
    virtual void setEnablePageLayerAnimationOnEnter(bool enabled) { enablePageLayerAnimationOnEnter_ = enabled; }
    virtual bool getManuallyManageKeyBackAndDispatcher() const { return manuallyManageKeyBackAndDispatcher_; }
    virtual void setManuallyManageKeyBackAndDispatcher(bool manual) { manuallyManageKeyBackAndDispatcher_ = manual; }

    // --- leaving ---------------------------------------------------------------------
    /// Leaves this page for the catalogue's page `scene`. Input goes off at once and stays
    /// off until the next page has opened. With TRANSITION_CURTAINS the curtains close
    /// (1.01 s) and the next page, whose curtains open when `curtainsOnNextPage`, replaces
    /// this one; any other type swaps in the next page (curtains off) through an engine
    /// transition. A page that is leaving already ignores further calls. A `scene` the
    /// catalogue cannot build leads to a page that says so and leads back to the main menu.
    void runScene(int scene, bool curtainsOnNextPage, TransitionTypes type);

    /// Creates both curtain halves and computes their scale and positions. False (no
    /// curtains) when the picture cannot be loaded; the page then changes without them.
    bool configTransitionScaleAndPosition();
    /// The curtains have opened: input back on (unless the page manages it) and the halves go.
    void endAnimationOnEnter();
    /// The curtains have closed: the next page replaces this one, without an engine transition.
    /// It is built once its pictures (loading since the curtains started to close) are all
    /// there; until then the closed curtains wait, a frame at a time.
    void endAnimationOnExit();

    /// The SceneTypes value given to the last runScene (-1 before).
    int getSceneToRun() const { return sceneToRun_; }
    bool isLeaving() const { return leaving_; }
    /// The curtain halves while they exist (after configTransitionScaleAndPosition).
    engine::Sprite* getLeftCurtain() const { return leftCurtain_.get(); }
    engine::Sprite* getRightCurtain() const { return rightCurtain_.get(); }
    const CurtainLayout& getCurtainLayout() const { return curtains_; }

    /// The name the trace and the analytics know this page by: the class name without
    /// its namespace ("MapPageLayer").
    virtual std::string getPageClassName() const;

    /// The pictures this page keeps for its whole life: those loaded for it before it was built.
    PagePictures& getPictures() { return pictures_; }
    /// The pictures loading for the page this one is leaving for.
    const PagePictures& getNextPagePictures() const { return nextPictures_; }
    /// Hands `pictures` to the page of `scene` (the page a catalogue scene holds), which keeps
    /// them; nothing happens for a scene without a page.
    static void givePicturesToPage(engine::Scene* scene, PagePictures& pictures);
    /// This page as it stands now, as its trace "page" line tells it: {"name": the class
    /// name, ...} with the fields the page adds, such as a "layout" object of the boxes a
    /// player aims at (window pixels, y up). Built afresh on each call, so the boxes follow
    /// what has moved since the page opened.
    nlohmann::json describe() const;

    /// The application-wide input switch (touches and keys of every page).
    static void setApplicationInputEnabled(bool enabled);
    static bool isApplicationInputEnabled();

protected:
    /// The back key leads to onBtnBackClick; other keys are ignored.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    /// Extra fields of describe(), and so of this page's {"type":"page"} trace line.
    virtual void describeForTrace(nlohmann::json& fields) const {}

private:
    void removeCurtains();
    void inputOn();
    void replaceWithNextPage();

    CurtainLayout curtains_;
    float curtainScaleX_ = 1.f;
    float curtainScaleY_ = 1.f;
    engine::Point2 leftCurtainOpeningTarget_;
    engine::Point2 rightCurtainOpeningTarget_;
    engine::RefPtr<engine::Sprite> leftCurtain_;
    engine::RefPtr<engine::Sprite> rightCurtain_;
    PagePictures pictures_;
    PagePictures nextPictures_;
    int framesWaitedForPictures_ = 0;
    int sceneToRun_ = -1;
    bool enablePageLayerAnimationOnEnter_ = false;
    bool manuallyManageKeyBackAndDispatcher_ = false;
    bool leaving_ = false;
};

}  // namespace dunedig
