/*
 * Holds the GLSL bodies for lit meshes, traced balls, shadow depth, outlines, background, UI and
 * particles, without their version line. A vertex body hands values to its fragment body by name,
 * so an out and its in must change together. kLitShading has no main: it declares fragColor, the
 * lighting uniforms and Shade, which kLitFragment and kSphereFragment use, so its text must stand
 * ahead of theirs. Instanced bodies index fixed uniform arrays by gl_InstanceID, so one call may
 * draw at most 16 lit meshes, or 32 balls or shadow casters.
 */
#include "engine/render/ShaderSources.h"

namespace engine::render::shaders {

// One world position feeds both projections: the camera's for gl_Position and the light's for the
// shadow lookup. Normals have their own matrices because the model matrix would tilt them under
// uneven scaling. Only placement and base colour vary per instance; metallic, emission, shininess
// and alpha are single uniforms in kLitShading, so meshes in one call must agree on them. Sixteen
// instances take 16 * (4 + 3 + 1) = 128 uniform vectors, which is the cost to weigh before
// enlarging the arrays.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Meshes alike but for placement and colour draw as one instanced call.
uniform mat4 uModels[16];
uniform mat3 uNormalMatrices[16];
uniform vec4 uBaseColors[16];
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vLightPos;
flat out vec4 vBaseColor;
void main() {
    vec4 world = uModels[gl_InstanceID] * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(uNormalMatrices[gl_InstanceID] * aNormal);
    vBaseColor = uBaseColors[gl_InstanceID];
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Shared by every lit surface: uniforms, the filtered shadow lookup and the shading itself.
const char* const kLitShading = R"(
out vec4 fragColor;

uniform float uShininess;  // from the roughness, worked out once per batch
uniform float uMetallic;
uniform vec3 uEmission;
uniform float uAlpha;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uAmbient;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowSoftness;
uniform float uShadowStrength;
uniform float uReceiveShadows;

// Four taps, each a bilinear comparison (the texture filters), spread on a
// turning square: soft edges at a cost a software rasteriser can carry. The
// square's corners are two offsets and their opposites.

float Lit(vec4 lightPos, vec3 n, vec3 l) {
    if (uReceiveShadows < 0.5) return 1.0;
    vec3 p = lightPos.xyz / lightPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    // Slope-scaled bias keeps grazing surfaces from shadowing themselves.
    float bias = uShadowTexel * (1.0 + 2.5 * (1.0 - max(dot(n, l), 0.0)));
    // The taps turn per pixel so they blur into a soft edge instead of bands. The square of taps
    // looks the same every quarter turn, so a turn up to 90 degrees is enough; interleaved-gradient
    // noise picks it, as the tangent of half the angle, which gives cosine and sine without trigonometry.
    float t = 0.41421356 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float k = 1.0 / (1.0 + t * t);
    float ca = (1.0 - t * t) * k, sa = 2.0 * t * k;
    mat2 turn = mat2(ca, sa, -sa, ca);
    float radius = max(uShadowSoftness, 0.5) * uShadowTexel;
    // Written out rather than looped over a table: a software rasteriser runs the loop and the
    // table lookups per pixel. The sum keeps the corners' order, so the result is the same.
    vec2 e = turn * vec2(0.7, 0.25) * radius, f = turn * vec2(-0.25, 0.7) * radius;
    float z = p.z - bias;
    float sum = texture(uShadowMap, vec3(p.xy - e, z)) + texture(uShadowMap, vec3(p.xy - f, z))
              + texture(uShadowMap, vec3(p.xy + e, z)) + texture(uShadowMap, vec3(p.xy + f, z));
    return sum * 0.25;
}

// Linear light to display values, x^(1/2.2) to within a quarter of an 8-bit step: two square roots
// cost far less than a power on a software rasteriser. Above one it stays above one (and clips).
vec3 ToDisplay(vec3 c) {
    vec3 s = sqrt(max(c, 0.0));
    return s * (1.083448 + 0.089722 * c) + 0.051033 * sqrt(s) - 0.223237 * c;
}

// n is the unit normal facing the viewer's side; base colours arrive already linear.
vec4 Shade(vec3 worldPos, vec3 n, vec4 lightPos, vec3 base) {
    vec3 l = -normalize(uLightDir);
    vec3 v = normalize(uCameraPos - worldPos);
    vec3 h = normalize(l + v);

    // Faces turned past the wrap get no direct light, so their shadow lookups would be wasted.
    float shadow = dot(n, l) > -0.3 && uShadowStrength > 0.0 ? mix(1.0, Lit(lightPos, n, l), uShadowStrength) : 1.0;
    // Wrapped diffuse: light bleeds a little past the terminator for a soft, toy-like look.
    float diffuse = max((dot(n, l) + 0.3) / 1.3, 0.0);
    float shininess = uShininess;
    vec3 f0 = mix(vec3(0.04), base, uMetallic);
    float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.13 * max(dot(n, l), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * uAmbient;
    float facing = 1.0 - max(dot(n, v), 0.0);
    float rim = facing * facing * facing * 0.15;

    vec3 color = base * (1.0 - uMetallic) * (ambient + uLightColor * diffuse * shadow)
               + f0 * spec * uLightColor * shadow
               + uSkyColor * rim * uAmbient
               + uEmission;
    // Glass mirrors the sky a little, most at grazing angles, so it reads as glass, not grey film.
    if (uAlpha < 1.0) {
        float fresnel = facing * facing * facing * facing * facing;
        color += uSkyColor * (0.12 + 0.6 * fresnel) * (1.0 - uAlpha);
    }
    color = color / (1.0 + 0.12 * color);  // gentle roll-off instead of hard clipping
    return vec4(ToDisplay(color), uAlpha);
}
)";

// Interpolation shortens normals: midway between two that stand 90 degrees apart the length is
// about 0.71, so n is made unit length again. Back faces get their normal flipped, because Shade
// expects it on the viewer's side. Opacity comes from uAlpha, not from the base colour's fourth
// component. Inside Shade, a face with dot(n, l) = -0.1 still gets diffuse (-0.1 + 0.3) / 1.3,
// about 0.15, while its highlight is 0.
const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vLightPos;
flat in vec4 vBaseColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    fragColor = Shade(vWorldPos, n, vLightPos, vBaseColor.rgb);
}
)";

