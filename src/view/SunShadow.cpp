#include "view/SunShadow.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mf {

Mat4 sunViewProj(Vec3 toSun, Vec3 focus, float halfExtent, int mapSize) {
    // A fixed light frame through the world origin: only the box inside it moves, by whole texels.
    constexpr float kDepthReach = 120.0f;  // metres before and behind the focus along the rays
    Vec3 sun = toSun.normalized();
    Vec3 up = std::abs(sun.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Mat4 view = Mat4::lookAt(sun, {0, 0, 0}, up);
    Vec3 at = view.transformPoint(focus);
    float texel = 2.0f * halfExtent / static_cast<float>(std::max(mapSize, 1));
    float x = std::round(at.x / texel) * texel;
    float y = std::round(at.y / texel) * texel;
    float depth = -at.z;  // GL eye space looks down -z
    return Mat4::orthographic(x - halfExtent, x + halfExtent, y - halfExtent, y + halfExtent,
                              depth - kDepthReach, depth + kDepthReach) *
           view;
}

namespace {

struct Point {
    float x = 0.0f, y = 0.0f;
};

// A small convex polygon on the stack: the frustum's 8 corners, then up to 4 more cut points.
struct Polygon {
    std::array<Point, 16> points{};
    size_t count = 0;
    void add(Point p) {
        if (count < points.size()) points[count++] = p;
    }
};

float turn(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the corners, counter-clockwise (monotone chain).
Polygon hull(std::array<Point, 8> corners) {
    std::sort(corners.begin(), corners.end(),
              [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    Polygon out;
    size_t k = 0;
    for (Point p : corners) {
        while (k >= 2 && turn(out.points[k - 2], out.points[k - 1], p) <= 0.0f) --k;
        out.points[k++] = p;
    }
    for (size_t i = corners.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turn(out.points[k - 2], out.points[k - 1], corners[i - 1]) <= 0.0f) --k;
        out.points[k++] = corners[i - 1];
    }
    out.count = k > 1 ? k - 1 : k;
    return out;
}

// The polygon cut to where `value` times `side` is at most 1 (one edge of the map).
template <class Value>
Polygon clip(const Polygon& polygon, Value value, float side) {
    Polygon out;
    auto inside = [&](Point p) { return value(p) * side <= 1.0f; };
    for (size_t i = 0; i < polygon.count; ++i) {
        Point a = polygon.points[i], b = polygon.points[(i + 1) % polygon.count];
        if (inside(a)) out.add(a);
        if (inside(a) != inside(b)) {
            float t = (side - value(a)) / (value(b) - value(a));
            out.add({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

}  // namespace

MapWindow visibleWindow(const Mat4& sunViewProj, const Mat4& viewProj) {
    // The frustum seen from the sun is the hull of its corners' shadows (the sun's projection
    // is flat); only where that hull overlaps the map can a seen point read it.
    const Mat4 clipToSun = sunViewProj * inverse(viewProj);
    std::array<Point, 8> corners{};
    for (int corner = 0; corner < 8; ++corner) {
        const float c[3] = {corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        float p[4];
        for (int row = 0; row < 4; ++row)
            p[row] = clipToSun.at(row, 0) * c[0] + clipToSun.at(row, 1) * c[1] + clipToSun.at(row, 2) * c[2] +
                     clipToSun.at(row, 3);
        if (!(p[3] > 0.0f)) return {};  // a corner at infinity: the whole map, to be safe
        corners[static_cast<size_t>(corner)] = {p[0] / p[3], p[1] / p[3]};
    }
    Polygon shape = hull(corners);
    for (float side : {-1.0f, 1.0f}) {
        shape = clip(
            shape, [](Point p) { return p.x; }, side);
        shape = clip(
            shape, [](Point p) { return p.y; }, side);
    }
    MapWindow window{1.0f, 1.0f, -1.0f, -1.0f};  // empty until a point widens it
    for (size_t i = 0; i < shape.count; ++i) {
        const Point p = shape.points[i];
        window.x0 = std::min(window.x0, p.x);
        window.y0 = std::min(window.y0, p.y);
        window.x1 = std::max(window.x1, p.x);
        window.y1 = std::max(window.y1, p.y);
    }
    return window;
}

}  // namespace mf
