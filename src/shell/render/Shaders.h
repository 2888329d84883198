#pragma once

// GLSL kept to what both 330 core and ES 3.00 have; GlDialect puts the version line in front.
// The lit programs are built for one look at a time, MF_SHADOW_TAPS (0, 1 or 4) and
// MF_DETAIL (0 or 1) defined before them: a software renderer runs both sides of a branch, so
// what a look leaves out must not be in the program at all.
namespace mf::shaders {

// Where the sun's map is read for a point: found per vertex, as the sun's projection is flat
// and so the map's coordinates change linearly over a triangle (the receiver's offset along
// its normal included), which spares every pixel a matrix product.
#define MF_SUN_COORDS                                                      \
    "out vec3 vSun;\n"                                                     \
    "uniform mat4 uSunViewProj;\n"                                         \
    "void placeInSun(vec3 p, vec3 n) {\n"                                  \
    "#if MF_SHADOW_TAPS == 0\n"                                            \
    "  vSun = vec3(0.0);\n"                                                \
    "#else\n"                                                              \
    "  vSun = (uSunViewProj * vec4(p + n * 0.08, 1.0)).xyz * 0.5 + 0.5;\n" \
    "#endif\n"                                                             \
    "}\n"

// Shared lighting: a warm sun that the shadow map can hide, a sky/ground hemisphere light,
// and distance fog into the horizon colour (its amount worked out per vertex: it changes
// slowly over a triangle, and a software renderer pays for every pixel's exp).
#define MF_LIGHTING                                                                            \
    "in vec3 vSun;\n"                                                                          \
    "in float vFog;\n"                                                                         \
    "uniform vec3 uSunDir;\n"                                                                  \
    "uniform vec3 uSunColor;\n"                                                                \
    "uniform vec3 uSkyColor;\n"                                                                \
    "uniform vec3 uGroundColor;\n"                                                             \
    "uniform vec3 uFogColor;\n"                                                                \
    "uniform vec3 uEye;\n"                                                                     \
    "uniform highp sampler2DShadow uShadowMap;\n"                                              \
    "uniform int uShadowTaps;\n"                                                               \
    "uniform float uShadowTexel;\n"                                                            \
    "float sunShadow() {\n"                                                                    \
    "#if MF_SHADOW_TAPS == 0\n"                                                                \
    "  return 1.0;\n"                                                                          \
    "#else\n"                                                                                  \
    "  if (uShadowTaps == 0) return 1.0;\n"                                                    \
    "  vec3 c = vSun;\n"                                                                       \
    "  float edge = max(abs(c.x - 0.5), abs(c.y - 0.5)) * 2.0;\n"                              \
    "  if (edge >= 1.0 || c.z >= 1.0) return 1.0;\n"                                           \
    "  float ref = c.z - 0.0004;\n"                                                            \
    "#if MF_SHADOW_TAPS == 1\n"                                                                \
    "  float lit = texture(uShadowMap, vec3(c.xy, ref));\n"                                    \
    "#else\n"                                                                                  \
    "  float o = uShadowTexel * 0.75;\n"                                                       \
    "  float lit = 0.25 * (texture(uShadowMap, vec3(c.xy + vec2(-o, -o), ref)) +\n"            \
    "                      texture(uShadowMap, vec3(c.xy + vec2(o, -o), ref)) +\n"             \
    "                      texture(uShadowMap, vec3(c.xy + vec2(-o, o), ref)) +\n"             \
    "                      texture(uShadowMap, vec3(c.xy + vec2(o, o), ref)));\n"              \
    "#endif\n"                                                                                 \
    "  return mix(lit, 1.0, smoothstep(0.8, 1.0, edge));\n"                                    \
    "#endif\n"                                                                                 \
    "}\n"                                                                                      \
    "vec3 fogged(vec3 c) {\n"                                                                  \
    "  return mix(c, uFogColor, vFog);\n"                                                      \
    "}\n"                                                                                      \
    "vec3 light(vec3 albedo, vec3 n) {\n"                                                      \
    "  float facing = dot(n, uSunDir);\n" /* the map is only read where the sun could reach */ \
    "  float sun = facing > 0.0 ? facing * sunShadow() : 0.0;\n"                               \
    "  vec3 hemi = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);\n"                           \
    "  return fogged(albedo * (hemi + uSunColor * sun));\n"                                    \
    "}\n"

// What every instanced mesh's vertex shader reads per instance (its model matrix and tint)
// and hands on to the lit fragment shaders.
#define MF_INSTANCE_INPUTS                    \
    "layout(location = 3) in vec4 aModel0;\n" \
    "layout(location = 4) in vec4 aModel1;\n" \
    "layout(location = 5) in vec4 aModel2;\n" \
    "layout(location = 6) in vec4 aModel3;\n" \
    "layout(location = 7) in vec4 aTint;\n"   \
    "uniform mat4 uViewProj;\n"
#define MF_LIT_OUTPUTS                               \
    "out float vFog;\n"                              \
    "uniform vec3 uEye;\n"                           \
    "uniform float uFogDensity;\n"                   \
    "float fogAmount(vec3 p) {\n"                    \
    "  float f = length(p - uEye) * uFogDensity;\n"  \
    "  return clamp(1.0 - exp(-f * f), 0.0, 1.0);\n" \
    "}\n" MF_SUN_COORDS
// A mesh's world pose and its normal's, the normal of unit length. The cofactor matrix turns
// normals like the inverse transpose, without the inverse.
#define MF_POSED_VERTEX                                                                  \
    "layout(location = 0) in vec3 aPosition;\n"                                          \
    "layout(location = 1) in vec3 aNormal;\n"                                            \
    "layout(location = 2) in vec4 aColor;\n" MF_INSTANCE_INPUTS MF_LIT_OUTPUTS           \
    "vec4 world;\n"                                                                      \
    "vec3 normal;\n"                                                                     \
    "void pose() {\n"                                                                    \
    "  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);\n"                         \
    "  world = model * vec4(aPosition, 1.0);\n"                                          \
    "  mat3 m = mat3(model);\n"                                                          \
    "  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));\n" \
    "  normal = normalize(cofactor * aNormal * sign(dot(m[0], cofactor[0])));\n"         \
    "  vFog = fogAmount(world.xyz);\n"                                                   \
    "  placeInSun(world.xyz, normal);\n"                                                 \
    "  gl_Position = uViewProj * world;\n"                                               \
    "}\n"

// Meshes of flat facets (every shape and model is faceted): a facet's normal is the same over
// it, so all of its light but the shadow is worked out at its corners.
inline const char* kLitVertex = MF_POSED_VERTEX
    "out vec3 vAmbient;\n"  // the hemisphere's light on it
    "out vec3 vSunLit;\n"   // what the sun adds where the map does not hide it
    "out float vAlpha;\n"
    "uniform vec3 uSunDir;\n"
    "uniform vec3 uSunColor;\n"
    "uniform vec3 uSkyColor;\n"
    "uniform vec3 uGroundColor;\n"
    "void main() {\n"
    "  pose();\n"
    "  vec4 albedo = aColor * aTint;\n"
    "  vAmbient = albedo.rgb * mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);\n"
    "  vSunLit = albedo.rgb * uSunColor * max(dot(normal, uSunDir), 0.0);\n"
    "  vAlpha = albedo.a;\n"
    "}\n";

inline const char* kLitFragment = MF_LIGHTING
    "in vec3 vAmbient;\n"
    "in vec3 vSunLit;\n"
    "in float vAlpha;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = vec4(fogged(vAmbient + vSunLit * sunShadow()), vAlpha);\n"
    "}\n";

// The ground is lit smoothly: its normal and place go on to each pixel.
inline const char* kGroundVertex = MF_POSED_VERTEX
    "out vec3 vNormal;\n"
    "out vec3 vWorld;\n"
    "out vec3 vColor;\n"
    "void main() {\n"
    "  pose();\n"
    "  vNormal = normal;\n"
    "  vWorld = world.xyz;\n"
    "  vColor = aColor.rgb * aTint.rgb;\n"
    "}\n";

// Value noise over the ground plane, for colour that never repeats with the grid. A corner's
// hash starts from its column's and its row's own parts, which neighbouring corners share, so
// each is worked out once.
#define MF_NOISE                                                            \
    "float hash(vec2 p) {\n" /* p: the corner's parts */                    \
    "  p += dot(p, p + 45.32);\n"                                           \
    "  return fract(p.x * p.y);\n"                                          \
    "}\n"                                                                   \
    "float noise(vec2 p) {\n"                                               \
    "  vec2 i = floor(p), f = fract(p);\n"                                  \
    "  f = f * f * (3.0 - 2.0 * f);\n"                                      \
    "  vec2 low = fract(i * vec2(123.34, 456.21));\n"                       \
    "  vec2 high = fract((i + 1.0) * vec2(123.34, 456.21));\n"              \
    "  return mix(mix(hash(low), hash(vec2(high.x, low.y)), f.x),\n"        \
    "             mix(hash(vec2(low.x, high.y)), hash(high), f.x), f.y);\n" \
    "}\n"

// The ground: its vertex colours (sand, grass, rock by height and slope) broken up by noise at
// three scales, dry and lush patches in the grass, and dark wet mud along the water's edge.
inline const char* kTerrainFragment = MF_LIGHTING MF_NOISE
    "in vec3 vNormal;\n"
    "in vec3 vWorld;\n"
    "in vec3 vColor;\n"
    "out vec4 fragColor;\n"
    "uniform vec4 uWaterAreas[4];\n"  // centre x, z and half size x, z of each water
    "uniform int uWaterCount;\n"
    "void main() {\n"
    "  vec3 n = normalize(vNormal);\n"
    "  vec2 p = vWorld.xz;\n"
    "  float shoreDistance = 1e4;\n"
    "  for (int i = 0; i < 4; ++i) {\n"
    "    if (i >= uWaterCount) break;\n"
    "    vec2 outside = max(abs(p - uWaterAreas[i].xy) - uWaterAreas[i].zw, 0.0);\n"
    "    shoreDistance = min(shoreDistance, length(outside));\n"
    "  }\n"
    "  float grain = 0.5;\n"
    "  vec3 albedo = vColor;\n"
    "#if MF_DETAIL\n"
    "  grain = noise(p * 0.9) * 0.5 + noise(p * 0.23) * 0.35 + noise(p * 3.1) * 0.15;\n"
    "  albedo *= 0.8 + 0.4 * grain;\n"
    "  float dry = smoothstep(0.45, 0.8, noise(p * 0.06 + 3.0));\n"
    "  albedo = mix(albedo, albedo * vec3(1.15, 1.05, 0.75), dry * n.y * 0.7);\n"
    "#endif\n"
    "  vec3 mud = vec3(0.36, 0.29, 0.19) * (0.8 + 0.4 * grain);\n"
    "  albedo = mix(albedo, mud, 1.0 - smoothstep(0.3, 1.6 + 1.4 * grain, shoreDistance));\n"
    "  if (shoreDistance <= 0.0) albedo = mix(albedo, vec3(0.16, 0.3, 0.26), 0.55);\n"
    "  fragColor = vec4(light(albedo, n), 1.0);\n"
    "}\n";

// Water: a flat grid whose waves move in the vertex shader; normals from the wave slope.
inline const char* kWaterVertex =
    "layout(location = 0) in vec3 aPosition;\n" MF_INSTANCE_INPUTS "uniform float uTime;\n" MF_LIT_OUTPUTS
    "out vec3 vNormal;\n"
    "out vec3 vWorld;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    "  float a = world.x * 0.35 + uTime * 1.3;\n"
    "  float b = world.z * 0.27 - uTime * 0.9;\n"
    "  float c = (world.x + world.z) * 0.6 + uTime * 2.1;\n"
    "  world.y += 0.07 * sin(a) + 0.05 * sin(b) + 0.02 * sin(c);\n"
    "  vNormal = normalize(vec3(-0.0245 * cos(a) - 0.012 * cos(c), 1.0, -0.0135 * cos(b) - 0.012 * "
    "cos(c)));\n"
    "  vWorld = world.xyz;\n"
    "  vFog = fogAmount(world.xyz);\n"
    "  placeInSun(world.xyz, vNormal);\n"
    "  vColor = aTint;\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

// The water's colour: shallow and clear over the ground close below, deep and dark further
// down (the ground's heights come from a texture of the terrain), the sky mirrored more the
// flatter it is seen, a sharp sun glint, and a soft foaming edge where it meets the shore.
inline const char* kWaterFragment = MF_LIGHTING MF_NOISE
    "in vec3 vNormal;\n"
    "in vec3 vWorld;\n"
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "uniform float uTime;\n"
    "uniform sampler2D uHeights;\n"
    "uniform int uHasHeights;\n"
    "uniform vec4 uHeightArea;\n"  // world x and z of the first sample, then the span
    "uniform vec3 uHeightGrid;\n"  // samples across and down, and the terrain's own height
    "void main() {\n"
    "  vec3 n = normalize(vNormal);\n"
    "#if MF_DETAIL\n"
    "  float ripple = noise(vWorld.xz * 1.7 + vec2(uTime * 0.4, uTime * 0.3)) - 0.5;\n"
    "  n = normalize(n + vec3(ripple * 0.08, 0.0, -ripple * 0.06));\n"
    "#endif\n"
    "  vec3 toEye = normalize(uEye - vWorld);\n"
    "  float depth = 4.0;\n"
    "  if (uHasHeights == 1) {\n"
    "    vec2 cell = (vWorld.xz - uHeightArea.xy) / uHeightArea.zw * (uHeightGrid.xy - 1.0);\n"
    "    vec2 uv = (cell + 0.5) / uHeightGrid.xy;\n"
    "    depth = vWorld.y - (texture(uHeights, uv).r + uHeightGrid.z);\n"
    "  }\n"
    "  float deepness = smoothstep(0.0, 2.2, depth);\n"
    "  vec3 shallow = mix(vColor.rgb, vec3(0.35, 0.7, 0.62), 0.6);\n"
    "  vec3 body = mix(shallow, vColor.rgb * 0.55, deepness);\n"
    "  float shade = sunShadow();\n"
    "  float sun = max(dot(n, uSunDir), 0.0) * shade;\n"
    "  vec3 hemi = mix(uGroundColor, uSkyColor, 0.8);\n"
    "  vec3 c = body * (hemi * 1.15 + uSunColor * sun * 0.6);\n"
    "  vec3 r = reflect(-toEye, n);\n"
    "  vec3 sky = mix(uFogColor, uSkyColor * 0.8, sqrt(clamp(r.y, 0.0, 1.0)));\n"
    "  float grazing = 1.0 - max(dot(n, toEye), 0.0), grazing2 = grazing * grazing;\n"
    "  float fresnel = 0.04 + 0.96 * grazing * grazing2 * grazing2;\n"
    "  c = mix(c, sky, fresnel * 0.5);\n"
    // The glint's 600th power by squaring (512 + 64 + 16 + 8): a software renderer's pow is an
    // exp and a log per pixel.
    "  float g = max(dot(r, uSunDir), 0.0), g2 = g * g, g4 = g2 * g2, g8 = g4 * g4;\n"
    "  float g16 = g8 * g8, g32 = g16 * g16, g64 = g32 * g32, g128 = g64 * g64, g256 = g128 * g128;\n"
    "  float g512 = g256 * g256;\n"
    "  c += uSunColor * (g512 * g64 * g16 * g8) * 0.9 * shade;\n"
    "  float shore = 1.0 - smoothstep(0.04, 0.35, depth);\n"
    "  float foam = shore * (0.55 + 0.45 * sin(uTime * 1.8 + (vWorld.x + vWorld.z) * 1.1));\n"
    "  c = mix(c, vec3(0.92, 0.95, 0.94), foam * 0.45);\n"
    "  float alpha = mix(0.7, 0.95, deepness);\n"
    "  alpha = max(alpha, fresnel) * smoothstep(0.0, 0.12, depth);\n"
    "  fragColor = vec4(fogged(c), alpha);\n"
    "}\n";

// The sky: one triangle over the whole screen at the far plane, drawn after the opaque world
// so only the pixels nothing covers pay for it; coloured by the view direction through it,
// from the horizon's haze up to a deeper blue, with the sun's disc and glow.
// The ray through each corner is found once there: a perspective view's points on its near
// and far planes move linearly across the screen, so the rays in between are interpolated.
inline const char* kSkyVertex =
    "uniform mat4 uInvViewProj;\n"
    "out vec3 vRay;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);\n"
    "  vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);\n"
    "  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;\n"
    "  gl_Position = vec4(p, 0.999999, 1.0);\n"
    "}\n";

inline const char* kSkyFragment =
    "in vec3 vRay;\n"
    "uniform vec3 uSunDir;\n"
    "uniform vec3 uSkyColor;\n"
    "uniform vec3 uFogColor;\n"
    "uniform vec3 uGroundColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 dir = normalize(vRay);\n"
    "  float up = clamp(dir.y, 0.0, 1.0);\n"
    "  vec3 zenith = uSkyColor * 0.8;\n"
    "  vec3 c = mix(uFogColor, zenith, sqrt(up));\n"
    "  c = mix(c, mix(uFogColor, uGroundColor, 0.35), clamp(-dir.y * 4.0, 0.0, 1.0));\n"
    "  float sun = max(dot(dir, uSunDir), 0.0);\n"
    // Powers by squaring: a software renderer's pow is an exp and a log per pixel.
    "  float sun2 = sun * sun, sun4 = sun2 * sun2, sun8 = sun4 * sun4;\n"
    "  float sun16 = sun8 * sun8, sun32 = sun16 * sun16, sun64 = sun32 * sun32;\n"
    "  c += vec3(1.0, 0.85, 0.6) * (sun8 * 0.25 + sun64 * 0.35);\n"
    "  c = mix(c, vec3(1.0, 0.97, 0.88), smoothstep(0.9994, 0.9997, sun));\n"
    "  fragColor = vec4(c, 1.0);\n"
    "}\n";

// The sun's depth pass: where each instanced mesh is, seen from the sun; no colour.
inline const char* kShadowVertex = "layout(location = 0) in vec3 aPosition;\n" MF_INSTANCE_INPUTS
                                   "void main() {\n"
                                   "  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);\n"
                                   "  gl_Position = uViewProj * model * vec4(aPosition, 1.0);\n"
                                   "}\n";

inline const char* kShadowFragment = "void main() {}\n";

// The still casters' depth copied into the sun's map: one triangle over the map, each texel
// reading the still map's texel for the same spot of the sun's grid, where that map wraps.
inline const char* kDepthCopyVertex =
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  gl_Position = vec4(p, 0.0, 1.0);\n"
    "}\n";

inline const char* kDepthCopyFragment =
    "uniform highp sampler2D uStill;\n"
    "uniform ivec2 uFrom;\n"  // the still map's texel under this map's first, from 0 to its size
    "uniform int uStillSize;\n"
    "void main() {\n"
    // Both terms lie within the still map, so their sum wraps at most once: a subtraction,
    // where a remainder would cost a software renderer a division for every texel.
    "  ivec2 t = ivec2(gl_FragCoord.xy) + uFrom;\n"
    "  t -= uStillSize * ivec2(greaterThanEqual(t, ivec2(uStillSize)));\n"
    "  gl_FragDepth = texelFetch(uStill, t, 0).r;\n"
    "}\n";

// A soft round shadow on the ground under a small or far object: the flat grid, darkest in the
// middle and fading to nothing at its rim, fogged like the ground under it.
inline const char* kBlobVertex = "layout(location = 0) in vec3 aPosition;\n" MF_INSTANCE_INPUTS
                                 "out vec2 vLocal;\n"
                                 "out vec3 vWorld;\n"
                                 "out vec4 vColor;\n"
                                 "void main() {\n"
                                 "  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);\n"
                                 "  vec4 world = model * vec4(aPosition, 1.0);\n"
                                 "  vLocal = aPosition.xz * 2.0;\n"
                                 "  vWorld = world.xyz;\n"
                                 "  vColor = aTint;\n"
                                 "  gl_Position = uViewProj * world;\n"
                                 "}\n";

inline const char* kBlobFragment =
    "in vec2 vLocal;\n"
    "in vec3 vWorld;\n"
    "in vec4 vColor;\n"
    "uniform vec3 uEye;\n"
    "uniform float uFogDensity;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float r = length(vLocal);\n"
    "  float d = length(vWorld - uEye);\n"
    "  float f = d * uFogDensity;\n"
    "  float fog = 1.0 - exp(-f * f);\n"
    "  float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, r)) * (1.0 - fog);\n"
    "  fragColor = vec4(vColor.rgb, a);\n"
    "}\n";

// The minimap's picture of the still level, laid flat over the area it covers: each corner of
// that area is placed by the map's view and finds its texel by the picture's own.
inline const char* kMapImageVertex =
    "uniform vec4 uArea;\n"  // x0, z0, x1, z1
    "uniform mat4 uViewProj;\n"
    "uniform mat4 uImageViewProj;\n"
    "out vec2 vUv;\n"
    "void main() {\n"
    "  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));\n"
    "  vec4 world = vec4(mix(uArea.x, uArea.z, corner.x), 0.0, mix(uArea.y, uArea.w, corner.y), 1.0);\n"
    "  vUv = (uImageViewProj * world).xy * 0.5 + 0.5;\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

inline const char* kMapImageFragment =
    "in vec2 vUv;\n"
    "uniform sampler2D uImage;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = vec4(texture(uImage, vUv).rgb, 1.0);\n"
    "}\n";

#undef MF_LIGHTING
#undef MF_SUN_COORDS
#undef MF_INSTANCE_INPUTS
#undef MF_LIT_OUTPUTS
#undef MF_POSED_VERTEX
#undef MF_NOISE

}  // namespace mf::shaders
