/*
 * Runs a task dialog whose look comes entirely from the server's last reply. initView binds the
 * buttons, registers for replies and asks for the first state; after that each "PanelChuMo" reply,
 * whatever its command, redraws the dialog through draw(). The buttons only send a command and
 * change nothing on screen themselves. The one thing remembered between replies is mAccepted,
 * which drawState sets and the accept button reads when tapped.
 */
#include "src/app/panels/events/PanelChuMo.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/scroll_view.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;
using events::find;

constexpr const char* kHalo = "img_treble_award_halo";
constexpr int kHaloTag = 0x6368;  // the halo's breathing action

void send(const char* cmd) { pushScript(PanelChuMo::kScript, {{"cmd", cmd}}); }

// The callback keeps the bare pointer to the command, so pass a string literal or other text that
// outlives the widget.
void bindSend(const plat::NodePtr& root, const char* name, const char* cmd) {
    UIRedPoint::addUIPoint(find<plat::Widget>(root, name), [cmd](plat::Widget*, UIRedPoint::TouchType) { send(cmd); });
}

void setButtonImage(const plat::NodePtr& root, const char* name, const char* image) {
    if (auto b = find<plat::Button>(root, name)) b->loadTextureNormal(image, plat::TextureResType::PLIST);
}

}  // namespace

// Of the ten stars only the first and the last are listed here; drawStars looks up each one and
// skips any it does not find.
std::vector<WidgetNeed> PanelChuMo::widgets() {
    return {{"talk_bg", "ImageView"},       {"lbl_npc_name", "Text"},       {"npc_scroll", "ScrollView"},
            {"lbl_award_exp", "Text"},      {"lbl_award_reputation", "Text"}, {"arrow_close", "Button"},
            {"box_accept_task", ""},        {"btn_refresh_star", "Button"}, {"lbl_times_remain", "Text"},
            {"btn_accept_task", "Button"},  {"lbl_accept_cost", "Text"},    {"box_get_award", ""},
            {"btn_get_award", "Button"},    {"btn_double_award", "Button"}, {"btn_treble_award", "Button"},
            {kHalo, "ImageView"},           {"img_star_1", "ImageView"},    {"img_star_10", "ImageView"}};
}

plat::NodePtr PanelChuMo::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    util::asyncload(root, "talk_bg", "needload/img_npc_talk_bg.png");
    if (auto bg = find<plat::Widget>(root, "talk_bg")) bg->setTouchEnabled(true);
    // Both boxes stay hidden until a reply tells which one applies, so no claim or accept button
    // can be tapped before that.
    events::show(root, "box_get_award", false);
    events::show(root, "box_accept_task", false);
    // mAccepted is read at the tap and not at binding, so this one callback serves both accepting
    // and continuing.
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btn_accept_task"), [this](plat::Widget*, UIRedPoint::TouchType) {
        send(mAccepted ? "continueTask" : "acceptTask");
    });
    bindSend(root, "btn_refresh_star", "freshTask");
    bindSend(root, "btn_get_award", "getAward1");
    bindSend(root, "btn_double_award", "getAward2");
    bindSend(root, "btn_treble_award", "getAward3");
    // The panel manager slides the dialog out to the left, then closes it.
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "arrow_close"), [](plat::Widget*, UIRedPoint::TouchType) {
        if (AppBus) AppBus->dispatchEvent(EVENT_CLOSE_PANEL, {{"str", kOpen}, {"anima", true}, {"dir", 0}});
    });
    // Registered before the first request goes out, so that its reply finds a handler.
    ReplyRouter(root, {"PanelChuMo"}).onAny([this](const Reply& r) { draw(r.data); });
    send("panel");
    return root;
}

// The name and the two reward amounts keep their earlier text when a reply leaves them out. The
// remaining count, cost, task text, state and stars are redrawn from each reply, so a field
// missing there falls back to its empty or default form.
void PanelChuMo::draw(const Value& data) {
    auto root = mRoot.lock();
    if (!root) return;
    if (data.has("npcName")) events::setText(root, "lbl_npc_name", events::shown(data["npcName"]));
    events::setText(root, "lbl_times_remain", "今日剩余次数：" + events::shown(data["timesRemain"]));
    drawCost(data["acceptCost"]);
    if (const Value& award = data["taskAward"]; award.isMap()) {
        if (award.has("exp")) events::setText(root, "lbl_award_exp", events::shown(award["exp"]));
        if (award.has("reputation")) events::setText(root, "lbl_award_reputation", events::shown(award["reputation"]));
    }
    if (auto refresh = find<plat::Button>(root, "btn_refresh_star"))
        util::btnSetEnable(refresh.get(), data["canRefresh"].isBool() && data["canRefresh"].asBool());
    drawText(data["taskDesp"]);
    // The same test as in drawCost, so the buy picture and the cost caption appear together: a
    // cost of 5 gives both, while 0 or no number gives the plain accept picture and no caption.
    const auto cost = events::number(data["acceptCost"]);
    drawState(data["taskState"], cost && *cost > 0);
    drawStars(data["taskLevel"]);
}

