/*
 * Turns numbered marks on and off, and keeps a widget marked while an id still needs it. Showing
 * an id draws at once on its HUD targets and on open screens or sub-menus; targets of the latter
 * two are also recorded by holder name, and the panel and menu events redraw them from there. Each
 * marked widget carries its own (id, index) pairs in the redParams property and loses its marks
 * when that list empties. Drawing and clearing both find widgets through the installed locator,
 * and nothing is drawn without one.
 */
#include "src/app/ui/UIRedDot.h"

#include <algorithm>
#include <set>

#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/stand_in_names.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"

namespace app::UIRedDot {

namespace {

using Pair = std::pair<int, int>;  // (id, target index from 1)

// redDotGuides holds the ids that are on. The two dicts are the last reported screens and
// sub-menus, asked only whether a name is present; the two params maps hold the pairs to redraw,
// by holder name.
struct State {
    std::set<int> redDotGuides;
    plat::Value panelDict = plat::Value::map();
    plat::Value menuDict = plat::Value::map();
    std::map<std::string, std::vector<Pair>> panelRedParams;
    std::map<std::string, std::vector<Pair>> subMenuRedParams;
};

State& state() {
    static State s;
    return s;
}

RedDotTarget hudHalo(const char* widget) { return {"m_rtPartUI", "", "", {widget}, HALO, ""}; }
RedDotTarget inPanel(const char* panel, const char* widget, std::optional<int> kind, const char* glow) {
    return {"LayerPanel", panel, "", {widget}, kind, glow};
}
RedDotTarget onHud(const char* part, const char* widget) { return {part, "", "", {widget}, DOT, ""}; }

void addUnique(std::vector<Pair>& list, Pair p) {
    if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}
void eraseFrom(std::vector<Pair>& list, Pair p) { list.erase(std::remove(list.begin(), list.end(), p), list.end()); }

const std::string& holderOf(const RedDotTarget& t) { return t.root == "mSubMenu" ? t.menu : t.panel; }

plat::NodePtr locate(const RedDotTarget& t, const std::string& name) {
    return widgetLocator() ? widgetLocator()(t.root, holderOf(t), name) : nullptr;
}

plat::NodePtr visibleChild(const plat::NodePtr& w, const char* name) {
    plat::NodePtr c = w->getChildByName(name);
    return c && c->isVisible() ? c : nullptr;
}

// A full bag, a full mailbox or an open extra row says more than a dot.
void applyFullState(const plat::NodePtr& w) {
    const std::string& name = w->getName();
    bool full = (name == "btn_control_func" && w->getProp("showProps").truthy()) ||
                (name == "btn_main_mail" && visibleChild(w, "img_mail_full")) ||
                (name == "btn_main_bag" && visibleChild(w, "img_bag_full"));
    if (!full) return;
    // Hidden rather than removed: the widget still has its redPoint child, so a later draw adds no
    // second dot.
    if (plat::NodePtr dot = w->getChildByName("redPoint")) dot->setVisible(false);
}

std::vector<Pair> readParams(const plat::NodePtr& w) {
    std::vector<Pair> out;
    const plat::Value& list = w->getProp("redParams");
    if (!list.isList()) return out;
    for (const auto& p : list.asList()) out.push_back({p[size_t(0)].asInt(), p[size_t(1)].asInt()});
    return out;
}

void writeParams(const plat::NodePtr& w, const std::vector<Pair>& pairs) {
    plat::ValueList list;
    for (auto [id, index] : pairs) list.push_back(plat::Value(plat::ValueList{id, index}));
    w->setProp("redParams", plat::Value(std::move(list)));
}

// The id must have a row and the index must lie within it, counted from 1; callers take both from
// the table. Widgets that the locator does not find are skipped.
void drawTarget(int id, int index) {
    const auto& targets = redTable().at(id);
    const RedDotTarget& t = targets[static_cast<size_t>(index - 1)];
    for (const auto& name : t.node) {
        plat::NodePtr w = locate(t, name);
        if (!w) continue;
        if (t.guideType == DOT) addRedPointToTarget(w);
        if (!t.blnRes.empty()) util::addHaloToButton(w, t.blnRes);
        auto params = readParams(w);
        // A screen that opens again redraws the same pairs, which would otherwise pile up here.
        addUnique(params, {id, index});
        writeParams(w, params);
        // Comes last because it hides the dot that may just have been added.
        applyFullState(w);
    }
}

void drawRecorded(const std::map<std::string, std::vector<Pair>>& recorded, const std::string& holder) {
    auto it = recorded.find(holder);
    if (it == recorded.end()) return;
    const std::vector<Pair> pairs = it->second;  // drawing may not change the record, but stay safe
    for (auto [id, index] : pairs) drawTarget(id, index);
}

// Several ids can share a widget, so the marks go only with the last pair. With 8 and 2051 both
// on, btn_main_mail holds {8, 1} and {2051, 1}: removing 8 leaves the dot, and removing 2051 then
// takes it away.
void clearMarks(const plat::NodePtr& w, Pair p) {
    auto params = readParams(w);
    eraseFrom(params, p);
    writeParams(w, params);
    if (!params.empty()) return;
    w->removeChildByName("redPoint");
    util::removeHaloFromButton(w);
}

}  // namespace

// Records and redParams refer to targets by their position in these rows, so the order within a
// row matters as much as its content.
const std::map<int, std::vector<RedDotTarget>>& redTable() {
    static const std::map<int, std::vector<RedDotTarget>> table = {
        {1011, {hudHalo("extend_firstPay")}},
        {1012, {hudHalo("extend_firstPay"), inPanel("extend_firstPay", "btn_recharge_receive", {}, "btn_normal_light9")}},
        {1021, {hudHalo("extend_makeExp"), inPanel("extend_makeExp", "btn_shenji", {}, "btn_normal_light14")}},
        {1022, {hudHalo("extend_makeExp"), inPanel("extend_makeExp", "btn_suipian", {}, "btn_normal_light14")}},
        {1023, {hudHalo("extend_makeExp"), inPanel("extend_makeExp", "btn_xiandou", {}, "btn_normal_light14")}},
        {1024, {hudHalo("extend_makeExp"), inPanel("extend_makeExp", "btn_jiangjuan", {}, "btn_normal_light14")}},
        {1031, {hudHalo("extend_awardHall"), inPanel("extend_awardHall", "btn_tab_sign", DOT, "")}},
        {1032, {hudHalo("extend_awardHall"), inPanel("extend_awardHall", "btn_tab_online", DOT, "")}},
        {1033, {hudHalo("extend_awardHall"), inPanel("extend_awardHall", "btn_tab_fifteen", DOT, "")}},
        // The ids the client raises itself: unread mail (8 and 2051), skills to learn, the bag.
        {8, {onHud("m_rbPartUI", "btn_main_mail")}},
        {2051, {onHud("m_rbPartUI", "btn_main_mail")}},
        {2022, {onHud("m_rbPartUI", "btn_main_skill")}},
        {2071, {onHud("m_rbPartUI", "btn_main_bag")}},
    };
    return table;
}

WidgetLocator& widgetLocator() {
    static WidgetLocator locator;
    return locator;
}

// The locator is held outside the state and stays installed; marks already on widgets are not
// touched.
void reset() { state() = State{}; }

void init(const plat::NodePtr& scene) {
    reset();
    // Set before the early return, so the hook works even without a bus or a scene.
    redPointAdder() = [](const plat::WidgetPtr& w) { addRedPointToTarget(w); };
    if (!AppBus || !scene) return;
    EventProxy proxy(AppBus, scene);
    proxy.addEventListener(EVENT_UPDATE_PANELDICT, [](const plat::Value& e) { handlePanelDict(e); });
    proxy.addEventListener(EVENT_UPDATE_MENUDICT, [](const plat::Value& e) { handleMenuDict(e); });
    proxy.addEventListener(EVENT_SHOW_REDPOINT, [](const plat::Value& e) {
        // Tests that lv reads as a number, not which one: an id without a row goes on to
        // showRedPoint, which logs and ignores it.
        if (e["lv"].toNumber()) showRedPoint(e["lv"].asInt());
    });
    proxy.addEventListener(EVENT_REMOVE_REDPOINT, [](const plat::Value& e) {
        if (e["lv"].toNumber()) removeRedPoint(e["lv"].asInt());
    });
}

void addRedPointToTarget(const plat::NodePtr& widget) {
    if (!widget || widget->findByName("redPoint")) return;
    plat::Size s = widget->getContentSize();
    auto dot = plat::ImageView::create("tip_show", plat::TextureResType::PLIST);
    dot->setName("redPoint");
    dot->setProp(plat::kStandInDot, plat::Value(true));
    dot->setAnchorPoint({0.5f, 0.5f});
    // For a 100 by 80 widget this gives (30, 48); a main button then gets (20, 46) and
    // btn_control_func (23, 42), while btn_vip takes a fixed spot whatever its size.
    plat::Vec2 at{s.width / 2 - 20, s.height / 2 + 8};
    const std::string& name = widget->getName();
    if (isMainButton(name)) at = {at.x - 10, at.y - 2};
    else if (name == "btn_control_func") at = {at.x - 7, at.y - 6};
    else if (name == "btn_vip") at = {20, 50};
    dot->setPosition(at);
    widget->addChild(dot);
}

// Showing an id that is already on changes nothing. Example: 1012 while the screen extend_firstPay
// is closed handles index 1 on the HUD at once and only records {1012, 2} under extend_firstPay;
// the panel event naming that screen later draws it on btn_recharge_receive.
void showRedPoint(int id) {
    State& s = state();
    auto row = redTable().find(id);
    if (row == redTable().end()) {
        plat::log::debug("red dots: no row for id " + std::to_string(id));
        return;
    }
    if (s.redDotGuides.count(id)) return;
    for (size_t i = 0; i < row->second.size(); ++i) {
        const RedDotTarget& t = row->second[i];
        const int index = static_cast<int>(i) + 1;
        if (t.root == "LayerPanel") {
            if (s.panelDict.has(t.panel)) drawTarget(id, index);
            // Recorded even when just drawn, since the screen may close and open again while the
            // id is on.
            addUnique(s.panelRedParams[t.panel], {id, index});
        } else if (t.root == "mSubMenu") {
            if (s.menuDict.has(t.menu)) drawTarget(id, index);
            addUnique(s.subMenuRedParams[t.menu], {id, index});
        } else {
            drawTarget(id, index);
        }
    }
    s.redDotGuides.insert(id);
}

void removeRedPoint(int id) {
    State& s = state();
    auto row = redTable().find(id);
    if (row == redTable().end()) {
        plat::log::debug("red dots: no row for id " + std::to_string(id));
        return;
    }
    if (!s.redDotGuides.count(id)) return;
    for (size_t i = 0; i < row->second.size(); ++i) {
        const RedDotTarget& t = row->second[i];
        const Pair p{id, static_cast<int>(i) + 1};
        for (const auto& name : t.node)
            if (plat::NodePtr w = locate(t, name)) clearMarks(w, p);
        // Erasing the record also keeps a screen that is closed now from drawing the mark when it
        // next opens. HUD targets have both names empty, and the tests keep operator[] from adding
        // an entry under an empty name.
        if (!t.panel.empty()) eraseFrom(s.panelRedParams[t.panel], p);
        if (!t.menu.empty()) eraseFrom(s.subMenuRedParams[t.menu], p);
    }
    s.redDotGuides.erase(id);
}

// Anything but a filled map counts as no screen open. The redraw depends on pName alone, so an
// event without it only replaces the dict.
void handlePanelDict(const plat::Value& event) {
    State& s = state();
    const plat::Value& panels = event["panels"];
    s.panelDict = panels.isMap() && panels.size() > 0 ? panels : plat::Value::map();
    if (event["pName"].isString()) drawRecorded(s.panelRedParams, event["pName"].asString());
}

void handleMenuDict(const plat::Value& event) {
    State& s = state();
    const plat::Value& menus = event["menus"];
    s.menuDict = menus.isMap() && menus.size() > 0 ? menus : plat::Value::map();
    if (event["mName"].isString()) drawRecorded(s.subMenuRedParams, event["mName"].asString());
}

bool isOn(int id) { return state().redDotGuides.count(id) > 0; }

// Removals leave empty lists behind, so an empty screen record falls through to a sub-menu of the
// same name.
std::vector<std::pair<int, int>> recordedFor(const std::string& holder) {
    auto& s = state();
    if (auto it = s.panelRedParams.find(holder); it != s.panelRedParams.end() && !it->second.empty()) return it->second;
    if (auto it = s.subMenuRedParams.find(holder); it != s.subMenuRedParams.end()) return it->second;
    return {};
}

// Matches whole names; btn_main_bag is not among them and keeps the general dot position.
bool isMainButton(const std::string& name) {
    static const std::set<std::string> names = {
        "btn_main_avatar", "btn_main_skill",   "btn_main_equip",   "btn_main_wing",     "btn_main_puzzle",
        "btn_main_achieve", "btn_main_social", "btn_main_rank",    "btn_main_system",   "btn_main_forge",
        "btn_main_furnace", "btn_main_official", "btn_main_compose", "btn_main_convert", "btn_main_friend",
        "btn_main_group",  "btn_main_mail",    "btn_main_consign"};
    return names.count(name) > 0;
}

}  // namespace app::UIRedDot
