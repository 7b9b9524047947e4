/*
 * Opens the stored link at the index the caller passes in; an index outside the list or a link the
 * device does not open ends in an error line.
 */
#include "game/ads/customads.h"

namespace sky {

void customads::Reflect(ClassBuilder<customads>& c) {
    c.Action("OpenAd", &customads::OpenAd);
    c.Field("links", &customads::links);
}

void customads::OpenAd(int index) {
    if (index < 0 || index >= static_cast<int>(links.size())) {
        engine().log().Error("customads: no address " + std::to_string(index) + " among " +
                             std::to_string(links.size()));
        return;
    }
    const std::string& link = links[static_cast<std::size_t>(index)];
    if (!engine().device().OpenURL(link)) engine().log().Error("customads: cannot open " + link);
}

}  // namespace sky
