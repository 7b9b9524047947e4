#include "desktop/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <random>

#include "desktop/GlShader.h"
#include "desktop/MeshBuilder.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace sky::desktop {
namespace {

// The engine's frame to OpenGL's: z flips.
const glm::mat4 kFlip = glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1));
Vec3 ToGl(Vec3 p) { return Vec3(p.x, p.y, -p.z); }

constexpr const char* kObjectVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aTint;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec2 vUv;
out vec3 vTint;
out vec3 vWorld;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    vTint = aTint;
    gl_Position = uViewProj * w;
}
)";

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
    vec2 uv = vUv * uTexScale + uTexOffset;
    float shine = 0.0;
    if (uTexture == 1) {          // water: two sets of moving ripples
        float w = Noise(uv * 40.0) * 0.6 + Noise(uv * 90.0 + 3.1) * 0.4;
        base *= 0.78 + 0.35 * w;
        shine = 0.6;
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
    } else if (uTexture == 6) {   // road with a centre line
        base = vec3(0.2, 0.2, 0.22);
        base = mix(base, vec3(0.95, 0.85, 0.3), step(abs(vUv.x - 0.5), 0.015) * step(0.5, fract(vUv.y * 10.0)));
    }
    vec3 n = normalize(vNormal);
    vec3 lit = base;
    if (uUnlit == 0) {
        float diffuse = max(dot(n, -uLightDir), 0.0);
        vec3 toEye = normalize(uCameraPos - vWorld);
        float spec = pow(max(dot(reflect(uLightDir, n), toEye), 0.0), 40.0) * shine;
        lit = base * (uAmbient + uLightColor * diffuse) + uLightColor * spec;
    }
    lit += uEmission;
    if (uFog == 1) {
        float d = length(vWorld - uCameraPos) * uFogDensity;
        lit = mix(uFogColor, lit, clamp(exp(-d * d), 0.0, 1.0));
    }
    fragColor = vec4(lit, uColor.a);
}
)";

constexpr const char* kSkyVs = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

constexpr const char* kSkyFs = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExposure;
uniform float uStars;
uniform float uClouds;
uniform float uFlash;
uniform vec3 uSunDir;
uniform float uSun;
out vec4 fragColor;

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
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float y = dir.y;
    vec3 col = y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(y, 0.0, 1.0), 0.6))
                        : mix(uHorizon, uGround, clamp(-y * 6.0, 0.0, 1.0));
    if (uStars > 0.0) {
        vec3 cell = floor(dir * 320.0);
        float h = Hash(cell);
        float star = step(0.9991, h) * (0.5 + 0.5 * fract(h * 91.7));
        col += vec3(star) * uStars * smoothstep(-0.05, 0.1, y);
    }
    if (uClouds > 0.0 && y > 0.0) {
        vec2 p = dir.xz / max(y, 0.05) * 1.5;
        float c = Noise(p) * 0.6 + Noise(p * 2.7) * 0.3 + Noise(p * 6.1) * 0.1;
        float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.3, c) * smoothstep(0.0, 0.2, y);
        col = mix(col, mix(vec3(1.0), uHorizon, 0.35), cover * 0.85);
    }
    float sun = pow(max(dot(dir, uSunDir), 0.0), 600.0) * 4.0 + pow(max(dot(dir, uSunDir), 0.0), 12.0) * 0.25;
    col += vec3(1.0, 0.95, 0.8) * sun * uSun;
    col = col * uExposure + vec3(uFlash);
    fragColor = vec4(col, 1.0);
}
)";

constexpr const char* kPointVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProj;
uniform float uPixelsAtOne;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    gl_PointSize = clamp(aSize * uPixelsAtOne / max(gl_Position.w, 0.1), 1.0, 96.0);
    vColor = aColor;
}
)";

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

int TextureMode(const std::string& name) {
    if (name == "water" || name == "sea") return 1;
    if (name == "grass") return 2;
    if (name == "runway") return 3;
    if (name == "checker") return 4;
    if (name == "sand") return 5;
    if (name == "road") return 6;
    return 0;
}

Vec3 Rgb(const Color& c) { return Vec3(c.r, c.g, c.b); }

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei count = 0;
};

struct Particle {
    Vec3 position;  // engine world frame
    Vec3 velocity;
    Vec4 color;
    float size;
    float age;
    float life;
};

struct Effect {
    std::vector<Particle> particles;
    float emitCarry = 0.0f;
    float lastTime = 0.0f;
    bool wasPlaying = false;
    std::uint64_t seenFrame = 0;
};

