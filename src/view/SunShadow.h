#pragma once

#include "view/Frustum.h"
#include "view/Mat4.h"

namespace mf {

// Texels of the sun's fixed grid, counted from its frame's origin, so that maps drawn at
// different places line up texel for texel. x1 and y1 are one past the last texel.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool holds(const TexelRect& r) const { return r.x0 >= x0 && r.y0 >= y0 && r.x1 <= x1 && r.y1 <= y1; }
    TexelRect cut(const TexelRect& r) const;     // what both cover (empty when nothing)
    TexelRect joined(const TexelRect& r) const;  // the least rect holding both
    TexelRect grown(int texels) const { return {x0 - texels, y0 - texels, x1 + texels, y1 + texels}; }
    friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

// The sun's frame for one map size: a fixed light view through the world origin, looking
// down the rays, with square texels of `2 * halfExtent / mapSize` metres. Any texel rect of
// its grid has its own projection, and they all agree where they overlap.
class SunFrame {
public:
    SunFrame(Vec3 toSun, float halfExtent, int mapSize);
    int mapSize() const { return size_; }
    // The map's square around `focus`, at the nearest whole texel.
    TexelRect boxAround(Vec3 focus) const;
    // How far along the rays `p` lies, in metres.
    float depthOf(Vec3 p) const { return -view_.transformPoint(p).z; }  // GL eye space looks down -z
    // The texels a ball can cover, and a texel more each way for rounding.
    TexelRect footprint(const Sphere& ball) const;
    // `rect` stretched over the clip square, depths from 120 m before `depth` to 120 m past it.
    Mat4 viewProj(const TexelRect& rect, float depth) const;

private:
    Mat4 view_;
    float texel_ = 1.0f;
    int size_ = 1;
};

// The sun's view and projection for its shadow map: an orthographic box `halfExtent` metres to
// each side of `focus`, looking down the sun's rays (`toSun` points at the sun). The box moves
// only in whole texels of a `mapSize` map, so shadow edges stand still while the camera moves.
Mat4 sunViewProj(Vec3 toSun, Vec3 focus, float halfExtent, int mapSize);

// The part of the map (its x and y from -1 to 1) that what `viewProj` sees can fall in: the
// view's frustum seen from the sun, clamped to the map. Only there is the map ever read.
struct MapWindow {
    float x0 = -1.0f, y0 = -1.0f, x1 = 1.0f, y1 = 1.0f;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
MapWindow visibleWindow(const Mat4& sunViewProj, const Mat4& viewProj);

}  // namespace mf
