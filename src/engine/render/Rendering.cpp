/*
 * Keeps lists of live drawable components, advances weather and contrails, and turns the scene
 * into a DrawList. Join and Leave maintain the lists by slot, which scrambles their order, so code
 * that needs a steady order sorts or picks by creation. Step changes the rain, lightning and
 * trails; Extract is const and only reads them. Extract fills the view, sky and daylight first,
 * because the Add methods after it read those from the same DrawList: culling needs the view,
 * shadows the sky, and the glare the sun's final direction.
 */
#include "engine/render/Rendering.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <unordered_map>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/Environment.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/TimeOfDay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenWidget.h"

namespace sky {
namespace {

// Components on the same object compare equal here, so a caller that must separate them needs a
// further tie-break.
bool EarlierMade(const Component* a, const Component* b) {
    return a->gameObject().creationOrder() < b->gameObject().creationOrder();
}

// Where an object stands in the hierarchy: its root's creation, then the sibling
// index at each level down, so sorting these gives depth-first order.
std::vector<std::uint64_t> HierarchyKey(const GameObject& object) {
    // Climbs from the object to its root, then reverses. The first child of the third child of a
    // root created 12th gathers 0, 2, 12 and returns {12, 2, 0}. A parent's key is a prefix of its
    // children's, so it sorts before them.
    std::vector<std::uint64_t> key;
    const Transform* t = &object.transform();
    for (; t->parent(); t = t->parent()) {
        const auto& siblings = t->parent()->children();
        key.push_back(static_cast<std::uint64_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    key.push_back(t->gameObject().creationOrder());
    std::reverse(key.begin(), key.end());
    return key;
}

// A look as one text, so renderers of the same look share a batch.
std::string LookKey(const Mesh& mesh, const Material& m) {
    // Each field that changes the picture must be in this text, or two different looks would be
    // drawn with the first one's mesh and material. The texture offset is included, so surfaces
    // scrolled differently do not share a batch.
    char buffer[320];
    std::snprintf(
        buffer, sizeof buffer, "%d|%g,%g,%g|%g|%g|%g|%d|%s|%d|%g#%s|%g,%g,%g,%g|%g,%g,%g|%g|%s|%g,%g|%g,%g|%d%d",
        static_cast<int>(mesh.kind), mesh.size.x, mesh.size.y, mesh.size.z, mesh.radius, mesh.height, mesh.tube,
        mesh.segments, mesh.shape.c_str(), mesh.seed, mesh.detail, m.name.c_str(), m.color.r, m.color.g, m.color.b,
        m.color.a, m.emission.r, m.emission.g, m.emission.b, m.emissionStrength, m.texture.c_str(), m.textureOffset.x,
        m.textureOffset.y, m.textureScale.x, m.textureScale.y, m.transparent ? 1 : 0, m.unlit ? 1 : 0);
    return buffer;
}

// The look of a particle for its age.
DrawPoint LookOf(const Particle& p, const std::string& kind) {
    // k runs from 0 at birth to 1 at the end of life; a particle without a lifetime counts as
    // fully aged, which also avoids dividing by zero.
    const float k = p.life > 0 ? p.age / p.life : 1.0f;
    Vec4 c = p.color;
    float size = p.size;
    if (kind == "explosion") {
        // The particle's own colour is replaced, not tinted. The factor 1.3 ends the fade early,
        // at about k = 0.77, while the size keeps growing to three times.
        c = glm::mix(Vec4(1.0f, 0.85f, 0.35f, 1.0f), Vec4(0.25f, 0.22f, 0.2f, 0.0f), std::min(1.0f, k * 1.3f));
        size *= 1.0f + 2.0f * k;
    } else if (kind == "smoke" || kind.empty()) {
        size *= 1.0f + 2.5f * k;
        c.a *= 0.7f * (1.0f - k);
    } else if (kind == "exhaust") {
        size *= 1.0f + 3.0f * k;
        c.a *= (1.0f - k) * (1.0f - k);
    } else if (kind == "fireball") {
        // White-hot, then orange, dark red and soot as it cools.
        const Vec4 hot(1.0f, 0.95f, 0.7f, 1.0f), fire(1.0f, 0.55f, 0.12f, 0.95f), soot(0.18f, 0.15f, 0.14f, 0.0f);
        c = k < 0.3f ? glm::mix(hot, fire, k / 0.3f) : glm::mix(fire, soot, (k - 0.3f) / 0.7f);
        // The square root puts most of the growth early: at k = 0.25 the fireball already has half
        // of its extra size.
        size *= 1.0f + 1.6f * std::sqrt(k);
    } else if (kind == "flash") {
        c.a *= 1.0f - k;
        size *= 1.0f + 1.5f * k;
    } else if (kind == "debris") {
        // The fourth power holds debris nearly solid until late: at k = 0.5 it keeps about 94% of
        // its alpha, at k = 0.9 about 34%.
        c.a *= 1.0f - k * k * k * k;
    } else if (kind == "boost") {
        c.a *= 1.0f - k;
        size *= 1.0f - 0.6f * k;
    } else {
        // Other kinds keep their full alpha for the first three quarters of their life, then fade
        // linearly to nothing.
        c.a *= std::min(1.0f, 4.0f * (1.0f - k));
    }
    return DrawPoint{p.position, c, size};
}

constexpr int kRainDrops = 700;
constexpr float kContrailSpeed = 55.0f;      // m/s
constexpr std::size_t kContrailPoints = 45;  // frames of trail
constexpr float kGroundLevel = 0.95f;        // the worlds' plain, where no collider says otherwise

}  // namespace

Rendering::Rendering(Engine& engine) : engine_(engine) {}

void Rendering::Join(Component& c) {
    // A negative slot means "in no list"; joining twice would leave a stale entry that Leave could
    // not find.
    assert(c.drawSlot_ < 0);
    auto& list = lists_[static_cast<std::size_t>(c.drawnAs_)];
    c.drawSlot_ = static_cast<std::int32_t>(list.size());
    list.push_back(&c);
}

void Rendering::Leave(Component& c) {
    // Leaving without having joined, or leaving twice, does nothing.
    if (c.drawSlot_ < 0) return;
    auto& list = lists_[static_cast<std::size_t>(c.drawnAs_)];
    const auto slot = static_cast<std::size_t>(c.drawSlot_);
    assert(slot < list.size() && list[slot] == &c);
    // Fills the gap with the last entry, so removal takes constant time but changes the list's
    // order.
    list[slot] = list.back();
    list[slot]->drawSlot_ = static_cast<std::int32_t>(slot);
    list.pop_back();
    // Must come after the moved entry's slot is written: when c is itself the last entry, that
    // write lands on c, and this one marks it as gone.
    c.drawSlot_ = -1;
}

void Rendering::SetScreenSize(Vec2 size) {
    screenSize_ = size;
    for (ScreenWidget* widget : All<ScreenWidget>(DrawnAs::Widget)) widget->SetScreenSize(size);
}

std::vector<Camera*> Rendering::Cameras() const {
    std::vector<Camera*> cameras = All<Camera>(DrawnAs::Camera);
    // Highest depth goes last, where Extract picks its camera; among equal depths the latest
    // created wins.
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : EarlierMade(a, b);
    });
    return cameras;
}

Environment* Rendering::FirstEnvironment() const {
    const auto& list = Listed(DrawnAs::Environment);
    auto first = std::min_element(list.begin(), list.end(), EarlierMade);
    return first == list.end() ? nullptr : static_cast<Environment*>(*first);
}

std::vector<Canvas*> Rendering::RootCanvases() const {
    std::vector<std::pair<std::vector<std::uint64_t>, Canvas*>> roots;
    for (Canvas* canvas : All<Canvas>(DrawnAs::Canvas)) {
        // A canvas inside another canvas's tree is part of that tree.
        bool nested = false;
        // Looks through all ancestors, not just the parent, since plain objects may stand between
        // two canvases.
        for (const Transform* t = canvas->transform().parent(); t && !nested; t = t->parent()) {
            nested = t->gameObject().GetComponent<Canvas>() != nullptr;
        }
        if (!nested) roots.emplace_back(HierarchyKey(canvas->gameObject()), canvas);
    }
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    for (auto& [key, canvas] : roots) out.push_back(canvas);
    return out;
}

void Rendering::Step(float gameDt, float realDt) {
    // Without an environment there is no thunder, so StepWeather clears the rain and the flash.
    const Environment* env = FirstEnvironment();
    StepWeather(realDt, env && IsSky(env->sky, "thunder"));
    StepTrails(gameDt);
}

void Rendering::StepTrails(float gameDt) {
    // Also guards the division by gameDt below.
    if (gameDt <= 0.0f) return;  // paused: the trails hold still
    // Mark and sweep: trails whose aircraft turns up in the loop are marked seen, and the rest are
    // erased at the end, which drops aircraft that are no longer live.
    for (Trail& t : trails_) t.seen = false;
    for (const Renderer* r : All<Renderer>(DrawnAs::Renderer)) {
        if (r->mesh.kind != MeshKind::Aircraft) continue;
        const Transform& at = r->transform();
        auto found = std::find_if(trails_.begin(), trails_.end(),
                                  [&](const Trail& t) { return t.object == r->gameObject().Id(); });
        if (found == trails_.end()) {
            // A new trail has no earlier position to measure speed from, so it only records one,
            // and starts as seen to survive this step's sweep.
            trails_.push_back(Trail{r->gameObject().Id(), at.position(), {}, true});
            continue;
        }
        Trail& trail = *found;
        trail.seen = true;
        // Speed comes from the distance moved, not from physics: 1 m in a step of 1/60 s is 60
        // m/s, enough for a trail.
        const float speed = glm::length(at.position() - trail.last) / gameDt;
        trail.last = at.position();
        // Only at speed, as air that fast leaves a mark behind the wingtips.
        if (speed > kContrailSpeed) {
            const Vec3 span = at.right() * (5.5f * r->mesh.size.x);
            trail.tips.emplace_back(at.position() - span, at.position() + span);
        } else if (!trail.tips.empty()) {
            // Below the speed the trail loses its oldest point each step, so it shrinks away
            // instead of vanishing at once.
            trail.tips.erase(trail.tips.begin());
        }
        if (trail.tips.size() > kContrailPoints) trail.tips.erase(trail.tips.begin());
    }
    std::erase_if(trails_, [](const Trail& t) { return !t.seen; });
}

void Rendering::StepWeather(float realDt, bool thunder) {
    auto uniform = [this](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); };
    if (!thunder) {
        // The countdown to the next flash is left as it is and resumes when thunder returns.
        flash_ = 0.0f;
        rain_.clear();
        return;
    }
    // Drops are scattered once in a box 50 m wide and deep and 30 m high, and then reused. This
    // precedes the time check, so rain appears even on a step of zero length.
    if (rain_.empty()) {
        for (int i = 0; i < kRainDrops; ++i)
            rain_.push_back(Vec3(uniform(-25, 25), uniform(-15, 15), uniform(-25, 25)));
    }
    if (realDt <= 0.0f) return;
    // Lightning: a double flicker every few seconds of real time.
    nextFlash_ -= realDt;
    if (nextFlash_ <= 0.0f) {
        flash_ = 1.0f;
        flicker_ = 0.12f;
        nextFlash_ = uniform(3.0f, 7.0f);
    }
    // The second flicker: the flash fades by 3 per second, so 0.12 s after the strike it is near
    // 0.64; it is lifted back to 0.8 and is gone about 0.27 s later.
    if (flicker_ > 0.0f) {
        flicker_ -= realDt;
        if (flicker_ <= 0.0f) flash_ = std::max(flash_, 0.8f);
    }
    flash_ = std::max(0.0f, flash_ - realDt * 3.0f);
    for (Vec3& d : rain_) {
        d.y -= 22.0f * realDt;
        // A drop leaving the bottom re-enters at the top, keeping its overshoot: -15.2 becomes
        // 14.8. This keeps the drops evenly spread.
        if (d.y < -15.0f) d.y += 30.0f;
    }
}

