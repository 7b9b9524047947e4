/*
 * Fills the ad buttons with house ads picked at random, no ad twice in one showing. OnEnable draws
 * an unused index per button and points the button's click at OpenLink with that ad's link.
 * randomNumbers holds the indexes drawn so far, and OnDisable empties it so that the next showing
 * can use every ad again.
 */
#include "game/core/LoadingScreenScript.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/ads/AdsManager.h"

namespace sky {

void LoadingScreenScript::Reflect(ClassBuilder<LoadingScreenScript>& c) {
    c.Action("OpenLink", &LoadingScreenScript::OpenLink);
    c.Field("adButtons", &LoadingScreenScript::adButtons);
    c.Field("randomNumbers", &LoadingScreenScript::randomNumbers);
}

void LoadingScreenScript::OnEnable() {
    if (AdsManager* manager = AdsManager::Of(engine())) manager->ShowInterstitial();

    const int adCount = static_cast<int>(ads.size());
    for (const Ref<Button>& ref : adButtons) {
        Button* button = ref.Get();
        if (!button) continue;
        // More buttons than ads: the surplus stays hidden rather than repeat an ad.
        if (static_cast<int>(randomNumbers.size()) >= adCount) {
            button->gameObject().SetActive(false);
            continue;
        }
        int index = engine().random().Range(0, adCount);
        // Redraws until the index is new: with 3 ads and 0 and 2 taken, only 1 ends the loop. The
        // size check above leaves an index free, without which this would never end.
        while (std::find(randomNumbers.begin(), randomNumbers.end(), index) != randomNumbers.end()) {
            index = engine().random().Range(0, adCount);
        }
        randomNumbers.push_back(index);
        const Ad& ad = ads[static_cast<std::size_t>(index)];
        button->gameObject().SetActive(true);
        if (auto* image = button->gameObject().GetComponent<Image>()) image->sprite = ad.adSprite;
        if (auto* rect = button->gameObject().GetComponent<RectTransform>()) {
            rect->sizeDelta = Vec2(kAdButtonSize, kAdButtonSize);
        }
        // Replaces the whole list, so a button reused in a later showing opens its current ad
        // alone.
        button->onClick = {Bind(*this, "OpenLink", ad.adLink)};
    }
}

void LoadingScreenScript::OnDisable() { randomNumbers.clear(); }

void LoadingScreenScript::OpenLink(const std::string& link) {
    if (!engine().device().OpenURL(link)) engine().log().Error("LoadingScreenScript: cannot open '" + link + "'");
}

}  // namespace sky
