/*
 * Uploads ImGui's font atlas into a texture owned here, as one coverage byte or four colour bytes
 * per texel depending on the GL dialect. The texture name is made on the first upload and reused
 * afterwards. A GL context must be current for uploading and for destruction.
 */
#include "shell/render/FontTexture.h"

#include <backends/imgui_impl_opengl3.h>

#include <cstdint>

#include "shell/render/GlDialect.h"

namespace mf {

FontTexture::~FontTexture() {
    glDeleteTextures(1, &texture_);
}

void FontTexture::upload(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    const bool coverage = gl_dialect::kTextureSwizzle;
    if (coverage) {
        atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    } else {
        atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    GLint lastTexture = 0;
    GLint lastAlignment = 4;
    // The caller's binding and alignment are put back at the end.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
    if (texture_ == 0) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One-byte texels leave rows of any length; the default alignment of 4 would misread widths
    // such as 510.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (coverage) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Red, green and blue read as 1, alpha as the stored byte.
        const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_)));
    atlas.ClearTexData();
}

void startImGuiRenderer(const char* glsl) {
    ImGui_ImplOpenGL3_Init(glsl);
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
}

}  // namespace mf
