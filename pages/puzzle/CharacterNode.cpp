/*
 * Assembles a figure from picture pieces described in a configuration, and finds, hides, removes
 * and saves them. An object becomes a front piece and, if it has a second picture, a back piece;
 * the two point at each other, so hiding or removing an object by id reaches both. Lookups walk
 * the child list, which is the record of what the figure holds. Final positions are measured from
 * the window's bottom left, while children are placed from the figure's centre, half a window
 * away. Removal can be deferred: a marked piece stays until the next object is loaded.
 */
#include "pages/puzzle/CharacterNode.h"

#include <algorithm>

#include "engine/runtime/Director.h"
#include "engine/scene/RenderTexture.h"

namespace dunedig {

using namespace engine;

namespace {

constexpr float kSnapshotScale = 0.4f;
constexpr int kSnapshotSide = 290;

}  // namespace

CharacterNode* CharacterNode::create(const modelPackConfig* config) { return createAutoreleased<CharacterNode>(config); }

CharacterNode* CharacterNode::create(const modelPackConfig* config, modelCharacter* model)
{
    CharacterNode* figure = create(config);
    if (figure) figure->loadFromModel(model);
    return figure;
}

bool CharacterNode::init(const modelPackConfig* config)
{
    if (!Node::init() || !Director::hasInstance()) return false;
    config_ = config;
    size_ = Director::getInstance()->getWinSize();
    return true;
}

// --- children ----------------------------------------------------------------------------------

template <class Match>
std::vector<DressObject*> CharacterNode::childrenWhere(Match match) const
{
    // A separate list in child order, so callers may remove children while walking it. Children
    // that are not DressObjects are passed over.
    std::vector<DressObject*> found;
    for (Node* child : getChildren()) {
        auto* piece = dynamic_cast<DressObject*>(child);
        if (piece && match(*piece)) found.push_back(piece);
    }
    return found;
}

std::vector<DressObject*> CharacterNode::withOtherParts(const std::vector<DressObject*>& found) const
{
    std::vector<DressObject*> all = found;
    for (DressObject* piece : found) {
        DressObject* other = piece->getObjectPart();
        if (other && other->getParent() == this && std::find(all.begin(), all.end(), other) == all.end()) {
            all.push_back(other);
        }
    }
    return all;
}

void CharacterNode::removePieces(const std::vector<DressObject*>& pieces)
{
    for (DressObject* piece : pieces) {
        // Forgotten before the removal, which may destroy the piece and leave this pointer
        // dangling.
        if (piece == currentObject_) currentObject_ = nullptr;
        piece->stopAllActions();
        removeChild(piece);
    }
}

DressObject* CharacterNode::getOutline()
{
    // The outline is taken to be the child with the lowest z-order, which is sure to be first in
    // the list only after sorting.
    sortAllChildren();
    return getChildren().empty() ? nullptr : dynamic_cast<DressObject*>(getChildren().front());
}

std::vector<DressObject*> CharacterNode::piecesOfCategory(int idCategory)
{
    sortAllChildren();
    return childrenWhere([&](const DressObject& p) { return p.getIdCategory() == idCategory; });
}

bool CharacterNode::isVisible(int idObject) const
{
    // Tells whether the object is in the figure at all, in whatever category; a piece hidden by
    // visibleObject still counts.
    return !childrenWhere([&](const DressObject& p) { return p.getIdObject() == idObject; }).empty();
}

// --- building pieces ---------------------------------------------------------------------------

DressObject* CharacterNode::getObjectPart(int idObject, int idCategory, enObjectPart part)
{
    if (idObject < 0 || idCategory < 0 || !config_) return nullptr;
    const configCategory* category = config_->getCategory(idCategory);
    const configObject* object = category ? category->getObject(idObject) : nullptr;
    if (!object) return nullptr;
    const bool back = part == kObjectPartBack;
    if (back && object->file2.empty()) return nullptr;
    DressObject* sprite = DressObject::create((back ? object->file2 : object->file1).c_str());
    if (!sprite) return nullptr;

    // The configuration measures y downwards from the top. With a window 768 high, category y 100
    // and offset 20, the piece's top edge lies at 768 - 120 = 648. The anchor set below makes this
    // point its top left corner.
    const Point2 finalPosition{category->x + object->offsetx, size_.height - (category->y + object->offsety)};
    sprite->setFinalLayer(back ? object->level2 : object->level1);
    sprite->setDeleteNotAllow(category->deleteNotAllow);
    sprite->setAnchorPoint({0.f, 1.f});
    sprite->setFinalPosition(finalPosition);
    sprite->setRadius(object->radius);
    sprite->setIdObject(idObject);
    sprite->setIdCategory(idCategory);
    sprite->setDep_idOwner(object->idowner);
    sprite->setDiscardTouchOnAlphaChannel(true);
    sprite->setPriorityTouch(kPieceTouchPriorityBase - sprite->getFinalLayer());
    if (category->type == body) {
        sprite->setNotPassThrough(true);
        if (!back) sprite->setEnabled(false);
    }
    const Size2 own = sprite->getContentSize();
    // Overrides the alpha test set above: a piece too small in either direction answers to its
    // whole rectangle, since its few opaque pixels would be hard to hit.
    if (own.width < kAlphaHitMinimumSide || own.height < kAlphaHitMinimumSide) sprite->setDiscardTouchOnAlphaChannel(false);
    return sprite;
}

void CharacterNode::loadObject(int idObject, int idCategory)
{
    deleteZombie();
    DressObject* front = getObjectPart(idObject, idCategory, kObjectPartFront);
    if (!front) return;
    DressObject* back = getObjectPart(idObject, idCategory, kObjectPartBack);
    const configCategory* category = config_->getCategory(idCategory);
    // An exclusive category is emptied only after the new front exists, so an unknown id or a
    // missing picture leaves the old piece in place. It must also happen before the new parts are
    // added, or they would be removed too.
    if (category && category->onlyone) removeAllObjectFromCategory(idCategory);

    const Point2 centre{size_.width / 2.f, size_.height / 2.f};
    for (DressObject* part : {front, back}) {
        if (!part) continue;
        part->setSelectorPressed(this, DUNEDIG_SELECTOR(CharacterNode::pressedDress));
        part->setSelectorRelease(this, DUNEDIG_SELECTOR(CharacterNode::releaseDress));
        // In a 1024 by 768 window a final position of (600, 648) becomes (88, 264) from the
        // centre.
        part->setPosition(part->getFinalPosition() - centre);
    }
    if (back) {
        front->setObjectPart(back);
        back->setObjectPart(front);
        back->setIsBackObject(true);
    }
    addChild(front, front->getFinalLayer());
    if (back) addChild(back, back->getFinalLayer());
    if (animationsEnabled_) front->loadAnimation();
}

// Builds the object outside the figure, scaled like it and taken off the touch dispatcher, for the
// caller to add where needed. With two parts the back is returned and carries the front, lined up
// at its bottom left corner; only the back is scaled, because the front inherits it.
DressObject* CharacterNode::getObject(int idObject, int idCategory)
{
    DressObject* front = getObjectPart(idObject, idCategory, kObjectPartFront);
    if (!front) return nullptr;
    DressObject* back = getObjectPart(idObject, idCategory, kObjectPartBack);
    front->removeFromDispatcher();
    if (!back) {
        front->setScale(getScaleX());
        return front;
    }
    front->setAnchorPoint({0.f, 0.f});
    front->setPosition(0.f, 0.f);
    back->addChild(front);
    back->setScale(getScaleX());
    back->removeFromDispatcher();
    front->setObjectPart(back);
    back->setObjectPart(front);
    back->setIsBackObject(true);
    return back;
}

void CharacterNode::loadDefaultObject()
{
    if (!config_) return;
    std::vector<const configObject*> defaults;
    config_->getDefaultObjects(defaults);
    for (const configObject* object : defaults) loadObject(object->id, object->idCategory);
}

void CharacterNode::loadFromModel(modelCharacter* model)
{
    loadDefaultObject();
    if (!model) return;
    // Loaded after the defaults, so a saved object replaces the default of an exclusive category.
    // Only the ids are read; place and layer come from the configuration again.
    for (const auto& record : model->getObjects()) loadObject(record->getIdObject(), record->getIdCategory());
}

// --- removing pieces ------------------------------------------------------------------------------

void CharacterNode::removeObject(int idObject, int idCategory)
{
    removePieces(withOtherParts(childrenWhere(
        [&](const DressObject& p) { return p.getIdObject() == idObject && p.getIdCategory() == idCategory; })));
}

void CharacterNode::removeAllObjectFromCategory(int idCategory)
{
    const std::vector<DressObject*> ofCategory =
        childrenWhere([&](const DressObject& p) { return p.getIdCategory() == idCategory; });
    const std::vector<DressObject*> dependents = childrenWhere([&](const DressObject& p) {
        // An owner id below 1 means the piece depends on none.
        return p.getDep_idOwner() >= 1 && std::any_of(ofCategory.begin(), ofCategory.end(),
                           [&](const DressObject* owner) { return p.getDep_idOwner() == owner->getIdObject(); });
    });
    // A piece is in both lists when its owner shares its category. It is taken out here because
    // the first removal may already have destroyed it.
    std::vector<DressObject*> remaining;
    for (DressObject* piece : ofCategory) {
        if (std::find(dependents.begin(), dependents.end(), piece) == dependents.end()) remaining.push_back(piece);
    }
    removePieces(dependents);
    removePieces(remaining);
}

// Only marks the parts: they stay in the figure, though createModel leaves them out, until
// deleteZombie runs, which loadObject does first.
void CharacterNode::makeZombie(int idObject, int idCategory)
{
    for (DressObject* piece : withOtherParts(childrenWhere(
             [&](const DressObject& p) { return p.getIdObject() == idObject && p.getIdCategory() == idCategory; }))) {
        piece->setToDelete(true);
    }
}

void CharacterNode::deleteZombie()
{
    removePieces(childrenWhere([](const DressObject& p) { return p.getToDelete(); }));
}

void CharacterNode::visibleObject(int idObject, int idCategory, bool visible)
{
    for (DressObject* piece : withOtherParts(childrenWhere(
             [&](const DressObject& p) { return p.getIdObject() == idObject && p.getIdCategory() == idCategory; }))) {
        piece->setVisible(visible);
    }
}

// --- placement --------------------------------------------------------------------------------------

bool CharacterNode::isInFinalPosition(const DressObject* piece, const Point2& worldPoint) const
{
    if (!piece || piece->getScaleX() == 0.f || piece->getScaleY() == 0.f) return false;
    const Point2 design = convertToNodeSpace(worldPoint) + Point2{size_.width / 2.f, size_.height / 2.f};
    const Size2 box = piece->getBoundingBox().size;
    const float w = box.width / piece->getScaleX();
    const float h = box.height / piece->getScaleY();
    const Point2 anchor = piece->getAnchorPoint();
    // The top left corner the piece would have with its anchor on the point. For a 100 by 80 piece
    // anchored in its middle at (300, 400) this is (250, 440). The distance is multiplied by the
    // figure's scale, so the same tolerance holds on screen however large the figure is drawn.
    const Point2 corner{design.x - w * anchor.x, design.y + h - h * anchor.y};
    return corner.distance(piece->getFinalPosition()) * getScaleX() < size_.height * kPlacementTolerance;
}

Point2 CharacterNode::finalTouchPoint(const DressObject* piece) const
{
    if (!piece) return {};
    const Size2 own = piece->getContentSize();
    const Point2 anchor = piece->getAnchorPoint();
    // Reverses the sum in isInFinalPosition: a corner at (250, 440) with the same piece gives back
    // (300, 400).
    const Point2 design = piece->getFinalPosition() + Point2{own.width * anchor.x, own.height * anchor.y - own.height};
    return convertToWorldSpace(design - Point2{size_.width / 2.f, size_.height / 2.f});
}

// --- animations and touches ---------------------------------------------------------------------------

void CharacterNode::disableAllAnimation()
{
    animationsEnabled_ = false;
    for (DressObject* piece : childrenWhere([](const DressObject&) { return true; })) piece->unloadAnimation();
}

void CharacterNode::enableAllAnimation()
{
    animationsEnabled_ = true;
    for (DressObject* piece : childrenWhere([](const DressObject&) { return true; })) piece->loadAnimation();
}

void CharacterNode::pressedDress(Ref* piece)
{
    if (!enableCharacterTouch_) return;
    // Set before the callback, which can then ask for the pressed piece; releaseDress clears it
    // before its own callback. A release is passed on even while touches are disabled.
    currentObject_ = dynamic_cast<DressObject*>(piece);
    pressed_(this);
}

void CharacterNode::releaseDress(Ref*)
{
    currentObject_ = nullptr;
    release_(this);
}

// --- snapshots ------------------------------------------------------------------------------------------

Image CharacterNode::createImage()
{
    RenderTexture* picture = RenderTexture::create(kSnapshotSide, kSnapshotSide);
    if (!picture) return {};
    const float scaleX = getScaleX(), scaleY = getScaleY();
    const Point2 position = getPosition();
    // The live figure itself is moved and shrunk for the drawing, then put back, also when the
    // drawing could not begin. The two scales are saved apart because they may differ.
    setScale(kSnapshotScale);
    setPosition(kSnapshotSide / 2.f, kSnapshotSide / 2.f);
    if (picture->beginWithClear(0.f, 0.f, 0.f, 0.f)) {
        picture->drawNode(this);
        picture->end();
    }
    setScale(scaleX, scaleY);
    setPosition(position);
    return picture->newImage();
}

modelCharacter* CharacterNode::createModel() const
{
    modelCharacter* model = modelCharacter::create();
    model->setCharacterName(kSnapshotName);
    model->setCharacterTypeId(config_ ? config_->getCurrentPackageId() : 0);
    // Back parts are left out because loadObject builds them again from the same ids.
    for (DressObject* piece : childrenWhere([](const DressObject& p) { return !p.getToDelete() && !p.getIsBackObject(); })) {
        model->addObject(modelCharacterObject::create(piece->getIdObject(), piece->getIdCategory(), piece->getPositionX(),
                                                      piece->getPositionY(), piece->getLocalZOrder()));
    }
    return model;
}

}  // namespace dunedig