DrawList Rendering::Extract() const {
    DrawList out;
    const std::vector<Camera*> cameras = Cameras();
    // With no live camera the list goes back without its world flag set or anything added.
    if (cameras.empty()) return out;
    out.world = true;
    // Cameras are sorted by rising depth, so the last one is the highest.
    const Camera& camera = *cameras.back();
    const Transform& ct = camera.transform();
    out.view = DrawView{ct.position(),
                        ct.rotation(),
                        camera.fieldOfView,
                        camera.nearClip,
                        EffectiveFarClip(camera.farClip, engine_.graphics()),
                        camera.clear,
                        camera.background,
                        camera.viewport};

    const Environment* env = FirstEnvironment();
    out.sky = ResolveSky(env ? env->sky : SkyMaterial{.name = "day"});
    const DayLight& daylight = DayLightOf(TimeOfDayOf(out.sky));
    out.timeOfDay = daylight.time;
    out.glow = daylight.glow;
    out.sunDisc = daylight.glare;
    out.moon = daylight.moon;
    // Without an environment the DrawList's own default ambient is used, still scaled by the time
    // of day.
    out.ambient = (env ? env->ambient : out.ambient) * daylight.ambient;
    if (env) {
        out.fog = env->fog;
        out.fogDensity = env->fogDensity;
    }
    const Color& h = out.sky.horizon;
    // Fog takes the horizon's colour at the sky's exposure, so distant objects fade into the sky
    // behind them.
    out.fogColor = Color{h.r * out.sky.exposure, h.g * out.sky.exposure, h.b * out.sky.exposure, 1.0f};
    out.flash = flash_;
    out.time = engine_.time().unscaledTime();
    // Must run before AddGlare, which reads the sun direction set here.
    AddSun(out, daylight);
    AddRenderers(out);
    AddParticles(out);
    AddStreaks(out);
    AddTrails(out);
    AddGlare(out, camera.transform().forward());
    return out;
}

