#pragma once
// The cleaning page: the pieces of the site's find lie on a work table, each under
// three layers of dirt. The brush, the scalpel and the air compressor each remove one
// layer, in that order; a tool comes in once the one before it has cleaned its layer
// off every piece and the finger has been lifted. The player drags the tool over the
// pieces: every stroke (a touch or a move over a piece) lightens the layer under it,
// six strokes remove it, and strokes while that layer still fades count for nothing.
// A piece whose last layer goes sparkles; when every piece is clean the page is won
// and a prize button leads on to the puzzle page.
//
// Made by the scene catalogue for SCENE_CLEAN; the site comes from GameManager. The
// page writes nothing to the progress store. Every node below is a child of the page
// (icons and check marks of the tools panel), so the lists hold no references.

#include <array>
#include <vector>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "pages/clean/CleanTools.h"

namespace dunedig {

class VORLA_Button;
class VORLA_ButtonDoubleConfirm;
class VORLA_TouchObject;
class VORLA_TouchObjectShadow;

class CleanPageLayer : public VORLA_PageLayer {
public:
    // --- pictures, sounds and timings --------------------------------------------------
    static constexpr const char* kBackgroundPicture = "bg_clean.jpg";
    static constexpr const char* kToolsPanelPicture = "clean_pannellostrumenti.png";
    static constexpr const char* kCheckMarkPicture = "clean_check.png";
    static constexpr const char* kPrizePicture = "prof_win_button.png";
    static constexpr const char* kRaysPicture = "Win_raggi.png";
    static constexpr const char* kSelectSound = "tap2_fase1.mp3";
    static constexpr const char* kStainGoneSound = "Clean_macchia.mp3";
    static constexpr const char* kToolDoneSound = "StrumentoEnd.mp3";
    static constexpr const char* kWowSound = "wow.mp3";
    static constexpr const char* kFanfareSound = "trombe.mp3";
    static constexpr const char* kPrizeSound = "boing.mp3";
    /// A touch beginning above this fraction of the height shows no hand tool.
    static constexpr float kHandToolLine = 0.8f;
    /// The next tool's icon waits, then flies to its place and is selected when it lands.
    static constexpr float kIconWaitSeconds = 0.2f;
    static constexpr float kIconFlightSeconds = 1.0f;
    /// Seconds of one stain fade (an effective stroke).
    static constexpr float kStainFadeSeconds = 0.3f;
    /// The prize button starts growing this long after the win.
    static constexpr float kPrizeDelaySeconds = 2.0f;
    /// Tag of the wait that keeps a tool's stroke sound from starting again.
    static constexpr int kToolSoundPauseTag = 801;

    /// Autoreleased; null when the page base or a picture the page cannot do without (the
    /// table, the tools panel, an icon or a hand tool) cannot be made.
    static CleanPageLayer* create();
    /// Every picture the page of the current site may show (table, tools, pieces, stains,
    /// particles, the prize), for loading them before it is built.
    static std::vector<std::string> pictures();
    /// The catalogue's factory for SCENE_CLEAN.
    static VORLA_PageLayer* createPage() { return create(); }
    bool init() override;

    /// Reports the start of the page to usage analytics.
    void onEnter() override;

    // --- the page's operations ----------------------------------------------------------
    /// Reads this site's piece corners and size factor from the layout file.
    void loadPositions();
    /// Selects the tool of the icon `sender` (the icons' pressed reaction).
    void strumentoSelected(engine::Ref* sender);
    /// The scalpel's and the compressor's icons have landed: select and enable them.
    void enableBisturi();
    void enableCompressore();
    /// The first piece, in list order, under `point` (page space) that is not clean yet.
    VORLA_TouchObjectShadow* getPezzo(engine::Point2 point);
    /// One stroke of the current tool at `point`.
    void cleanPezzo(engine::Point2 point);
    /// Starts the current tool's stroke sound, which may not start again for its pause.
    void playSoundStrumento();
    void endSoundStrumento();
    /// The win: rays, the fanfare, the arrows gone and the prize button growing 2 s later.
    void showWinPanel();
    void buttonAvantiIn();

