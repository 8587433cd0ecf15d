#include "framework/widgets/PausePanel.h"

#include "framework/layers/VORLA_Layer.h"
#include "framework/widgets/VORLA_PauseBox.h"

namespace dunedig {

VORLA_PauseBox* showPausePanelOver(VORLA_Layer& page)
{
    // One pause panel at a time, also while the last one is still sliding away.
    if (page.getChildByTag(kPausePanelTag)) return nullptr;
    VORLA_PauseBox* pause = VORLA_PauseBox::create();
    if (!pause) return nullptr;
    pause->setPlayButtonPressedSelector(&page, DUNEDIG_SELECTOR(VORLA_Layer::pauseBtnPlayClick));
    pause->setBackButtonPressedSelector(&page, DUNEDIG_SELECTOR(VORLA_Layer::pauseBtnBackClick));
    pause->setReplayButtonPressedSelector(&page, DUNEDIG_SELECTOR(VORLA_Layer::pauseBtnReplayClick));
    page.addChild(pause, kPausePanelZOrder, kPausePanelTag);
    return pause;
}

}  // namespace dunedig
