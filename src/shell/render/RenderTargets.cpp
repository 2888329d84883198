/*
 * Wraps the textures and framebuffers drawn into off screen, plus the terrain's height texture.
 * Each class creates its GL objects in the constructor and deletes them in the destructor, so both
 * need the GL context current. A target is bound, drawn into, then either read as a texture or
 * blitted into another framebuffer. Constructors leave framebuffer 0 bound if they make a
 * framebuffer, so a caller drawing elsewhere has to bind its own again.
 */
#include "shell/render/RenderTargets.h"

#include <algorithm>

namespace mf {

namespace {

// The bound texture read filtered, its edge texels held beyond it.
void filteredToTheEdge() {
    // These textures have no mipmaps, and GL's default minifying filter wants them: without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// A size of zero or less becomes one texel, so there is a real depth texture to bind even without
// shadows.
ShadowMap::ShadowMap(int size, bool compared) : size_(std::max(size, 1)) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Sixteen bits step about 4 mm through the sun's 240 m of depth, far inside the lookup's
    // bias, in half the memory of twenty-four (which are kept in four bytes).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    filteredToTheEdge();
    if (compared) {
        // A lookup gives 1 where the reference depth is no greater than the stored one: 0.40
        // against 0.45 is lit, 0.50 is shadowed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    } else {
        // Depth read as values filters nowhere in GL ES 3.0: filtered, the texture would be
        // incomplete there and read as nothing.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // With no colour attachment, the draw and read buffers must be none for the framebuffer to be
    // complete. The setting belongs to this framebuffer, so once is enough.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glClear(GL_DEPTH_BUFFER_BIT);  // a map never drawn into shadows nothing
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::beginDrawing(bool clear) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // The depth mask governs clears as well as draws; left off by an earlier pass, it would make
    // the clear below do nothing.
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
}

// `unit` is the GL enum, GL_TEXTURE0 + n, while the sampler uniform takes the plain n. Unit 0 is
// made active again because the other texture calls here bind to whichever unit is active.
void ShadowMap::bindTexture(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

HeightTexture::HeightTexture(int columns, int rows, const std::vector<float>& heights) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows of floats are multiples of four bytes, so this alignment adds no padding between them
    // whatever the column count.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Half floats filter everywhere GL ES 3.0 runs; a grid that does not match stays empty.
    const bool whole =
        columns > 0 && rows > 0 && heights.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows);
    // A 3 by 3 grid needs exactly 9 heights; with 8 the texture is a single texel and no data is
    // read from the vector.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R16F, whole ? columns : 1, whole ? rows : 1, 0, GL_RED, GL_FLOAT,
                 whole ? heights.data() : nullptr);
    filteredToTheEdge();
    glBindTexture(GL_TEXTURE_2D, 0);
}

HeightTexture::~HeightTexture() {
    glDeleteTextures(1, &texture_);
}

void HeightTexture::bind(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

namespace {

// A framebuffer with a colour and a depth renderbuffer, `samples` each (0: plain storage).
RenderStorage makeStorage(int width, int height, int samples) {
    RenderStorage s;
    glGenFramebuffers(1, &s.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glGenRenderbuffers(1, &s.color);
    glBindRenderbuffer(GL_RENDERBUFFER, s.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.color);
    glGenRenderbuffers(1, &s.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depth);
    // Asked while the framebuffer is still bound, since the check looks at the current binding.
    s.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return s;
}

void freeStorage(const RenderStorage& s) {
    glDeleteRenderbuffers(1, &s.depth);
    glDeleteRenderbuffers(1, &s.color);
    glDeleteFramebuffers(1, &s.framebuffer);
}

// Asking for more samples than this limit may be refused with a GL error, so the request is capped
// by it.
int mostSamples() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return static_cast<int>(most);
}

}  // namespace

// samples_ keeps what was asked, not what was granted: with 8 asked and 4 the limit, the storage
// has 4 but fits() still matches 8, so the caller need not rebuild it every time.
MultisampleTarget::MultisampleTarget(int width, int height, int samples)
    : width_(width),
      height_(height),
      samples_(samples),
      storage_(makeStorage(width, height, std::min(samples, mostSamples()))) {
    // One sample or none smooths nothing, so it counts as not complete even when the framebuffer
    // itself is.
    complete_ = std::min(samples, mostSamples()) > 1 && storage_.complete;
}

MultisampleTarget::~MultisampleTarget() {
    freeStorage(storage_);
}

void MultisampleTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, storage_.framebuffer);
}

void MultisampleTarget::resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, storage_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving needs source and destination rectangles of the same size, hence no stretching
    // here. Only colour is copied; the window's depth is left as it was.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Zero samples gives plain storage, which, unlike a multisampled one, may be blitted to a
// different size.
ScaledTarget::ScaledTarget(int width, int height)
    : width_(width), height_(height), storage_(makeStorage(width, height, 0)) {}

ScaledTarget::~ScaledTarget() {
    freeStorage(storage_);
}

void ScaledTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, storage_.framebuffer);
}

void ScaledTarget::stretchInto(GLuint target, int x, int y, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, storage_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // The blit takes corners, not sizes: x = 100 and width = 800 end at 900. Linear filtering is
    // allowed because only colour is copied.
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Binds `target` for reading as well as drawing, so later work no longer reads from the small
    // picture.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

// Colour is a texture so that it can be sampled later; depth is only needed while drawing, so a
// renderbuffer does.
ImageTarget::ImageTarget(int size) : size_(std::max(size, 1)) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    filteredToTheEdge();
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_, size_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Kept for the caller to test before drawing, as an incomplete framebuffer takes no draws.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ImageTarget::~ImageTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &texture_);
}

void ImageTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void ImageTarget::bindTexture(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace mf