// A ball drawn as a low cap of triangles turned to the eye, its vertices on the ball and its rim just
// outside the outline; each pixel finds where its ray meets the true sphere for its colour, while its
// depth comes from the cap itself, so no depth is written per pixel and hidden balls fail the depth
// test before they shade (which per-pixel depth turns off on phone GPUs). The cap lies inside the ball
// by at most a few hundredths of its radius. 24 triangles instead of hundreds of tiny ones per ball.
const char* const kSphereVertex = R"(
uniform vec4 uSpheres[32];  // centre, radius
uniform vec4 uSphereColors[32];
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uViewForward;
uniform float uOrthographic;
out vec3 vQuadPos;
flat out vec4 vSphere;
flat out vec4 vBaseColor;
const int kSides = 6;  // rim corners; kSides * 3 triangles, drawn as kSides * 9 vertices
// Which ring (0 the tip, 1 halfway, 2 the rim) and which corner each of a triangle's vertices takes:
// first the fan around the tip, then two triangles per side between the rings.
ivec2 CapVertex(int id) {
    int tri = id / 3, corner = id - tri * 3;
    if (tri < kSides) return corner == 0 ? ivec2(0, 0) : ivec2(1, tri + corner - 1);
    int j = tri - kSides, side = j / 2;
    if (j - side * 2 == 0) return corner == 0 ? ivec2(1, side) : ivec2(2, side + corner - 1);
    return corner == 0 ? ivec2(1, side) : corner == 1 ? ivec2(2, side + 1) : ivec2(1, side + 1);
}
void main() {
    vec4 s = uSpheres[gl_InstanceID];
    vec3 toEye = uOrthographic > 0.5 ? -uViewForward : uCameraPos - s.xyz;
    float d = max(length(toEye), 1e-4);
    vec3 z = toEye / d;
    vec3 x = normalize(cross(abs(z.y) > 0.99 ? vec3(1, 0, 0) : vec3(0, 1, 0), z));
    vec3 y = cross(z, x);
    // The eye sees the ball up to the circle where its rays graze it: cos(edge) = r / d from the centre.
    float edgeCos = uOrthographic > 0.5 ? 0.0 : min(s.w / d, 0.9999);
    float edgeSin = sqrt(1.0 - edgeCos * edgeCos);
    ivec2 v = CapVertex(gl_VertexID);
    float turn = 6.28318531 * float(v.y) / float(kSides);
    vec2 around = vec2(cos(turn), sin(turn));
    vec3 p;
    if (v.x == 0) {
        p = z;
    } else if (v.x == 1) {
        // Halfway to the edge, on the ball.
        float c = sqrt(0.5 + 0.5 * edgeCos), sn = sqrt(0.5 - 0.5 * edgeCos);
        p = (x * around.x + y * around.y) * sn + z * c;
    } else {
        // The rim: the grazing circle pushed out so its straight sides still enclose it.
        p = (x * around.x + y * around.y) * (edgeSin * 1.03 / cos(3.14159265 / float(kSides))) + z * edgeCos;
    }
    vQuadPos = s.xyz + p * s.w;
    vSphere = s;
    vBaseColor = uSphereColors[gl_InstanceID];
    gl_Position = uViewProj * vec4(vQuadPos, 1.0);
    // From inside, a closed mesh shows nothing (its faces are culled); so does a traced ball.
    if (uOrthographic < 0.5 && d <= s.w) gl_Position = vec4(0.0);
}
)";

