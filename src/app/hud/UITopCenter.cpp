/*
 * Drives three timed displays under one root: the dungeon layer with its countdown and banner, the
 * star result and the progress bar. init_ui must run first, because it fills the shared View that
 * the other functions look their nodes up in; without it they find nothing to show. Events bring
 * values that are checked or clamped before they reach a node. Each display runs as actions on its
 * own node, and a new run stops the previous one first so that old timers cannot end it early.
 */
#include "src/app/hud/UITopCenter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/util_text.h"
#include "src/app/util_widget.h"
#include "src/app/ui/screen_registry.h"

namespace app::UITopCenter {

namespace {

// The event's imgindex counts from 1, so index 1 takes entry 0 and index 3 takes entry 2.
constexpr const char* kBanners[] = {"img_bu_susha", "img_bu_quanmie", "img_bu_zhanjiang"};
const plat::Vec2 kBannerFrom{300, 100}, kBannerTo{100, 100};
constexpr float kStarX = 84, kStarStep = 64;

// count is the number of seconds left, shared by the ticking action and the label that shows it.
struct View {
    plat::NodeRef topCenter, layerFuben, layerPassStar, lblCoundDown, progressBar;
    int count = 0;
};
View& view() {
    static View v;
    return v;
}

plat::NodePtr find(const std::string& name) {
    auto r = view().topCenter.lock();
    return r ? util::getChildFromNode(r, name) : nullptr;
}

void setVisible(const std::string& name, bool visible) {
    if (auto n = find(name)) n->setVisible(visible);
}

// An index that is out of range or fractional, such as 4 or 2.5, keeps the picture already loaded,
// but the banner still slides in.
void slideBanner(const plat::Value& imgindex) {
    auto banner = std::dynamic_pointer_cast<plat::ImageView>(find("img_fuben_info3"));
    if (!banner) return;
    const auto index = imgindex.toNumber();
    if (index && *index >= 1 && *index <= 3 && *index == std::floor(*index))
        banner->loadTexture(kBanners[int(*index) - 1], plat::TextureResType::PLIST);
    // Moved back to the start because MoveTo runs from where the node stands. Stopping the old
    // sequence keeps its Hide from cutting the new one short. The banner arrives after 0.5 seconds
    // and hides 5 seconds later.
    banner->setPosition(kBannerFrom);
    banner->setVisible(true);
    banner->stopAllActions();
    banner->runAction(plat::Sequence::create(plat::EaseIn::create(plat::MoveTo::create(kBannerSlideSeconds, kBannerTo), 0.5f),
                                             plat::DelayTime::create(kBannerStaySeconds), plat::Hide::create()));
}

// Creates the label on first need and reuses it while it lives. It is a child of lbl_fuben_info2,
// so hiding that node hides the number too.
std::shared_ptr<plat::TextBMFont> countdownLabel() {
    if (auto existing = std::dynamic_pointer_cast<plat::TextBMFont>(view().lblCoundDown.lock())) return existing;
    auto holder = find("lbl_fuben_info2");
    if (!holder) return nullptr;
    auto label = plat::TextBMFont::create("0", "fonts/font_green.fnt");
    label->setName("lblCoundDown");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, 0);
    holder->addChild(label);
    view().lblCoundDown = label;
    return label;
}

void showCount() {
    if (auto label = std::dynamic_pointer_cast<plat::TextBMFont>(view().lblCoundDown.lock()))
        label->setString(std::to_string(view().count));
}

// Shows the start value at once, then ticks once a second. From 3 the label reads 3, then 2, 1 and
// 0 after one, two and three seconds, and the action ends there. Zero or a negative value shows 0
// and starts no action.
void startCountdown(const plat::NodePtr& layer, const plat::Value& second) {
    countdownLabel();
    // Two sequences running together would each take one off the shared count every second.
    layer->stopAllActions();
    view().count = std::clamp(second.asInt(), 0, kMaxCountdown);
    showCount();
    if (view().count == 0) return;
    auto tick = plat::Sequence::create(plat::DelayTime::create(1), plat::CallFunc::create([] {
                                           if (view().count > 0) --view().count;
                                           showCount();
                                       }));
    layer->runAction(plat::Repeat::create(tick, unsigned(view().count)));
}

std::shared_ptr<UILoadingBar> bar() { return std::dynamic_pointer_cast<UILoadingBar>(view().progressBar.lock()); }

}  // namespace

// The length is cut before the doubling, so a doubled pair is never split and the result may reach
// twice kMaxInfoBytes. "50%" becomes "50%%".
std::string literalFormat(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, kMaxInfoBytes)) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