void Rendering::AddSun(DrawList& out, const DayLight& daylight) const {
    // The sun: the first live directional light by creation, coloured, raised (or
    // lowered) and turned by the time of day.
    const Light* sun = nullptr;
    for (const Light* light : All<Light>(DrawnAs::Light)) {
        if (light->kind == LightKind::Directional && (!sun || EarlierMade(light, sun))) sun = light;
    }
    Color color = kWhite;
    if (sun) {
        const Color& c = sun->color;
        color = Color{c.r * sun->intensity, c.g * sun->intensity, c.b * sun->intensity, 1.0f};
        out.sun.direction = glm::normalize(sun->transform().forward());
        out.sun.fromLight = true;
    }
    // With no directional light this normalizes the DrawList's default direction.
    out.sun.direction = glm::normalize(out.sun.direction);
    out.sun.color = color * daylight.sun;
    // At zero elevation or below, the light's own direction stands.
    if (daylight.sunElevation > 0.0f) {
        Vec3 flat{out.sun.direction.x, 0.0f, out.sun.direction.z};
        // A light pointing straight down has no compass heading to keep, so +z stands in rather
        // than normalizing a zero vector. A negative bearing keeps the heading found here.
        flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(0.0f, 0.0f, 1.0f);
        if (daylight.sunBearing >= 0.0f) {
            const float b = glm::radians(daylight.sunBearing);
            // For a bearing of 90 degrees this gives (-1, 0, 0): the sun stands towards +x and its
            // light travels towards -x.
            flat = -Vec3(std::sin(b), 0.0f, std::cos(b));  // the light travels away from where it stands
        }
        const float e = glm::radians(daylight.sunElevation);
        // The heading has unit length, so the result has too. At an elevation of 30 degrees it is
        // about 0.87 along the heading and 0.5 down.
        out.sun.direction = flat * std::cos(e) - Vec3(0.0f, std::sin(e), 0.0f);
    }
}

