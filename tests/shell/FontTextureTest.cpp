// The panels' font atlas on a real GL context (a hidden window; the suite runs it under Xvfb).
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <sstream>

#include "HiddenGlWindow.h"
#include "engine/core/Log.h"
#include "shell/render/FontTexture.h"
#include "shell/render/Gl.h"
#include "shell/render/GlDialect.h"
#include "shell/ui/UiFonts.h"

namespace mf::testing {
namespace {

// The hidden window serves the whole suite, while each test gets its own ImGui context, renderer
// and fonts, so no atlas carries over from one test to the next.
class FontTextureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window_.open("fonts"); }
    static void TearDownTestSuite() { window_.close(); }

    void SetUp() override {
        // Opening the window reports no failure itself and just leaves gl null, so each test
        // checks here. A fatal failure skips the test body but still runs TearDown, which is why
        // that asks for a current ImGui context before shutting anything down.
        ASSERT_NE(window_.gl, nullptr) << "no GL 3.3 context: " << SDL_GetError();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        startImGuiRenderer(gl_dialect::kImGuiGlsl);
    }

    void TearDown() override {
        // The texture goes first, while the ImGui context whose atlas names it and the GL context
        // are both still there.
        fonts_.dropTexture();
        if (ImGui::GetCurrentContext()) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui::DestroyContext();
        }
    }

    static GLuint atlasTexture() {
        // ImGui keeps the texture as an opaque id; the step through intptr_t is needed because a
        // pointer cannot be cast straight to a narrower integer.
        return static_cast<GLuint>(reinterpret_cast<intptr_t>(ImGui::GetIO().Fonts->TexID));
    }
    // Leaves the texture bound, and the swizzle query in the first test relies on that.
    static GLint level0(GLuint texture, GLenum what) {
        GLint value = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
        return value;
    }

    std::ostringstream said_;
    Log log_{LogLevel::Warn, said_};
    UiFonts fonts_{log_};
    static inline HiddenGlWindow window_;
};

TEST_F(FontTextureTest, TheAtlasGoesUpAsCoverageReadAsWhiteAndKeepsNoCopies) {
    fonts_.ensureScale(1.0f, 1.0f);
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const GLuint texture = atlasTexture();
    ASSERT_TRUE(glIsTexture(texture));
    EXPECT_EQ(level0(texture, GL_TEXTURE_INTERNAL_FORMAT), GL_R8);
    EXPECT_EQ(level0(texture, GL_TEXTURE_WIDTH), atlas.TexWidth);
    EXPECT_EQ(level0(texture, GL_TEXTURE_HEIGHT), atlas.TexHeight);
    GLint swizzle[4] = {};
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // With this swizzle a texel of coverage 0.5 samples as (1, 1, 1, 0.5), so one byte a texel
    // does the work of four.
    EXPECT_EQ(swizzle[0], GL_ONE);
    EXPECT_EQ(swizzle[1], GL_ONE);
    EXPECT_EQ(swizzle[2], GL_ONE);
    EXPECT_EQ(swizzle[3], GL_RED);
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
    EXPECT_TRUE(atlas.ConfigData.empty());  // the font file's copies, one a face
    EXPECT_FALSE(atlas.Fonts.empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ImGui's renderer makes its objects on its first frame when nobody did before; then it sent
// a second atlas up over the panels' own and the first was never freed.
TEST_F(FontTextureTest, ImGuisFirstFrameKeepsThePanelsAtlas) {
    fonts_.ensureScale(1.0f, 1.0f);
    const GLuint texture = atlasTexture();
    ImGui_ImplOpenGL3_NewFrame();
    EXPECT_EQ(atlasTexture(), texture);
}

TEST_F(FontTextureTest, ALargerScaleRebuildsTheAtlasIntoTheSameTexture) {
    fonts_.ensureScale(1.0f, 1.0f);
    const GLuint texture = atlasTexture();
    // Read before the rebuild: the same texture holds the new atlas afterwards, and the old size
    // is gone.
    const GLint firstTexels = level0(texture, GL_TEXTURE_WIDTH) * level0(texture, GL_TEXTURE_HEIGHT);
    fonts_.ensureScale(2.0f, 1.0f);
    EXPECT_EQ(atlasTexture(), texture);
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    EXPECT_EQ(level0(texture, GL_TEXTURE_WIDTH), atlas.TexWidth);
    EXPECT_EQ(level0(texture, GL_TEXTURE_HEIGHT), atlas.TexHeight);
    // Areas are compared, not sides, since a bigger atlas may grow in one direction only.
    EXPECT_GT(atlas.TexWidth * atlas.TexHeight, firstTexels);
}

}  // namespace
}  // namespace mf::testing