void init_ui(const plat::WidgetPtr& root) {
    view() = View{};
    if (!root || !bindScreen(root, "hud_TCPart")) return;
    view().topCenter = root;
    const plat::Size win = plat::Director::instance().getWinSize();
    // Anchored at the middle of its top edge, the part hangs centred from the top of the window.
    root->setAnchorPoint({0.5f, 1});
    root->setPosition(win.width / 2, win.height);
    view().layerFuben = find("layerFuben");
    view().layerPassStar = find("layerPassStar");
    setVisible("layerFuben", false);
    setVisible("layerPassStar", false);
    // With a root 200 high in a window 640 high, y becomes 200 - 160 = 40 in the root's
    // coordinates.
    if (auto bg = find("progress_bar_bg")) {
        // A quarter of the screen below the top edge, where the root hangs from.
        bg->setPositionY(root->getContentSize().height - 0.25f * win.height);
        bg->setVisible(false);
    }
    if (auto b = std::dynamic_pointer_cast<UILoadingBar>(find("progress_bar"))) {
        view().progressBar = b;
        b->setFormatString("");
        if (auto label = b->getLabel()) {
            label->setPositionY(-25);
            label->setTextColor({0xF1, 0xE8, 0xD0, 255});
        }
    }
    EventProxy(NetClient, root)
        .addEventListener(EVENT_PUSH_PANEL_DATA, handlePanelData)
        .addEventListener(EVENT_FRESH_FUBEN, freshLayerFuBen);
}

// An event without visible hides the layer, and one without second hides the countdown and stops
// its ticking. A missing imgindex leaves the banner as it is.
void freshLayerFuBen(const plat::Value& event) {
    auto layer = view().layerFuben.lock();
    if (!layer) return;
    layer->setVisible(event.get("visible").truthy());
    const bool hasSecond = !event.get("second").isNil();
    setVisible("img_fb_countDown", hasSecond);
    setVisible("lbl_fuben_info2", hasSecond);
    if (!event.get("imgindex").isNil()) slideBanner(event.get("imgindex"));
    if (event.get("second").isNumber()) startCountdown(layer, event.get("second"));
    else layer->stopAllActions();
}

void handlePanelData(const plat::Value& event) {
    if (event.get("type").toString() != "showPassStar") return;
    const plat::Value& raw = event.get("data");
    // The data may arrive as JSON text or as a ready value. Text that does not parse becomes a nil
    // value, which showPassStar ignores.
    showPassStar(raw.isString() ? plat::Value::fromJson(raw.asString()).value_or(plat::Value()) : raw);
}

// Lights the first passStar stars: 2 shows stars one and two and hides the third. Their x
// positions are 84 + 64 * i, that is 148, 212 and 276.
void showPassStar(const plat::Value& data) {
    auto layer = view().layerPassStar.lock();
    const auto stars = data.get("passStar").toNumber();
    if (!layer || !stars || *stars < 0 || *stars > 3 || *stars != std::floor(*stars)) return;
    const int passStar = int(*stars);
    layer->setVisible(true);
    for (int i = 1; i <= 3; ++i) {
        if (auto star = find("img_star" + std::to_string(i))) {
            star->setVisible(passStar >= i);
            star->setPositionX(kStarX + kStarStep * float(i));
        }
    }
    if (auto label = std::dynamic_pointer_cast<plat::Text>(find("lbl_pass")))
        label->setString(passStar == 3 ? "三星通关(完美通关)" : util::numberToChinese(plat::Value(passStar)) + "星通关");
    // Ends the hide timer of an earlier result, so this one stays for its full time.
    layer->stopAllActions();
    layer->runAction(plat::Sequence::create(plat::DelayTime::create(kStarSeconds), plat::Hide::create()));
}

// Fills the bar from empty to full over the run time, then hides it. An absent or non-positive
// time sets nothing, so the bar keeps the run time it had.
void showProgressBar(const plat::Value& event) {
    setVisible("progress_bar_bg", true);
    auto b = bar();
    if (!b) return;
    // The bar takes this text as a format, so percent signs are escaped first.
    if (event.get("info").isString()) b->setFormatString(literalFormat(event.get("info").asString()));
    const plat::Value& time = event.get("time");
    if (time.isNumber() && time.asNumber() > 0) b->setProgressTime(std::min(time.asNumber(), kMaxProgressSeconds));
    NetClient->m_bCollecting = true;
    b->setPercent(0, 100);
    b->setPercentWithAnimation(100, 100, [] { hideProgressBar(); });
}

// Runs both as the end callback of showProgressBar and as a direct call in mid-run. The background
// is hidden even when the bar itself is gone.
void hideProgressBar() {
    setVisible("progress_bar_bg", false);
    auto b = bar();
    if (!b) return;
    b->stopAllActions();
    // An animation to where the bar stands stops the running one.
    b->setPercent(0, 100);
    b->setPercentWithAnimation(0, 100);
}

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(view().topCenter.lock()); }

}  // namespace app::UITopCenter