void Rendering::AddGlare(DrawList& out, Vec3 forward) const {
    if (out.sunDisc <= 0.0f || out.moon || out.view.clear == CameraClear::SolidColor) return;
    const Vec3 toSun = -out.sun.direction;
    const float facing = glm::dot(glm::normalize(forward), toSun);
    // Within about 40 degrees of the sun, growing to the full glare looking straight at it.
    const float k = std::clamp((facing - 0.77f) / 0.23f, 0.0f, 1.0f) * out.sunDisc;
    if (k <= 0.0f || toSun.y < -0.02f) return;
    if (engine_.physics().Raycast(out.view.position, toSun, 3000.0f)) return;  // behind a hill or a wing
    const Vec3 tint = Vec3(1.0f, 0.92f, 0.75f) + Vec3(out.glow.r, out.glow.g, out.glow.b) * 0.3f;
    // The main glow fades with the square of k and the ghosts linearly, so towards the edge of the
    // range the glow weakens faster.
    out.glare.push_back(DrawPoint{out.view.position + toSun * 50.0f, Vec4(tint, 0.35f * k * k), 40.0f});
    // Ghosts along the line from the sun through the middle of the view.
    const Vec3 mirror = glm::normalize(2.0f * facing * glm::normalize(forward) - toSun);
    // clang-format off
    constexpr float kGhosts[][3] = {  // along the line (0 sun, 1 mirrored), metres across at 50 m, strength
        {0.35f, 3.0f, 0.22f}, {0.6f, 1.6f, 0.3f}, {0.85f, 5.0f, 0.14f}, {1.15f, 2.4f, 0.2f},
    };
    // clang-format on
    for (const auto& g : kGhosts) {
        const Vec3 at = glm::normalize(glm::mix(toSun, mirror, g[0]));
        out.glare.push_back(
            DrawPoint{out.view.position + at * 50.0f, Vec4(tint * Vec3(0.8f, 0.9f, 1.0f), g[2] * k), g[1]});
    }
}

