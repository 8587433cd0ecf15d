/*
 * Builds figure snapshots out of autoreleased records, which a snapshot keeps alive by retaining
 * them, and compares two snapshots by object id alone, ignoring category, position and layer.
 */
#include "pages/puzzle/modelCharacter.h"

#include <algorithm>

namespace dunedig {

modelCharacterObject* modelCharacterObject::create(int idObject, int idCategory, float x, float y, int layer)
{
    auto* object = new modelCharacterObject();
    object->setIdObject(idObject);
    object->idCategory_ = idCategory;
    object->x_ = x;
    object->y_ = y;
    object->layer_ = layer;
    object->autorelease();
    return object;
}

modelCharacter* modelCharacter::create()
{
    auto* character = new modelCharacter();
    character->autorelease();
    return character;
}

void modelCharacter::addObject(modelCharacterObject* object)
{
    if (object) objects_.emplace_back(object);
}

bool modelCharacter::containObject(int idObject, int idCategory) const
{
    return std::any_of(objects_.begin(), objects_.end(), [&](const auto& o) {
        return o->getIdObject() == idObject && o->getIdCategory() == idCategory;
    });
}

bool modelCharacter::containObject(int idObject) const
{
    return std::any_of(objects_.begin(), objects_.end(), [&](const auto& o) { return o->getIdObject() == idObject; });
}

// A negative result means `other` has every id held here and more records: {1, 2} against {1, 2,
// 3} gives 2 - 3 = -1, while {1, 2, 3} against {1, 2} gives 1 for the missing 3. A null `other`
// counts as empty.
int modelCharacter::isEqual(const modelCharacter* other) const
{
    const int otherCount = other ? int(other->objects_.size()) : 0;
    int missing = 0;
    for (const auto& object : objects_) {
        if (!other || !other->containObject(object->getIdObject())) ++missing;
    }
    return missing != 0 ? missing : int(objects_.size()) - otherCount;
}

}  // namespace dunedig
