#pragma once
// One sprite of a piece of the find: the front part, or the back part drawn in another
// layer behind or before it. The two sprites of a piece point at each other (objectPart,
// not owned). A piece reports the end of any touch it holds as a release, wherever the
// finger lifted.

#include "framework/touch/VORLA_TouchObjectShadow.h"

namespace dunedig {

/// Which picture of a piece: its front (`file1`) or its back (`file2`).
enum enObjectPart { kObjectPartFront = 0, kObjectPartBack = 1 };

class DressObject : public VORLA_TouchObjectShadow {
public:
    /// Tag of the idle animation.
    static constexpr int kIdleAnimationTag = 245;

    /// The picture `file`, filename set. Autoreleased; null when it cannot be loaded.
    static DressObject* create(const char* file);
    DressObject();

    /// Starts the idle animation (once: a running one is returned), "<file without
    /// extension>_anim" from the animation cache; null when there is no such animation.
    engine::Action* loadAnimation();
    void unloadAnimation();

    // --- virtual operations, in slot order -----------------------------------------------
    virtual bool getIsBackObject() const { return isBackObject_; }
    virtual void setIsBackObject(bool back) { isBackObject_ = back; }
    /// Local z order on the figure.
    virtual int getFinalLayer() const { return finalLayer_; }
    virtual void setFinalLayer(int layer) { finalLayer_ = layer; }
    virtual int getRadius() const { return radius_; }
    virtual void setRadius(int radius) { radius_ = radius; }
    virtual bool getDeleteNotAllow() const { return deleteNotAllow_; }
    virtual void setDeleteNotAllow(bool value) { deleteNotAllow_ = value; }
    virtual int getIdCategory() const { return idCategory_; }
    virtual void setIdCategory(int id) { idCategory_ = id; }
    /// The piece this one depends on (catalogue `idowner`).
    virtual int getDep_idOwner() const { return depIdOwner_; }
    virtual void setDep_idOwner(int id) { depIdOwner_ = id; }
    /// The other sprite of the same piece, or null; not retained.
    virtual DressObject* getObjectPart() const { return objectPart_; }
    virtual void setObjectPart(DressObject* part) { objectPart_ = part; }
    /// Marked for removal at the figure's next loadObject.
    virtual bool getToDelete() const { return toDelete_; }
    virtual void setToDelete(bool value) { toDelete_ = value; }

    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    /// The other part forgets this one, so it never points at a freed sprite.
    ~DressObject() override;

private:
    bool isBackObject_ = false;
    int finalLayer_ = 0;
    int radius_ = 0;
    bool deleteNotAllow_ = false;
    int idCategory_ = 0;
    int depIdOwner_ = 0;
    DressObject* objectPart_ = nullptr;
    bool toDelete_ = false;
};

}  // namespace dunedig
