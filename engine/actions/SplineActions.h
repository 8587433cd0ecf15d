#pragma once
// Moves along a smooth curve through a list of points.
//
// The curve is a cardinal spline: between points P1 and P2 (with neighbours
// P0 and P3, the end points standing in for missing neighbours) it is the
// cubic Hermite curve with tangents s·(P2 − P0) at P1 and s·(P3 − P1) at P2,
// where s = (1 − tension)/2. Tension 1 gives straight lines, 0 the roundest
// curve. The Catmull-Rom actions here are the cardinal spline of tension 0.5.
// Progress is split evenly between the segments, whatever their lengths.

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

constexpr float kCatmullRomTension = 0.5f;

/// The point at progress t (0 = first point, 1 = last, both exact) of the
/// spline through `points`; the origin for an empty list.
Point2 cardinalSplinePoint(const std::vector<Point2>& points, float tension, float t);

/// Moves through `points` in order; the node goes to the first point at once.
class CardinalSplineTo : public ActionInterval {
public:
    /// Null when `points` is empty.
    static CardinalSplineTo* create(float seconds, std::vector<Point2> points, float tension);
    bool init(float seconds, std::vector<Point2> points, float tension);
    CardinalSplineTo* clone() const override;
    /// The same curve travelled from the last point to the first.
    CardinalSplineTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const std::vector<Point2>& getPoints() const { return points_; }
    float getTension() const { return tension_; }

protected:
    std::vector<Point2> points_;
    float tension_ = 0.f;
    Point2 origin_;  // added to every point: the start position for the "By" forms
};

/// As CardinalSplineTo with points relative to where the node is when the action starts;
/// it ends exactly at start + the last point.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float seconds, std::vector<Point2> points, float tension);
    CardinalSplineBy* clone() const override;
    /// Runs back from the end to start + the first point.
    CardinalSplineBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float seconds, std::vector<Point2> points);
    CatmullRomTo* clone() const override;
    CatmullRomTo* reverse() const override;
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float seconds, std::vector<Point2> points);
    CatmullRomBy* clone() const override;
    CatmullRomBy* reverse() const override;
};

}  // namespace engine
