/*
 * Assembles a gun from boxes and cylinders, with sizes and places derived from the model's length
 * and calibre. MakeGunModel makes each piece through Part and then sorts it into one of two lists
 * of the gun's ColorSetting: `gunMesh` for the pieces that wear skins, `meshSpecialsListcs` for
 * those with a fixed look. The skins go into the same component in content order, so a skin's
 * index there is its index in the content.
 */
#include "scenes/menus/GunModels.h"

#include "game/progression/ColorSetting.h"

namespace sky::menus_ui {
namespace {

constexpr Color kGunMetal = Color::Hex(0x2A2E35FF);
constexpr Color kSightGlow = Color::Hex(0xFF3B30FF);

Renderer& Part(Engine& engine, GameObject& gun, std::string name, const Mesh& mesh, Vec3 at, Vec3 euler = Vec3(0.0f)) {
    GameObject& part = engine.CreateObject(std::move(name), &gun.transform());
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalEulerAngles(euler);
    auto& r = part.AddComponent<Renderer>();
    r.mesh = mesh;
    r.material.name = part.name();
    r.material.color = kGunMetal;
    return r;
}

// Takes the look by value, so naming it after the renderer's material leaves the caller's copy
// unchanged for the next part.
MeshSpecialsCS Special(Renderer& r, Material look) {
    look.name = r.material.name;
    return MeshSpecialsCS{r, {0}, {std::move(look)}};
}

}  // namespace

Material SkinLook(const content::SkinEntry& skin) {
    Material m;
    m.name = skin.name;
    m.color = skin.color;
    m.texture = skin.pattern;
    m.textureScale = Vec2(skin.scale);
    return m;
}

GameObject& MakeGunModel(Engine& engine, Transform* parent, std::string name, const content::GunModelDef& model,
                         const std::vector<content::SkinEntry>& skins, int id) {
    GameObject& gun = engine.CreateObject(std::move(name), parent);
    const float L = model.length;
    const float c = model.calibre;
    auto& setting = gun.AddComponent<ColorSetting>();
    setting.id = id;
    for (const content::SkinEntry& skin : skins) setting.gunCustomSkin.push_back(SkinLook(skin));

    // The receiver runs from -0.49 L to -0.11 L and the barrels from -0.22 L to 0.5 L, so they
    // overlap and no gap shows at any length.
    setting.gunMesh.push_back(
        Part(engine, gun, "Receiver", Mesh::Box({c * 6.0f, c * 4.0f, L * 0.38f}), {0, 0, -L * 0.3f}));
    setting.gunMesh.push_back(
        Part(engine, gun, "Mount", Mesh::Box({c * 2.0f, c * 3.0f, L * 0.22f}), {0, c * 3.2f, -L * 0.3f}));
    Material metal;
    metal.color = kGunMetal;
    for (int b = 0; b < model.barrels; ++b) {
        // Spreads the barrels evenly about x = 0, 2.6 calibres apart. One barrel sits at 0, two at
        // -1.3 c and 1.3 c, three at -2.6 c, 0 and 2.6 c.
        const float x = (static_cast<float>(b) - static_cast<float>(model.barrels - 1) * 0.5f) * c * 2.6f;
        const std::string n = std::to_string(b);
        setting.gunMesh.push_back(
            Part(engine, gun, "Barrel" + n, Mesh::Cylinder(c, L * 0.72f), {x, 0, L * 0.14f}, {90, 0, 0}));
        // The quarter turn about x lays the cylinder along z, as for the barrel. Centred on the
        // barrel's tip and wider than it, the ring encloses the end.
        Renderer& muzzle =
            Part(engine, gun, "Muzzle" + n, Mesh::Cylinder(c * 1.45f, c * 2.4f), {x, 0, L * 0.5f}, {90, 0, 0});
        setting.meshSpecialsListcs.push_back(Special(muzzle, metal));
    }
    Renderer& sight = Part(engine, gun, "Sight", Mesh::Box({c * 1.3f, c * 1.6f, c * 3.0f}), {0, c * 2.6f, -L * 0.08f});
    Material glow = metal;
    glow.emission = kSightGlow;
    glow.emissionStrength = 0.8f;
    setting.meshSpecialsListcs.push_back(Special(sight, glow));
    return gun;
}

}  // namespace sky::menus_ui
