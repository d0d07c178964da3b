#include "src/app/hud/UILeftCenterDungeon.h"

#include <optional>

#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/host_bridge.h"
#include "src/app/hud/UILeftCenter.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"
#include "src/app/util_widget.h"

namespace app::UILeftCenterDungeon {

namespace {

using UILeftCenter::Card;

// When the live personal-boss push arrived and the time it had (ms). Kept across
// builds of the part, so a replay continues the same countdown.
struct BossTimer {
    std::string raw;
    int64_t arrivedAt = 0;
    long long ms = 0;
};
std::optional<BossTimer>& liveBossTimer() {
    static std::optional<BossTimer> t;
    return t;
}

plat::WidgetPtr caiLiao() { return UILeftCenter::card(Card::CaiLiao); }

std::string ratio(const plat::Value& d, const char* done, const char* total) {
    return tracker::text(d, done).value_or("0") + "/" + tracker::text(d, total).value_or("0");
}

enum class Rewards { Hidden, SideBySide, Centred };

void showRewards(const plat::WidgetPtr& c, const plat::Value& d, Rewards form) {
    const auto& award = tracker::list(d, "award");
    auto item1 = tracker::find(c, "item1");
    auto item2 = tracker::find(c, "item2");
    if (!item1 || !item2) return;
    // The layout's places: item1 left, item2 right; the middle is the card's centre.
    if (!item1->hasProp("_homeX")) item1->setProp("_homeX", item1->getPositionX());
    const float left = static_cast<float>(item1->getProp("_homeX").asNumber());
    const size_t n = award.isList() ? award.size() : 0;
    item1->setPositionX(form == Rewards::Centred && n < 2 ? c->getContentSize().width / 2 : left);
    int i = 0;
    for (auto& cell : {item1, item2}) {
        const auto& entry = award[static_cast<size_t>(i++)];
        auto id = tracker::integer(entry, "id");
        const bool shown = form != Rewards::Hidden && id.has_value();
        cell->setVisible(shown);
        if (!shown) continue;
        UIItem::getItemOfType(cell, *id, plat::Value(tracker::integer(entry, "num").value_or(1)));
    }
}

void setRow(const plat::WidgetPtr& c, const char* caption, const char* value, std::optional<std::pair<std::string, std::string>> content) {
    tracker::show(c, caption, content.has_value());
    tracker::show(c, value, content.has_value());
    if (!content) return;
    tracker::setText(c, caption, content->first);
    tracker::setText(c, value, content->second);
}

void setTitle(const plat::WidgetPtr& c, const std::optional<std::string>& title) {
    tracker::show(c, "lbl_title", title.has_value());
    if (title) tracker::setText(c, "lbl_title", *title);
}

// What every tracker resets before filling: the arena's widgets and the cleared stamp.
void commonReset(const plat::WidgetPtr& c, bool arena) {
    tracker::show(c, "txt_txdy", arena);
    tracker::show(c, "lbl_pk", arena);
    tracker::show(c, "lbl_time", arena);
    tracker::show(c, "Img_pass", false);
    tracker::show(c, "txt_doublevcion", false);
    tracker::show(c, "object10", !arena);
    tracker::show(c, "labMo5", !arena);
}

void bindSend(const plat::WidgetPtr& c, const char* button, const std::optional<std::string>& path, const char* actionid) {
    const std::string target = path.value_or("");
    tracker::onClick(tracker::find(c, button), [target, actionid](plat::Widget*) {
        if (!target.empty()) tracker::sendAction(target, actionid);
    });
}

bool cleared(const plat::Value& d) {
    const int killmon = tracker::integer(d, "killmon").value_or(0);
    return killmon > 0 && killmon == tracker::integer(d, "mon").value_or(0) &&
           tracker::integer(d, "killboss").value_or(0) == tracker::integer(d, "boss").value_or(0);
}

void showClaims(const plat::WidgetPtr& c, const plat::Value& d, bool singleOnly) {
    auto one = tracker::find(c, "btnLingQu1");
    if (one && !one->hasProp("_homeX")) one->setProp("_homeX", one->getPositionX());
    if (one) one->setPositionX(singleOnly ? c->getContentSize().width / 2 : static_cast<float>(one->getProp("_homeX").asNumber()));
    tracker::show(c, "btnLingQu1", true);
    tracker::show(c, "btnLingQu2", !singleOnly);
    auto vcoin = tracker::text(d, "vcoin");
    if (!singleOnly && vcoin) {
        tracker::show(c, "txt_doublevcion", true);
        tracker::setText(c, "txt_doublevcion", "消耗" + *vcoin + "钻石");
    }
    tracker::show(c, "btn_back", false);
    tracker::show(c, "Img_pass", true);
    tracker::show(c, "object10", false);
    tracker::show(c, "labMo5", false);
}

void showNotCleared(const plat::WidgetPtr& c) {
    tracker::show(c, "btn_back", true);
    tracker::show(c, "btnLingQu1", false);
    tracker::show(c, "btnLingQu2", false);
    tracker::show(c, "object10", true);
}

void bindClaims(const plat::WidgetPtr& c, const plat::Value& d) {
    auto func = tracker::text(d, "func");
    bindSend(c, "btnLingQu1", func, "single");
    bindSend(c, "btnLingQu2", func, "double");
}

// The remaining time on labMo5; `atOnce` shows end − now − 1 first; `offset` is
// subtracted from end − now at every step and the step runs while the result is above 0.
void remainingTime(const plat::WidgetPtr& c, int64_t end, bool atOnce, int offset) {
    auto label = tracker::find<plat::Node>(c, "labMo5");
    if (!label) return;
    tracker::everySecond(label, [ref = plat::NodeRef(label), end, offset] {
        const auto left = end - tracker::now() - offset;
        if (left <= 0) return false;
        auto l = ref.lock();
        tracker::show(l, "labMo5", true);
        tracker::setText(l, "labMo5", tracker::minSec(left));
        return true;
    });
    if (atOnce) tracker::setText(label, "labMo5", tracker::minSec(end - tracker::now() - 1));
}

void exitTo(const plat::WidgetPtr& c, const char* path) {
    const std::string target = path;
    tracker::show(c, "btn_back", true);
    tracker::onClick(tracker::find(c, "btn_back"), [target](plat::Widget*) { tracker::sendAction(target, "back"); });
}

}  // namespace

void showPersonBoss(const plat::Value& data, bool replay) {
    if (!data.isMap()) return;
    auto c = UILeftCenter::initCopyTip(Card::PersonBoss, "personBossTip.uif");
    if (!c) return;
    long long ms = tracker::num(data, "time") ? plat::Value(*tracker::num(data, "time")).asInt64() : 0;
    const std::string raw = NetClient ? NetClient->PersonBossData : "";
    auto& timer = liveBossTimer();
    if (replay && timer && timer->raw == raw) ms -= (tracker::now() - timer->arrivedAt) * 1000;
    else timer = BossTimer{raw, tracker::now(), ms};
    tracker::countDown(tracker::find<plat::Node>(c, "labCount"), ms / 1000, [ref = plat::NodeRef(c)](int left) {
        tracker::setText(ref.lock(), "labCount", tracker::hourMinSec(left));
    });
    const auto& awards = tracker::list(data, "awards");
    for (size_t i = 0; awards.isList() && i < awards.size() && i < kMaxBossAwards; ++i) {
        auto cell = tracker::find(c, "item" + std::to_string(i + 1));
        auto id = awards[i].toNumber();
        if (!cell || !id) continue;
        UIItem::getItemOfType(cell, plat::Value(*id).asInt());
    }
    auto& v = UILeftCenter::view();
    v.bossName = tracker::text(data, "bossName").value_or("");
    tracker::setText(c, "labName", v.bossName + "(" + std::to_string(tracker::integer(data, "isKill").value_or(0)) + "/1)");
    if (!replay) hostBridge().callPlatformFunc(plat::Value(plat::ValueMap{{"func", "startLevel"}, {"name", v.bossName}}));
}

void updateBossState(const plat::Value&) {
    auto c = UILeftCenter::card(Card::PersonBoss);
    if (c) tracker::setText(c, "labName", UILeftCenter::view().bossName + "(1/1)");
}

void UILeftCenter_setpos(const plat::Value& data) {
    auto c = UILeftCenter::initCopyTip(Card::CaiLiao, "CaiLiaoTip.uif");
    if (!c) return;
    auto body = tracker::find(c, "zhenMo_bg");
    const bool hasTitle = tracker::text(data, "title").has_value();
    plat::NodeRef ref = c;
    auto callback = [ref, hasTitle](bool inView) {
        auto card = ref.lock();
        if (auto arrow = tracker::find<plat::Node>(card, "btnHide")) arrow->setRotation(inView ? 0 : 180);
        tracker::show(card, "bossnamebg", !inView && hasTitle);
    };
    for (const char* arrow : {"btnHide", "bossnamebg"}) UILeftCenter::addArrowCallback(body, tracker::find(c, arrow), callback);
    if (auto title = tracker::text(data, "title")) tracker::setText(c, "lbltitlename", *title);
}

void updateGrBoss(const plat::Value& d) {
    UILeftCenter_setpos(d);
    auto c = caiLiao();
    if (!c) return;
    commonReset(c, false);
    setTitle(c, tracker::text(d, "title"));
    setRow(c, "object2", "labMo1", std::pair{std::string("击杀小怪："), ratio(d, "killmon", "mon")});
    setRow(c, "object5", "labMo2", std::pair{std::string("击杀boss："), ratio(d, "killboss", "boss")});
    tracker::show(c, "Text_1", true);
    tracker::setText(c, "Text_1", "副本奖励：");
    showRewards(c, d, Rewards::Centred);
    bindClaims(c, d);
    util::removeHaloFromButton(tracker::find(c, "btnLingQu2"));
    util::addHaloToButton(tracker::find(c, "btnLingQu2"), "btn_normal_light1");
    if (cleared(d)) showClaims(c, d, d["isTask"].isBool() && d["isTask"].asBool());
    else showNotCleared(c);
    const std::string func = tracker::text(d, "func").value_or("");
    tracker::onClick(tracker::find(c, "btn_back"), [func](plat::Widget*) {
        plat::Value confirm(plat::Callback([func](const plat::ValueList&) {
            tracker::sendAction(func, "back");
            return plat::Value();
        }));
        if (AppBus)
            AppBus->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "confirm"},
                                                    {"lblConfirm", "退出副本后，将失去即将获得的奖励，是否继续？"},
                                                    {"btnConfirm", "确定"},
                                                    {"btnCancel", "取消"},
                                                    {"confirmCallBack", confirm}});
    });
    const auto end = tracker::num(d, "time");
    if (end && *end > 0 && !cleared(d)) remainingTime(c, plat::Value(*end).asInt64(), true, 0);
}

