#include "src/app/panels/social/guild/guild_view.h"

#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"

namespace app::guild_view {

void setText(const plat::NodePtr& root, const std::string& name, const std::string& text, std::optional<uint32_t> rgb) {
    auto label = find<plat::Text>(root, name);
    if (!label) return;
    label->setString(text);
    if (rgb) label->setTextColor(plat::Color4B(uint8_t(*rgb >> 16), uint8_t(*rgb >> 8), uint8_t(*rgb), 255));
}

void setVisible(const plat::NodePtr& root, const std::string& name, bool on) {
    if (auto w = find(root, name)) w->setVisible(on);
}

void onTap(const plat::WidgetPtr& widget, std::function<void()> fn) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    UIRedPoint::addUIPoint(widget, [fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) {
        if (fn) fn();
    });
}

void notice(const std::string& text) {
    if (NetClient) NetClient->alertLocalMsg(text, "alert");
}

}  // namespace app::guild_view
