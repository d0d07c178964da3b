#include "src/app/panels/kit/draw_claim.h"

#include <map>

#include "src/app/panels/kit/screen_show.h"

namespace app {

namespace {
// The wheel that drew last, by script; the scripts are the screens' own constants.
std::map<std::string, std::weak_ptr<char>>& lastDrawer() {
    static std::map<std::string, std::weak_ptr<char>> byScript;
    return byScript;
}
}  // namespace

DrawClaim::DrawClaim(std::string script) : mScript(std::move(script)) {}

void DrawClaim::drew() { lastDrawer()[mScript] = mToken; }

bool DrawClaim::answers(const plat::Node& node) const {
    auto it = lastDrawer().find(mScript);
    std::shared_ptr<char> drawer = it == lastDrawer().end() ? nullptr : it->second.lock();
    if (drawer) return drawer == mToken;
    return screenOnShow(node);
}

}  // namespace app
