#pragma once
// The figure snapshot: which pieces lie on a figure and where, so a figure can be rebuilt
// from it (CharacterNode::loadFromModel). Reference counted; the list holds its records.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace dunedig {

class modelBase : public engine::Ref {
public:
    virtual int getIdObject() const { return idObject_; }
    virtual void setIdObject(int id) { idObject_ = id; }

private:
    int idObject_ = 0;
};

/// One placed piece, in the figure's node space.
class modelCharacterObject : public modelBase {
public:
    /// Autoreleased.
    static modelCharacterObject* create(int idObject, int idCategory, float x, float y, int layer);

    int getIdCategory() const { return idCategory_; }
    float getX() const { return x_; }
    float getY() const { return y_; }
    int getLayer() const { return layer_; }

private:
    int idCategory_ = 0;
    float x_ = 0.f;
    float y_ = 0.f;
    int layer_ = 0;
};

/// A figure: a name, a type id and its pieces in placement order; its own id is -1.
class modelCharacter : public modelBase {
public:
    /// Autoreleased, empty.
    static modelCharacter* create();
    modelCharacter() { setIdObject(-1); }

    /// Appends `object` (retained); null is ignored.
    void addObject(modelCharacterObject* object);
    /// True when a record has both ids.
    bool containObject(int idObject, int idCategory) const;
    /// True when a record has that object id.
    bool containObject(int idObject) const;
    /// 0 when both hold the same object ids: otherwise the number of this snapshot's object
    /// ids that `other` lacks, or when it lacks none, this count minus the other's.
    int isEqual(const modelCharacter* other) const;

    // --- virtual operations, in slot order after modelBase's -------------------------------
    /// A copy of the list; the records stay shared.
    virtual std::vector<engine::RefPtr<modelCharacterObject>> getObjects() const { return objects_; }
    virtual std::string getCharacterName() const { return name_; }
    virtual void setCharacterName(std::string name) { name_ = std::move(name); }
    virtual int getCharacterTypeId() const { return typeId_; }
    virtual void setCharacterTypeId(int id) { typeId_ = id; }

private:
    std::string name_;
    int typeId_ = 0;
    std::vector<engine::RefPtr<modelCharacterObject>> objects_;
};

}  // namespace dunedig
