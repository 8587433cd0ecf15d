#include "engine/render/QuadArea.h"

#include <cmath>

namespace engine {

namespace {

struct Vertex {
    double x, y;
};

// One Sutherland-Hodgman pass: the part of `in` on the kept side of an axis-aligned line.
// A convex quad clipped by four lines has at most eight corners.
int clipAgainst(const Vertex* in, int count, Vertex* out, bool alongX, double limit, bool keepAbove)
{
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % count];
        const double va = alongX ? a.x : a.y, vb = alongX ? b.x : b.y;
        const bool aIn = keepAbove ? va >= limit : va <= limit;
        const bool bIn = keepAbove ? vb >= limit : vb <= limit;
        if (aIn) out[written++] = a;
        if (aIn != bIn) {
            const double t = (limit - va) / (vb - va);
            out[written++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return written;
}

}  // namespace

double clippedQuadArea(const Quad& quad, double x0, double y0, double x1, double y1)
{
    if (!(x1 > x0) || !(y1 > y0)) return 0.0;
    // Around the edge: bottom-left, bottom-right, top-right, top-left.
    Vertex a[8] = {{quad.bl.x, quad.bl.y}, {quad.br.x, quad.br.y}, {quad.tr.x, quad.tr.y}, {quad.tl.x, quad.tl.y}};
    Vertex b[8];
    int n = clipAgainst(a, 4, b, true, x0, true);
    n = clipAgainst(b, n, a, true, x1, false);
    n = clipAgainst(a, n, b, false, y0, true);
    n = clipAgainst(b, n, a, false, y1, false);
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const Vertex& p = a[i];
        const Vertex& q = a[(i + 1) % n];
        twice += p.x * q.y - q.x * p.y;
    }
    const double area = std::fabs(twice) * 0.5;
    return std::isfinite(area) ? area : 0.0;
}

}  // namespace engine