struct PointVertex {
    Vec3 position;
    Vec4 color;
    float size;
};

std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

// Looks a sky by name gets when the scene kept the material's default colours.
SkyMaterial Preset(const SkyMaterial& sky) {
    const SkyMaterial defaults;
    const bool plain = sky.top == defaults.top && sky.horizon == defaults.horizon && sky.ground == defaults.ground;
    SkyMaterial out = sky;
    if (sky.name == "night") {
        if (plain) {
            out.top = Color::Hex(0x050A1EFF);
            out.horizon = Color::Hex(0x1C2B4AFF);
            out.ground = Color::Hex(0x0A0C12FF);
        }
        out.stars = true;
    } else if (sky.name == "thunder") {
        if (plain) {
            out.top = Color::Hex(0x2E333BFF);
            out.horizon = Color::Hex(0x5D646DFF);
            out.ground = Color::Hex(0x2A2C2EFF);
        }
        out.clouds = std::max(out.clouds, 0.85f);
    } else if (sky.name == "space") {
        if (plain) {
            out.top = Color::Hex(0x000004FF);
            out.horizon = Color::Hex(0x070A1AFF);
            out.ground = Color::Hex(0x000002FF);
        }
        out.stars = true;
    } else if (sky.name == "day" && plain) {
        out.clouds = std::max(out.clouds, 0.35f);
    }
    return out;
}

}  // namespace

