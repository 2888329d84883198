#pragma once

#include <vector>

#include "shell/render/Gl.h"

namespace mf {

// The sun's depth map: a square depth texture the lit shaders compare against (filtered,
// so one lookup already blends four texels).
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return size_; }
    // Binds the map for drawing depth into it, cleared; the caller restores its viewport.
    void beginDrawing() const;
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
    bool complete_ = false;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

}  // namespace mf
