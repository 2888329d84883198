#include "view/SunShadow.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mf {

TexelRect TexelRect::cut(const TexelRect& r) const {
    TexelRect both{std::max(x0, r.x0), std::max(y0, r.y0), std::min(x1, r.x1), std::min(y1, r.y1)};
    return both.empty() ? TexelRect{} : both;
}

TexelRect TexelRect::joined(const TexelRect& r) const {
    if (empty()) return r;
    if (r.empty()) return *this;
    return {std::min(x0, r.x0), std::min(y0, r.y0), std::max(x1, r.x1), std::max(y1, r.y1)};
}

namespace {

// A texel count from a float, held to a range where the sums on it stay exact (and NaN to 0).
int texelIndex(double v) {
    constexpr double kFar = 1 << 26;
    if (!(v > -kFar)) return v < 0 ? -static_cast<int>(kFar) : 0;
    return static_cast<int>(std::min(v, kFar));
}

}  // namespace

SunFrame::SunFrame(Vec3 toSun, float halfExtent, int mapSize) : size_(std::max(mapSize, 1)) {
    Vec3 sun = toSun.normalized();
    Vec3 up = std::abs(sun.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    view_ = Mat4::lookAt(sun, {0, 0, 0}, up);
    texel_ = 2.0f * halfExtent / static_cast<float>(size_);
}

TexelRect SunFrame::boxAround(Vec3 focus) const {
    Vec3 at = view_.transformPoint(focus);
    const int x = texelIndex(std::round(at.x / texel_)) - size_ / 2;
    const int y = texelIndex(std::round(at.y / texel_)) - size_ / 2;
    return {x, y, x + size_, y + size_};
}

TexelRect SunFrame::footprint(const Sphere& ball) const {
    Vec3 at = view_.transformPoint(ball.centre);
    auto low = [this, &ball](float v) { return texelIndex(std::floor((v - ball.radius) / texel_)) - 1; };
    auto high = [this, &ball](float v) { return texelIndex(std::ceil((v + ball.radius) / texel_)) + 1; };
    return {low(at.x), low(at.y), high(at.x), high(at.y)};
}

Mat4 SunFrame::viewProj(const TexelRect& rect, float depth) const {
    constexpr float kDepthReach = 120.0f;  // metres before and behind along the rays
    return Mat4::orthographic(static_cast<float>(rect.x0) * texel_, static_cast<float>(rect.x1) * texel_,
                              static_cast<float>(rect.y0) * texel_, static_cast<float>(rect.y1) * texel_,
                              depth - kDepthReach, depth + kDepthReach) *
           view_;
}

Mat4 sunViewProj(Vec3 toSun, Vec3 focus, float halfExtent, int mapSize) {
    const SunFrame frame(toSun, halfExtent, mapSize);
    return frame.viewProj(frame.boxAround(focus), frame.depthOf(focus));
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
