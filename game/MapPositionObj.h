#pragma once
// One excavation site of the expedition, as the site list describes it, plus
// whether its find has been completed.

#include "engine/base/Geometry.h"

namespace dunedig {

class MapPositionObj {
public:
    /// `x`, `y`: the site's point on the map picture in picture pixels, y down from the top.
    /// Starts not found.
    MapPositionObj(int key, int order, int x, int y);
    virtual ~MapPositionObj() = default;

    MapPositionObj(const MapPositionObj&) = default;
    MapPositionObj& operator=(const MapPositionObj&) = default;

    /// Picture pixels from the map picture's top-left corner, y growing downwards.
    virtual engine::Point2 getPosition() const;
    virtual void setPosition(engine::Point2 position);
    virtual bool getFound() const;
    virtual void setFound(bool found);
    /// The site key that names the site everywhere (progress file, trench tags, data files).
    virtual int getKey() const;
    virtual void setKey(int key);
    /// Rank in the expedition, 0 for the first site.
    virtual int getOrder() const;
    virtual void setOrder(int order);

private:
    engine::Point2 position_;
    bool found_ = false;
    int key_ = 0;
    int order_ = 0;
};

}  // namespace dunedig
