#pragma once
// The puzzle page, the last stage of a site: the find's outline lies on a sand table and
// its pieces wait, greyed, in the strip at the right edge. The player pulls a piece out of
// the strip and drops it where it belongs; close enough, it snaps onto the figure. With
// every piece in place a greyed copy of the find covers it as dirt, the sponge appears,
// and the player washes it off. Clean, the find is recorded in the progress store (the
// first time only, moving the map's pawn on), celebrated, and described in the notebook.
// The back button (and the pause panel's back) returns to the map at any time.
//
// Made by the scene catalogue for SCENE_BONES; the find is GameManager's key. Listeners
// see a touch in this order: the strip's icons and the buttons, the page (which never
// swallows), the strip (fixed priority 2), the placed pieces (fixed, after the strip).
//
// Trace: the page line carries "layout" (layoutForTrace); another {"type":"layout"} line
// of the same form follows each time the strip comes to rest after a scroll.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "framework/paint/VORLA_MaskedPaintNode.h"
#include "pages/puzzle/CharacterNode.h"
#include "pages/puzzle/DinoDataObj.h"
#include "pages/puzzle/DirtCells.h"
#include "pages/puzzle/ScrollViewLayer.h"
#include "pages/puzzle/modelPackConfig.h"

namespace dunedig {

class InfoDinoPanel;
class VORLA_Button;
class VORLA_LabelTTF;
class VORLA_TouchObject;

class BonesPageLayer : public VORLA_PageLayer {
public:
    // --- catalogue, pictures and sounds ------------------------------------------------------
    static constexpr int kCataloguePack = 10;
    static constexpr int kCatalogueConfiguration = 1;
    /// The category of the pieces the player places.
    static constexpr int kPieceCategory = 1;
    static constexpr const char* kBackground = "Sfondo_Puzzle.jpg";
    static constexpr const char* kStripBackdrop = "pannellino.png";
    static constexpr const char* kInfoButton = "info_icon.png";
    static constexpr const char* kProfessor = "prof_win.png";
    static constexpr const char* kBackButton = "btn_back.png";
    static constexpr const char* kSpongeIcon = "spugna_icon.png";
    static constexpr const char* kSponge = "spugna.png";
    /// What the dirt layer paints: nothing, through its mask.
    static constexpr const char* kDirtPicture = "empty.png";
    static constexpr const char* kRays = "Win_raggi.png";
    static constexpr const char* kSparkles = "shineBright.plist";
    static constexpr const char* kSparkleTexture = "stars.png";
    static constexpr const char* kDetachSound = "detach.mp3";
    static constexpr const char* kAttachSound = "attach.mp3";
    static constexpr const char* kMissSound = "boing.mp3";
    static constexpr const char* kCompleteSound = "baloonOut.mp3";
    static constexpr const char* kSparkleSound = "Glitter_soft.mp3";
    // --- colours, times, shares ----------------------------------------------------------------
    static constexpr engine::Color3 kLightGrey{200, 200, 200};
    static constexpr engine::Color3 kSand{229, 184, 133};
    /// A held piece hangs from the finger by its lower right part.
    static constexpr engine::Point2 kHeldAnchor{0.9f, 0.1f};
    static constexpr uint8_t kLockedIconOpacity = 120;
    static constexpr float kCleanCheckSeconds = 1.0f;
    static constexpr float kWashSoundSeconds = 0.8f;
    static constexpr float kNotebookDelay = 5.f;
    /// Cells of dirt are squares of this share of the window height.
    static constexpr float kDirtCellShare = 0.1f;
    static constexpr const char* kCleanCheckKey = "updateCleanStateScheduler";

    /// Autoreleased; null when the page base or a picture it needs cannot be made.
    static BonesPageLayer* create();
    /// Every picture the page of the current site may show (the figure's outline and pieces,
    /// the sponge, the celebration, the notebook), for loading them before it is built.
    static std::vector<std::string> pictures();
    /// The catalogue's factory for SCENE_BONES.
    static VORLA_PageLayer* createPage() { return create(); }
    bool init() override;
    ~BonesPageLayer() override;

    // --- buttons and the notebook ----------------------------------------------------------------
    void buttonIndietroClick(engine::Ref* sender);
    void pauseBtnBackClick(engine::Ref* sender) override;
    void infoButtonPressed(engine::Ref* sender);
    /// Opens the notebook unless it is open.
    void openTaccuino();
    void closeInfoCallback(engine::Ref* sender);

    // --- the pieces ------------------------------------------------------------------------------
    virtual DressObject* getCurrentDress() const { return currentDress_.get(); }
    virtual void setCurrentDress(DressObject* piece) { currentDress_ = piece; }
    /// The strip's first icon showing the held piece's picture (the other part's); null when none.
    VORLA_TouchObject* getCurrentObjectScrollView() const;
    VORLA_TouchObject* getCurrentObjectScrollViewBack() const;

