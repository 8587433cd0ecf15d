#pragma once
// What every modal box and panel does when it enters and leaves the stage:
// its touch listener switched on at a modal priority (its own touch objects just
// before it), the back key taken from the page beneath and given back, and the
// touch in progress on the page silenced.

#include "framework/layers/VORLA_Layer.h"

namespace dunedig {

class ModalStage {
public:
    /// Registers `layer`'s single-touch listener (swallowing), silent until enter().
    /// Call from the layer's initialisation.
    static void prepare(VORLA_Layer& layer);

    /// Before the layer's children enter: a priority band, the listener on, the
    /// layer's touch objects lifted in front of it.
    void enter(VORLA_Layer& layer);
    /// After the layer entered: back key on for it and off for the parent page
    /// (when that is a VORLA_Layer), and "NOTIFY_DisablePropagateEvent" posted.
    void takeKeyBackAndSilencePage(VORLA_Layer& layer);
    /// The listener off and the band given back.
    void exit(VORLA_Layer& layer);
    /// Back key off for the layer and, once the last modal over it has gone, on again
    /// for the parent page if a modal switched it off. With `giveBack` false both keys
    /// stay as they are (the subclass manages them) and only the count goes down.
    void returnKeyBack(VORLA_Layer& layer, bool giveBack = true);

    /// The layer's fixed priority while on stage (0 off stage).
    int layerPriority() const { return priority_; }
    /// The priority the layer's own touch objects get (0 off stage).
    int childPriority() const { return priority_ == 0 ? 0 : priority_ - 1; }

private:
    int priority_ = 0;
    int liftedTo_ = 0;  // the priority the layer's touch objects were given last
    VORLA_Layer* keyParent_ = nullptr;  // the parent whose back key this modal holds
};

}  // namespace dunedig
