#include "game/MapPositionObj.h"

namespace dunedig {

MapPositionObj::MapPositionObj(int key, int order, int x, int y)
    : position_(static_cast<float>(x), static_cast<float>(y)), key_(key), order_(order)
{
}

engine::Point2 MapPositionObj::getPosition() const { return position_; }
void MapPositionObj::setPosition(engine::Point2 position) { position_ = position; }
bool MapPositionObj::getFound() const { return found_; }
void MapPositionObj::setFound(bool found) { found_ = found; }
int MapPositionObj::getKey() const { return key_; }
void MapPositionObj::setKey(int key) { key_ = key; }
int MapPositionObj::getOrder() const { return order_; }
void MapPositionObj::setOrder(int order) { order_ = order; }

}  // namespace dunedig
