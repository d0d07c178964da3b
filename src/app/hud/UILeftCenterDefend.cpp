#include "src/app/hud/UILeftCenterDefend.h"

#include <cstdint>

#include "platform/core/director.h"
#include "platform/native/net_cc.h"
#include "platform/native/net_ghost.h"
#include "platform/native/world_constants.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/hud/UILeftCenter.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"

namespace app::UILeftCenterDefend {

namespace {

using UILeftCenter::Card;
constexpr char kDefendPath[] = "map.defend.onClientData";
constexpr char kShaozhuPath[] = "map.shaozhu.btnOp";
constexpr char kSoulPath[] = "gui.PanelRiChang.onPanelData";
constexpr int kFloorsPerDifficulty = 12;
constexpr float kPressZoom = -0.12f;

void showCell(const plat::NodePtr& parent, const std::string& name, const plat::Value& entry, const char* countKey) {
    auto cell = tracker::find(parent, name);
    if (!cell) return;
    auto id = tracker::integer(entry, "id");
    cell->setVisible(id.has_value());
    if (!id) return;
    UIItem::getItemOfType(cell, *id, plat::Value(tracker::integer(entry, countKey).value_or(1)));
}

// --- defence ---

void buildDefendCard(const plat::WidgetPtr& c) {
    if (auto bg = tracker::find<plat::Node>(c, "img_tip_bg")) bg->setOpacity(102);
    plat::NodeRef ref = c;
    UILeftCenter::addArrowCallback(tracker::find(c, "box_defend_info"), tracker::find(c, "btn_switch"), [ref](bool inView) {
        if (auto arrow = tracker::find<plat::Node>(ref.lock(), "btn_switch")) {
            arrow->setPositionX(inView ? 182 : 214);
            arrow->setRotation(inView ? 0 : 180);
        }
    });
    for (auto [button, action] : {std::pair{"btn_exit", "exit"}, {"btn_defend_power", "addPower"}, {"btn_defend_slave", "callSlave"}})
        tracker::onClick(tracker::find(c, button), [action = std::string(action)](plat::Widget*) { tracker::sendAction(kDefendPath, action); });
    const auto visible = plat::Director::instance().getVisibleSize();
    if (auto gain = tracker::find<plat::Node>(c, "box_defend_gain"); gain && gain->getParent()) {
        auto origin = c->convertToNodeSpace({0, 0});
        gain->setPosition(c->convertToNodeSpace({visible.width / 2 - gain->getContentSize().width / 2, 0}).x, origin.y - 5 - (visible.height - 640));
    }
    if (auto hp = tracker::find<plat::Node>(c, "box_statue_hp")) {
        hp->setAnchorPoint({0.5f, 1});
        hp->setPosition(590, 424);
    }
    auto bar = tracker::find<plat::Node>(c, "img_statue_hp_bar");
    tracker::setBar(bar, 0, 100, 16);
    if (auto label = tracker::barLabel(bar)) label->enableOutline({0x3a, 0, 0, 255}, 1);
}

void refreshPaidButton(const plat::WidgetPtr& c, const char* name, const plat::Value& d, const char* costKey, const char* cdKey) {
    auto button = tracker::find<plat::Button>(c, name);
    if (!button) return;
    button->stopAllActions();
    const auto cost = tracker::num(d, costKey);
    const std::string first = cost && *cost > 0 ? plat::formatNumber(*cost) + "钻石" : "免费";
    auto ready = [first](plat::Button& b) {
        b.setTitleText(first);
        b.setBright(true);
        b.setPressedActionEnabled(true);
        b.setZoomScale(kPressZoom);
    };
    const auto cd = tracker::integer(d, cdKey);
    if (!cd || *cd <= 0) {
        ready(*button);
        return;
    }
    const int64_t end = tracker::now() + *cd;
    button->setTitleText(first + "(" + std::to_string(*cd) + ")");
    button->setBright(false);
    button->setPressedActionEnabled(false);
    plat::Button* raw = button.get();
    tracker::everySecond(button, [raw, first, end, ready] {
        const auto left = end - tracker::now();
        if (left > 0) {
            raw->setTitleText(first + "(" + std::to_string(left) + ")");
            return true;
        }
        ready(*raw);
        return false;
    });
}

// --- roast pig ---

std::shared_ptr<plat::Node> countLabel(const plat::WidgetPtr& button, const char* initial) {
    auto label = plat::TextBMFont::create(initial, "fonts/img_zs_num.fnt");
    label->setPosition(62, -10);
    button->addChild(label, 2);
    return label;
}

void buildShaozhuCard(const plat::WidgetPtr& c) {
    plat::NodeRef ref = c;
    auto callback = [ref](bool inView) {
        auto card = ref.lock();
        if (auto arrow = tracker::find<plat::Node>(card, "btnHide")) {
            arrow->setPositionX(inView ? 205 : 237);
            arrow->setRotation(inView ? 0 : 180);
        }
        tracker::show(card, "mapnamebg", !inView);
    };
    auto body = tracker::find(c, "box_shzozhu_info");
    for (const char* arrow : {"btnHide", "mapnamebg"}) UILeftCenter::addArrowCallback(body, tracker::find(c, arrow), callback);
    if (auto strip = tracker::find(c, "mapnamebg")) strip->setVisible(false), strip->setTouchEnabled(true);
    if (auto arrow = tracker::find<plat::Node>(c, "btnHide")) arrow->setRotation(0);
    const auto visible = plat::Director::instance().getVisibleSize();
    if (auto op = tracker::find<plat::Node>(c, "box_op"); op && op->getParent())
        op->setPosition(op->getParent()->convertToNodeSpace({visible.width * 0.6f, visible.height * 0.25f}));
    if (auto exit = tracker::find<plat::Node>(c, "btn_exit")) exit->setScale(0.8f);
    for (auto [button, action] : {std::pair{"btn_exit", "gohome"}, {"btn_shaozhu_start", "start_gen_mon"},
                                  {"btn_add_leiting_count", "buy_leiting"}, {"btn_add_haoyue_count", "buy_haoyue"},
                                  {"btn_leiting", "call_leiting"}, {"btn_haoyue", "call_haoyue"}})
        tracker::onClick(tracker::find(c, button), [action = std::string(action)](plat::Widget*) { tracker::sendAction(kShaozhuPath, action); });
    auto& v = UILeftCenter::view();
    if (auto b = tracker::find(c, "btn_leiting")) v.leitingCount = countLabel(b, "5");
    if (auto b = tracker::find(c, "btn_haoyue")) v.haoyueCount = countLabel(b, "0");
}

void setCount(const plat::NodeRef& ref, const std::string& value) {
    if (auto label = std::dynamic_pointer_cast<plat::TextBMFont>(ref.lock())) label->setString(value);
}

void showWaveTick(const plat::WidgetPtr& c, bool visible) {
    for (const char* name : {"lbl_next_wave_tick", "lbl_tick", "btn_shaozhu_start"}) tracker::show(c, name, visible);
}

void nextWave(const plat::WidgetPtr& c, int seconds) {
    showWaveTick(c, true);
    auto tick = tracker::find<plat::Node>(c, "lbl_tick");
    if (!tick) return;
    const int64_t end = tracker::now() + seconds;
    tracker::setText(tick, "lbl_tick", std::to_string(seconds));
    tracker::everySecond(tick, [ref = plat::NodeRef(c), end] {
        auto card = std::dynamic_pointer_cast<plat::Widget>(ref.lock());
        const auto left = end - tracker::now();
        if (left > 0) {
            tracker::setText(card, "lbl_tick", std::to_string(left));
            return true;
        }
        showWaveTick(card, false);
        return false;
    });
}

std::string pair(const plat::Value& d, const char* key) {
    const auto& r = tracker::record(d, key);
    return tracker::text(r, "cur").value_or("0") + "/" + tracker::text(r, "max").value_or("0");
}

// --- soul ---

void bindSoulButton(const plat::WidgetPtr& c, const std::string& state) {
    auto button = tracker::find<plat::Button>(c, "btn_getaward");
    if (!button) return;
    std::function<void()> act;
    if (state == "done") {
        button->setTitleText("领取奖励");
        act = [] { tracker::sendAction(kSoulPath, "yuanshen", plat::Value(plat::ValueList{"getAward"})); };
    } else if (state == "next") {
        button->setTitleText("刷新下一层");
        act = [] { tracker::sendAction(kSoulPath, "yuanshen", plat::Value(plat::ValueList{"next"})); };
    } else if (state == "unfinish") {
        button->setTitleText("回城");
        act = [] { tracker::sendAction(kSoulPath, "gohome"); };
    }
    tracker::onClick(button, [act](plat::Widget*) {
        if (act) act();
    });
}

void soulTime(const plat::WidgetPtr& c, int seconds) {
    auto label = tracker::find<plat::Text>(c, "lbl_time");
    if (!label) return;
    auto counter = std::make_shared<int>(seconds);
    plat::Text* raw = label.get();
    tracker::everySecond(label, [raw, counter] {
        if (*counter <= 0) return false;
        --*counter;
        const int left = *counter;
        raw->setString(std::to_string(left / 60) + "分" + (left % 60 < 10 ? "0" : "") + std::to_string(left % 60) + "秒");
        raw->setTextColor(left < 60 ? plat::Color4B(255, 0, 0, 255) : plat::Color4B(0, 255, 0, 255));
        return left > 0;
    });
}

}  // namespace

void updateDefendInfo(const plat::Value& d) {
    auto c = UILeftCenter::card(Card::Defend);
    if (!c) {
        c = UILeftCenter::initCopyTip(Card::Defend, "DefendTip.uif");
        if (!c) return;
        buildDefendCard(c);
    } else {
        UILeftCenter::handleCopyTips(Card::Defend);
    }
    auto& v = UILeftCenter::view();
    v.statueId = tracker::integer(d, "statueId");
    if (auto name = tracker::text(d, "statueName")) tracker::setText(c, "lbl_statue_name", *name);
    if (auto level = tracker::text(d, "levelName")) tracker::setText(c, "lbl_tip_title", *level);
    const auto& awards = tracker::list(d, "awards");
    if (awards.isList())
        for (size_t i = 0; i < kMaxDefendAwards; ++i) showCell(c, "award_icon" + std::to_string(i + 1), awards[i], "count");
    if (auto remain = tracker::integer(d, "remainTime")) {
        const int64_t end = tracker::now() + *remain;
        auto label = tracker::find<plat::Node>(c, "lbl_remain_time");
        tracker::setText(label, "lbl_remain_time", tracker::minSec(end - tracker::now()));
        tracker::everySecond(label, [ref = plat::NodeRef(label), end] {
            const auto left = end - tracker::now();
            if (left < 0) return false;
            tracker::setText(ref.lock(), "lbl_remain_time", tracker::minSec(left));
            return left > 0;
        });
    }
    if (d["updateInspire"].truthy()) refreshPaidButton(c, "btn_defend_power", d, "inspireCost", "inspireCD");
    if (d["updateSlave"].truthy()) refreshPaidButton(c, "btn_defend_slave", d, "slaveCost", "slaveCD");
}

void updateStatueBar() {
    if (!UILeftCenter::isCurrent(Card::Defend)) return;
    auto& v = UILeftCenter::view();
    if (!v.statueId) return;
    auto c = UILeftCenter::card(Card::Defend);
    auto* ghost = plat::NetCC::instance().getGhostByID(*v.statueId);
    tracker::show(c, "box_statue_hp", ghost != nullptr);
    if (!ghost) return;
    const double hp = ghost->NetAttr(plat::world::net_hp).asNumber();
    const double maxhp = ghost->NetAttr(plat::world::net_maxhp).asNumber();
    tracker::setBar(tracker::find<plat::Node>(c, "img_statue_hp_bar"), hp, maxhp);
}

void updateShaozhuInfo(const plat::Value& d) {
    auto c = UILeftCenter::card(Card::Shaozhu);
    if (!c) {
        c = UILeftCenter::initCopyTip(Card::Shaozhu, "ShaozhuTip.uif");
        if (!c) return;
        buildShaozhuCard(c);
    } else {
        UILeftCenter::handleCopyTips(Card::Shaozhu);
    }
    if (d["section_info"].isMap()) tracker::setText(c, "lbl_wave", pair(d, "section_info"));
    if (d["mon_info"].isMap()) tracker::setText(c, "lbl_mon_count", pair(d, "mon_info"));
    if (d["award"].isMap()) showCell(c, "item_pride0", d["award"], "num");
    if (auto endAt = tracker::num(d, "time_left")) {
        const int64_t end = plat::Value(*endAt).asInt64();
        auto label = tracker::find<plat::Node>(c, "lbl_time");
        tracker::setText(label, "lbl_time", tracker::minSec(end - tracker::now() - 1));
        tracker::everySecond(label, [ref = plat::NodeRef(label), end] {
            const auto left = end - tracker::now();
            if (left < 0) return false;
            tracker::setText(ref.lock(), "lbl_time", tracker::minSec(left - 1));
            return true;
        });
    }
    if (auto wave = tracker::integer(d, "gen_mon_time")) nextWave(c, *wave);
    else if (tracker::integer(d, "gen_mon_tick_show").value_or(0) == 0) showWaveTick(c, false);
    if (const auto& calls = tracker::record(d, "call_count"); calls.isMap()) {
        auto& v = UILeftCenter::view();
        setCount(v.leitingCount, tracker::text(calls, "leiting").value_or("0"));
        setCount(v.haoyueCount, tracker::text(calls, "haoyue").value_or("0"));
        for (const char* b : {"btn_leiting", "btn_haoyue"})
            if (auto button = tracker::find(c, b)) button->setEnabled(true);
    }
    c->setTouchEnabled(true);
}

std::string difficultyOf(int level) {
    if (level < 1) return "";
    // In 64 bits: the level comes from the server and may be the largest int.
    const size_t index = static_cast<size_t>((int64_t(level) + kFloorsPerDifficulty - 1) / kFloorsPerDifficulty);
    return index <= Const::hardLvName.size() ? Const::hardLvName[index - 1] : "";
}

int floorOf(int level) {
    const int floor = ((level % kFloorsPerDifficulty) + kFloorsPerDifficulty) % kFloorsPerDifficulty;
    return floor == 0 ? kFloorsPerDifficulty : floor;
}

void handleShowYuanshen(const plat::Value& d) {
    auto c = UILeftCenter::initCopyTip(Card::Soul, "yuanShenTip.uif");
    if (!c || tracker::text(d, "cmd") != "mainUI") return;
    if (auto level = tracker::integer(d, "level"))
        tracker::setText(c, "lbl_cengji", difficultyOf(*level) + ":" + std::to_string(floorOf(*level)) + "层");
    if (auto mon = tracker::text(d, "mon_name")) tracker::setText(c, "label_mon", *mon);
    if (auto time = tracker::integer(d, "time"); time && *time > 0) soulTime(c, *time);
    if (auto state = tracker::text(d, "task_state")) bindSoulButton(c, *state);
    const auto& first = tracker::record(d, "firstAward");
    plat::Value awardId;
    if (auto id = tracker::integer(d, "award_id")) awardId = plat::Value(*id);
    if (first.isMap()) {
        plat::Value one = plat::Value::map();
        one.set("id", awardId);
        one.set("num", plat::Value(tracker::integer(first, "num1").value_or(1)));
        showCell(c, "item_icon1", one, "num");
        showCell(c, "item_icon2", first, "num2");
    } else {
        plat::Value one = plat::Value::map();
        one.set("id", awardId);
        one.set("num", plat::Value(tracker::integer(d, "award_num").value_or(1)));
        showCell(c, "item_icon1", one, "num");
        tracker::show(c, "item_icon2", false);
    }
}

}  // namespace app::UILeftCenterDefend
