#pragma once

namespace engine {

class ScrollView;

/// Hears a scroll view move or zoom its content. A scroll view holds its delegate
/// weakly: the delegate clears itself (setDelegate(nullptr)) before it dies, unless it
/// is the scroll view itself or outlives it.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// After every change of the content offset (drag, deceleration, bounce, animation,
    /// setContentOffset); read the new offset from `view`.
    virtual void scrollViewDidScroll(ScrollView* view) {}
    /// After every change of the zoom scale.
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

}  // namespace engine
