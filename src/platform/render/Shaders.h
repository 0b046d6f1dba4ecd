#pragma once

// GLSL ES 3.00: the same text compiles on Mesa and in WebGL2.

namespace platform::shaders {

// Attribute locations shared by the C++ side.
inline constexpr unsigned Position = 0, Normal = 1, Model = 2 /* 2..5 */, Color = 6;

inline constexpr const char* MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vNormal = mat3(model) * aNormal;
  vColor = aColor.rgb;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* MeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  oColor = vec4(vColor * (ambient + uLightColor * diffuse), 1.0);
}
)";

// A blob shadow: a quad on the floor per instance, around a centre (xyz; w the roundness: 2 a
// disc, larger a soft rounded rectangle) with two half-axes on the floor (x, z of each), faded
// towards its rim.
inline constexpr const char* ShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 2) in vec4 aCentre;
layout(location = 3) in vec4 aAxes;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vRoundness;
void main() {
  vCorner = aCorner;
  vRoundness = aCentre.w;
  vec3 p = aCentre.xyz + aCorner.x * vec3(aAxes.x, 0.0, aAxes.y) + aCorner.y * vec3(aAxes.z, 0.0, aAxes.w);
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

inline constexpr const char* ShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in float vRoundness;
uniform vec4 uShadow;
out vec4 oColor;
void main() {
  vec2 q = abs(vCorner);
  float d = pow(pow(q.x, vRoundness) + pow(q.y, vRoundness), 1.0 / vRoundness);
  float fade = 1.0 - smoothstep(0.45, 1.0, d);
  oColor = vec4(uShadow.rgb, uShadow.a * fade);
}
)";

// Canvas triangles: overlays in window pixels (z 0), world canvases in world units. Mode 0: texture
// times colour; 1: glyph distance field (the edge at 0.5), antialiased over one screen pixel;
// 2: plain colour (no texture, so it joins any batch).
inline constexpr const char* UiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* UiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  float edge = max(fwidth(texel.r), 1.0 / 64.0);
  if (vMode > 1.5) {
    oColor = vColor;
  } else if (vMode > 0.5) {
    float ink = smoothstep(0.5 - edge, 0.5 + edge, texel.r);
    oColor = vec4(vColor.rgb, vColor.a * ink);
  } else {
    oColor = texel * vColor;
  }
  if (oColor.a <= 0.0) discard;
}
)";

}  // namespace platform::shaders
