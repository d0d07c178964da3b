/*
 * Wraps widget lookup by name so that pages can set texts, visibility and taps without checking
 * whether a widget exists: a missing one is skipped silently. A misspelt widget name therefore
 * shows up only as a label that never changes.
 */
#include "src/app/panels/social/guild/guild_view.h"

#include <cstdio>

#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"

namespace app::guild_view {

void setText(const plat::NodePtr& root, const std::string& name, const std::string& text, std::optional<uint32_t> rgb) {
    auto label = find<plat::Text>(root, name);
    if (!label) return;
    label->setString(text);
    // The colour is split into bytes, so 0xC0AC8C becomes red 192, green 172, blue 140, fully
    // opaque.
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

void setRowRichText(const plat::WidgetPtr& bg, const std::string& markup, const std::string& name) {
    if (!bg) return;
    bg->removeAllChildren();
    UIRichLabelParams rp;
    // Leaves 10 units free on either side; the label is then centred vertically by its anchor of
    // 0.5.
    rp.size = {bg->getContentSize().width - 20, 0};
    rp.name = name;
    auto rich = UIRichLabel::create(rp);
    rich->setRichLabel(markup, plat::Value("label"), 18.f);
    rich->setAnchorPoint({0, 0.5f});
    rich->setPosition({10, bg->getContentSize().height / 2});
    bg->addChild(rich);
}

std::string coloured(uint32_t rgb, const std::string& text) {
    char tag[24];
    // The mask keeps the number to six hex digits, so the tag is 20 characters plus the terminator
    // and fits the buffer.
    std::snprintf(tag, sizeof tag, "<font color=#%06x>", unsigned(rgb & 0xffffff));
    return tag + text + "</font>";
}

std::string jobName(int job) {
    auto it = Const::job_name.find(job);
    return it == Const::job_name.end() ? std::string() : it->second;
}

void notice(const std::string& text) {
    if (NetClient) NetClient->alertLocalMsg(text, "alert");
}

}  // namespace app::guild_view
