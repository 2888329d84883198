#pragma once

// GLSL 330 core, keeping to what GLSL ES 3.00 also has, so the same code ports to mobile and web.
namespace mf::shaders {

// Shared lighting: a warm sun, a sky/ground hemisphere light, and distance fog toward the horizon colour.
#define MF_LIGHTING                                                  \
    "uniform vec3 uSunDir;\n"                                        \
    "uniform vec3 uSunColor;\n"                                      \
    "uniform vec3 uSkyColor;\n"                                      \
    "uniform vec3 uGroundColor;\n"                                   \
    "uniform vec3 uFogColor;\n"                                      \
    "uniform float uFogDensity;\n"                                   \
    "uniform vec3 uEye;\n"                                           \
    "vec3 light(vec3 albedo, vec3 n, vec3 worldPos) {\n"             \
    "  float sun = max(dot(n, uSunDir), 0.0);\n"                     \
    "  vec3 hemi = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);\n" \
    "  vec3 lit = albedo * (hemi + uSunColor * sun);\n"              \
    "  float d = length(worldPos - uEye);\n"                         \
    "  float fog = 1.0 - exp(-pow(d * uFogDensity, 2.0));\n"         \
    "  return mix(lit, uFogColor, clamp(fog, 0.0, 1.0));\n"          \
    "}\n"

// What every instanced mesh's vertex shader reads per instance (its model matrix and tint)
// and hands on to the lit fragment shaders, which begin alike.
#define MF_INSTANCE_INPUTS                    \
    "layout(location = 3) in vec4 aModel0;\n" \
    "layout(location = 4) in vec4 aModel1;\n" \
    "layout(location = 5) in vec4 aModel2;\n" \
    "layout(location = 6) in vec4 aModel3;\n" \
    "layout(location = 7) in vec4 aTint;\n"   \
    "uniform mat4 uViewProj;\n"
#define MF_LIT_OUTPUTS    \
    "out vec3 vNormal;\n" \
    "out vec3 vWorld;\n"  \
    "out vec4 vColor;\n"
#define MF_LIT_FRAGMENT_HEADER \
    "#version 330 core\n"      \
    "precision highp float;\n" \
    "in vec3 vNormal;\n"       \
    "in vec3 vWorld;\n"        \
    "in vec4 vColor;\n"        \
    "out vec4 fragColor;\n" MF_LIGHTING

inline const char* kLitVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec4 aColor;\n" MF_INSTANCE_INPUTS MF_LIT_OUTPUTS
    "void main() {\n"
    "  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    "  vNormal = transpose(inverse(mat3(model))) * aNormal;\n"
    "  vWorld = world.xyz;\n"
    "  vColor = aColor * aTint;\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

inline const char* kLitFragment = MF_LIT_FRAGMENT_HEADER
    "void main() {\n"
    "  fragColor = vec4(light(vColor.rgb, normalize(vNormal), vWorld), vColor.a);\n"
    "}\n";

// Water: a flat grid whose waves move in the vertex shader; normals from the wave slope.
inline const char* kWaterVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec3 aPosition;\n" MF_INSTANCE_INPUTS "uniform float uTime;\n" MF_LIT_OUTPUTS
    "void main() {\n"
    "  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    "  float a = world.x * 0.35 + uTime * 1.3;\n"
    "  float b = world.z * 0.27 - uTime * 0.9;\n"
    "  world.y += 0.08 * sin(a) + 0.06 * sin(b);\n"
    "  vNormal = normalize(vec3(-0.028 * cos(a), 1.0, -0.0162 * cos(b)));\n"
    "  vWorld = world.xyz;\n"
    "  vColor = aTint;\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

inline const char* kWaterFragment = MF_LIT_FRAGMENT_HEADER
    "void main() {\n"
    "  vec3 n = normalize(vNormal);\n"
    "  vec3 toEye = normalize(uEye - vWorld);\n"
    "  float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);\n"
    "  vec3 base = mix(vColor.rgb, uSkyColor, fresnel * 0.6);\n"
    "  float glint = pow(max(dot(reflect(-uSunDir, n), toEye), 0.0), 60.0);\n"
    "  vec3 c = light(base, n, vWorld) + uSunColor * glint * 0.5;\n"
    "  fragColor = vec4(c, mix(vColor.a, 1.0, fresnel));\n"
    "}\n";

// The sky: one triangle over the whole screen, coloured by the view direction through it.
inline const char* kSkyVertex =
    "#version 330 core\n"
    "out vec2 vNdc;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  vNdc = p;\n"
    "  gl_Position = vec4(p, 0.9999, 1.0);\n"
    "}\n";

inline const char* kSkyFragment =
    "#version 330 core\n"
    "precision highp float;\n"
    "in vec2 vNdc;\n"
    "uniform mat4 uInvViewProj;\n"
    "uniform vec3 uSunDir;\n"
    "uniform vec3 uSkyColor;\n"
    "uniform vec3 uFogColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 farPoint = uInvViewProj * vec4(vNdc, 1.0, 1.0);\n"
    "  vec4 nearPoint = uInvViewProj * vec4(vNdc, -1.0, 1.0);\n"
    "  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);\n"
    "  float up = clamp(dir.y, 0.0, 1.0);\n"
    "  vec3 c = mix(uFogColor, uSkyColor, pow(up, 0.6));\n"
    "  float sun = max(dot(dir, uSunDir), 0.0);\n"
    "  c += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 2.0 + pow(sun, 12.0) * 0.2);\n"
    "  fragColor = vec4(c, 1.0);\n"
    "}\n";

#undef MF_LIGHTING

}  // namespace mf::shaders
