#pragma once
// The title page: the background between stage wings, the logo, the obelisk that
// leads to the expedition map, the archaeologist who blinks beside it, the camel
// at the right edge that chews and is startled when touched, and the parents'
// button behind its gate. The back key asks whether to quit.
//
// Everything moves by engine actions on the page's own nodes, so the page runs
// the same on the virtual clock as on the real one.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Animation.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "framework/widgets/VORLA_MessageBox.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace dunedig {

class VORLA_Button;
class VORLA_KidsControlButton2;
class VORLA_TouchObject;

class GameSelectorPageLayer : public VORLA_PageLayer {
public:
    static constexpr const char* kChewAnimationFile = "Cammello_SheetAnimations.plist";
    static constexpr const char* kSurpriseAnimationFile = "CammelloSorpresa_SheetAnimations.plist";
    static constexpr const char* kChewAnimation = "Cammello_mastica";
    static constexpr const char* kSurpriseAnimation = "Cammello_sorpresa";
    static constexpr float kChewFrameSeconds = 0.1f;
    static constexpr float kSurpriseFrameSeconds = 0.05f;
    static constexpr const char* kObeliskSound = "Obelisco.mp3";
    static constexpr const char* kChewSound = "Masticazione3.mp3";
    static constexpr const char* kCamelSound = "Cammello.mp3";
    /// Seconds between the touch on the obelisk and the page change.
    static constexpr float kObeliskToMapSeconds = 0.6f;
    /// Seconds the eyes stay closed in one blink.
    static constexpr float kBlinkSeconds = 0.08f;
    /// z-order of the parents' button: over the stage wings (2).
    static constexpr int kParentsButtonZOrder = 3;
    /// z-order of the quit box.
    static constexpr int kExitBoxZOrder = 103;

    /// Autoreleased; null when the base or a picture of the page cannot be loaded.
    static GameSelectorPageLayer* create();
    /// Every picture the page shows on this screen and in this language, for loading them
    /// before it is built.
    static std::vector<std::string> pictures();
    /// A new scene holding a new page (its curtains open on entering). Autoreleased; null
    /// when the page cannot be built.
    static engine::Scene* scene();

    bool init() override;
    ~GameSelectorPageLayer() override;
    void onEnter() override;

    // --- handlers ----------------------------------------------------------------------
    /// The obelisk was released: it splits open and the map follows 0.6 s later.
    void puzzlesButtonClick(engine::Ref* sender);
    void runMapScene();
    /// Waits 3 to 7 s, blinks, and waits again.
    void runActionProfessor();
    void openCloseEyes();
    /// The camel was released: the surprise, unless it is startled already.
    void cammelloClick(engine::Ref* sender);
    void animationCammelloWait();
    void animationCammelloClick();
    /// The quit box was confirmed: the program ends.
    void messageBox_exit_result(engine::Ref* sender);
    /// The parents' button passed its gate.
    void infoButtonClick(engine::Ref* sender);
    /// Opens the parents' page unless it is open.
    void showInfoLayer() override;

    // --- for the page's owner and its tests -----------------------------------------------
    VORLA_Button* getObelisk() const { return obelisk_; }
    engine::Sprite* getObeliskPiece(int n) const;
    engine::Sprite* getPieceLight(int n) const;
    engine::Sprite* getArchaeologist() const { return archaeologist_; }
    engine::Sprite* getArchaeologistEyesClosed() const { return eyesClosed_; }
    VORLA_TouchObject* getCamel() const { return camel_; }
    VORLA_KidsControlButton2* getParentsButton() const { return parentsButton_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getStageWings() const { return wings_; }
    engine::Sprite* getLogo() const { return logo_; }
    /// The quit box while it is on the page, or null.
    VORLA_MessageBox* getExitBox() const;
    int getBlinkCounter() const { return blinkCounter_; }
    bool getCamelBusy() const { return camelBusy_; }

protected:
    /// {"layout": {"obelisk", "camel", "parents", "quitBox": {"yes", "no"} while it shows}}.
    void describeForTrace(nlohmann::json& fields) const override;
    /// The back key asks whether to quit; other keys are ignored.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    void showExitBox();
    void playOnCamel(engine::Animation* animation);

    engine::Sprite* background_ = nullptr;  // children of the page
    engine::Sprite* wings_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    VORLA_Button* obelisk_ = nullptr;
    engine::Sprite* pieces_[3] = {};
    engine::Sprite* pieceLights_[2] = {};
    engine::Sprite* archaeologist_ = nullptr;
    engine::Sprite* eyesClosed_ = nullptr;
    VORLA_TouchObject* camel_ = nullptr;
    VORLA_KidsControlButton2* parentsButton_ = nullptr;
    engine::RefPtr<VORLA_MessageBox> exitBox_;
    // Own copies: the cache entries go with the page, and another page may replace them.
    engine::RefPtr<engine::Animation> chewAnimation_;
    engine::RefPtr<engine::Animation> surpriseAnimation_;
    int blinkCounter_ = 0;
    bool camelBusy_ = false;
};

}  // namespace dunedig