void Rendering::AddRenderers(DrawList& out) const {
    std::vector<const Renderer*> renderers;
    for (const Renderer* r : All<Renderer>(DrawnAs::Renderer)) renderers.push_back(r);
    // Creation order makes the list the same on every run, whatever order they went live in.
    std::sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
        // Renderers on one object share its creation order, so the component's index decides
        // between them.
        return a->gameObject().creationOrder() != b->gameObject().creationOrder()
                   ? a->gameObject().creationOrder() < b->gameObject().creationOrder()
                   : a->Id().index < b->Id().index;
    });
    // Maps a look to its index in out.opaque; an index stays valid when the vector grows, where a
    // pointer might not.
    std::unordered_map<std::string, std::size_t> byLook;
    std::vector<std::pair<float, DrawBatch>> seeThrough;
    const ViewVolume volume = VolumeOf(out.view);
    for (const Renderer* r : renderers) {
        const glm::mat4 model = r->transform().LocalToWorld();
        if (!volume.Sees(WorldBall(MeshBall(r->mesh), model))) {
            ++out.culled;
            continue;
        }
        // Each transparent renderer gets a batch of its own, since sharing one would prevent
        // sorting them individually by distance.
        if (r->material.transparent) {
            const float distance = glm::length(r->transform().position() - out.view.position);
            seeThrough.emplace_back(distance, DrawBatch{r->mesh, r->material, {model}, {r->gameObject().Id()}});
            continue;
        }
        // The size is read before the push, so for a new look it is exactly the index its batch
        // will take.
        auto [at, added] = byLook.try_emplace(LookKey(r->mesh, r->material), out.opaque.size());
        if (added) out.opaque.push_back(DrawBatch{r->mesh, r->material, {}, {}});
        DrawBatch& batch = out.opaque[at->second];
        batch.models.push_back(model);
        batch.objects.push_back(r->gameObject().Id());
    }
    // Takes the whole renderer list, culled ones included, as an aircraft outside the view can
    // have its shadow inside it. It must run before the sort so the discs are ordered with the
    // other transparent batches.
    AddShadows(out, renderers, seeThrough);
    // Farthest first, so nearer surfaces blend over those behind them; the stable sort keeps equal
    // distances in creation order.
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [distance, batch] : seeThrough) out.transparent.push_back(std::move(batch));
}

