/*
 * Draws a frame's 3D world from a DrawList: opaque batches, the sky dome, see-through batches,
 * then points and lines. Init compiles the general programs and must succeed before anything else
 * here runs. WarmNext can then be called once a frame to compile a program per look, and Prepare
 * swaps the mesh cache over to a new scene. Draw clears the window and has DrawWorld render into
 * it directly, or into a smaller offscreen target that is then stretched over it. Positions arrive
 * in the engine's left-handed frame and are mirrored in z on their way to OpenGL, and every GL
 * object lives in Impl until the destructor.
 */
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <unordered_set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "desktop/DetailNoise.h"
#include "desktop/GlApi.h"
#include "desktop/GlShader.h"
#include "desktop/MeshBuilder.h"
#include "desktop/ObjectShaders.h"

namespace sky::desktop {
namespace {

// The engine's frame to OpenGL's: z flips.
const glm::mat4 kFlip = glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1));
// The same mirror as kFlip for a single vector. It has no translation, so it serves directions
// such as the sun's as well as points.
Vec3 ToGl(Vec3 p) { return Vec3(p.x, p.y, -p.z); }

// The model matrix fills locations 4 to 7, one column each. The normal goes through the inverse
// transpose, so uneven scaling does not tilt it. A puff's vertex holds its corner in the normal
// and its size in uv.x: a normal of (0.7071, 0.7071) gives corner (1, 1), taking corner times size
// off the position leaves the puff's centre, and the corner is laid out again along the camera's
// axes. A far body's depth ignores the clip planes: one 50 km away gets 0.9996 + 0.0003 * 0.5 =
// 0.99975, still in front of the sky at 1.
constexpr const char* kObjectVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aTint;
layout(location = 4) in mat4 aModel;  // one per instance: a batch of one look draws at once
uniform mat4 uViewProj;
uniform int uBillboard;  // 1: cloud puffs, 2: a far body (its own name: ints differ in precision between stages)
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCameraPos;
uniform float uTime;
uniform float uStorm;
out vec3 vNormal;
out vec2 vUv;
out vec3 vTint;
out vec3 vWorld;
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv;
    if (uBillboard == 1) {  // a cloud's puff (MeshBuilder's Puff): turned to face the camera, drifting on the wind
        vec2 corner = aNormal.xy * 1.41421356;
        float size = aUv.x * length(aModel[0].xyz);
        w = aModel * vec4(aPos - vec3(corner * aUv.x, 0.0), 1.0);
        w.xyz += (uCamRight * corner.x + uCamUp * corner.y) * size + vec3(1.0, 0.0, 0.35) * uTime * mix(2.0, 9.0, uStorm);
        vNormal = vec3(corner, aUv.y);
    }
    vWorld = w.xyz;
    vTint = aTint;
    gl_Position = uViewProj * w;
    if (uBillboard == 2) {
        // Past the far plane: only depth depends on it. Behind all the world and in
        // front of the sky, nearer parts nearer still.
        float away = clamp(length(w.xyz - uCameraPos) / 100000.0, 0.0, 1.0);
        gl_Position.z = (0.9996 + 0.0003 * away) * gl_Position.w;
    }
}
)";

// One branch per number that TextureMode returns, so the two must change together. A branch that
// sets ownLight replaces the sun and ambient lighting; its starting -1 means the common lighting
// below applies. uLightDir is the way the light travels, hence the minus signs. The haze is the
// larger of an exponential capped at 0.85 and a fade that is complete at 98% of uFar: at density
// 1/10000 a point 5000 away is about 39% haze, and with uFar at 10000 the fade runs from 5500 to
// 9800. Modes 12 and up count as distance 0, so neither haze nor fog reaches them.
constexpr const char* kObjectFs = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vTint;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uTexture;
uniform vec2 uTexOffset;
uniform vec2 uTexScale;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uHaze;
uniform float uHazeDensity;
uniform float uFar;
uniform float uTime;
uniform float uNight;
uniform float uStorm;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform sampler2D uDetail;  // DetailNoise, on unit 0
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), f.x), f.y);
}

