/*
 * Keeps a table from layout name to the widget names that layout must hold, and looks such names
 * up in a loaded tree. The register functions fill the table through `addLayoutRequirement`, and
 * `layoutRequirements` shows it read-only. `resolveLayoutWidgets` does not consult the table: it
 * checks just the names its caller passes.
 */
#include "src/app/ui/LayoutRequirements.h"

#include <algorithm>

#include "platform/core/log.h"
#include "src/app/scenes/role_scene_common.h"

namespace app {

namespace {
std::map<std::string, std::vector<std::string>>& table() {
    // Built on first use, so a registration that runs during static initialisation still finds a
    // constructed table.
    static std::map<std::string, std::vector<std::string>> t;
    return t;
}
}  // namespace

void addLayoutRequirement(const std::string& layout, const std::vector<std::string>& names) {
    auto& list = table()[layout];
    for (const auto& n : names) {
        // Names merge in order of first mention: {"a", "b"} followed by {"b", "c"} gives a, b, c.
        // Registering the same layout again therefore changes nothing.
        if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
    }
}

const std::map<std::string, std::vector<std::string>>& layoutRequirements() { return table(); }

void registerToolkitLayoutRequirements() {
    addLayoutRequirement("AlertWelcome", {"btnStart", "welcome_bg"});
    addLayoutRequirement("AlertEditbox", {"btnConfirm", "btnCancel", "lblConfirm"});
    addLayoutRequirement("AlertHint", {"btnAlert", "lblAlert1", "listAlert2"});
    addLayoutRequirement("AlertTips", {"tipsInfoBg", "tipsList"});
    addLayoutRequirement("AlertConfirm", {"img_confirm_bg", "lbl_confirm_title", "lbl_confirm_content",
                                          "list_confirm_content", "btnConfirm", "btnCancel"});
}

void registerAllLayoutRequirements() {
    registerToolkitLayoutRequirements();
    scenes::registerPregameLayoutRequirements();
}

std::optional<std::map<std::string, plat::NodePtr>> resolveLayoutWidgets(const plat::NodePtr& root,
                                                                         const std::string& layout,
                                                                         const std::vector<std::string>& names) {
    if (!root) {
        plat::log::error("layout uilayout/" + layout + ".uif: not loaded");
        return std::nullopt;
    }
    std::map<std::string, plat::NodePtr> found;
    for (const auto& n : names) {
        // The root is compared by itself because a required name may be the root's own.
        plat::NodePtr w = root->getName() == n ? root : root->findByName(n);
        if (!w) {
            plat::log::error("layout uilayout/" + layout + ".uif: widget \"" + n + "\" is missing");
            // The search ends at the first missing name, so later missing ones are not logged
            // until this one is present.
            return std::nullopt;
        }
        found[n] = std::move(w);
    }
    return found;
}

}  // namespace app
