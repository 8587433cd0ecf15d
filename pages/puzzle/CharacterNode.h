#pragma once
// The figure on which the find is reassembled: it builds piece sprites (DressObject) from
// the piece catalogue, keeps the placed ones as its children at their final positions and
// in their layers, hands out free copies of a piece to drag, and tells whether a dragged
// piece has reached its place.
//
// Design space: `size` (the window size at creation), origin of the node at its centre;
// the catalogue's positions are top-left based, y downwards, and become the top-left
// corners of the pieces. The outline (the body category, lowest id and layer) is the
// first child once loaded, before and after the figure is drawn.

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "framework/base/Selector.h"
#include "pages/puzzle/DressObject.h"
#include "pages/puzzle/modelCharacter.h"
#include "pages/puzzle/modelPackConfig.h"

namespace dunedig {

class CharacterNode : public engine::Node {
public:
    /// Share of the design height within which a piece's corner counts as in place.
    static constexpr float kPlacementTolerance = 0.03f;
    /// A sprite narrower or lower than this (unscaled) is hit on its whole rectangle.
    static constexpr float kAlphaHitMinimumSide = 50.f;
    /// Touch priority of a placed piece: this minus its layer (after the strip's 2).
    static constexpr int kPieceTouchPriorityBase = 90;
    static constexpr const char* kSnapshotName = "character";

    /// An empty figure over `config` (not owned; it must outlive the figure). Autoreleased.
    static CharacterNode* create(const modelPackConfig* config);
    /// The same, then loadFromModel(model).
    static CharacterNode* create(const modelPackConfig* config, modelCharacter* model);
    bool init(const modelPackConfig* config);

    /// Places every default piece of the catalogue.
    void loadDefaultObject();
    /// The default pieces, then each piece of the snapshot in its order.
    void loadFromModel(modelCharacter* model);
    /// Places a piece: zombies go first, an `onlyone` category is emptied (with the pieces
    /// that depend on it), then front and back part join the figure in their layers.
    /// Ids the catalogue lacks change nothing.
    void loadObject(int idObject, int idCategory);
    /// A free copy of a piece to drag (no parent, no touch listener, the figure's scale):
    /// the front alone, or the back part carrying the front. Null when the catalogue lacks it.
    DressObject* getObject(int idObject, int idCategory);
    /// One sprite of a piece, at its final position in design space; null for negative or
    /// unknown ids and for the back of a piece without one.
    DressObject* getObjectPart(int idObject, int idCategory, enObjectPart part);
    /// Removes every child with both ids, and their other parts.
    void removeObject(int idObject, int idCategory);
    /// Removes every child of the category and every child that depends on one of them.
    void removeAllObjectFromCategory(int idCategory);
    /// Marks the matching children and their other parts for removal at the next loadObject.
    void makeZombie(int idObject, int idCategory);
    void deleteZombie();
    void visibleObject(int idObject, int idCategory, bool visible);
    /// True when any child (shown or hidden) has that object id.
    bool isVisible(int idObject) const;
    /// True when `piece`, held at the window point `worldPoint` by its anchor, has its
    /// top-left corner within the tolerance of its final position (in window pixels).
    bool isInFinalPosition(const DressObject* piece, const engine::Point2& worldPoint) const;
    /// The window point at which `piece`, held by its anchor at the figure's scale, sits
    /// exactly on its final position (the inverse of isInFinalPosition).
    engine::Point2 finalTouchPoint(const DressObject* piece) const;

    void disableAllAnimation();
    void enableAllAnimation();
    bool getAnimationsEnabled() const { return animationsEnabled_; }

    /// Callbacks with the figure as sender. The hold selector is stored, never called.
    void setSelectorPressed(engine::Ref* target, SelectorCallback callback) { pressed_ = {target, callback}; }
    void setSelectorHold(engine::Ref* target, SelectorCallback callback) { hold_ = {target, callback}; }
    void setSelectorRelease(engine::Ref* target, SelectorCallback callback) { release_ = {target, callback}; }
    /// What every placed piece reports to.
    void pressedDress(engine::Ref* piece);
    void releaseDress(engine::Ref* piece);

    /// The figure at scale 0.4 in a 290 x 290 picture (rows top-down).
    engine::Image createImage();
    /// A new snapshot of the front parts on the figure (zombies left out). Autoreleased.
    modelCharacter* createModel() const;

    /// The first child (the outline once loaded), or null.
    DressObject* getOutline();
    /// Placed sprites of that category, in drawing order.
    std::vector<DressObject*> piecesOfCategory(int idCategory);
    const engine::Size2& getSize() const { return size_; }

    // --- virtual operations, in slot order -------------------------------------------------
    virtual int getCharacterId() const { return characterId_; }
    virtual void setCharacterId(int id) { characterId_ = id; }
    virtual bool getEnableCharacterTouch() const { return enableCharacterTouch_; }
    virtual void setEnableCharacterTouch(bool enable) { enableCharacterTouch_ = enable; }
    virtual const modelPackConfig* getConfig() const { return config_; }
    virtual void setConfig(const modelPackConfig* config) { config_ = config; }
    virtual DressObject* getCurrentObject() const { return currentObject_; }
    virtual void setCurrentObject(DressObject* piece) { currentObject_ = piece; }

private:
    template <class Match>
    std::vector<DressObject*> childrenWhere(Match match) const;
    /// The matching children and their other parts, each once.
    std::vector<DressObject*> withOtherParts(const std::vector<DressObject*>& found) const;
    void removePieces(const std::vector<DressObject*>& pieces);

    engine::Size2 size_;
    bool animationsEnabled_ = false;
    Selector pressed_;
    Selector hold_;
    Selector release_;
    int characterId_ = 0;
    bool enableCharacterTouch_ = true;
    const modelPackConfig* config_ = nullptr;
    DressObject* currentObject_ = nullptr;  // a child while set
};

}  // namespace dunedig
