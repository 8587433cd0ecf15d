#pragma once
// Opening the parents' page over a page.

namespace dunedig {

class VORLA_PageLayer;
class VORLA_InfoLayer;

/// z-order of the parents' page on the page that opens it (its tag is
/// VORLA_PageLayer::kInfoLayerTag).
inline constexpr int kInfoLayerZOrder = 93;

/// Adds a new parents' page to `page`. Null (and nothing added) when it cannot be built.
/// A page whose parents' page is open already gets no second one: the open one is returned.
VORLA_InfoLayer* showInfoLayer(VORLA_PageLayer& page);

}  // namespace dunedig
