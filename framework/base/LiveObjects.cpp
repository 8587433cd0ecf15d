#include "framework/base/LiveObjects.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "framework/layers/VORLA_Layer.h"
#include "framework/touch/VORLA_TouchObject.h"

namespace dunedig {

LiveObjects countLiveObjects()
{
    LiveObjects counts;
    counts.nodes = engine::Node::liveNodeCount();
    counts.textures = engine::Texture2D::liveCount();
    counts.touchObjects = VORLA_TouchObject::staticCounter;
    counts.layers = VORLA_Layer::addedLayer - VORLA_Layer::removedLayer;
    counts.actions = engine::Action::liveCount();
    if (engine::Director::hasInstance()) {
        counts.timers = static_cast<long>(engine::Director::getInstance()->getScheduler()->scheduledCount());
    }
    counts.sounds = static_cast<long>(engine::AudioEngine::instance().soundCount());
    return counts;
}

std::string describeLiveObjects(const LiveObjects& c)
{
    return "nodes " + std::to_string(c.nodes) + ", textures " + std::to_string(c.textures) + ", touch objects " +
           std::to_string(c.touchObjects) + ", layers " + std::to_string(c.layers) + ", actions " +
           std::to_string(c.actions) + ", timers " + std::to_string(c.timers) + ", sounds " + std::to_string(c.sounds);
}

}  // namespace dunedig
