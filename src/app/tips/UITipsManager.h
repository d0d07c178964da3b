// The tips manager: small modal dialogs of the game scene opened by EVENT_SHOW_TIPS with
// a key and closed by EVENT_HIDE_TIPS. Requests wait in a queue, newest first; only the
// newest shows, and the next is built again when it closes. The game scene adds the
// layer at z-order 105.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/tips/TipsModule.h"
#include "src/app/ui/screen_registry.h"

namespace app::UITipsManager {

struct TipsRow {
    const char* key;
    const char* module;
    const char* layout;
    bool layerBlock;
};
// All 21 rows.
const std::vector<TipsRow>& tipsConfig();
const TipsRow* tipsRow(const std::string& key);

inline constexpr size_t kQueueCap = 32;

// Declares every tips row; the generic dialogs come with their modules and layouts.
void registerScreens(ScreenRegistry& screens);

// Loads a dialog module (start-up routes it through require_ex); the maker by default.
using RequireHook = std::function<std::shared_ptr<ScreenModule>(const std::string& module, const ModuleMaker& make)>;
RequireHook& requireHook();

plat::WidgetPtr init();
void reset();
void handleShowTips(const plat::Value& request);
void handleHideTips(const plat::Value& request);
void showTips(const plat::Value& request);
void showNextTips();
void clickLayerTips();

// State, for tests and the game scene.
plat::WidgetPtr layer();
size_t queueSize();
std::string frontKey();
// The built dialog of a key, or null.
TipsInstance* built(const std::string& key);

}  // namespace app::UITipsManager
