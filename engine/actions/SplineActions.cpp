#include "engine/actions/SplineActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

std::vector<Point2> reversedPoints(const std::vector<Point2>& points) { return {points.rbegin(), points.rend()}; }

// The relative path of a "By" spline played backwards, measured from where the forward one ends.
std::vector<Point2> reversedRelativePoints(const std::vector<Point2>& points)
{
    std::vector<Point2> reversed;
    reversed.reserve(points.size());
    const Point2 end = points.back();
    for (auto it = points.rbegin(); it != points.rend(); ++it) reversed.push_back(*it - end);
    return reversed;
}

}  // namespace

Point2 cardinalSplinePoint(const std::vector<Point2>& points, float tension, float t)
{
    if (points.empty()) return {};
    const int last = static_cast<int>(points.size()) - 1;
    if (last == 0) return points.front();
    if (t == 1.f) return points.back();

    const float u = t * static_cast<float>(last);
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, last - 1);
    const float lt = u - static_cast<float>(i);
    auto at = [&](int k) { return points[static_cast<std::size_t>(std::clamp(k, 0, last))]; };
    const Point2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);

    const float s = (1.f - tension) / 2.f;
    const Point2 m1 = (p2 - p0) * s;
    const Point2 m2 = (p3 - p1) * s;
    // Hermite basis.
    const float lt2 = lt * lt;
    const float lt3 = lt2 * lt;
    const float h00 = 2.f * lt3 - 3.f * lt2 + 1.f;
    const float h10 = lt3 - 2.f * lt2 + lt;
    const float h01 = -2.f * lt3 + 3.f * lt2;
    const float h11 = lt3 - lt2;
    return p1 * h00 + m1 * h10 + p2 * h01 + m2 * h11;
}

CardinalSplineTo* CardinalSplineTo::create(float seconds, std::vector<Point2> points, float tension)
{
    return createAutoreleased<CardinalSplineTo>(seconds, std::move(points), tension);
}

bool CardinalSplineTo::init(float seconds, std::vector<Point2> points, float tension)
{
    if (points.empty()) return false;
    points_ = std::move(points);
    tension_ = tension;
    return initWithDuration(seconds);
}

CardinalSplineTo* CardinalSplineTo::clone() const { return create(duration_, points_, tension_); }
CardinalSplineTo* CardinalSplineTo::reverse() const { return create(duration_, reversedPoints(points_), tension_); }

void CardinalSplineTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    origin_ = {};
}

void CardinalSplineTo::update(float t)
{
    if (target_) target_->setPosition(origin_ + cardinalSplinePoint(points_, tension_, t));
}

CardinalSplineBy* CardinalSplineBy::create(float seconds, std::vector<Point2> points, float tension)
{
    return createAutoreleased<CardinalSplineBy>(seconds, std::move(points), tension);
}

CardinalSplineBy* CardinalSplineBy::clone() const { return create(duration_, points_, tension_); }

CardinalSplineBy* CardinalSplineBy::reverse() const
{
    return create(duration_, reversedRelativePoints(points_), tension_);
}

void CardinalSplineBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    origin_ = target ? target->getPosition() : Point2{};
}

CatmullRomTo* CatmullRomTo::create(float seconds, std::vector<Point2> points)
{
    return createAutoreleased<CatmullRomTo>(seconds, std::move(points), kCatmullRomTension);
}

CatmullRomTo* CatmullRomTo::clone() const { return create(duration_, points_); }
CatmullRomTo* CatmullRomTo::reverse() const { return create(duration_, reversedPoints(points_)); }

CatmullRomBy* CatmullRomBy::create(float seconds, std::vector<Point2> points)
{
    return createAutoreleased<CatmullRomBy>(seconds, std::move(points), kCatmullRomTension);
}

CatmullRomBy* CatmullRomBy::clone() const { return create(duration_, points_); }
CatmullRomBy* CatmullRomBy::reverse() const { return create(duration_, reversedRelativePoints(points_)); }

}  // namespace engine
