// Pieces the generic tips dialogs share: widget lookups in the dialog, callbacks from
// requests, the suppress box and its keys.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/tips/TipsModule.h"
#include "src/app/ui/AlertCheckbox.h"

namespace app::tips_parts {

// At most this many suppressed question keys are kept for a run.
inline constexpr size_t kMaxSuppressKeys = 256;
// Lines of a question given as a list.
inline constexpr size_t kMaxConfirmLines = 20;

template <class T>
std::shared_ptr<T> find(const TipsInstance& instance, const std::string& name) {
    if (!instance.xmlTips) return nullptr;
    return plat::widgetCast<T>(instance.xmlTips->getName() == name ? instance.xmlTips
                                                                   : instance.xmlTips->findByName(name));
}

void run(const plat::Value& fn, const plat::ValueList& args = {});
std::string textOr(const plat::Value& v, const std::string& fallback);

// The layout's "checkBox", or a new hidden one at (120, 120) titled "下次不再提示".
AlertCheckboxPtr suppressBox(const TipsInstance& instance);
bool isSuppressed(const plat::Value& key);
// Records the key when the box is ticked (capped; logged when full).
void recordSuppress(const plat::Value& key, const AlertCheckboxPtr& box);

// Fills the dialog's table view with one rich label "richLabel" per line (made once per
// cell, as wide as the list, placed at (x, y) of its cell).
struct RichLines {
    float x = 0, y = 0, height = 30, space = 3, fontSize = 18;
    std::string owner;
};
void fillRichLines(const TipsInstance& instance, const std::string& listName, std::vector<std::string> lines,
                   const RichLines& look);

}  // namespace app::tips_parts
