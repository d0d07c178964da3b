/*
 * Reads loosely typed fields of server records into plain values, and offers two helpers that act
 * on the dialog itself. Each reader checks the type first and answers a wrong one with an empty
 * result or a default, so a malformed record doesn't stop a dialog from being drawn. The numeric
 * readers go through `number`, which also drops NaN and infinity. The list readers go through
 * `entries`, which applies the cap.
 */
#include "src/app/panels/npc/npc_dialog_kit.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"

namespace app::npc {

namespace {
constexpr float kMaxFontSize = 200;  // as the rich-text reader takes sizes
}

std::string text(const plat::Value& v) { return v.isString() ? v.asString() : std::string(); }

std::optional<double> number(const plat::Value& v) {
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return std::nullopt;
    return v.asNumber();
}

std::optional<int> wholeInt(const plat::Value& v) {
    auto n = number(v);
    // The range is tested before the cast, because converting a double outside int's range is
    // undefined. So 3.0 gives 3, while 2.5 and 3e9 give nothing.
    if (!n || std::floor(*n) != *n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

plat::Color3B color(const plat::Value& v) {
    const plat::Color3B white{255, 255, 255};
    double rgb = -1;
    if (auto n = number(v)) {
        rgb = *n;
    } else if (v.isString() && !v.asString().empty() && v.asString().size() <= 16) {
        const std::string& s = v.asString();
        const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
        char* end = nullptr;
        errno = 0;
        unsigned long long parsed = std::strtoull(s.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
        // The whole text must parse: "0x00FF00" and "65280" both give green, "12ab" stops early
        // and stays white. The first-digit test keeps out the sign and leading spaces that
        // strtoull would accept in a decimal text.
        if (errno == 0 && end && *end == '\0' && (hex || std::isdigit(static_cast<unsigned char>(s[0]))))
            rgb = double(parsed);
    }
    if (rgb < 0 || rgb > 0xFFFFFF || std::floor(rgb) != rgb) return white;
    return plat::Color3B::fromRGB(static_cast<uint32_t>(rgb));
}

float fontSize(const plat::Value& v, float fallback) {
    auto n = number(v);
    // A size out of range is replaced, not clamped: 300 gives the fallback, not 200.
    return n && *n >= 1 && *n <= kMaxFontSize ? static_cast<float>(*n) : fallback;
}

std::vector<plat::Value> entries(const plat::Value& v, const char* what, size_t cap) {
    std::vector<plat::Value> out;
    if (!v.isList()) return out;
    const auto& list = v.asList();
    if (list.size() > cap)
        plat::log::info(std::string("npc dialog: ") + what + " holds " + std::to_string(list.size()) +
                        " entries; the first " + std::to_string(cap) + " are drawn");
    for (size_t i = 0; i < list.size() && i < cap; ++i) out.push_back(list[i]);
    return out;
}

std::vector<std::string> texts(const plat::Value& v, const char* what, size_t cap) {
    if (v.isString()) return {v.asString()};
    std::vector<std::string> out;
    // The cap counts entries before the non-texts are skipped, so with a cap of 2 the list 5, "a",
    // "b" yields only "a".
    for (const auto& e : entries(v, what, cap))
        if (e.isString()) out.push_back(e.asString());
    return out;
}

void setUpTalkBackground(const plat::WidgetPtr& root) {
    auto bg = root ? std::dynamic_pointer_cast<plat::ImageView>(root->findByName("talk_bg")) : nullptr;
    if (!bg) return;
    bg->loadTexture("needload/img_npc_talk_bg.png");
    bg->setTouchEnabled(true);
    const auto size = bg->getContentSize();
    const auto anchor = bg->getAnchorPoint();
    const float left = plat::Director::instance().getWinSize().width / 2 - 325;
    // The position is that of the anchor, so the anchor's share of the size is added to the wanted
    // corner. In a window 1280 wide the corner is at x 315; a picture 650 wide anchored at its
    // middle is placed at 640.
    bg->setPosition(left + anchor.x * size.width, 100 + anchor.y * size.height);
}

void closePanel(const std::string& openName) {
    if (NetClient) NetClient->dispatchEvent(EVENT_CLOSE_PANEL, plat::ValueMap{{"str", openName}});
}

}  // namespace app::npc
