/*
 * Joins the ads service to a reward giver: Awake hands the manager a binding to RewardAfterAd, and
 * that action invokes the action of the same name on the giver stored by Register. A later
 * Register replaces the earlier giver.
 */
#include "game/ads/RewardedManager.h"

#include "engine/ui/Bindings.h"
#include "kits/ads/AdsManager.h"

namespace sky {

void RewardedManager::Reflect(ClassBuilder<RewardedManager>& c) {
    c.Action("RewardAfterAd", &RewardedManager::RewardAfterAd);
    c.Field("Rewarded", &RewardedManager::Rewarded);
    c.Field("Index", &RewardedManager::Index);
}

RewardedManager& RewardedManager::Get(Engine& engine) {
    // An instance that belongs to another engine does not count.
    if (RewardedManager* manager = instance.Get(); manager && &manager->engine() == &engine) return *manager;
    GameObject& object = engine.CreateObject("RewardedManager");
    engine.DontDestroyOnLoad(object);
    return object.AddComponent<RewardedManager>();
}

void RewardedManager::Awake() {
    instance = this;
    if (AdsManager* ads = AdsManager::Of(engine())) ads->rewardedRelay = Bind(*this, "RewardAfterAd");
}

void RewardedManager::OnDestroy() {
    // Clears the handle only if it is still its own, so a newer relay stays reachable.
    if (instance.Get() == this) instance = nullptr;
}

void RewardedManager::Register(Component& giver, int index) {
    Rewarded = &giver;
    Index = index;
}

void RewardedManager::RewardAfterAd() {
    // The giver may have gone with its scene while the video played: nothing to pay.
    if (!Rewarded) return;
    InvokeBindings({Bind(*Rewarded, "RewardAfterAd")}, {}, *this);
}

}  // namespace sky
