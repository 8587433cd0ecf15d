#pragma once
// Opening the pause panel over a page, with its buttons wired to the page's
// pause handlers (VORLA_Layer::pauseBtnPlayClick, pauseBtnBackClick,
// pauseBtnReplayClick, which pages override). What VORLA_Layer::showPausePanel does.

namespace dunedig {

class VORLA_Layer;
class VORLA_PauseBox;

/// Tag and z-order of the pause panel on its page.
inline constexpr int kPausePanelTag = 3221;
inline constexpr int kPausePanelZOrder = 93;

/// Adds a new pause panel to `page` and returns it (owned by the page). Null, and
/// nothing added, while the page still has one or when its pictures cannot be loaded.
VORLA_PauseBox* showPausePanelOver(VORLA_Layer& page);

}  // namespace dunedig
