/*
 * Holds the GLSL text as compile-time constants, in two vertex and fragment pairs joined by their
 * matching in and out names. The scene pair carries world position and normal through for shading,
 * while the UI pair maps pixels straight to clip space. Both multiply texel, vertex colour and a
 * uniform colour, so white in one leaves the others as they are.
 */
#pragma once
// GLSL sources of the renderer's two programs: scene surfaces (lit or unlit, opaque or blended,
// the see-through alpha scale) and UI quads.
namespace tiptoe::gl {

// The normal is passed on without normalizing, since interpolation would change its length anyway;
// the fragment stage does it.
inline constexpr const char* kSceneVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorldPosition;
out vec2 vUV;
out vec4 vColor;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  // Mesh texture coordinates have v upwards; texture rows are stored top first.
  vUV = vec2(aUV.x, 1.0 - aUV.y);
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// A face turned to the light gets diffuse 1.0, a side-on one 0.4, and it reaches 0 at a facing of
// -2/3. Ambient is scaled from 1.0 for upward normals to 0.6 for downward ones, and a silhouette
// edge keeps 0.7 of its brightness.
inline constexpr const char* kSceneFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorldPosition;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uAlphaScale;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor * texture(uTexture, vUV);
  vec3 rgb = base.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    // Wrapped diffuse and a sky/ground ambient keep shading soft while faces stay distinct.
    float facing = dot(n, -uLightDirection);
    float diffuse = clamp(facing * 0.6 + 0.4, 0.0, 1.0);
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    rgb = base.rgb * (ambient + uLightColor * diffuse * 0.65);
    // Edges turning away from the viewer darken a little: rounded figures keep a clear outline
    // against a floor of similar brightness.
    float facingViewer = max(dot(n, normalize(uCameraPosition - vWorldPosition)), 0.0);
    rgb *= 1.0 - 0.3 * pow(1.0 - facingViewer, 3.0);
  }
  fragColor = vec4(rgb, base.a * uAlphaScale);
}
)";

// Positions are pixels from the top left: on an 800 wide screen x = 400 maps to 0, and y = 0 maps
// to 1, the top edge. Texture coordinates are not flipped here, unlike in the scene shader.
inline constexpr const char* kUIVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Gray is applied after the tint, so the tint's hue is lost too. The weights sum to 1, which keeps
// white white, and alpha is untouched.
inline constexpr const char* kUIFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform int uGray;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUV) * vColor * uTint;
  if (uGray != 0) {
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = vec3(g);
  }
  fragColor = c;
}
)";

}  // namespace tiptoe::gl
