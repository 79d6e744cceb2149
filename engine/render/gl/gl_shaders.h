#pragma once
// GLSL sources of the renderer's programs. Scene surfaces come in four variants, lit or unlit and
// textured or plain, built from one source with defines: under a software rasteriser the fragment
// shader is most of a frame, so each variant's fragment stage does only what that kind needs. The
// light is worked out per vertex: the scene is flat-faced boxes and smooth low figures, where
// per-vertex and per-pixel light look the same. Then UI quads.
#include <string>

namespace tiptoe::gl {

inline constexpr const char* kSceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform float uAlphaScale;
#ifdef LIT
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUV;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 base = uColor * aColor;
  vec3 rgb = base.rgb;
#ifdef LIT
  vec3 n = normalize(uNormalMatrix * aNormal);
  // Wrapped diffuse and a sky/ground ambient keep shading soft while faces stay distinct.
  float facing = dot(n, -uLightDirection);
  float diffuse = clamp(facing * 0.6 + 0.4, 0.0, 1.0);
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  rgb *= ambient + uLightColor * diffuse * 0.65;
  // Edges turning away from the viewer darken a little: rounded figures keep a clear outline
  // against a floor of similar brightness.
  float facingViewer = max(dot(n, normalize(uCameraPosition - world.xyz)), 0.0);
  float rim = 1.0 - facingViewer;
  rgb *= 1.0 - 0.3 * rim * rim * rim;
#endif
  vColor = vec4(rgb, base.a * uAlphaScale);
#ifdef TEXTURED
  // Mesh texture coordinates have v upwards; texture rows are stored top first.
  vUV = vec2(aUV.x, 1.0 - aUV.y);
#endif
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSceneFragmentShader = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  fragColor = vColor * texture(uTexture, vUV);
#else
  fragColor = vColor;
#endif
}
)";

// One scene variant's source: the version line, its defines, then the shared body.
inline std::string SceneShaderSource(const char* body, bool lit, bool textured) {
  std::string s = "#version 330 core\n";
  if (lit) s += "#define LIT\n";
  if (textured) s += "#define TEXTURED\n";
  return s + body;
}

// UI quads come in three variants too: plain colour (panels, buttons: most of the UI's pixels),
// textured (glyphs, icons) and textured turned grey (disabled elements).
inline constexpr const char* kUIVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
uniform vec4 uTint;
#ifdef TEXTURED
out vec2 vUV;
#endif
out vec4 vColor;
void main() {
#ifdef TEXTURED
  vUV = aUV;
#endif
  vColor = aColor * uTint;
  vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

inline constexpr const char* kUIFragmentShader = R"(
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTexture;
#endif
in vec4 vColor;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 c = texture(uTexture, vUV) * vColor;
#else
  vec4 c = vColor;
#endif
#ifdef GRAY
  c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
#endif
  fragColor = c;
}
)";

inline std::string UIShaderSource(const char* body, bool textured, bool gray) {
  std::string s = "#version 330 core\n";
  if (textured) s += "#define TEXTURED\n";
  if (gray) s += "#define GRAY\n";
  return s + body;
}

}  // namespace tiptoe::gl
