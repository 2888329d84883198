// The still casters' depth copied into the sun's map, on a real GL context (a hidden window;
// the suite runs it under Xvfb): each texel of the map takes the still map's texel for the
// same spot of the sun's grid, where the still map wraps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "HiddenGlWindow.h"
#include "shell/render/GlProgram.h"
#include "shell/render/RenderTargets.h"
#include "shell/render/Shaders.h"

namespace mf::testing {
namespace {

class DepthCopyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window_.open("depth copy"); }
    static void TearDownTestSuite() { window_.close(); }
    void SetUp() override { ASSERT_NE(window_.gl, nullptr) << "no GL 3.3 context: " << SDL_GetError(); }

    static inline HiddenGlWindow window_;
};

// The still map's texel under the live map's first, as the renderer passes it.
struct CopyFrom {
    const char* name;
    int x = 0;
    int y = 0;
};

TEST_F(DepthCopyTest, EveryTexelReadsTheStillMapWhereItWraps) {
    constexpr size_t kLive = 32;
    constexpr size_t kStill = 40;  // the live map and a margin each way, as the renderer sizes it
    ShadowMap live(static_cast<int>(kLive));
    ShadowMap still(static_cast<int>(kStill), false);
    // A depth of its own for every still texel, so a texel read from the wrong place shows.
    std::vector<uint16_t> stillDepths(kStill * kStill);
    for (size_t i = 0; i < stillDepths.size(); ++i) stillDepths[i] = static_cast<uint16_t>(1000 + 37 * i);
    still.bindTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    constexpr auto kStillTexels = static_cast<GLsizei>(kStill), kLiveTexels = static_cast<GLsizei>(kLive);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kStillTexels, kStillTexels, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                    stillDepths.data());
    const GlProgram copy("depth copy", shaders::kDepthCopyVertex, shaders::kDepthCopyFragment);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);

    constexpr int kSpare = kStillTexels - kLiveTexels;  // the still map's texels past the live one
    const CopyFrom cases[] = {{"from the first texel", 0, 0},
                              {"up to the last column and row", kSpare, kSpare},
                              {"wrapping across", kSpare + 1, 3},
                              {"wrapping both ways", 20, 35},
                              {"from the last texel", kStillTexels - 1, kStillTexels - 1}};
    for (const CopyFrom& from : cases) {
        SCOPED_TRACE(from.name);
        live.beginDrawing(true);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        copy.use();
        GlProgram::setInt(copy.location("uStill"), 0);
        GlProgram::setInt(copy.location("uFrom"), from.x, from.y);
        GlProgram::setInt(copy.location("uStillSize"), kStillTexels);
        still.bindTexture(GL_TEXTURE0);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        std::vector<uint16_t> copied(kLive * kLive);
        glPixelStorei(GL_PACK_ALIGNMENT, 2);
        glReadPixels(0, 0, kLiveTexels, kLiveTexels, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, copied.data());
        int wrong = 0;
        std::ostringstream first;
        for (size_t y = 0; y < kLive; ++y) {
            for (size_t x = 0; x < kLive; ++x) {
                const size_t sx = (x + static_cast<size_t>(from.x)) % kStill;
                const size_t sy = (y + static_cast<size_t>(from.y)) % kStill;
                const int want = stillDepths[sy * kStill + sx];
                const int got = copied[y * kLive + x];
                if (std::abs(got - want) <= 1) continue;  // the depth's own rounding
                if (wrong++ == 0)
                    first << "texel " << x << "," << y << " holds " << got << ", wanted " << want;
            }
        }
        EXPECT_EQ(wrong, 0) << first.str();
    }
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDepthFunc(GL_LESS);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace mf::testing
