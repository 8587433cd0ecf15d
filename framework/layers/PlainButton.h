#pragma once
// A bare tappable node for the frame's own page that says a page could not be opened:
// a picture, or a coloured box when the picture is missing, with an optional caption.
// It fires when a touch that began on it ends on it. The toolkit's full buttons (press
// looks, sounds, selectors) are VORLA_Button.

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace dunedig {

class PlainButton : public engine::Node {
public:
    using Action = std::function<void()>;

    /// `picture` (an asset name, may be empty) at its own size, else a `boxSize` box of
    /// `boxColor`; `caption` drawn over it when not empty. Autoreleased; never null for a
    /// positive box size.
    static PlainButton* create(const std::string& picture, const std::string& caption, const engine::Size2& boxSize,
                               const engine::Color3& boxColor, Action action);
    bool init(const std::string& picture, const std::string& caption, const engine::Size2& boxSize,
              const engine::Color3& boxColor, Action action);

    /// Whether the picture was found (false: the box stands in for it).
    bool hasPicture() const { return hasPicture_; }
    /// Taps that completed so far.
    int getTapCount() const { return taps_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    ~PlainButton() override;

private:
    bool contains(engine::Point2 windowPoint) const;

    Action action_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    bool hasPicture_ = false;
    bool enabled_ = true;
    int taps_ = 0;
};

}  // namespace dunedig