void main() {
    vec3 base = uColor.rgb * vTint;
    float alpha = uColor.a;
    vec3 ownLight = vec3(-1.0);  // a puff's own light, set by its look
    vec2 uv = vUv * uTexScale + uTexOffset;
    float shine = 0.0;
    vec3 glow = vec3(0.0);
    if (uTexture == 1) {          // water: waves in metres that drift, whitecaps, the sky at grazing angles
        vec2 p = vWorld.xz * 0.035 + uTexOffset * 25.0 + vec2(uTime * 0.06, uTime * 0.035);
        float w = Noise(p) * 0.5 + Noise(p * 2.3 + vec2(-uTime * 0.11, 0.0)) * 0.3 + Noise(p * 6.1) * 0.2;
        float grazing = pow(1.0 - clamp(normalize(uCameraPos - vWorld).y, 0.0, 1.0), 4.0);
        base = mix(base * (0.72 + 0.45 * w), uHaze, grazing * 0.55);
        base += vec3(smoothstep(0.74, 0.92, w)) * 0.3;
        shine = 1.2;
    } else if (uTexture == 7 && vTint.g < 0.99) {  // what stands on the land (trees) keeps its colours
        base = vTint * (0.85 + 0.3 * Noise(vWorld.xz * 0.2));
    } else if (uTexture == 7) {   // land by height and slope: sand, grass, rock, snow, broken up by the detail noise
        float h = vWorld.y;
        float slope = 1.0 - clamp(normalize(vNormal).y, 0.0, 1.0);
        // Two fetches a pixel (a software rasteriser pays for each): the tile at 50 m
        // and at 500 m, whose broad channel makes the meadows.
        vec4 fine = texture(uDetail, vWorld.xz * 0.02);
        vec4 mid = texture(uDetail, vWorld.xz * 0.002);
        float wobble = mid.g - 0.5;
        vec3 grass = mix(vec3(0.27, 0.47, 0.19), vec3(0.43, 0.57, 0.25), mid.r);
        grass = mix(grass, vec3(0.60, 0.57, 0.31), smoothstep(0.6, 0.8, mid.b) * 0.7);  // dry meadows
        grass = mix(grass, vec3(0.21, 0.37, 0.15), smoothstep(0.55, 0.8, mid.a) * 0.5);    // darker pasture
        vec3 rock = mix(vec3(0.40, 0.38, 0.35), vec3(0.57, 0.53, 0.47), fine.a) * (0.85 + 0.3 * mid.a);
        vec3 sand = vec3(0.86, 0.79, 0.58) * (0.92 + 0.14 * fine.g);
        base = mix(sand, grass, smoothstep(0.55, 0.8, h + wobble * 0.5));  // beaches under the plain
        base = mix(base, rock, smoothstep(0.30, 0.48, slope + wobble * 0.25));
        base = mix(base, rock, smoothstep(70.0, 100.0, h + wobble * 30.0));
        base = mix(base, vec3(0.95, 0.96, 0.99), smoothstep(115.0, 130.0, h + wobble * 50.0) * (1.0 - smoothstep(0.5, 0.7, slope)));
        base *= 0.84 + 0.32 * fine.r;
    } else if (uTexture == 8) {   // facades: floors of windows, some lit at night; darker roofs
        vec3 n = normalize(vNormal);
        if (abs(n.y) > 0.5) {
            base *= 0.6;
        } else {
            vec2 q = vec2((abs(n.x) > 0.5 ? vWorld.z : vWorld.x) / 3.2, vWorld.y / 3.6);
            vec2 c = fract(q);
            float win = step(0.2, c.x) * step(c.x, 0.8) * step(0.3, c.y) * step(c.y, 0.85);
            float h = Hash(floor(q));
            base = mix(base, mix(vec3(0.14, 0.2, 0.28), vec3(0.5, 0.62, 0.74), 0.4 * h), win);
            glow = win * step(0.55, h) * uNight * vec3(1.0, 0.82, 0.45);
            shine = win * 0.5;
        }
    } else if (uTexture == 2) {   // grass
        base *= 0.8 + 0.3 * Noise(uv * 60.0) + 0.1 * Noise(uv * 300.0);
    } else if (uTexture == 3) {   // runway: asphalt, edge lines, dashed centre line, threshold bars
        base = vec3(0.23, 0.24, 0.26) * (0.9 + 0.2 * Noise(uv * 200.0));
        float edge = step(abs(vUv.x - 0.5), 0.47);
        float centre = step(abs(vUv.x - 0.5), 0.008) * step(0.5, fract(vUv.y * 24.0));
        float bars = step(vUv.y, 0.04) * step(0.5, fract(vUv.x * 12.0)) + step(0.96, vUv.y) * step(0.5, fract(vUv.x * 12.0));
        base = mix(base, vec3(0.95), max(1.0 - edge, max(centre, bars)));
    } else if (uTexture == 4) {   // checker
        float c = mod(floor(uv.x * 8.0) + floor(uv.y * 8.0), 2.0);
        base *= 0.75 + 0.25 * c;
    } else if (uTexture == 5) {   // sand
        base *= 0.9 + 0.15 * Noise(uv * 120.0);
    } else if (uTexture == 6) {   // road: asphalt, white edges, a dashed centre line (dashes by textureScale.y)
        base = vec3(0.2, 0.2, 0.22) * (0.9 + 0.2 * Noise(vWorld.xz * 0.8));
        base = mix(base, vec3(0.95, 0.85, 0.3), step(abs(vUv.x - 0.5), 0.015) * step(0.5, fract(uv.y * 10.0)));
        base = mix(base, vec3(0.9), step(0.44, abs(vUv.x - 0.5)) * step(abs(vUv.x - 0.5), 0.47));
    } else if (uTexture == 10) {  // a puff: a soft ball lit from the sun's side, frayed at its rim
        vec2 c = vNormal.xy;
        float r2 = dot(c, c);
        alpha *= (1.0 - smoothstep(0.2, 1.0, r2)) * 0.9;
        if (alpha < 0.01) discard;
        vec3 toEye = normalize(uCameraPos - vWorld);
        vec3 ball = normalize(uCamRight * c.x + uCamUp * c.y + toEye * sqrt(max(1.0 - r2, 0.0)));
        float sunSide = dot(ball, -uLightDir) * 0.5 + 0.5;
        vec3 white = mix(vec3(1.0), vec3(0.36, 0.38, 0.43), uStorm);
        float under = mix(vNormal.z, 1.0, smoothstep(-0.2, 0.6, c.y));
        base = base * white * under;
        ownLight = uAmbient * 1.2 + uLightColor * (0.25 + 0.75 * sunSide);
    } else if (uTexture == 11) {  // moving air: wind lines drifting over its faces, a haze along its edges
        vec3 an = abs(normalize(vNormal));
        vec2 q = an.y > 0.5 ? vWorld.xz : an.x > 0.5 ? vWorld.zy : vWorld.xy;
        float sway = sin(q.x * 0.03 + uTime * 1.3 + floor(q.y / 9.0) * 1.7) * uTexScale.y;  // turbulence curls them
        float lane = (q.y + sway) / 9.0;
        // Lines on the walls only (the wind blows along them), thin; a narrow haze at the edges.
        float line = (1.0 - smoothstep(0.02, 0.06, abs(fract(lane) - 0.5))) * step(an.y, 0.5);
        vec2 e = abs(vUv - 0.5);
        float rim = smoothstep(0.38, 0.5, max(e.x, e.y));
        if (line <= 0.0 && rim <= 0.0) discard;  // most of each face: clear air
        line *= step(0.45, Hash(vec2(floor(lane), 7.0)));
        float dash = fract(q.x / 40.0 - uTime * uTexScale.x * 1.5 + Hash(vec2(floor(lane), 3.0)));
        float streak = line * smoothstep(0.0, 0.08, dash) * (1.0 - smoothstep(0.22, 0.32, dash));
        // Faces close by thin out, so from inside a zone its far walls' lines show, not bands.
        alpha *= max(rim * rim * 0.4, streak) * smoothstep(10.0, 70.0, length(uCameraPos - vWorld));
        if (alpha < 0.01) discard;
        base = mix(base, vec3(1.0), streak * 0.5);
        ownLight = vec3(1.0);
    } else if (uTexture == 12) {  // a planet: bands or patches by its texture scale, its air glowing at the rim
        float patches = texture(uDetail, vUv * vec2(3.0, 1.5)).g;
        float bands = texture(uDetail, vec2(vUv.x * 0.2, vUv.y * 6.0)).b;
        base *= mix(0.7 + 0.6 * patches, 0.6 + 0.8 * bands, clamp(uTexScale.y, 0.0, 1.0));
        vec3 nn = normalize(vNormal), toEye = normalize(uCameraPos - vWorld);
        float facing = max(dot(nn, toEye), 0.0);
        glow = uEmission * (pow(1.0 - facing, 3.0) * 2.5 - 1.0);
        // Lit mostly from the side the player sees, shading off toward the sun's far side.
        ownLight = vec3(0.1) + vec3(1.05) * max(dot(nn, normalize(toEye - uLightDir * 0.6)), 0.0);
    } else if (uTexture == 13) {  // the glow round a planet: a shell, bright just outside its disc
        float facing = dot(normalize(vNormal), normalize(uCameraPos - vWorld));
        if (facing <= 0.0) discard;
        alpha *= smoothstep(0.0, 0.45, facing) * (1.0 - smoothstep(0.45, 0.75, facing));
        if (alpha < 0.01) discard;
        ownLight = vec3(1.0);
    } else if (uTexture == 9) {   // a city's streets: a cell per block (textureScale), pavement round each
        vec2 c = fract(uv);
        float block = step(0.115, c.x) * step(c.x, 0.885) * step(0.115, c.y) * step(c.y, 0.885);
        float kerb = step(0.1, c.x) * step(c.x, 0.9) * step(0.1, c.y) * step(c.y, 0.9);
        base = mix(vec3(0.24, 0.24, 0.26), vec3(0.58, 0.57, 0.55), kerb) * (0.9 + 0.2 * Noise(vWorld.xz * 0.5));
        float line = (1.0 - kerb) * step(0.5, fract((abs(c.x - 0.5) > abs(c.y - 0.5) ? c.y : c.x) * 12.0));
        float centre = step(abs(fract(c.x + 0.5) - 0.5), 0.004) + step(abs(fract(c.y + 0.5) - 0.5), 0.004);
        base = mix(base, vec3(0.85, 0.8, 0.55), clamp(centre, 0.0, 1.0) * line * (1.0 - block));
    }
    vec3 n = normalize(vNormal);
    vec3 lit = base;
    if (ownLight.x >= 0.0) {
        lit = base * ownLight;
    } else if (uUnlit == 0) {
        float diffuse = max(dot(n, -uLightDir), 0.0);
        vec3 toEye = normalize(uCameraPos - vWorld);
        float spec = pow(max(dot(reflect(uLightDir, n), toEye), 0.0), 40.0) * shine;
        lit = base * (uAmbient + uLightColor * diffuse) + uLightColor * spec;
    }
    lit += uEmission + glow;
    // Distance fades into the sky's horizon, so the world sits in its air, and is all
    // horizon by the far clip, so what comes into view fades in rather than pops.
    float dist = uTexture >= 12 ? 0.0 : length(vWorld - uCameraPos);  // far bodies lie beyond the air
    float far = uHazeDensity > 0.0 ? smoothstep(uFar * 0.55, uFar * 0.98, dist) : 0.0;
    lit = mix(lit, uHaze, max(clamp(1.0 - exp(-dist * uHazeDensity), 0.0, 0.85), far));
    if (ownLight.x >= 0.0) alpha *= 1.0 - far;  // puffs and wind thin out into the distance
    if (uFog == 1) {
        float d = dist * uFogDensity;
        lit = mix(uFogColor, lit, clamp(exp(-d * d), 0.0, 1.0));
    }
    fragColor = vec4(lit, alpha);
}
)";

