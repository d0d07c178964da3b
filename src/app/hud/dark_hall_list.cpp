/*
 * Keeps the last pushed boss list in one static State and draws it as table rows with live
 * countdowns. Each push replaces the bosses, builds the panel if there is none, sets the shared
 * second counter to 0 and reloads the table through fillRow. The counter ticks on the link label,
 * while a row whose boss isn't due yet runs a countdown of its own. A tap on a row sends that
 * boss's index to the server. reset has to come before the first push, because buildPanel hangs
 * the panel on the root stored there.
 */
#include "src/app/hud/dark_hall_list.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/util_time.h"

namespace app::dark_hall_list {

namespace {

constexpr float kPanelMiddleY = 600;

struct Boss {
    std::string name;
    long long upTime = 0;
    plat::Value index;
};

struct State {
    plat::NodeRef root, panel;
    BoundWidgets widgets;
    std::vector<Boss> bosses;
    int counted = 0;
    int selected = 0;  // the row last tapped since the reload, from 1; 0 none
    plat::NodeRef selectedMark;
};

State& state() {
    static State s;
    return s;
}

// Gives null both for a name that isn't bound and for a widget that isn't a T, so callers test the
// result.
template <class T = plat::Widget>
std::shared_ptr<T> widget(const char* name) {
    auto it = state().widgets.find(name);
    return it == state().widgets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
}

// Splits 0xRRGGBB into bytes: 0xE7BA52 gives red 231, green 186, blue 82, at full opacity.
plat::Color4B colorOf(uint32_t rgb) { return plat::Color4B(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255); }

void showCount(plat::Text& label, long long left) {
    label.setString(countText(left));
    label.setTextColor(colorOf(left <= 0 ? kReadyColor : kWaitColor));
}

std::vector<Boss> readBosses(const plat::Value& data) {
    std::vector<Boss> out;
    if (!data.isList()) {
        if (!data.isNil()) plat::log::debug("dark hall: boss list is not an array; shown empty");
        return out;
    }
    for (const plat::Value& e : data.asList()) {
        // The limit counts rows in the order the server sent them; sorting comes afterwards.
        if (out.size() >= kMaxBosses) {
            plat::log::debug("dark hall: boss list cut to " + std::to_string(kMaxBosses) + " rows");
            break;
        }
        const plat::Value& up = e.get("upTime");
        if (!up.isNumber() && !up.isNil()) plat::log::debug("dark hall: upTime is not a number; counts as 0");
        out.push_back({e.get("bossName").toString(), up.isNumber() ? up.asInt64() : 0, e.get("index")});
    }
    // Soonest boss first. The stable sort leaves bosses with equal times in the server's order.
    std::stable_sort(out.begin(), out.end(), [](const Boss& a, const Boss& b) { return a.upTime < b.upTime; });
    return out;
}

void onRowTap(plat::Widget* row) {
    const int index = UITableView::itemIndexOf(*row);
    // Rows count from 1 and the vector from 0, so row 3 is bosses[2]. A row number outside the
    // current list is ignored.
    if (index < 1 || size_t(index) > state().bosses.size()) return;
    plat::Value body = plat::Value::map();
    body.set("actionid", "reqGotoTarget");
    // Sends back the index value that came with the boss, not the row number, which the sort has
    // made independent of the server's order.
    body.set("index", state().bosses[size_t(index - 1)].index);
    NetClient->PushLuaTable("mon.bossRefresh.onPanelData", body.toJson());
    // The old mark is hidden before the new one is shown: on a second tap on the same row both are
    // the same widget, and the reverse order would leave it hidden.
    if (auto old = state().selectedMark.lock()) old->setVisible(false);
    auto mark = row->findByName("imgSelect");
    if (mark) mark->setVisible(true);
    state().selectedMark = mark;
    state().selected = index;
}

void fillRow(plat::Widget& row) {
    const int index = UITableView::itemIndexOf(row);
    if (index < 1 || size_t(index) > state().bosses.size()) return;
    const Boss& boss = state().bosses[size_t(index - 1)];
    if (auto mark = row.findByName("imgSelect")) {
        mark->setVisible(index == state().selected);
        // Refilling can put the selected boss on another widget, so the reference follows it;
        // otherwise the next tap would hide the wrong mark.
        if (index == state().selected) state().selectedMark = mark;
    }
    row.setTouchEnabled(true);
    UIRedPoint::addUIPoint(&row, [](plat::Widget* sender, UIRedPoint::TouchType) { onRowTap(sender); });
    if (auto name = std::dynamic_pointer_cast<plat::Text>(row.findByName("bossName"))) name->setString(boss.name);
    auto count = std::dynamic_pointer_cast<plat::Text>(row.findByName("bossCount"));
    if (!count) return;
    // A refilled label may still run the countdown of its previous boss, and two countdowns would
    // fight over the text.
    count->stopAllActions();
    // A boss with upTime 90 whose row is filled 30 seconds after the push starts at 60. The value
    // is shared so that it lives on between ticks.
    auto left = std::make_shared<long long>(boss.upTime - state().counted);
    showCount(*count, *left);
    if (*left <= 0) return;
    // The label owns the action and the action holds this callback, so a strong pointer here would
    // keep the label alive through itself.
    plat::NodeRef ref = count;
    count->runAction(plat::RepeatForever::create(plat::Sequence::create(
        plat::DelayTime::create(1), plat::CallFunc::create([ref, left] {
            auto label = std::dynamic_pointer_cast<plat::Text>(ref.lock());
            if (!label) return;
            --*left;
            showCount(*label, *left);
            if (*left <= 0) label->stopAllActions();
        }))));
}

// Returns false when the root is gone or the layout can't be loaded or bound. The state is written
// only after both succeed, so the next push tries again.
bool buildPanel() {
    auto root = std::dynamic_pointer_cast<plat::Widget>(state().root.lock());
    if (!root) return false;
    auto panel = UILuaLoader::load("uilayout/anDianTip.uif");
    auto bound = panel ? bindScreen(panel, "anDianTip") : std::nullopt;
    if (!bound) return false;
    state().widgets = *bound;
    state().panel = panel;
    panel->setAnchorPoint({0, 0.5f});
    // 400 px in from the part's right edge, above the skill wheel: its boxes reach 430 px
    // up the corner, and a list lower down would take their taps (the panel is 300 high).
    panel->setPosition(root->getContentSize().width - 400, kPanelMiddleY);
    root->addChild(panel);
    for (const char* name : {"imgTitleBg", "labLink", "imgBg"})
        if (auto w = widget(name)) {
            w->setTouchEnabled(true);
            w->setSwallowTouches(true);
        }
    UIRedPoint::addUIPoint(widget("labLink"), [](plat::Widget*, UIRedPoint::TouchType) {
        NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", plat::Value("panel_minimap")}});
    });
    if (auto shou = widget("btnShou")) {
        shou->setTouchEnabled(true);
        UIRedPoint::addUIPoint(shou, [](plat::Widget* sender, UIRedPoint::TouchType) {
            auto list = widget("listBoss");
            auto bg = widget("imgBg");
            if (!list) return;
            // The state before the tap decides: a visible list closes and the button turns to 90
            // degrees, a hidden one opens and it returns to 0.
            const bool open = !list->isVisible();
            list->setVisible(open);
            if (bg) bg->setVisible(open);
            sender->setRotation(open ? 0 : 90);
        });
    }
    return true;
}

}  // namespace

std::string countText(long long seconds) {
    if (seconds <= 0) return "可击杀";
    // Format 3 drops whole hours; a boss due in more than an hour shows them.
    const long long hours = seconds / 3600;
    // timeText takes milliseconds, hence the factor 1000.
    if (hours == 0) return util::timeText(double(seconds) * 1000, 3) + " 后刷新";
    char buf[48];
    // 7325 seconds gives 02:02:05: 7325 / 3600 is 2, 7325 / 60 % 60 is 2, and 7325 % 60 is 5.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, seconds / 60 % 60, seconds % 60);
    return std::string(buf) + " 后刷新";
}

int counter() { return state().counted; }

void reset(const plat::WidgetPtr& root) {
    state() = State{};
    state().root = root;
}

void hide() {
    if (auto panel = state().panel.lock()) panel->setVisible(false);
}

void updateAndianBoss(const plat::Value& data) {
    state().bosses = readBosses(data);
    if (!state().panel.lock() && !buildPanel()) return;
    state().panel.lock()->setVisible(true);
    // Must be 0 before the reload below, because fillRow subtracts it from the new times.
    state().counted = 0;
    if (auto link = widget("labLink")) {
        // Without this stop each push would add another ticking action, and the counter would run
        // two or more seconds per second.
        link->stopAllActions();
        link->runAction(plat::RepeatForever::create(
            plat::Sequence::create(plat::DelayTime::create(1), plat::CallFunc::create([] { ++state().counted; }))));
    }
    state().selected = 0;
    state().selectedMark.reset();
    if (auto list = widget<UITableView>("listBoss")) list->reloadData(int(state().bosses.size()), fillRow);
}

}  // namespace app::dark_hall_list