    void buttonIndietroClick(engine::Ref* sender);
    /// The forward arrow and the prize button: the puzzle page.
    void buttonAvantiClick(engine::Ref* sender);
    void pauseBtnBackClick(engine::Ref* sender) override;

    // --- read-outs -------------------------------------------------------------------------
    const std::vector<VORLA_TouchObjectShadow*>& getPieces() const { return pieces_; }
    const std::vector<engine::ClippingNode*>& getMasks() const { return masks_; }
    /// The stain of tool `tag` on piece `index`, or null.
    engine::Sprite* getStain(std::size_t index, int tag) const;
    /// The tag of the tool in use; 0 while none is (between two tools, and after the win).
    int getCurrentToolTag() const;
    VORLA_TouchObject* getIcon(int tag) const;
    engine::Sprite* getIconOverlay(int tag) const;
    VORLA_TouchObject* getHandTool(int tag) const;
    /// The check mark of a finished tool, or null.
    engine::Sprite* getCheckMark(int tag) const;
    int getPiecesRemaining() const { return piecesRemaining_; }
    int getStainsRemaining(int tag) const;
    float getPieceScale() const { return pieceScale_; }
    engine::Sprite* getToolsPanel() const { return panel_; }
    VORLA_Button* getPrizeButton() const { return prizeButton_; }
    float getWinScale() const { return winScale_; }
    /// Null when their pictures are missing.
    VORLA_ButtonDoubleConfirm* getBackButton() const { return backButton_; }
    VORLA_ButtonDoubleConfirm* getForwardButton() const { return forwardButton_; }

protected:
    /// The site key and the boxes a player aims at: the pieces, the three icons at their
    /// places, and the prize button where it appears; the tag of the tool in use ("tool",
    /// 0 for none), which pieces still carry its stain ("stained"), and "prizeShown" once
    /// the prize has grown.
    void describeForTrace(nlohmann::json& fields) const override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    /// Any key opens the pause panel.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    struct Tool {
        const CleanToolSpec* spec = nullptr;
        VORLA_TouchObject* icon = nullptr;  // a child of the panel
        engine::Sprite* overlay = nullptr;  // a child of the icon
        VORLA_TouchObject* hand = nullptr;  // a child of the page
        engine::Sprite* checkMark = nullptr;  // a child of the panel, once finished
        int stainsRemaining = 0;
        bool finished = false;
    };

    bool addBackground();
    bool addToolsPanel();
    void addPrizeButton();
    void addPieces();
    Tool* toolOfTag(int tag);
    const Tool* toolOfTag(int tag) const;
    Tool* toolOfIcon(const engine::Ref* icon);
    engine::Point2 iconPlace(const Tool& tool) const;
    /// Brings in the first tool not finished yet once the finger that finished the last
    /// one has lifted; nothing while its icon is already on its way.
    void bringNextTool();
    void landIcon(int tag);
    void showHandTool(engine::Point2 at);
    void strokeEffects(const Tool& tool);
    void removeStain(std::size_t index, Tool& tool);
    void finishTool(Tool& tool);
    void pieceCleaned(std::size_t index);
    bool ownsTouch(const engine::Touch* touch) const;

    float H() const { return getScreenSize().height; }

    engine::Sprite* background_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    VORLA_Button* prizeButton_ = nullptr;
    VORLA_ButtonDoubleConfirm* backButton_ = nullptr;
    VORLA_ButtonDoubleConfirm* forwardButton_ = nullptr;
    float winScale_ = 0.f;
    std::array<Tool, 3> tools_;
    Tool* currentTool_ = nullptr;
    float pieceScale_ = 1.f;
    std::vector<engine::Point2> piecePositions_;
    std::vector<VORLA_TouchObjectShadow*> pieces_;
    std::vector<engine::ClippingNode*> masks_;
    int piecesRemaining_ = 0;
    int toolSoundId_ = 0;
    // The gate of the stroke sound: an audio id may be 0, so the id alone cannot say
    // whether a sound's pause is running.
    bool toolSoundPausing_ = false;
    VORLA_TouchObjectShadow* currentPiece_ = nullptr;
};

}  // namespace dunedig