// The sky is a dome round the camera: its gradient and clouds are worked out at the
// dome's corners and blended across, so a pixel of sky costs a blend, the stars'
// hash and the sun's glow; the dome sits at the far plane, behind everything.
constexpr const char* kSkyVs = R"(
layout(location = 0) in vec3 aDir;
uniform mat4 uViewRotProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uClouds;
uniform float uDrift;
uniform vec3 uSunDir;
uniform vec3 uGlow;
out vec3 vDir;
out vec3 vColor;

float Hash(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = Hash(vec3(i, 0.0)), b = Hash(vec3(i + vec2(1.0, 0.0), 0.0));
    float c = Hash(vec3(i + vec2(0.0, 1.0), 0.0)), d = Hash(vec3(i + vec2(1.0), 0.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

void main() {
    vec3 dir = normalize(aDir);
    float y = dir.y;
    vec3 col = y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(y, 0.0, 1.0), 0.6))
                        : mix(uHorizon, uGround, clamp(-y * 1.5, 0.0, 0.55));  // beyond the land the haze goes on
    // The band of light round the sun, widest and warmest at the horizon (a sunset's glow).
    float toSun = max(dot(dir, uSunDir), 0.0);
    float low = 1.0 - smoothstep(0.0, 0.45, abs(y));
    col += uGlow * (pow(toSun, 4.0) * (0.4 + 0.8 * low) + low * low * 0.18);
    if (uClouds > 0.0 && y > 0.0) {
        vec2 p = dir.xz / max(y, 0.08) * 1.5 + vec2(uDrift, 0.0);
        float c = Noise(p) * 0.6 + Noise(p * 2.7) * 0.3 + Noise(p * 6.1) * 0.1;
        float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.3, c) * smoothstep(0.0, 0.2, y);
        vec3 cloud = mix(vec3(1.0), uHorizon, 0.35) + uGlow * (0.25 + pow(toSun, 2.0));
        col = mix(col, cloud, cover * 0.85);
    }
    vDir = dir;
    vColor = col;
    gl_Position = (uViewRotProj * vec4(dir, 1.0)).xyww;
}
)";

// Directions are cut into small cells and a cell whose hash passes 0.9991 is a star, about one in
// 1100. SpecialiseSky looks for the text "uniform float uStars;" exactly as written here, so an
// edit to that line must be made there too. The flash is added after the exposure, so lightning is
// as bright under a dim sky.
constexpr const char* kSkyFs = R"(
in vec3 vDir;
in vec3 vColor;
uniform float uExposure;
uniform float uStars;
uniform float uFlash;
uniform vec3 uSunDir;
uniform float uSun;
uniform float uMoon;
uniform vec3 uGlow;
out vec4 fragColor;

float Hash(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }

void main() {
    vec3 dir = normalize(vDir);
    vec3 col = vColor;
    if (uStars > 0.0) {
        float h = Hash(floor(dir * 320.0));
        col += vec3(step(0.9991, h) * (0.5 + 0.5 * fract(h * 91.7))) * uStars * smoothstep(-0.05, 0.1, dir.y);
    }
    // The disc, about two degrees across, and its halo; the moon's is pale and small.
    float toSun = max(dot(dir, uSunDir), 0.0);
    if (uMoon > 0.5) {
        col += vec3(0.85, 0.9, 1.0) * (smoothstep(0.99965, 0.99975, toSun) * 0.9 + pow(toSun, 300.0) * 0.15) * uSun * 4.0;
    } else {
        vec3 sunColor = vec3(1.0, 0.95, 0.82) + uGlow * 0.4;
        col += sunColor * (smoothstep(0.99935, 0.9996, toSun) * 3.0 + pow(toSun, 200.0) * 0.6 + pow(toSun, 12.0) * 0.25) * uSun;
    }
    fragColor = vec4(col * uExposure + vec3(uFlash), 1.0);
}
)";

// A point's size is in world units and shrinks with its depth, which is gl_Position.w. The floor
// of 0.1 avoids a division by zero at the camera, and the clamp keeps distant points at one pixel
// at least. With 935 pixels at distance one, a 0.5 unit point 10 units away is about 47 pixels
// wide.
constexpr const char* kPointVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProj;
uniform float uPixelsAtOne;
uniform float uMaxSize;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    gl_PointSize = clamp(aSize * uPixelsAtOne / max(gl_Position.w, 0.1), 1.0, uMaxSize);
    vColor = aColor;
}
)";

// With uRound at 1 the square sprite becomes a disc: r is already the squared distance from the
// centre, so the alpha falls with its fourth power and halfway out is still 0.94. Lines must use
// 0, because gl_PointCoord has a meaning for points only.
constexpr const char* kPointFs = R"(
in vec4 vColor;
uniform int uRound;
out vec4 fragColor;
void main() {
    float a = 1.0;
    if (uRound == 1) {
        vec2 p = gl_PointCoord * 2.0 - 1.0;
        float r = dot(p, p);
        if (r > 1.0) discard;
        a = 1.0 - r * r;
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The numbers are shared three ways: they choose the branch in kObjectFs, index objectPrograms,
// and are reached by name from WarmNext's list. A new look needs all three and a larger
// kTextureModes. An unknown or empty name gives 0, the plain lit colour.
int TextureMode(const std::string& name) {
    if (name == "water" || name == "sea") return 1;
    if (name == "grass") return 2;
    if (name == "runway") return 3;
    if (name == "checker") return 4;
    if (name == "sand") return 5;
    if (name == "road") return 6;
    if (name == "streets") return 9;
    if (name == "terrain") return 7;
    if (name == "windows" || name == "facade") return 8;
    if (name == "cloud") return 10;  // for MeshBuilder's puffs only: the vertex shader turns them
    if (name == "wind") return 11;
    if (name == "planet") return 12;  // far bodies: the vertex shader draws them past the draw distance
    if (name == "halo") return 13;
    return 0;
}

Vec3 Rgb(const Color& c) { return Vec3(c.r, c.g, c.b); }

// How fast the distance fades into the horizon: a storm's air is thick, space has none.
float HazeDensity(const SkyMaterial& sky) {
    // Both signs are needed: a starry night over a horizon brighter than this still has air. A
    // density of 0 also switches off the shader's fade toward the far clip.
    if (sky.stars && sky.horizon.r + sky.horizon.g + sky.horizon.b < 0.15f) return 0.0f;  // space
    // Clear skies give 1/10000, half cover 1/6500 and full cover 1/3000. At a distance of 10000
    // under a clear sky the haze is about 63%, a level full cover reaches at 3000.
    return 1.0f / (10000.0f - 7000.0f * std::clamp(sky.clouds, 0.0f, 1.0f));
}

// The mode a batch is drawn with: a terrain with no texture named is land.
int ModeOf(const DrawBatch& b) {
    if (b.material.texture.empty() && b.mesh.kind == MeshKind::Terrain) return TextureMode("terrain");
    // The shape wins over the material's texture, because a puff's vertices keep its corner and
    // size where other meshes keep a normal and uv, and only the cloud mode unpacks them.
    if (b.mesh.kind == MeshKind::Shape && (b.mesh.shape == "clouds" || b.mesh.shape == "cloud"))
        return TextureMode("cloud");
    return TextureMode(b.material.texture);
}

// Plain GL names with no destructor, so copies are free and nothing is released by itself:
// ReleaseMeshesExcept and SceneRenderer's destructor delete them. Zero means not made yet.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    // Indices, not triangles; a mesh without indices has 0 here and draws nothing.
    GLsizei count = 0;
};

// The memory layout the point program's attributes read. Init takes the offsets and stride from
// it, so a new field needs an attribute there and in kPointVs.
struct PointVertex {
    Vec3 position;
    Vec4 color;
    float size;
};

// An offscreen colour (and depth) target.
struct Target {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;

    // Makes the target w by h, or returns at once when it already is, which lets Draw call this
    // every frame. The size alone decides: withDepth is read only when the target is built. A
    // rebuild leaves the window's framebuffer bound, so the caller binds what it draws into
    // afterwards.
    void Resize(int w, int h, bool withDepth) {
        if (w == width && h == height && fbo) return;
        Release();
        width = w;
        height = h;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Needed, not only a preference: a texture's default minifying filter expects mipmaps, and
        // without them it counts as incomplete and cannot be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        // A renderbuffer rather than a texture, as the depth is tested while drawing and is not
        // read afterwards.
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Zeroing the names and the size makes a second call do nothing and makes the next Resize
    // build afresh. The GL context must be current.
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        width = height = 0;
    }
};

// Uniform locations, looked up once when the programs link.
struct ObjectUniforms {
    // LinkObject fills this by position, and since every field is a GLint a swapped pair would
    // still compile. Keep the order here and there the same.
    GLint viewProj, color, emission, texture, texOffset, texScale, lightDir, lightColor, ambient, unlit, cameraPos, fog,
        fogColor, fogDensity, haze, hazeDensity, time, night, far, billboard, camRight, camUp, storm;
};
// Filled by position in LinkSky, with the same need to keep both orders equal.
struct SkyUniforms {
    GLint viewRotProj, top, horizon, ground, clouds, drift, exposure, stars, flash, sunDir, sun, moon, glow;
};
struct PointUniforms {
    GLint viewProj, pixelsAtOne, round, maxSize;
};

// The view of one frame in OpenGL's frame.
struct ViewGl {
    // Takes positions already mirrored into OpenGL's frame; DrawBatches mirrors the models and
    // DrawPoints the points before they meet it.
    glm::mat4 viewProj{1.0f};
    glm::mat4 rotProj{1.0f};  // the view's turn only: the sky moves with the camera
    Vec3 camera{0.0f};
    // The unit direction the light travels, away from the sun. DrawSky negates it to find where
    // the disc stands.
    Vec3 lightDir{0.0f, -1.0f, 0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};  // the camera's, for sprites that face it
    Vec3 up{0.0f, 1.0f, 0.0f};
    // The pixels of the camera's viewport, which may be only a part of the target. The height sets
    // how large points come out.
    int width = 1;
    int height = 1;
    float fieldOfView = 60.0f;
};

}  // namespace

