/*
 * Small helpers that find a widget by name and change it, turn server values into counts or text,
 * and wire luck buttons and notices. A missing widget, wrong kind of widget or absent NetClient
 * makes a call do nothing, so screens can call these without checking first.
 */
#include "src/app/panels/crafting/craft_kit.h"

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"

namespace app::craft {

void setText(const plat::NodePtr& root, const std::string& name, const std::string& text) {
    if (auto t = find<plat::Text>(root, name)) t->setString(text);
}

void setColor(const plat::NodePtr& root, const std::string& name, uint32_t rgb) {
    auto t = find<plat::Text>(root, name);
    if (!t) return;
    const plat::Color3B c = Game::getColor(rgb);
    t->setTextColor(plat::Color4B(c.r, c.g, c.b, 255));
}

void show(const plat::NodePtr& root, const std::string& name, bool visible) {
    if (auto n = find<plat::Node>(root, name)) n->setVisible(visible);
}

std::optional<long long> count(const plat::Value& v) {
    // The finite test comes before the conversion because NaN and infinity are numbers too, yet
    // have no whole value.
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return std::nullopt;
    return v.asInt64();
}

std::string countText(const plat::Value& v) {
    auto n = count(v);
    // A real zero still reads "0", which keeps it apart from an absent count.
    return n ? std::to_string(*n) : std::string();
}

void showLuck(const plat::WidgetPtr& button, bool on) {
    if (button) button->setHighlighted(on);
}

// The listener keeps its own copy of flip, so whatever flip captures has to stay valid for as long
// as the button can be tapped.
void bindLuckToggle(const plat::WidgetPtr& button, std::function<bool()> flip) {
    auto b = std::dynamic_pointer_cast<plat::Button>(button);
    if (!b) return;
    b->setTitleText("");
    b->setTouchEnabled(true);
    // The press itself lights the button; the look after the release is the flag's.
    UIRedPoint::addUIPoint(b, [flip](plat::Widget* sender, UIRedPoint::TouchType) {
        const bool on = flip();
        if (sender) sender->setHighlighted(on);
    });
}

void alert(const std::string& text) {
    if (NetClient) NetClient->alertLocalMsg(text, "alert");
}

}  // namespace app::craft