void updatecailiao(const plat::Value& d) {
    UILeftCenter_setpos(d);
    auto c = caiLiao();
    if (!c) return;
    commonReset(c, false);
    setTitle(c, tracker::text(d, "title"));
    setRow(c, "object2", "labMo1", std::pair{std::string("击杀小怪："), ratio(d, "killmon", "mon")});
    setRow(c, "object5", "labMo2", std::nullopt);
    tracker::show(c, "Text_1", true);
    tracker::setText(c, "Text_1", "副本奖励：");
    showRewards(c, d, Rewards::SideBySide);
    bindClaims(c, d);
    if (!tracker::find(c, "btnLingQu2") || !tracker::find(c, "btnLingQu2")->getChildByName(util::kHaloName))
        util::addHaloToButton(tracker::find(c, "btnLingQu2"), "btn_normal_light1");
    if (cleared(d)) showClaims(c, d, false);
    else showNotCleared(c);
    exitTo(c, "npc.party.cailiao.handlePanelData");
    if (cleared(d)) tracker::show(c, "btn_back", false);
    const auto end = tracker::num(d, "time");
    if (tracker::integer(d, "falg") == 0 && end && *end > 0 && !cleared(d)) remainingTime(c, plat::Value(*end).asInt64(), false, 1);
}

