#pragma once
// How many of the objects a page makes are alive right now: what a page change, a long
// run or a test checks to see that a page leaves nothing behind.

#include <string>

namespace dunedig {

struct LiveObjects {
    long nodes = 0;         // engine nodes (sprites, labels, layers, ...)
    long textures = 0;      // textures, cached or not
    long touchObjects = 0;  // VORLA_TouchObject and its kinds
    long layers = 0;        // VORLA_Layer and its kinds (pages, panels, boxes)
    long actions = 0;       // actions running, waiting in a sequence, or held by a node
    long timers = 0;        // the director's scheduled timers and per-frame updates
    long sounds = 0;        // audio channels: sounds playing or paused

    bool operator==(const LiveObjects&) const = default;
};

/// The counts now. Timers read the director's scheduler: 0 when no director exists.
LiveObjects countLiveObjects();

/// "nodes 812, textures 95, touch objects 40, layers 3, actions 61, timers 7, sounds 2".
std::string describeLiveObjects(const LiveObjects& counts);

}  // namespace dunedig