struct SceneRenderer::Impl {
    GLuint objectProgram = 0;
    GLuint skyProgram = 0;
    GLuint pointProgram = 0;
    GLuint emptyVao = 0;
    GLuint pointVao = 0;
    GLuint pointVbo = 0;
    std::unordered_map<std::string, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, Effect> effects;
    std::uint64_t frame = 0;
    std::mt19937 rng{1234u};
    // Weather.
    std::vector<Vec3> rain;  // offsets from the camera, engine frame
    float flash = 0.0f;
    float nextFlash = 3.0f;
    float flashFlicker = 0.0f;

    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    Vec3 InSphere() {
        for (;;) {
            const Vec3 v{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
            if (glm::dot(v, v) <= 1.0f && glm::dot(v, v) > 1e-4f) return v;
        }
    }

    const GpuMesh& MeshFor(const Mesh& mesh) {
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
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, tint)));
        glBindVertexArray(0);
        gpu.count = static_cast<GLsizei>(data.indices.size());
        return meshes.emplace(key, gpu).first->second;
    }

    void Emit(Effect& fx, const ParticleSystem& ps, int count) {
        const Transform& t = ps.transform();
        const Vec3 origin = t.position();
        const Vec3 forward = t.forward();
        const std::string& kind = ps.kind;
        for (int i = 0; i < count && static_cast<int>(fx.particles.size()) < std::min(ps.maxParticles, 3000); ++i) {
            Particle p{origin, Vec3(0.0f), Vec4(ps.color.r, ps.color.g, ps.color.b, ps.color.a), ps.startSize, 0.0f,
                       ps.startLifetime * Uniform(0.6f, 1.0f)};
            if (kind == "confetti") {
                static const Vec3 palette[] = {{1.0f, 0.3f, 0.35f}, {1.0f, 0.8f, 0.2f}, {0.3f, 0.8f, 1.0f},
                                               {0.5f, 1.0f, 0.4f},  {0.9f, 0.4f, 1.0f}};
                const Vec3 c = palette[std::uniform_int_distribution<int>(0, 4)(rng)];
                p.color = Vec4(c, 1.0f);
                p.velocity = (Vec3(0, 1.2f, 0) + InSphere()) * ps.startSpeed;
                p.size = ps.startSize * 0.35f;
            } else if (kind == "explosion") {
                p.velocity = glm::normalize(InSphere()) * ps.startSpeed * Uniform(0.3f, 1.0f);
                p.color = Vec4(1.0f, 0.8f, 0.3f, 1.0f);
            } else if (kind == "boost") {
                p.velocity = (-forward + InSphere() * 0.15f) * ps.startSpeed;
                p.color = Vec4(0.55f, 0.8f, 1.0f, 0.9f);
                p.size = ps.startSize * 0.6f;
            } else if (kind == "rain") {
                p.position = origin + Vec3(Uniform(-15, 15), Uniform(0, 10), Uniform(-15, 15));
                p.velocity = Vec3(0, -std::max(ps.startSpeed, 8.0f), 0);
                p.color = Vec4(0.7f, 0.75f, 0.85f, 0.6f);
                p.size = ps.startSize * 0.1f;
            } else if (kind == "sparks") {
                p.velocity = glm::normalize(InSphere()) * ps.startSpeed;
                p.color = Vec4(1.0f, 0.85f, 0.4f, 1.0f);
                p.size = ps.startSize * 0.15f;
            } else {  // smoke and anything unnamed
                p.velocity = (Vec3(0, 1, 0) + InSphere() * 0.3f) * ps.startSpeed * 0.3f;
                p.position += InSphere() * ps.startSize * 0.3f;
            }
            fx.particles.push_back(p);
        }
    }

    void Simulate(Effect& fx, const ParticleSystem& ps, float dt) {
        const std::string& kind = ps.kind;
        const float gravity = kind == "confetti" ? -2.5f : kind == "sparks" ? -9.8f : 0.0f;
        const float drag = kind == "explosion" ? 2.5f : kind == "confetti" ? 1.2f : kind == "smoke" ? 0.5f : 0.0f;
        for (Particle& p : fx.particles) {
            p.age += dt;
            p.velocity.y += gravity * dt;
            p.velocity *= std::max(0.0f, 1.0f - drag * dt);
            p.position += p.velocity * dt;
        }
        std::erase_if(fx.particles, [](const Particle& p) { return p.age >= p.life; });
    }

    PointVertex Look(const Particle& p, const ParticleSystem& ps) const {
        const float k = p.life > 0 ? p.age / p.life : 1.0f;
        Vec4 c = p.color;
        float size = p.size;
        const std::string& kind = ps.kind;
        if (kind == "explosion") {
            c = glm::mix(Vec4(1.0f, 0.85f, 0.35f, 1.0f), Vec4(0.25f, 0.22f, 0.2f, 0.0f), std::min(1.0f, k * 1.3f));
            size *= 1.0f + 2.0f * k;
        } else if (kind == "smoke" || kind.empty()) {
            size *= 1.0f + 2.5f * k;
            c.a *= 0.7f * (1.0f - k);
        } else if (kind == "boost") {
            c.a *= 1.0f - k;
            size *= 1.0f - 0.6f * k;
        } else {
            c.a *= std::min(1.0f, 4.0f * (1.0f - k));
        }
        return PointVertex{ToGl(p.position), c, size};
    }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() {
    if (!impl_) return;
    for (auto& [key, mesh] : impl_->meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
    if (impl_->objectProgram) glDeleteProgram(impl_->objectProgram);
    if (impl_->skyProgram) glDeleteProgram(impl_->skyProgram);
    if (impl_->pointProgram) glDeleteProgram(impl_->pointProgram);
    if (impl_->emptyVao) glDeleteVertexArrays(1, &impl_->emptyVao);
    if (impl_->pointVao) glDeleteVertexArrays(1, &impl_->pointVao);
    if (impl_->pointVbo) glDeleteBuffers(1, &impl_->pointVbo);
}

bool SceneRenderer::Init(std::string& error) {
    Impl& m = *impl_;
    m.objectProgram = CompileProgram(kObjectVs, kObjectFs, error);
    if (!m.objectProgram) return false;
    m.skyProgram = CompileProgram(kSkyVs, kSkyFs, error);
    if (!m.skyProgram) return false;
    m.pointProgram = CompileProgram(kPointVs, kPointFs, error);
    if (!m.pointProgram) return false;
    glGenVertexArrays(1, &m.emptyVao);
    glGenVertexArrays(1, &m.pointVao);
    glGenBuffers(1, &m.pointVbo);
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

void SceneRenderer::Draw(Engine& engine, int width, int height, float gameDt, float realDt) {
    Impl& m = *impl_;
    ++m.frame;
    triangles_ = 0;
    particles_ = 0;
    drawCalls_ = 0;
    drewWorld_ = false;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const std::vector<Camera*> cameras = Camera::LiveByDepth(engine);
    if (cameras.empty() || width <= 0 || height <= 0) {
        // A screen of menus only: the game's deep navy behind the canvases.
        glClearColor(0.078f, 0.141f, 0.235f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    drewWorld_ = true;
    const Camera& camera = *cameras.back();
    const Vec4 vp = camera.viewport;
    const int vx = static_cast<int>(vp.x * static_cast<float>(width));
    const int vy = static_cast<int>(vp.y * static_cast<float>(height));
    const int vw = std::max(1, static_cast<int>(vp.z * static_cast<float>(width)));
    const int vh = std::max(1, static_cast<int>(vp.w * static_cast<float>(height)));

    const Environment* env = Environment::Find(engine);
    const SkyMaterial sky = Preset(env ? env->sky : SkyMaterial{.name = "day"});
    const bool thunder = sky.name == "thunder";

    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);

    const Transform& ct = camera.transform();
    const Vec3 camPos = ct.position();
    const glm::mat4 camPose = glm::translate(glm::mat4(1.0f), camPos) * glm::mat4_cast(ct.rotation());
    const glm::mat4 view = kFlip * glm::inverse(camPose) * kFlip;
    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    const glm::mat4 proj = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 5.0f, 170.0f)), aspect,
                                            std::max(0.01f, camera.nearClip), std::max(camera.nearClip + 1.0f, camera.farClip));
    const glm::mat4 viewProj = proj * view;
    const Vec3 camGl = ToGl(camPos);

    // The sun: the first live directional light.
    Vec3 lightDir = glm::normalize(Vec3(-0.3f, -0.8f, -0.5f));
    Vec3 lightColor{1.0f};
    bool haveLight = false;
    for (Light* light : engine.FindObjectsOfType<Light>()) {
        if (light->kind != LightKind::Directional) continue;
        lightDir = glm::normalize(ToGl(light->transform().forward()));
        lightColor = Rgb(light->color) * light->intensity;
        haveLight = true;
        break;
    }
    if (!haveLight && (sky.name == "night" || sky.name == "space")) lightColor = Vec3(0.35f, 0.4f, 0.55f);

    // Lightning: a double flicker every few seconds of real time.
    if (thunder && realDt > 0.0f) {
        m.nextFlash -= realDt;
        if (m.nextFlash <= 0.0f) {
            m.flash = 1.0f;
            m.flashFlicker = 0.12f;
            m.nextFlash = m.Uniform(3.0f, 7.0f);
        }
        if (m.flashFlicker > 0.0f) {
            m.flashFlicker -= realDt;
            if (m.flashFlicker <= 0.0f) m.flash = std::max(m.flash, 0.8f);
        }
        m.flash = std::max(0.0f, m.flash - realDt * 3.0f);
    } else if (!thunder) {
        m.flash = 0.0f;
    }

    // Objects: opaque first, then see-through ones far to near.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glUseProgram(m.objectProgram);
    auto u = [&](const char* name) { return glGetUniformLocation(m.objectProgram, name); };
    const Vec3 ambient = env ? Rgb(env->ambient) * 1.1f : Vec3(0.45f);
    glUniformMatrix4fv(u("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u("uLightDir"), 1, glm::value_ptr(lightDir));
    glUniform3fv(u("uLightColor"), 1, glm::value_ptr(lightColor * (1.0f + m.flash)));
    glUniform3fv(u("uAmbient"), 1, glm::value_ptr(ambient + Vec3(m.flash * 0.5f)));
    glUniform3fv(u("uCameraPos"), 1, glm::value_ptr(camGl));
    glUniform1i(u("uFog"), env && env->fog ? 1 : 0);
    if (env) {
        glUniform3fv(u("uFogColor"), 1, glm::value_ptr(Rgb(env->fogColor)));
        glUniform1f(u("uFogDensity"), env->fogDensity);
    }
    const GLint uModel = u("uModel"), uNormal = u("uNormalMat"), uColor = u("uColor"), uEmission = u("uEmission"),
                uTexture = u("uTexture"), uOffset = u("uTexOffset"), uScale = u("uTexScale"), uUnlit = u("uUnlit");

    std::vector<std::pair<float, Renderer*>> transparent;
    auto draw = [&](Renderer& r) {
        const GpuMesh& mesh = m.MeshFor(r.mesh);
        const glm::mat4 model = kFlip * r.transform().LocalToWorld();
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        const Material& mat = r.material;
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(uColor, mat.color.r, mat.color.g, mat.color.b, mat.transparent ? mat.color.a : 1.0f);
        glUniform3fv(uEmission, 1, glm::value_ptr(Rgb(mat.emission) * mat.emissionStrength));
        glUniform1i(uTexture, TextureMode(mat.texture));
        glUniform2fv(uOffset, 1, glm::value_ptr(mat.textureOffset));
        glUniform2fv(uScale, 1, glm::value_ptr(mat.textureScale));
        glUniform1i(uUnlit, mat.unlit ? 1 : 0);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
        triangles_ += static_cast<std::size_t>(mesh.count / 3);
        ++drawCalls_;
    };
    for (Renderer* r : engine.FindObjectsOfType<Renderer>()) {
        if (r->material.transparent) {
            transparent.emplace_back(glm::length(r->transform().position() - camPos), r);
        } else {
            draw(*r);
        }
    }
    // The sky goes after the opaque objects, behind them: only the pixels it shows
    // are shaded, which a software renderer feels.
    if (camera.clear != CameraClear::SolidColor) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glUseProgram(m.skyProgram);
        auto su = [&](const char* name) { return glGetUniformLocation(m.skyProgram, name); };
        glUniformMatrix4fv(su("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
        glUniform3fv(su("uCameraPos"), 1, glm::value_ptr(camGl));
        glUniform3fv(su("uTop"), 1, glm::value_ptr(Rgb(sky.top)));
        glUniform3fv(su("uHorizon"), 1, glm::value_ptr(Rgb(sky.horizon)));
        glUniform3fv(su("uGround"), 1, glm::value_ptr(Rgb(sky.ground)));
        glUniform1f(su("uExposure"), sky.exposure);
        glUniform1f(su("uStars"), sky.stars ? 1.0f : 0.0f);
        glUniform1f(su("uClouds"), std::clamp(sky.clouds, 0.0f, 1.0f));
        glUniform1f(su("uFlash"), m.flash * 0.6f);
        glUniform3fv(su("uSunDir"), 1, glm::value_ptr(-lightDir));
        glUniform1f(su("uSun"), sky.name == "day" || sky.name == "space" || sky.name.empty() ? 1.0f : 0.0f);
        glBindVertexArray(m.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glUseProgram(m.objectProgram);
    }

    if (!transparent.empty()) {
        std::sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (auto& [distance, r] : transparent) draw(*r);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Effects: simulated here, as the engine keeps only their clocks.
    std::vector<PointVertex> points;
    for (ParticleSystem* ps : engine.FindObjectsOfType<ParticleSystem>()) {
        Effect& fx = m.effects[Key(ps->Id())];
        fx.seenFrame = m.frame;
        const float dt = (ps->unscaledTime ? realDt : gameDt) * ps->simulationSpeed;
        if (dt > 0.0f) {
            if (ps->isPlaying()) {
                if (!fx.wasPlaying || ps->time() < fx.lastTime) m.Emit(fx, *ps, ps->burst);
                fx.emitCarry += ps->emissionRate * dt;
                const int n = static_cast<int>(fx.emitCarry);
                fx.emitCarry -= static_cast<float>(n);
                m.Emit(fx, *ps, n);
            }
            m.Simulate(fx, *ps, dt);
            fx.wasPlaying = ps->isPlaying();
            fx.lastTime = ps->time();
        }
        for (const Particle& p : fx.particles) points.push_back(m.Look(p, *ps));
    }
    std::erase_if(m.effects, [&](const auto& entry) { return entry.second.seenFrame != m.frame; });

    std::vector<PointVertex> streaks;
    if (thunder) {
        if (m.rain.empty()) {
            for (int i = 0; i < 700; ++i) m.rain.push_back(Vec3(m.Uniform(-25, 25), m.Uniform(-15, 15), m.Uniform(-25, 25)));
        }
        for (Vec3& d : m.rain) {
            d.y -= 22.0f * realDt;
            if (d.y < -15.0f) d.y += 30.0f;
            const Vec3 top = camPos + d;
            streaks.push_back(PointVertex{ToGl(top), Vec4(0.75f, 0.8f, 0.9f, 0.55f), 1.0f});
            streaks.push_back(PointVertex{ToGl(top + Vec3(0.15f, -0.9f, 0.0f)), Vec4(0.75f, 0.8f, 0.9f, 0.15f), 1.0f});
        }
    }

    if (!points.empty() || !streaks.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_PROGRAM_POINT_SIZE);
        glUseProgram(m.pointProgram);
        glUniformMatrix4fv(glGetUniformLocation(m.pointProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        const float pixelsAtOne = static_cast<float>(vh) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
        glUniform1f(glGetUniformLocation(m.pointProgram, "uPixelsAtOne"), pixelsAtOne);
        glBindVertexArray(m.pointVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.pointVbo);
        if (!points.empty()) {
            glUniform1i(glGetUniformLocation(m.pointProgram, "uRound"), 1);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(PointVertex)), points.data(),
                         GL_STREAM_DRAW);
            glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.size()));
        }
        if (!streaks.empty()) {
            glUniform1i(glGetUniformLocation(m.pointProgram, "uRound"), 0);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streaks.size() * sizeof(PointVertex)), streaks.data(),
                         GL_STREAM_DRAW);
            glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(streaks.size()));
        }
        particles_ = points.size();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
}

}  // namespace sky::desktop