void updateshiwang(const plat::Value& d) {
    UILeftCenter_setpos(d);
    auto c = caiLiao();
    if (!c) return;
    commonReset(c, false);
    setTitle(c, tracker::text(d, "title"));
    setRow(c, "object2", "labMo1", std::pair{std::string("当前波数："), ratio(d, "killmon", "mon")});
    setRow(c, "object5", "labMo2", std::pair{std::string("剩余尸王数："), ratio(d, "killboss", "boss")});
    tracker::show(c, "Text_1", true);
    tracker::setText(c, "Text_1", "奖励浏览：");
    showRewards(c, d, Rewards::Centred);
    tracker::show(c, "btnLingQu1", false);
    tracker::show(c, "btnLingQu2", false);
    exitTo(c, "npc.shiwang.back_home");
    const auto end = tracker::num(d, "time");
    if (end && *end > 0) remainingTime(c, plat::Value(*end).asInt64(), false, 1);
}

void updateshengwei(const plat::Value& d) {
    UILeftCenter_setpos(d);
    auto c = caiLiao();
    if (!c) return;
    commonReset(c, false);
    setTitle(c, std::string("神威魔狱"));
    const bool killed = tracker::integer(d, "killmon").value_or(0) == 0;
    setRow(c, "object2", "labMo1", std::pair{std::string("BOSS"), std::string(killed ? "已击杀" : "未击杀")});
    setRow(c, "object5", "labMo2", std::pair{std::string("需要通行证："), ratio(d, "killboss", "boss")});
    tracker::show(c, "Text_1", true);
    tracker::setText(c, "Text_1", "到达下一层可得：");
    showRewards(c, d, Rewards::SideBySide);
    tracker::show(c, "btnLingQu1", false);
    tracker::show(c, "btnLingQu2", false);
    exitTo(c, "npc.shengwei.handlePanelData");
    const auto end = tracker::num(d, "time");
    if (tracker::integer(d, "falg") == 0 && end && *end > 0) remainingTime(c, plat::Value(*end).asInt64(), false, 1);
}