// All the GL state behind SceneRenderer. The object programs work lazily: SetObjectUniforms opens
// a pass by raising the stamp, SelectObjectProgram switches program for each batch, and
// UploadObjectUniforms runs only for a program entry whose stamp is behind. The fields
// objectProgram and ou, like skyProgram and su, change as pairs, because a uniform location
// belongs to one program.
struct SceneRenderer::Impl {
    GLuint objectProgram = 0;  // the one in use, of objectPrograms
    GLuint skyProgram = 0;     // the one in use: starry, or the starless one once compiled
    GLuint pointProgram = 0;
    ObjectUniforms ou{};  // of objectProgram
    // One object program per texture mode (see ObjectShaders.h), each the generic
    // one (which reads the mode from its uniform) until its own is compiled.
    GLuint genericProgram = 0;
    // Several entries can hold the same name, genericProgram, so deleting must skip those and
    // delete the generic one once.
    std::array<GLuint, kTextureModes> objectPrograms{};
    std::array<ObjectUniforms, kTextureModes> objectUniforms{};
    // The frame's shared uniforms go to each program once, when it is first used.
    std::array<std::uint64_t, kTextureModes> objectStamps{};
    // Raised before the first draw of each pass, so it is at least 1 while drawing and an
    // objectStamps entry of 0 always counts as out of date.
    std::uint64_t stamp = 0;
    // Borrowed from DrawWorld's argument and its local view, so both pointers hold only until
    // DrawWorld returns. The next SetObjectUniforms replaces them before they are read again.
    const DrawList* frameList = nullptr;
    const ViewGl* frameView = nullptr;
    SkyUniforms su{};
    GLuint starryProgram = 0, starlessProgram = 0;
    SkyUniforms starryUniforms{}, starlessUniforms{};
    PointUniforms pu{};
    GLuint emptyVao = 0;
    GLuint pointVao = 0;
    GLuint pointVbo = 0;
    // Refilled whole by each DrawBatches call; every mesh's vertex array points its instance
    // attributes into this one buffer.
    GLuint instanceVbo = 0;
    GLuint detail = 0;  // DetailNoise, made once
    Target scene;       // the 3D world at the adaptive resolution
    GpuMesh dome;       // the sky: directions from the camera
    // Keyed by MeshKey, so batches whose meshes give equal keys share one upload. References into
    // an unordered_map survive later insertions, so what MeshFor returns holds until that entry is
    // erased.
    std::unordered_map<std::string, GpuMesh> meshes;
    // Scratch space for DrawBatches, kept here so that its memory is reused from frame to frame.
    std::vector<glm::mat4> instances;

    const GpuMesh& MeshFor(const Mesh& mesh);
    void ReleaseMeshesExcept(const std::vector<Mesh>& kept);
    void LinkUniforms();
    void BuildDome();
    void BuildDetail();
    void DrawSky(const DrawList& list, const ViewGl& view);
    void DrawBatches(const std::vector<DrawBatch>& batches, std::size_t& triangles, std::size_t& calls);
    void SetObjectUniforms(const DrawList& list, const ViewGl& view);
    void UploadObjectUniforms(const DrawList& list, const ViewGl& view);
    void SelectObjectProgram(int mode);
    ObjectUniforms LinkObject(GLuint program) const;
    SkyUniforms LinkSky(GLuint program) const;
    void SpecialiseSky(std::string& error);
    void SelectSky(const SkyMaterial& sky);
    [[nodiscard]] bool SpecialiseObject(int mode, std::string& error);
    std::size_t DrawPoints(const DrawList& list, const ViewGl& view);
};

// Returns the uploaded mesh for this key, building it on first use. A build in the middle of a
// frame changes the bound vertex array and array buffer, so callers bind theirs after this call.
const GpuMesh& SceneRenderer::Impl::MeshFor(const Mesh& mesh) {
    const std::string key = MeshKey(mesh);
    auto found = meshes.find(key);
    if (found != meshes.end()) return found->second;
    const MeshData data = BuildMesh(mesh);
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records its index buffer at this bind, so it has to happen while gpu.vao is
    // bound. The vertex buffer is recorded later, by each glVertexAttribPointer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, tint)));
    // The four columns of aModel. A divisor of 1 moves them on once per instance rather than once
    // per vertex. Their pointers are left to DrawBatches, since each batch starts elsewhere in
    // instanceVbo.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribDivisor(4 + i, 1);
    }
    // Unbound so that a later index buffer bind does not change this mesh's record.
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(data.indices.size());
    return meshes.emplace(key, gpu).first->second;
}

// A level's terrain, places and props have meshes of their own size and seed:
// kept for good, every level loaded in a session would stay in memory.
void SceneRenderer::Impl::ReleaseMeshesExcept(const std::vector<Mesh>& kept) {
    // Meshes are matched by key, not by address, so a new scene's equal mesh keeps the buffers
    // already uploaded.
    std::unordered_set<std::string> keys;
    for (const Mesh& mesh : kept) keys.insert(MeshKey(mesh));
    // The step forward is taken only for a kept entry: erase already returns the next one, and the
    // erased iterator may not be advanced.
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (keys.count(it->first) != 0) {
            ++it;
            continue;
        }
        // The GL names go before the entry does, because the map holds the only copy of them.
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        it = meshes.erase(it);
    }
}

