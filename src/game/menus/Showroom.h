#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/PlaneStats.h"

// What the two showrooms (main menu and private aircraft) do alike.
namespace sky::showroom {

// The data record of plane i, or null when i is outside the list or the model is gone.
PlaneStats* PlaneData(const std::vector<Ref<GameObject>>& planes, int i);
// True when i names a model of the list; otherwise logs which screen was given what.
bool IsPlaneIndex(Engine& engine, std::string_view screen, const std::vector<Ref<GameObject>>& planes, int i);
// Hides every model and shows model i (none when i is outside the list).
void ShowOnly(const std::vector<Ref<GameObject>>& planes, int i);
// The parent all models share, or null.
GameObject* ModelsParent(const std::vector<Ref<GameObject>>& planes);

void SetInteractable(const Ref<Button>& button, bool interactable);
// The balance line, and the shown plane's price line while the plane is not owned.
void ShowPoints(Engine& engine, const Ref<Text>& currentPoints, const Ref<Text>& price, int planeCount, int planePrice);
void SetText(const Ref<Text>& text, std::string value);

// A plan button: charges its price once the balance covers it and hides its lock;
// remembered under boughtKey so the lock stays off and no plan is paid twice.
bool BuyPlan(Engine& engine, int price, const Ref<GameObject>& lock, const std::string& boughtKey);
// Hides the locks of plans bought in earlier visits.
void RestorePlanLocks(Engine& engine, const std::vector<Ref<GameObject>>& locks, std::string (*boughtKey)(int plan));

}  // namespace sky::showroom
