#pragma once
// One finger on the screen, from the moment it lands until it lifts.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    /// `id` is the small number the dispatcher gives the finger (0 for the first finger
    /// down, 1 for a second one while the first is still down, ...). Locations are
    /// window pixels, y up.
    Touch(int id, Point2 startLocation)
        : id_(id), location_(startLocation), previousLocation_(startLocation), startLocation_(startLocation)
    {
    }

    /// Stays the same for the whole life of the finger; reused by a later finger once this one lifted.
    int getId() const { return id_; }
    Point2 getLocation() const { return location_; }
    /// Where the finger was at the event before this one (the start location at the first event).
    Point2 getPreviousLocation() const { return previousLocation_; }
    /// Where the finger landed.
    Point2 getStartLocation() const { return startLocation_; }
    /// Movement since the previous event.
    Point2 getDelta() const { return location_ - previousLocation_; }

    /// Records a new location; the current one becomes the previous one.
    void moveTo(Point2 location)
    {
        previousLocation_ = location_;
        location_ = location;
    }

private:
    int id_;
    Point2 location_;
    Point2 previousLocation_;
    Point2 startLocation_;
};

}  // namespace engine