// Looks up every location in one program. A uniform the compiler dropped, as one look's program
// may not need them all, comes back as -1, and glUniform calls on -1 are ignored, so the upload
// code needs no cases per look.
ObjectUniforms SceneRenderer::Impl::LinkObject(GLuint program) const {
    auto o = [&](const char* name) { return glGetUniformLocation(program, name); };
    return ObjectUniforms{o("uViewProj"),    o("uColor"),    o("uEmission"),   o("uTexture"),    o("uTexOffset"),
                          o("uTexScale"),    o("uLightDir"), o("uLightColor"), o("uAmbient"),    o("uUnlit"),
                          o("uCameraPos"),   o("uFog"),      o("uFogColor"),   o("uFogDensity"), o("uHaze"),
                          o("uHazeDensity"), o("uTime"),     o("uNight"),      o("uFar"),        o("uBillboard"),
                          o("uCamRight"),    o("uCamUp"),    o("uStorm")};
}

SkyUniforms SceneRenderer::Impl::LinkSky(GLuint program) const {
    auto s = [&](const char* name) { return glGetUniformLocation(program, name); };
    return SkyUniforms{s("uViewRotProj"), s("uTop"),      s("uHorizon"), s("uGround"), s("uClouds"),
                       s("uDrift"),       s("uExposure"), s("uStars"),   s("uFlash"),  s("uSunDir"),
                       s("uSun"),         s("uMoon"),     s("uGlow")};
}

// Builds the sky program for skies without stars, with uStars fixed at 0.0 so the star hash is not
// worked out per pixel. A failure leaves starlessProgram at 0, and SelectSky then goes on with the
// starry program, which draws the same sky with uStars at 0.
void SceneRenderer::Impl::SpecialiseSky(std::string& error) {
    if (starlessProgram) return;
    starlessProgram = CompileProgram(kSkyVs, WithConstant(kSkyFs, "uniform float uStars;", "0.0"), error);
    if (starlessProgram) starlessUniforms = LinkSky(starlessProgram);
}

// Must run before DrawSky, which uses whatever pair of program and locations was left here.
void SceneRenderer::Impl::SelectSky(const SkyMaterial& sky) {
    const bool starless = !sky.stars && starlessProgram;
    skyProgram = starless ? starlessProgram : starryProgram;
    su = starless ? starlessUniforms : starryUniforms;
}

// Runs once, after Init has compiled all three programs. Every mode starts on the generic program,
// so any look can be drawn before, or without, its own program. The program Init left in
// skyProgram becomes the starry one, and it is through starryProgram that the destructor deletes
// it.
void SceneRenderer::Impl::LinkUniforms() {
    objectProgram = genericProgram;
    ou = LinkObject(genericProgram);
    objectPrograms.fill(genericProgram);
    objectUniforms.fill(ou);
    starryProgram = skyProgram;
    starryUniforms = su = LinkSky(skyProgram);
    auto p = [&](const char* name) { return glGetUniformLocation(pointProgram, name); };
    pu = PointUniforms{p("uViewProj"), p("uPixelsAtOne"), p("uRound"), p("uMaxSize")};
}

// Gives one mode its own program and returns true if it has one already. The mode is used as an
// index unclamped, so pass only what TextureMode returns.
bool SceneRenderer::Impl::SpecialiseObject(int mode, std::string& error) {
    const auto at = static_cast<std::size_t>(mode);
    if (objectPrograms[at] != genericProgram) return true;
    const GLuint program = CompileProgram(kObjectVs, ObjectFragmentShader(kObjectFs, mode), error);
    if (!program) return false;  // the generic program goes on drawing this mode
    objectPrograms[at] = program;
    objectUniforms[at] = LinkObject(program);
    // The new program has none of the frame's uniforms yet; 0 is behind any stamp in use, so the
    // first selection uploads them.
    objectStamps[at] = 0;
    return true;
}

// Opens a pass. Raising the stamp makes every program's shared uniforms stale at once, at no cost
// for looks the pass does not draw. Selecting mode 0 makes an object program current straight
// away.
void SceneRenderer::Impl::SetObjectUniforms(const DrawList& list, const ViewGl& view) {
    frameList = &list;
    frameView = &view;
    ++stamp;
    SelectObjectProgram(0);
}

// Makes a mode's program current and brings its shared uniforms up to date. When a pass draws
// water, then grass, then water again, each with its own program, the first two selections bind
// and upload while the third only binds. Modes still on the generic program keep separate stamps,
// so each uploads once to that same program.
void SceneRenderer::Impl::SelectObjectProgram(int mode) {
    const auto at = static_cast<std::size_t>(std::clamp(mode, 0, kTextureModes - 1));
    if (objectProgram != objectPrograms[at] || objectStamps[at] != stamp) {
        objectProgram = objectPrograms[at];
        ou = objectUniforms[at];
        glUseProgram(objectProgram);
    }
    // Has to follow glUseProgram, as glUniform writes to whichever program is current.
    if (objectStamps[at] != stamp && frameList && frameView) {
        objectStamps[at] = stamp;
        UploadObjectUniforms(*frameList, *frameView);
    }
}

// Sends what is the same for every batch of the pass. It writes through ou into the current
// program, so only SelectObjectProgram should call it. What differs per batch is set in
// DrawBatches.
void SceneRenderer::Impl::UploadObjectUniforms(const DrawList& list, const ViewGl& view) {
    const Vec3 ambient = Rgb(list.ambient) * 1.1f;
    glUniformMatrix4fv(ou.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(ou.lightDir, 1, glm::value_ptr(view.lightDir));
    // Lightning lifts the whole scene: a flash of 1 doubles the sunlight and adds 0.5 to the
    // ambient light below.
    glUniform3fv(ou.lightColor, 1, glm::value_ptr(Rgb(list.sun.color) * (1.0f + list.flash)));
    glUniform3fv(ou.ambient, 1, glm::value_ptr(ambient + Vec3(list.flash * 0.5f)));
    glUniform3fv(ou.cameraPos, 1, glm::value_ptr(view.camera));
    glUniform1i(ou.fog, list.fog ? 1 : 0);
    glUniform3fv(ou.fogColor, 1, glm::value_ptr(Rgb(list.fogColor)));
    glUniform1f(ou.fogDensity, list.fogDensity);
    const SkyMaterial& sky = list.sky;
    // The haze takes the fog's colour whether or not list.fog is on, so fogColor has to be filled
    // in for clear weather too.
    glUniform3fv(ou.haze, 1, glm::value_ptr(Rgb(list.fogColor)));
    glUniform1f(ou.hazeDensity, HazeDensity(sky));
    glUniform1f(ou.far, list.view.farClip);
    // Wrapped while still a double: as a float, a large time would move in coarse steps and the
    // waves would stutter. 7250 seconds becomes 50.
    glUniform1f(ou.time, static_cast<float>(std::fmod(list.time, 3600.0)));
    // Lit windows: all of the night's, half of a sunset's.
    const float night = list.timeOfDay == TimeOfDay::Night ? 1.0f : list.timeOfDay == TimeOfDay::Sunset ? 0.5f : 0.0f;
    glUniform1f(ou.night, night);
    glUniform3fv(ou.camRight, 1, glm::value_ptr(view.right));
    glUniform3fv(ou.camUp, 1, glm::value_ptr(view.up));
    glUniform1f(ou.storm, list.timeOfDay == TimeOfDay::Storm ? 1.0f : 0.0f);
}

// Draws the batches in list order, one instanced call each, and adds to the caller's two counters.
// Blending and depth writes are the caller's to set, and SetObjectUniforms must have opened the
// pass.
void SceneRenderer::Impl::DrawBatches(const std::vector<DrawBatch>& batches, std::size_t& triangles,
                                      std::size_t& calls) {
    if (batches.empty()) return;
    // Every batch's matrices in one upload; each batch reads its own stretch.
    instances.clear();
    // This loop and the drawing loop below must visit the batches in the same order, because a
    // batch finds its matrices only by counting those before it.
    for (const DrawBatch& b : batches) {
        for (const glm::mat4& m : b.models) instances.push_back(kFlip * m);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Giving the buffer new storage, rather than overwriting it, lets the driver keep the old
    // contents for draws still in flight.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(glm::mat4)), instances.data(),
                 GL_STREAM_DRAW);
    std::size_t first = 0;
    for (const DrawBatch& b : batches) {
        // Fetched before the vertex array is bound, since a mesh seen for the first time is built
        // here and disturbs the bindings.
        const GpuMesh& mesh = MeshFor(b.mesh);
        const Material& mat = b.material;
        // Comes before every glUniform below, because it may change both the current program and
        // the locations in ou.
        SelectObjectProgram(ModeOf(b));
        // An opaque material is sent with alpha 1 whatever its colour says.
        glUniform4f(ou.color, mat.color.r, mat.color.g, mat.color.b, mat.transparent ? mat.color.a : 1.0f);
        glUniform3fv(ou.emission, 1, glm::value_ptr(Rgb(mat.emission) * mat.emissionStrength));
        // The generic program chooses its branch by this value, so it is set for every batch even
        // when the program does not change.
        glUniform1i(ou.texture, ModeOf(b));
        const int mode = ModeOf(b);
        // Tells the vertex shader which meshes it must place itself: 1 turns puffs to the camera,
        // 2 pins far bodies to the back of the depth range, 0 leaves the model matrix alone.
        glUniform1i(ou.billboard, mode == TextureMode("cloud")                                   ? 1
                                  : mode == TextureMode("planet") || mode == TextureMode("halo") ? 2
                                                                                                 : 0);
        glUniform2fv(ou.texOffset, 1, glm::value_ptr(mat.textureOffset));
        // Not always a tiling: the wind look reads x as its speed and y as its turbulence, and a
        // planet reads y as the blend from patches to bands.
        glUniform2fv(ou.texScale, 1, glm::value_ptr(mat.textureScale));
        glUniform1i(ou.unlit, mat.unlit ? 1 : 0);
        glBindVertexArray(mesh.vao);
        // glVertexAttribPointer records the buffer bound at this moment, so instanceVbo has to be
        // bound again after MeshFor.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Aims the four columns at this batch's first matrix. With 3 matrices before it, column 2
        // starts at 3 * 64 + 2 * 16 = 224 bytes. This is part of the mesh's vertex array, so it is
        // redone for every batch, even one that shares the mesh.
        for (GLuint i = 0; i < 4; ++i) {
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<void*>(first * sizeof(glm::mat4) + i * sizeof(Vec4)));
        }
        const auto count = static_cast<GLsizei>(b.models.size());
        // The land lies a step behind in depth, so runways, roads and streets a few
        // centimetres above it win at every distance (the step grows with distance
        // as the depth buffer's precision falls).
        const bool land = b.mesh.kind == MeshKind::Terrain;
        if (land) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(2.0f, 4.0f);
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, count);
        // Switched off at once, or the batches after the land would be pushed back with it and the
        // step would gain them nothing.
        if (land) glDisable(GL_POLYGON_OFFSET_FILL);
        // Counts every instance: a 12-triangle box with 10 models adds 120 triangles but only one
        // call.
        triangles += static_cast<std::size_t>(mesh.count / 3) * b.models.size();
        ++calls;
        first += b.models.size();
    }
}

