// Small helpers the forge's pages share: widget lookup, label texts and colours, the
// requests of the forge script and the one-shot effects.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"
#include "src/app/world/forge_replies.h"

namespace app::forge_view {

template <class T = plat::Widget>
std::shared_ptr<T> find(const plat::WidgetPtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

inline constexpr uint32_t kNormal = 0xf7ba34;  // 247,186,52
inline constexpr uint32_t kRed = 0xff0000;

// Sets a label's text (and colour when given); nothing for a missing label.
void setText(const plat::WidgetPtr& root, const std::string& name, const std::string& text,
             std::optional<uint32_t> rgb = std::nullopt);
void setVisible(const plat::WidgetPtr& root, const std::string& name, bool on);
// Three labels `prefix`1..3 from the texts; a label without an entry is emptied and hidden.
void setValueTexts(const plat::WidgetPtr& root, const std::string& prefix, const forge::ValueTexts& texts);
// Three labels emptied (shown as they are).
void clearValueTexts(const plat::WidgetPtr& root, const std::string& prefix);
// The gold the character can pay: gold and bound gold.
double payableGold();
// A request of the forge script: {actionid, params}.
void send(const std::string& actionid, plat::ValueMap params = {});
// A notice with placement "alert".
void notice(const std::string& text);
// Effect `id` of group 4 once on `parent` at `at`, the sprite removed when it ends;
// null (nothing added) when the animation cannot be had.
std::shared_ptr<plat::Sprite> playOnce(const plat::NodePtr& parent, int id, plat::Vec2 at,
                                       std::shared_ptr<plat::Sprite> reuse = nullptr);

}  // namespace app::forge_view