    /// The size of the current find from "DinoData.xml"; null when the file or the key is
    /// missing. The page's own flow does not read it.
    static std::unique_ptr<DinoDataObj> getDinoData() { return DinoDataObj::getDinoData(); }

    // --- dirt and sponge ----------------------------------------------------------------------------
    /// Cells of dirt not washed yet.
    int getDirtyPixels() const { return dirtCells_.dirty(); }
    int getInitialDirtCells() const { return initialDirtCells_; }
    /// The clean check (every kCleanCheckSeconds once washing starts).
    void updateCleanStateScheduler(float dt);

    // --- read-outs ------------------------------------------------------------------------------------
    CharacterNode* getFigure() const { return figure_; }
    ScrollViewLayer* getStrip() const { return strip_; }
    VORLA_MaskedPaintNode* getDirtLayer() const { return dirtLayer_; }
    VORLA_Button* getBackButtonNode() const { return backButton_; }
    VORLA_Button* getInfoButton() const { return infoButton_; }
    engine::Sprite* getSpongeIcon() const { return spongeIcon_; }
    VORLA_TouchObject* getSponge() const { return sponge_; }
    VORLA_LabelTTF* getTitle() const { return title_; }
    InfoDinoPanel* getNotebook() const { return notebook_; }
    const DirtCells& getDirtCells() const { return dirtCells_; }
    engine::Rect2 getStripArea() const { return stripArea_; }
    engine::Rect2 getFigureArea() const { return figureArea_; }
    int getRemainingIcons() const { return remainingIcons_; }
    bool isSpongeMode() const { return spongeMode_; }
    bool isClean() const { return clean_; }
    /// The find's outline rectangle in window pixels (zero without an outline).
    engine::Rect2 outlineRect() const;
    /// Where the sponge icon shows once washing starts, in window pixels.
    engine::Rect2 spongeIconRect() const;
    /// Where the info button rests once the notebook was first closed, in window pixels.
    engine::Rect2 infoRestingRect() const;
    /// {"site", "washing", "clean", "notebook", "icons", "targets", "outline", "sponge", "info",
    /// "back", "strip"}: rectangles as [x, y, w, h] in window pixels, y up; a target is the
    /// window point where the finger holding that piece makes it snap; "washing" once the
    /// sponge is out, "clean" once the find is washed, and "notebook" {"close"} while the
    /// notebook stands open (null otherwise).
    nlohmann::json layoutForTrace() const;

    /// Writes a layout line when the strip came to rest after a scroll.
    void update(float dt) override;

protected:
    void describeForTrace(nlohmann::json& fields) const override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    /// The back key opens the pause panel.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    // Building (BonesPageLayer.cpp).
    bool addBackground();
    void addStripBackdrop();
    void addInfoButton();
    bool addFigure();
    bool addStrip();
    void addTitle();
    void addProfessor();
    void addBackButton();
    void addSponge();
    bool addDirtLayer();

    void endTouch(engine::Touch* touch, bool cancelled);

    // Assembling (BonesPageAssembly.cpp).
    void takePiece(engine::Touch* touch);
    void movePiece();
    void snapPiece();
    void dropPiece();
    void lockIcon(VORLA_TouchObject* icon);
    void completePuzzle();

    // Washing and the end (BonesPageWashing.cpp).
    void applicaSporco();
    void enableSpugnaModality();
    bool spongeBegan(engine::Touch* touch);
    void spongeMoved(engine::Touch* touch);
    void spongeEnded(engine::Touch* touch, bool cancelled);
    void showSponge();
    void playSoundSpugna();
    void endSoundSpugna();
    void runLuccichioSpugna();
    void recordFind();
    void showWinPanel();
    engine::ParticleSystem* sparkles(float duration) const;

    std::unique_ptr<modelPackConfig> config_;
    CharacterNode* figure_ = nullptr;  // children of the page
    ScrollViewLayer* strip_ = nullptr;
    engine::Sprite* stripBackdrop_ = nullptr;
    VORLA_LabelTTF* title_ = nullptr;
    engine::Sprite* professor_ = nullptr;
    VORLA_Button* infoButton_ = nullptr;
    VORLA_Button* backButton_ = nullptr;
    engine::Sprite* spongeIcon_ = nullptr;
    VORLA_TouchObject* sponge_ = nullptr;
    VORLA_MaskedPaintNode* dirtLayer_ = nullptr;
    InfoDinoPanel* notebook_ = nullptr;  // a child while open

    engine::Size2 backgroundSize_;
    engine::Rect2 stripArea_;
    engine::Rect2 figureArea_;
    engine::Point2 touchLocation_;
    /// The touch the page follows; -1 when none.
    int touchId_ = -1;
    bool touchBeganInStrip_ = false;
    bool dragActive_ = false;
    engine::RefPtr<DressObject> currentDress_;
    int remainingIcons_ = 0;
    bool spongeMode_ = false;
    bool clean_ = false;
    DirtCells dirtCells_;
    int initialDirtCells_ = 0;
    int spongeSoundId_ = 0;
    float spongeIconScale_ = 0.f;
};

}  // namespace dunedig
