#pragma once
// A picture that stretches to any size without stretching its border: the
// corners keep their size, the edges stretch along, the middle both ways.
//
// The caps are the outer thirds of the picture. A size smaller than the two caps
// shrinks the caps with it. Made of nine child sprites; opacity and colour
// cascade to them. Anchor in the middle, like a sprite.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace dunedig {

class NinePatchSprite : public engine::Node {
public:
    /// The whole picture `file`, at its own size. Autoreleased; null when it cannot be loaded.
    static NinePatchSprite* create(const std::string& file);

    bool init(const std::string& file);

    /// The size the picture is stretched to.
    void setContentSize(const engine::Size2& size) override;
    /// The picture's own size.
    engine::Size2 getOriginalSize() const { return original_; }

private:
    void layout();

    engine::RefPtr<engine::Texture2D> texture_;
    engine::Size2 original_;
    engine::Sprite* patches_[9] = {};  // children, row by row from the top-left
};

}  // namespace dunedig
