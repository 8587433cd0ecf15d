#pragma once
// Touch priorities of the modal boxes and panels.
//
// A modal layer must take every touch before anything of the page beneath,
// including page objects with a negative fixed priority (the arrows at -1), so
// it listens at a fixed priority far below any page's; its own touch objects
// listen one step before it. A modal opened over another takes the next band
// down, so the newest modal is always first.

#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace dunedig {

class ModalTouchPriority {
public:
    /// The priority of the first modal layer; pages use priorities above it.
    static constexpr int kFirstModalPriority = -1000;
    /// Distance between the bands of two stacked modals.
    static constexpr int kBandWidth = 10;

    /// A priority below every modal on stage now; give it back with release().
    static int acquire();
    static void release(int priority);
    /// Modal priorities in use now, oldest first.
    static const std::vector<int>& inUse();

    /// Gives every touch object in `root`'s subtree that listens in scene-graph order
    /// (priorityTouch 0), or at `previous` (a band the modal held before), the fixed
    /// priority `priority`, so it hears before the modal layer's own listener. Nested
    /// modal layers keep theirs. Call it before the objects enter the stage (their
    /// registration reads the field).
    static void liftTouchObjects(engine::Node* root, int priority, int previous = 0);
};

/// Marks the layers that hold a modal band, so that lifting stops at them.
class ModalLayerMarker {
public:
    virtual ~ModalLayerMarker() = default;
};

}  // namespace dunedig
