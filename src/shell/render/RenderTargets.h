#pragma once

#include <vector>

#include "shell/render/Gl.h"

namespace mf {

// The sun's depth map: a square depth texture the lit shaders compare against (filtered,
// so one lookup already blends four texels).
class ShadowMap {
public:
    // `compared`: read through a shadow sampler (the lit programs); else read as depth values.
    explicit ShadowMap(int size, bool compared = true);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return size_; }
    // Binds the map for drawing depth into it, cleared (within the scissor box, when one is
    // set) unless told not to; the caller restores its viewport.
    void beginDrawing(bool clear = true) const;
    void bindTexture(GLenum unit) const;

private:
    int size_ = 0;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

// A terrain's heights as a filtered one-channel texture, so the water knows how deep it is.
class HeightTexture {
public:
    HeightTexture(int columns, int rows, const std::vector<float>& heights);
    ~HeightTexture();
    HeightTexture(const HeightTexture&) = delete;
    HeightTexture& operator=(const HeightTexture&) = delete;

    void bind(GLenum unit) const;

private:
    GLuint texture_ = 0;
};

// The GL objects behind an off-screen target.
struct RenderStorage {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    bool complete = false;
};

// A multisampled colour and depth target the 3D view draws into, resolved into the window's
// framebuffer afterwards; the panels then draw on top at the window's own sampling.
class MultisampleTarget {
public:
    MultisampleTarget(int width, int height, int samples);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    bool fits(int width, int height, int samples) const {
        return width == width_ && height == height_ && samples == samples_;
    }
    // Whether the driver built it; when not, the view draws straight into the window.
    bool complete() const { return complete_; }
    void bind() const;
    // Copies the resolved picture into the window's framebuffer and binds that again.
    void resolve() const;

private:
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    RenderStorage storage_;
    bool complete_ = false;
};

// A plain colour and depth target smaller than the window: the 3D view drawn here at a
// fraction of its pixels, then stretched over its place in the window.
class ScaledTarget {
public:
    ScaledTarget(int width, int height);
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    bool fits(int width, int height) const { return width == width_ && height == height_; }
    bool complete() const { return storage_.complete; }
    void bind() const;
    // Stretches the picture, filtered, over (x, y, width, height) of `target` and binds that.
    void stretchInto(GLuint target, int x, int y, int width, int height) const;

private:
    int width_ = 0;
    int height_ = 0;
    RenderStorage storage_;
};

// A colour texture with a depth buffer to draw into once and read as a picture afterwards.
class ImageTarget {
public:
    explicit ImageTarget(int size);
    ~ImageTarget();
    ImageTarget(const ImageTarget&) = delete;
    ImageTarget& operator=(const ImageTarget&) = delete;

    int size() const { return size_; }
    bool complete() const { return complete_; }
    void bind() const;
    void bindTexture(GLenum unit) const;

private:
    int size_ = 0;
    GLuint texture_ = 0;
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
    bool complete_ = false;
};

}  // namespace mf
