#pragma once

#include <imgui.h>

#include "shell/render/Gl.h"

namespace mf {

// The UI font atlas on the GPU. Only the glyphs' coverage is kept, a byte a texel read back as
// white with that alpha, where the GL can swizzle (WebGL cannot, and gets four bytes); the
// atlas's own copies of the pixels are freed once they are up.
class FontTexture {
public:
    FontTexture() = default;
    ~FontTexture();
    FontTexture(const FontTexture&) = delete;
    FontTexture& operator=(const FontTexture&) = delete;

    // Sends `atlas`'s pixels up in place of the last ones and names the texture in the atlas.
    void upload(ImFontAtlas& atlas);

private:
    GLuint texture_ = 0;
};

// Starts ImGui's OpenGL renderer with its programs made
// now and no font texture of its own: left to its first frame, it would send up a second atlas
// over the one a FontTexture holds and lose track of it.
void startImGuiRenderer(const char* glsl);

}  // namespace mf
