#pragma once
#include "engine/scene/Node.h"

namespace engine {

/// The root of what the director shows; it covers the window.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

/// A full-window node that holds a page's content.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
