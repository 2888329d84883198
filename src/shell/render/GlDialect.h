#pragma once

// The one place that knows which OpenGL the shell runs on: the line each shader source is
// opened with, the context it asks SDL for and the GLSL line ImGui's renderer is given. The
// build picks one definition (GlDialectDesktop.cpp or GlDialectWeb.cpp); shader sources stay
// free of a version line.
namespace mf::gl_dialect {

// Put before every shader source: the version line and, on ES, default precisions.
extern const char* const kShaderPrefix;
// What ImGui_ImplOpenGL3_Init is given.
extern const char* const kImGuiGlsl;
// Whether a texture's channels can be swizzled as it is read (WebGL 2 cannot).
extern const bool kTextureSwizzle;
// Sets the SDL attributes for the context; call before the window is made.
void requestContext();

}  // namespace mf::gl_dialect