void Rendering::AddShadows(const DrawList& out, const std::vector<const Renderer*>& renderers,
                           std::vector<std::pair<float, DrawBatch>>& seeThrough) const {
    if (IsSky(out.sky, "space")) return;
    const ViewVolume volume = VolumeOf(out.view);
    for (const Renderer* r : renderers) {
        if (r->mesh.kind != MeshKind::Aircraft || !r->castShadows) continue;
        // A soft dark disc on the ground under the aircraft, fading with height,
        // so how high it flies reads at a glance.
        const Vec3 at = r->transform().position();
        // About the aircraft's half span (wing tips lie near 5.5 x its scale), so the
        // disc reads as its shadow rather than a pool round it.
        const float span = 4.5f * r->mesh.size.x;
        float ground = kGroundLevel;
        // The ray starts one span below the aircraft's position, so colliders nearer than that are
        // not taken for ground.
        if (auto hit = engine_.physics().Raycast(at - Vec3(0.0f, span, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 3000.0f)) {
            // A hit lower than the plain is raised to it, so the disc is not placed beneath that
            // level.
            ground = std::max(ground, hit->point.y);
        }
        const float height = at.y - ground;
        if (height < 0.0f || height > 400.0f) continue;
        Material shade;
        shade.name = "shadow";
        // Fades linearly from 0.35 at the ground to nothing at 400 m; at 200 m the alpha is 0.175.
        shade.color = Color{0.0f, 0.0f, 0.0f, 0.35f * (1.0f - height / 400.0f)};
        shade.transparent = true;
        shade.unlit = true;
        glm::mat4 model(1.0f);
        // Lifted 0.15 m so the thin disc does not flicker against the ground. Only the translation
        // is set, so the disc stays level however the aircraft banks.
        model[3] = glm::vec4(at.x, ground + 0.15f, at.z, 1.0f);
        const float distance = glm::length(Vec3(model[3]) - out.view.position);
        // The disc widens with height: an aircraft of scale 1 has a radius of 4.5 m at the ground
        // and 6.75 m at 150 m.
        Mesh disc = Mesh::Cylinder(span * (1.0f + height / 300.0f), 0.02f);
        if (!volume.Sees(WorldBall(MeshBall(disc), model))) continue;
        seeThrough.emplace_back(distance, DrawBatch{std::move(disc), shade, {model}, {r->gameObject().Id()}});
    }
}

ViewVolume Rendering::VolumeOf(const DrawView& view) const {
    // The drawn area: the screen's share the camera's viewport covers.
    const float width = screenSize_.x * std::max(view.viewport.z, 1e-3f);
    const float height = screenSize_.y * std::max(view.viewport.w, 1e-3f);
    // The lower limits keep the aspect ratio finite for an empty viewport or screen. On a 1280 by
    // 720 screen, a viewport of half the width and full height gives 640 / 720, about 0.89.
    return ViewVolume(view, width / std::max(height, 1.0f), height);
}

void Rendering::AddParticles(DrawList& out) const {
    for (const ParticleSystem* ps : All<ParticleSystem>(DrawnAs::Particles)) {
        for (const Particle& p : ps->particles()) out.particles.push_back(LookOf(p, ps->kind));
    }
}

void Rendering::AddTrails(DrawList& out) const {
    for (const Trail& t : trails_) {
        // Starts at the second point because a segment needs two; a trail with a single point
        // draws nothing.
        for (std::size_t i = 1; i < t.tips.size(); ++i) {
            // Fading from the wing back to nothing.
            const float a0 = 0.6f * static_cast<float>(i - 1) / static_cast<float>(t.tips.size());
            const float a1 = 0.6f * static_cast<float>(i) / static_cast<float>(t.tips.size());
            // Goes through the left and right wingtips in turn, adding the two ends of one segment
            // next to each other, as AddStreaks does for a raindrop.
            for (auto tip : {&std::pair<Vec3, Vec3>::first, &std::pair<Vec3, Vec3>::second}) {
                out.streaks.push_back(DrawPoint{t.tips[i - 1].*tip, Vec4(1.0f, 1.0f, 1.0f, a0), 1.0f});
                out.streaks.push_back(DrawPoint{t.tips[i].*tip, Vec4(1.0f, 1.0f, 1.0f, a1), 1.0f});
            }
        }
    }
}

void Rendering::AddStreaks(DrawList& out) const {
    for (const Vec3& d : rain_) {
        // Drops are offsets from the camera, so the rain travels with the view. Each streak runs
        // 0.9 m down with a slight slant and is fainter at its lower end.
        const Vec3 top = out.view.position + d;
        out.streaks.push_back(DrawPoint{top, Vec4(0.75f, 0.8f, 0.9f, 0.55f), 1.0f});
        out.streaks.push_back(DrawPoint{top + Vec3(0.15f, -0.9f, 0.0f), Vec4(0.75f, 0.8f, 0.9f, 0.15f), 1.0f});
    }
}

}  // namespace sky
