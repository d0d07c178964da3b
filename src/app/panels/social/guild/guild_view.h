// Small widget helpers the guild pages share: lookup, label texts and colours, taps and
// the local notice.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/widget.h"

namespace app::guild_view {

template <class T = plat::Widget>
std::shared_ptr<T> find(const plat::NodePtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

// Sets a label's text (and its colour, 0xRRGGBB, when given); nothing for a missing label.
void setText(const plat::NodePtr& root, const std::string& name, const std::string& text,
             std::optional<uint32_t> rgb = std::nullopt);
void setVisible(const plat::NodePtr& root, const std::string& name, bool on);
// Makes the widget take touches and runs `fn` on a released touch (after the click sound).
void onTap(const plat::WidgetPtr& widget, std::function<void()> fn);
// A list row's background made to carry one rich-text line of font size 18 (named `name`),
// its former content removed.
void setRowRichText(const plat::WidgetPtr& background, const std::string& markup, const std::string& name);
// "<font color=#rrggbb>" + text + "</font>".
std::string coloured(uint32_t rgb, const std::string& text);
// The job name of a job code; "" for an unknown one.
std::string jobName(int job);
// A local notice in the centre of the screen.
void notice(const std::string& text);

}  // namespace app::guild_view