void PanelChuMo::drawCost(const Value& cost) {
    auto label = find<plat::Text>(mRoot.lock(), "lbl_accept_cost");
    if (!label) return;
    const auto n = events::number(cost);
    if (n && *n > 0) {
        label->setString("花费" + cost.toString() + "钻石");
        label->setVisible(true);
    } else {
        label->setString("");
        label->setVisible(false);
    }
}

// Rebuilds the rich text from scratch and fits the scroll area to its measured height. The old
// label must go first, or the texts of successive replies would lie on top of each other.
void PanelChuMo::drawText(const Value& text) {
    auto view = find<plat::ScrollView>(mRoot.lock(), "npc_scroll");
    if (!view) return;
    view->setContentSize({kTextViewWidth, kTextViewHeight});
    view->setClippingEnabled(true);
    view->removeAllChildren();
    UIRichLabelParams params;
    params.size = {kTextWidth, 20};
    params.space = 20;
    params.name = "task_desp";
    auto label = UIRichLabel::create(params);
    const plat::Size size = label->setRichLabel(events::shown(text), Value(kOpen), 20.0f);
    // The container is at least as tall as the view. Text 80 high gives 130 and hangs from the top
    // edge; text 300 high gives 300 and can be scrolled.
    const float height = std::max(size.height, kTextViewHeight);
    // A short text sits at the top of the view.
    label->setAnchorPoint({0, 1});
    label->setPosition({0, height});
    view->setInnerContainerSize({kTextViewWidth, height});
    view->addChild(label);
    view->setBounceEnabled(true);
    // Comes after the container has its new size, so that a long text starts at its first line.
    view->jumpToTop();
}

// Hides both boxes and then shows at most one: below TSCOMP the accept box, at TSCOMP the claim
// box. A state above TSCOMP, or one that is no whole number, leaves both hidden.
void PanelChuMo::drawState(const Value& stateValue, bool costs) {
    auto root = mRoot.lock();
    events::show(root, "box_accept_task", false);
    events::show(root, "box_get_award", false);
    const auto state = events::wholeInt(stateValue);
    if (!state) return;
    if (*state < Const::TSCOMP) {
        events::show(root, "box_accept_task", true);
        // Only TSACCE and TSACED set the button's picture and mAccepted, always as a pair, so that
        // the picture matches the command the tap sends. Another state below TSCOMP keeps both as
        // they were.
        if (*state == Const::TSACCE) {
            setButtonImage(root, "btn_accept_task", costs ? "btn_buy_task" : "btn_accept_task");
            mAccepted = false;
        } else if (*state == Const::TSACED) {
            setButtonImage(root, "btn_accept_task", "btn_continue_task");
            mAccepted = true;
        }
    } else if (*state == Const::TSCOMP) {
        events::show(root, "box_get_award", true);
        if (auto halo = find<plat::Node>(root, kHalo)) {
            // Each reply in this state comes through here, so the running action is stopped first;
            // otherwise several fades would work on the same halo. Opacity is reset because the
            // stop may fall in the middle of a fade.
            halo->stopActionByTag(kHaloTag);
            halo->setOpacity(255);
            // Half a second out and half a second in, one breath per second, until the action is
            // stopped.
            auto breathe = plat::RepeatForever::create(
                plat::Sequence::create({plat::FadeOut::create(0.5f), plat::FadeIn::create(0.5f)}));
            breathe->setTag(kHaloTag);
            halo->runAction(breathe);
        }
    }
}

void PanelChuMo::drawStars(const Value& levelValue) {
    auto root = mRoot.lock();
    // A missing level counts as 1 and others are held to 1 to 10. Level 3 fills stars 1 to 3 and
    // draws 4 to 10 as circles; 0 still fills one.
    const int level = std::clamp(events::wholeInt(levelValue).value_or(1), 1, kStars);
    for (int i = 1; i <= kStars; ++i)
        if (auto star = find<plat::ImageView>(root, "img_star_" + std::to_string(i)))
            star->loadTexture(i <= level ? "img_task_star" : "img_task_star_circle", plat::TextureResType::PLIST);
}

}  // namespace app