// Solves for the distance t along the unit ray where it meets the ball: t * t + 2bt + dot(oc, oc)
// - r * r = 0, taking the nearer root, -b - sqrt(h). With radius 1, a cap point 0.5 in front of
// the centre and the ray heading straight in, b = -0.5 and h = 1, so t = -0.5: the hit lies back
// towards the eye, on the surface. A negative h is a ray through the rim's margin that misses the
// ball. Normal and shadow position are taken from the hit, not from the cap. uCameraPos is
// declared in kLitShading.
const char* const kSphereFragment = R"(
in vec3 vQuadPos;
flat in vec4 vSphere;
flat in vec4 vBaseColor;
uniform mat4 uLightViewProj;
uniform vec3 uViewForward;
uniform float uOrthographic;
void main() {
    vec3 dir = uOrthographic > 0.5 ? uViewForward : normalize(vQuadPos - uCameraPos);
    // Along the ray from the point on the cap (close to the ball, so the sums stay precise).
    vec3 oc = vQuadPos - vSphere.xyz;
    float b = dot(oc, dir);
    float h = b * b - (dot(oc, oc) - vSphere.w * vSphere.w);
    if (h < 0.0) discard;
    vec3 p = vQuadPos + dir * (-b - sqrt(h));
    fragColor = Shade(p, (p - vSphere.xyz) / vSphere.w, uLightViewProj * vec4(p, 1.0), vBaseColor.rgb);
}
)";

// A traced ball in the shadow map (drawn with the sphere vertex body, looking along the light). The
// renderer hands it a ball a little smaller than the drawn one, as a coarse mesh would stand inside
// the ball, so a ball never shadows itself; its depth is the cap's.
const char* const kSphereDepthFragment = R"(
in vec3 vQuadPos;
flat in vec4 vSphere;
flat in vec4 vBaseColor;
uniform vec3 uViewForward;
out vec4 fragColor;
void main() {
    vec3 oc = vQuadPos - vSphere.xyz;
    float b = dot(oc, uViewForward);
    if (b * b - (dot(oc, oc) - vSphere.w * vSphere.w) < 0.0) discard;
    fragColor = vec4(1.0);
}
)";

