#include "pages/parents/ShowInfoLayer.h"

#include "framework/layers/VORLA_PageLayer.h"
#include "pages/parents/VORLA_InfoLayer.h"

namespace dunedig {

VORLA_InfoLayer* showInfoLayer(VORLA_PageLayer& page)
{
    if (auto* open = dynamic_cast<VORLA_InfoLayer*>(page.getChildByTag(VORLA_PageLayer::kInfoLayerTag))) {
        if (!open->isClosing()) return open;
    }
    VORLA_InfoLayer* layer = VORLA_InfoLayer::create();
    if (!layer) return nullptr;
    layer->setTag(VORLA_PageLayer::kInfoLayerTag);
    page.addChild(layer, kInfoLayerZOrder);
    return layer;
}

}  // namespace dunedig