// Uploads the four-channel noise that the land and planet looks sample. Each channel is read as a
// pattern of its own, so the texture must stay RGBA.
void SceneRenderer::Impl::BuildDetail() {
    const DetailNoise noise = DetailNoise::Build(256);
    glGenTextures(1, &detail);
    glBindTexture(GL_TEXTURE_2D, detail);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, noise.size, noise.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, noise.rgba.data());
    // The smaller levels are made from level 0, so this has to follow the upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    // The nearest mip level: a blend of two would double a software rasteriser's fetches.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The land samples by world position, far outside 0 to 1: at a factor of 0.02 the tile comes
    // round again every 50 units.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SceneRenderer::Impl::BuildDome() {
    // Rings from the zenith to below the horizon, denser near the horizon where
    // the gradient and the clouds change fastest.
    constexpr int kSegments = 48, kRings = 28;
    std::vector<Vec3> dirs;
    std::vector<std::uint32_t> indices;
    for (int r = 0; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        // Runs from 90 degrees at the zenith to -30. The power makes the first step about 8.3
        // degrees and the last about 3.4. The dome is open below -30, where the clear colour shows
        // if nothing covers it.
        const float elevation = glm::radians(90.0f - 120.0f * std::pow(t, 0.8f));
        // One more corner than segments: the last repeats the first direction and closes the ring,
        // so each ring holds 49 corners and the index sums need no wrap-around.
        for (int k = 0; k <= kSegments; ++k) {
            const float a = glm::two_pi<float>() * static_cast<float>(k) / kSegments;
            dirs.push_back(
                Vec3(std::cos(elevation) * std::cos(a), std::sin(elevation), std::cos(elevation) * std::sin(a)));
        }
    }
    for (int r = 0; r < kRings; ++r) {
        for (int k = 0; k < kSegments; ++k) {
            // i is a corner and j the one below it in the next ring, 49 further on; the two
            // triangles fill the square between them. The 28 rings of 48 squares give 8064
            // indices.
            const auto i = static_cast<std::uint32_t>(r * (kSegments + 1) + k);
            const auto j = i + kSegments + 1;
            indices.insert(indices.end(), {i, j, j + 1, i, j + 1, i + 1});
        }
    }
    glGenVertexArrays(1, &dome.vao);
    glGenBuffers(1, &dome.vbo);
    glGenBuffers(1, &dome.ebo);
    glBindVertexArray(dome.vao);
    glBindBuffer(GL_ARRAY_BUFFER, dome.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dirs.size() * sizeof(Vec3)), dirs.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dome.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindVertexArray(0);
    dome.count = static_cast<GLsizei>(indices.size());
}

// Draws the dome with the program SelectSky chose. It runs after the opaque batches and before the
// see-through ones, which need the sky already behind them to blend with.
void SceneRenderer::Impl::DrawSky(const DrawList& list, const ViewGl& view) {
    // Behind the opaque objects: only the pixels it shows are shaded.
    glEnable(GL_DEPTH_TEST);
    // The dome's depth is exactly 1, the value the buffer is cleared to, so a strict GL_LESS would
    // reject every pixel of it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    const SkyMaterial& s = list.sky;
    glUseProgram(skyProgram);
    glUniformMatrix4fv(su.viewRotProj, 1, GL_FALSE, glm::value_ptr(view.rotProj));
    glUniform3fv(su.top, 1, glm::value_ptr(Rgb(s.top)));
    glUniform3fv(su.horizon, 1, glm::value_ptr(Rgb(s.horizon)));
    glUniform3fv(su.ground, 1, glm::value_ptr(Rgb(s.ground)));
    glUniform1f(su.clouds, std::clamp(s.clouds, 0.0f, 1.0f));
    // The clouds move 0.004 units a second. The wrap at 1000, reached after 250000 seconds, keeps
    // the float fine enough for smooth drift.
    glUniform1f(su.drift, static_cast<float>(std::fmod(list.time * 0.004, 1000.0)));
    glUniform1f(su.exposure, s.exposure);
    glUniform1f(su.stars, s.stars ? 1.0f : 0.0f);
    glUniform1f(su.flash, list.flash * 0.6f);
    glUniform3fv(su.sunDir, 1, glm::value_ptr(-view.lightDir));
    glUniform1f(su.sun, list.sunDisc);
    glUniform1f(su.moon, list.moon ? 1.0f : 0.0f);
    glUniform3fv(su.glow, 1, glm::value_ptr(Rgb(list.glow)));
    glBindVertexArray(dome.vao);
    glDrawElements(GL_TRIANGLES, dome.count, GL_UNSIGNED_INT, nullptr);
    // Depth writes go back on for whatever is drawn next; a glClear of the depth buffer would do
    // nothing without them.
    glDepthMask(GL_TRUE);
}