// Reads nothing but the position, which must stay at attribute location 0 as in the lit and
// outline bodies, so the same meshes can serve all three. The 32 matrices take 128 uniform
// vectors, as many as the 16 instances of kLitVertex.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
// Casters sharing a mesh draw as one instanced call, each with its own placement.
uniform mat4 uModels[32];
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModels[gl_InstanceID] * vec4(aPosition, 1.0); }
)";

// Depth follows from gl_Position, so there is nothing to work out here. The constant colour has no
// effect on shadows, since the lookup in Lit compares depths.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Pushes each vertex out along its normal as seen on screen, by a width in pixels.
const char* const kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
    vec4 clip = uViewProj * uModel * vec4(aPosition, 1.0);
    vec4 clipNormal = uViewProj * vec4(normalize(uNormalMatrix * aNormal), 0.0);
    vec2 dir = clipNormal.xy;
    if (dot(dir, dir) > 1e-12) dir = normalize(dir);
    clip.xy += dir * uWidth * 2.0 / uViewport * clip.w;
    gl_Position = clip;
}
)";

// Writes one colour for the whole draw, without lighting, roll-off or ToDisplay, so uColor has to
// be in display values already, unlike the linear base colours Shade takes.
const char* const kFlatFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// A full-screen triangle with a soft vertical gradient behind the scene.
const char* const kBackgroundVertex = R"(
out float vHeight;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = p.y * 0.5;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Blends from uBottom at height 0 towards uTop at height 1, with equal parts at 0.5. There is no
// ToDisplay here, so both colours are given in display values. The vertex body sets z equal to w,
// which puts the triangle on the far plane.
const char* const kBackgroundFragment = R"(
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)); }
)";

// UI quads in screen pixels: a texture (or none), a tint, and rounded corners
// by distance to the rectangle's edge.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRect;
layout(location = 4) in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vPixel;
out vec4 vRect;
out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vPixel = aPosition;
    vRect = aRect;
    vRadius = aRadius;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vRect holds the lowest corner in xy and the highest in zw. d is the signed distance to the
// rounded outline, negative inside, and coverage fades over the one pixel around it. For a
// rectangle from (0, 0) to (100, 40) with radius 10, the edge point (100, 20) gives q = (10, -10),
// d = 0 and coverage 0.5; the corner (100, 40) gives d of about 4.1 and coverage 0. Rectangle and
// radius are interpolated, so a quad's vertices must all carry the same values. With uAlphaOnly
// the texture's red channel is opacity and the tint alone gives the colour.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vPixel;
in vec4 vRect;
in float vRadius;
uniform sampler2D uTexture;
uniform float uTextured;
uniform float uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 tex = vec4(1.0);
    if (uTextured > 0.5) {
        tex = texture(uTexture, vUv);
        if (uAlphaOnly > 0.5) tex = vec4(1.0, 1.0, 1.0, tex.r);
    }
    float coverage = 1.0;
    if (vRadius > 0.0) {
        vec2 centre = (vRect.xy + vRect.zw) * 0.5;
        vec2 halfSize = (vRect.zw - vRect.xy) * 0.5;
        vec2 q = abs(vPixel - centre) - halfSize + vRadius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb * tex.rgb, vColor.a * tex.a * coverage);
}
)";

// Camera-facing particle quads with a soft round edge.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The fade depends on the distance from the quad's middle in aCorner units: full alpha up to 0.55,
// half at 0.775, none from 1 on. Corners running from -1 to 1 make the disc just touch the quad's
// sides. The vertex body only projects aPosition, so the quads must already be turned to the
// camera when they arrive. Colour isn't multiplied by alpha, so blending has to weigh it by source
// alpha.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = 1.0 - smoothstep(0.55, 1.0, d);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace engine::render::shaders