void updatetxdy(const plat::Value& d) {
    UILeftCenter_setpos(d);
    auto c = caiLiao();
    if (!c) return;
    commonReset(c, true);
    setTitle(c, std::string("天下第一"));
    setRow(c, "object2", "labMo1", std::nullopt);
    setRow(c, "object5", "labMo2", std::nullopt);
    tracker::show(c, "Text_1", false);
    showRewards(c, d, Rewards::Hidden);
    tracker::show(c, "btnLingQu1", false);
    tracker::show(c, "btnLingQu2", false);
    exitTo(c, "npc.shiwang.back_home");
    tracker::setText(c, "txt_txdy", tracker::text(d, "txt").value_or(""));
    auto pk = tracker::find<plat::Node>(c, "lbl_time");
    const auto end = tracker::num(d, "time");
    if (!pk || !end) return;
    const int64_t endAt = plat::Value(*end).asInt64();
    tracker::setText(pk, "lbl_time", tracker::minSec(endAt - tracker::now() - 1));
    tracker::everySecond(pk, [ref = plat::NodeRef(c), endAt] {
        auto card = ref.lock();
        const auto left = endAt - tracker::now() - 1;
        if (left > 0) {
            tracker::setText(card, "lbl_time", tracker::minSec(left));
            return true;
        }
        tracker::show(card, "lbl_time", false);
        tracker::show(card, "lbl_pk", false);
        return false;
    });
}

}  // namespace app::UILeftCenterDungeon