// Draws particles, then rain streaks, then glare, all through one buffer and one program. It
// returns the number of particles alone, and leaves blending off and depth writes on. When all
// three lists are empty it returns before touching any state.
std::size_t SceneRenderer::Impl::DrawPoints(const DrawList& list, const ViewGl& view) {
    if (list.particles.empty() && list.streaks.empty() && list.glare.empty()) return 0;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
#ifndef __EMSCRIPTEN__
    glEnable(GL_PROGRAM_POINT_SIZE);  // always on in GLES 3
#endif
    glUseProgram(pointProgram);
    glUniformMatrix4fv(pu.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    // How many pixels one world unit covers at distance one: a view 1080 pixels high at 60 degrees
    // gives 1080 / (2 * 0.577), about 935.
    const float pixelsAtOne =
        static_cast<float>(view.height) / (2.0f * std::tan(glm::radians(view.fieldOfView) * 0.5f));
    glUniform1f(pu.pixelsAtOne, pixelsAtOne);
    // Keeps a particle right in front of the camera from filling the screen with blended pixels.
    glUniform1f(pu.maxSize, 96.0f);
    glBindVertexArray(pointVao);
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo);
    // Each call replaces the buffer's contents, so every list is drawn before the next is
    // uploaded. Points are mirrored here one by one, as they have no model matrix.
    auto upload = [](const std::vector<DrawPoint>& points) {
        std::vector<PointVertex> gl;
        gl.reserve(points.size());
        for (const DrawPoint& p : points) gl.push_back(PointVertex{ToGl(p.position), p.color, p.size});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.size() * sizeof(PointVertex)), gl.data(),
                     GL_STREAM_DRAW);
        return static_cast<GLsizei>(gl.size());
    };
    if (!list.particles.empty()) {
        glUniform1i(pu.round, 1);
        // The upload is an argument, so it has finished and returned its count before glDrawArrays
        // starts.
        glDrawArrays(GL_POINTS, 0, upload(list.particles));
    }
    if (!list.streaks.empty()) {
        glUniform1i(pu.round, 0);
        // Every two points in a row make one streak, so the list must hold its ends in pairs.
        glDrawArrays(GL_LINES, 0, upload(list.streaks));
    }
    if (!list.glare.empty()) {
        // Light added over everything: a few sprites, no full-screen pass.
        glDisable(GL_DEPTH_TEST);
        // Adding, rather than covering, lets overlapping sprites build up and makes their order
        // irrelevant.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glUniform1i(pu.round, 1);
        // Glare may grow to 45% of the view's height. It is drawn last, so the larger limit does
        // not reach the particles.
        glUniform1f(pu.maxSize, static_cast<float>(view.height) * 0.45f);
        glDrawArrays(GL_POINTS, 0, upload(list.glare));
        glEnable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return list.particles.size();
}

// Makes no GL calls, so a renderer can be created before there is a context; Init does the GL
// work.
SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

// Deletes every GL object by hand, so the context that made them must still be current.
SceneRenderer::~SceneRenderer() {
    if (!impl_) return;
    for (auto& [key, mesh] : impl_->meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
    // skyProgram is left out because it only repeats one of the two sky programs.
    for (GLuint program : {impl_->starryProgram, impl_->starlessProgram, impl_->pointProgram}) {
        if (program) glDeleteProgram(program);
    }
    for (GLuint program : impl_->objectPrograms) {
        // Modes that never got their own program share the generic one, which is deleted once
        // after the loop.
        if (program && program != impl_->genericProgram) glDeleteProgram(program);
    }
    if (impl_->genericProgram) glDeleteProgram(impl_->genericProgram);
    impl_->scene.Release();
    if (impl_->dome.vao) glDeleteVertexArrays(1, &impl_->dome.vao);
    if (impl_->dome.vbo) glDeleteBuffers(1, &impl_->dome.vbo);
    if (impl_->dome.ebo) glDeleteBuffers(1, &impl_->dome.ebo);
    if (impl_->emptyVao) glDeleteVertexArrays(1, &impl_->emptyVao);
    if (impl_->pointVao) glDeleteVertexArrays(1, &impl_->pointVao);
    if (impl_->pointVbo) glDeleteBuffers(1, &impl_->pointVbo);
    if (impl_->instanceVbo) glDeleteBuffers(1, &impl_->instanceVbo);
    if (impl_->detail) glDeleteTextures(1, &impl_->detail);
}

// Call once with a current GL context. It stops at the first program that fails and returns false
// with the compiler's message in error. The programs made for single looks are left to WarmNext,
// and drawing works without them.
bool SceneRenderer::Init(std::string& error) {
    Impl& m = *impl_;
    m.genericProgram = CompileProgram(kObjectVs, kObjectFs, error);
    if (!m.genericProgram) return false;
    m.skyProgram = CompileProgram(kSkyVs, kSkyFs, error);
    if (!m.skyProgram) return false;
    m.pointProgram = CompileProgram(kPointVs, kPointFs, error);
    if (!m.pointProgram) return false;
    // Waits for all three programs, because it copies their names and looks up their uniforms.
    m.LinkUniforms();
    m.BuildDome();
    m.BuildDetail();
    glGenVertexArrays(1, &m.emptyVao);
    glGenVertexArrays(1, &m.pointVao);
    glGenBuffers(1, &m.pointVbo);
    glGenBuffers(1, &m.instanceVbo);
    // The buffer is still empty, but the vertex array records its name and the layout. DrawPoints
    // refills the same buffer, so the attributes need no setting again.
    glBindVertexArray(m.pointVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.pointVbo);
    const auto stride = static_cast<GLsizei>(sizeof(PointVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PointVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PointVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PointVertex, size)));
    glBindVertexArray(0);
    return true;
}

// Does one of 18 steps, 4 shared ones and then 14 looks, and returns true while more remain. Call
// it once a frame until it returns false; further calls return false and draw nothing.
bool SceneRenderer::WarmNext(int width, int height) {
    // Drivers finish compiling a program at its first draw: draw each once, off
    // screen, with the states the game uses, one a frame while the boot screen
    // waits: the day's sky, the starry sky, the particles and the rain, the copy of
    // the reduced world into the window, then each look's program.
    static constexpr const char* kByUse[] = {"",     "terrain", "water",   "runway", "windows", "grass",  "sand",
                                             "road", "checker", "streets", "cloud",  "wind",    "planet", "halo"};
    // A look added to kTextureModes but not to this list would never get a program of its own;
    // this stops the build instead.
    static_assert(std::size(kByUse) == kTextureModes);
    constexpr std::size_t kFirstLook = 4;
    if (warmed_ >= kFirstLook + std::size(kByUse)) return false;
    DrawList list;
    list.world = true;
    // Only the first two steps draw a sky, so each later step warms just what it adds to the list.
    list.view.clear = warmed_ < 2 ? CameraClear::Sky : CameraClear::SolidColor;
    list.sky.stars = warmed_ == 1;
    list.sky.clouds = 0.5f;
    // The starless program is compiled before this step's draw, so SelectSky picks it and the draw
    // warms it. The next step turns the stars on and warms the other.
    if (warmed_ == 0) {
        std::string error;
        impl_->SpecialiseSky(error);
        // A failure is only noted and the warming goes on; a later failure replaces the message.
        if (!error.empty()) warmError_ = "the sky: " + error;
    } else if (warmed_ == 2) {
        list.fog = true;
        list.particles.push_back(DrawPoint{});
        // Two points, as a single one makes no line.
        list.streaks = {DrawPoint{}, DrawPoint{Vec3(0, 1, 0)}};
        list.glare.push_back(DrawPoint{});
    } else if (warmed_ >= kFirstLook) {
        // Step 4 takes the empty name, the plain look, and step 17 takes "halo".
        const char* texture = kByUse[warmed_ - kFirstLook];
        std::string error;
        if (!impl_->SpecialiseObject(TextureMode(texture), error))
            warmError_ = std::string("the look \"") + texture + "\": " + error;
        // One box goes into both lists, because the look's program is used with blending off and
        // with blending on.
        DrawBatch batch{Mesh::Box(Vec3(1.0f)), Material{}, {glm::mat4(1.0f)}, {}};
        batch.material.texture = texture;
        list.opaque.push_back(batch);
        batch.material.transparent = true;
        list.transparent.push_back(batch);
    }
    WarmTargets(list, width, height, warmed_ == 3);
    ++warmed_;
    return warmed_ < kFirstLook + std::size(kByUse);
}

