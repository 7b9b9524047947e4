#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

// Tells the player, in whatever scene is showing, when the saved progress could
// not be written: once per stretch of failing saves (the store retries by itself),
// until the player closes it or a save succeeds again. It and its panel survive scene changes; a copy that
// a later scene brings along removes itself at once.
class SaveFailureNotice : public Component {
    SKY_COMPONENT(SaveFailureNotice)
public:
    static void Reflect(ClassBuilder<SaveFailureNotice>& c);

    static constexpr std::string_view kPrefix = "Progress could not be saved: ";
    static inline Ref<SaveFailureNotice> Instance;
    // Something the player must hear once at start (the app sets it: where the last
    // session's crash report is); shown in the same panel, then cleared.
    static inline std::string PendingNotice;

    Ref<GameObject> NoticePanel;
    Ref<Text> MessageText;

    void CloseNotice();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int shownFailures_ = 0;  // the store's failure count last told
    bool duplicate_ = false;
};

}  // namespace sky