void SceneRenderer::WarmTargets(const DrawList& list, int width, int height, bool copy) {
    // A software rasteriser builds its code per target format and per state: the
    // offscreen target the reduced resolution draws into, the window itself, and
    // the copy of the one into the other at the window's size. A corner of each is
    // enough for the programs.
    Impl& m = *impl_;
    // Nine tenths of the window, 1728 by 972 for 1920 by 1080. The floor of 64 keeps the 64 by 64
    // corner drawn below inside the target.
    const int w = std::max(64, width * 9 / 10), h = std::max(64, height * 9 / 10);
    m.scene.Resize(w, h, true);
    DrawWorld(list, 64, 64, m.scene.fbo);
    DrawWorld(list, 64, 64, 0);
    if (copy) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Stretched over the full window with the same filter as Draw's own copy, so the same path
        // is made ready.
        glBlitFramebuffer(0, 0, w, h, 0, 0, std::max(width, 1), std::max(height, 1), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Wipes the test drawing, so the boot screen is not drawn over a stray box.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Waits until the GPU has done it all, so the cost of this step falls in this frame and not in
    // a later one.
    glFinish();
}

// Call when a scene is loaded, with the meshes it will draw. Releasing comes before building, so
// the old scene's own meshes and the new ones are not all held at once.
void SceneRenderer::Prepare(const std::vector<Mesh>& meshes) {
    // What only the scenes before drew goes with them (a mesh spawned later is
    // built again when first drawn).
    impl_->ReleaseMeshesExcept(meshes);
    // Built now, during loading, rather than at first sight, where the building would hold up a
    // frame.
    for (const Mesh& mesh : meshes) impl_->MeshFor(mesh);
#ifdef __GLIBC__
    // The scene before freed its meshes, physics and objects in scattered pieces;
    // hand the pages back, or the resident size creeps up level by level.
    malloc_trim(0);
#endif
    glBindVertexArray(0);
}

// Draws one frame into the window and leaves the window's framebuffer bound with its full
// viewport, ready for what is drawn on top. The counters describe this frame only.
void SceneRenderer::Draw(const DrawList& list, int width, int height) {
    triangles_ = 0;
    particles_ = 0;
    drawCalls_ = 0;
    drewWorld_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth mask, so both are reset first or part of the
    // last frame could remain.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // An empty window ends here too, before any target or aspect ratio is worked out from its
    // size.
    if (!list.world || width <= 0 || height <= 0) {
        // A screen of menus only: the game's deep navy behind the canvases.
        glClearColor(0.078f, 0.141f, 0.235f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    drewWorld_ = true;
    // Full size draws straight into the window and spares the copy. The small tolerance takes in a
    // scale that rounding left just short of 1.
    if (renderScale_ >= 0.999f) {
        DrawWorld(list, width, height, 0);
        return;
    }
    // Fewer pixels for the world when the frame budget is missed; the UI stays sharp.
    const int w = std::max(1, static_cast<int>(static_cast<float>(width) * renderScale_));
    const int h = std::max(1, static_cast<int>(static_cast<float>(height) * renderScale_));
    Impl& m = *impl_;
    m.scene.Resize(w, h, true);
    DrawWorld(list, w, h, m.scene.fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.scene.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied; a blit that includes depth is not allowed to use linear filtering.
    glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

// Draws the whole list into a framebuffer, 0 being the window. Width and height are the area to
// use, which WarmTargets makes smaller than the target itself. It adds to the counters instead of
// resetting them, and ends with scissor and depth test off.
void SceneRenderer::DrawWorld(const DrawList& list, int width, int height, unsigned target) {
    Impl& m = *impl_;
    // The viewport is in fractions of the area: (0.5, 0, 0.5, 1) on 1280 by 720 is the right half,
    // 640 pixels wide from x 640.
    const Vec4 vp = list.view.viewport;
    const int vx = static_cast<int>(vp.x * static_cast<float>(width));
    const int vy = static_cast<int>(vp.y * static_cast<float>(height));
    // At least one pixel, or the aspect ratio below would divide by zero.
    const int vw = std::max(1, static_cast<int>(vp.z * static_cast<float>(width)));
    const int vh = std::max(1, static_cast<int>(vp.w * static_cast<float>(height)));
    const DrawView& cam = list.view;
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), cam.position) * glm::mat4_cast(cam.rotation);
    // Mirrored on both sides: the right flip takes a world point back to the engine's frame, and
    // the left one turns the camera's forward +z into OpenGL's -z. With the camera at the origin,
    // a point 5 ahead is at z -5 in GL's world, becomes +5 for the engine's camera and ends at -5,
    // in front of the viewer.
    const glm::mat4 view = kFlip * glm::inverse(pose) * kFlip;
    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    // The limits keep the matrix finite: an angle near 0 or 180 degrees, a near plane at 0 or a
    // far plane equal to the near one would each break it.
    const glm::mat4 proj = glm::perspective(glm::radians(std::clamp(cam.fieldOfView, 5.0f, 170.0f)), aspect,
                                            std::max(0.01f, cam.nearClip), std::max(cam.nearClip + 1.0f, cam.farClip));
    // Filled in ViewGl's field order. The mat3 drops the camera's position for the sky. glm stores
    // columns first, so picking one element from each column reads a row of the view, and its
    // first two rows are the camera's right and up. The sun's direction must not be zero, as
    // normalising it would give NaN.
    const ViewGl gl{proj * view,
                    proj * glm::mat4(glm::mat3(view)),
                    ToGl(cam.position),
                    glm::normalize(ToGl(list.sun.direction)),
                    Vec3(view[0][0], view[1][0], view[2][0]),
                    Vec3(view[0][1], view[1][1], view[2][1]),
                    vw,
                    vh,
                    cam.fieldOfView};
    const bool sky = cam.clear != CameraClear::SolidColor;

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // The clear covers the target, then the viewport narrows to the camera's part.
    glViewport(0, 0, width, height);
    const Color& bg = list.view.background;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(vx, vy, vw, vh);
    // The viewport alone does not hold everything in: a wide point sprite centred near its edge
    // would spill over without the scissor box.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);

    // Opaque objects, then the sky behind them, then the see-through ones far to
    // near, then particles and rain.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The mirror in z reverses the winding of every triangle, so culling by winding would have to
    // be set up for that; here both sides are drawn.
    glDisable(GL_CULL_FACE);
    // The detail sampler's uniform is not set anywhere here and so keeps its initial 0, which
    // means this texture has to be on unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.detail);
    m.SetObjectUniforms(list, gl);
    m.DrawBatches(list.opaque, triangles_, drawCalls_);
    if (sky) {
        m.SelectSky(list.sky);
        m.DrawSky(list, gl);
        ++drawCalls_;
    }
    if (!list.transparent.empty()) {
        // Needed again although nothing in the list changed. DrawSky made its own program current
        // while objectProgram still names the last look drawn; without a new stamp, a first batch
        // of that look would skip glUseProgram and write its uniforms into the sky's program.
        m.SetObjectUniforms(list, gl);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are hidden by opaque ones but do not hide each other. Nothing here
        // sorts them, so the list must already come far to near.
        glDepthMask(GL_FALSE);
        m.DrawBatches(list.transparent, triangles_, drawCalls_);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Last, so that particles and glare blend over everything, including the see-through batches.
    particles_ = m.DrawPoints(list, gl);
    glBindVertexArray(0);
    glUseProgram(0);
    // Switched off so that a clear or a copy after this reaches the whole framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace sky::desktop
