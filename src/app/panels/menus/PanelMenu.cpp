/*
 * The screen is made in two stages: `initView` loads the layout and wires the side buttons, and
 * `onPanelOpen` fills the grid when it has not been built or the client's `menuChange` flag is
 * set. Which entries are open is read from the client's `m_func` table at each build. Side buttons
 * and grid buttons both end in `onTap`, which decides by widget name alone between a depot
 * request, closing this screen and opening another.
 */
#include "src/app/panels/menus/PanelMenu.h"

#include <memory>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/layers/panel_table.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

struct Entry {
    // One string with several uses: the widget's name, the key in the client's "menu" group, the
    // stem of the grid picture's file and the panel name sent on a tap. Changing it changes all of
    // them.
    const char* name;
    const char* label;
    // Only shown on a locked grid button; it plays no part in deciding whether the entry is open.
    int level;
};

const std::vector<Entry>& sideButtons() {
    static const std::vector<Entry> rows = {
        {"menu_back", "返回", 0}, {"menu_store", "商城", 0}, {"menu_set", "设置", 0},
        {"menu_avatar", "角色", 0}, {"menu_equip", "装备", 0}, {"menu_bag", "背包", 0},
    };
    return rows;
}

const std::vector<Entry>& gridEntries() {
    static const std::vector<Entry> rows = {
        {"menu_mail", "邮件", 1},     {"btn_main_rank", "排行", 75}, {"menu_gongxun", "功勋", 1},
        {"menu_duanzao", "锻造", 1},  {"menu_huwei", "护卫", 1},     {"menu_depot", "仓库", 1},
        {"menu_skill", "技能", 1},    {"menu_team", "组队", 1},      {"menu_shenjiang", "神将", 1},
        {"menu_friend", "好友", 1},   {"menu_recycle", "回收", 1},   {"menu_furnace", "熔炉", 1},
        {"menu_guild", "帮会", 1},    {"main_achieve", "成就", 1},   {"menu_wing", "翅膀", 1},
        {"menu_official", "官印", 1},
    };
    return rows;
}

// The label is also what `onTap` sends to the server as the usage cmd, so rewording a button here
// changes that message too. A name in neither list gives "".
std::string usageLabel(const std::string& name) {
    for (const auto* table : {&sideButtons(), &gridEntries()})
        for (const Entry& e : *table)
            if (name == e.name) return e.label;
    return "";
}

// Uses `find` so that asking adds nothing to the client's table. A missing group, a missing name
// and a value of 0 all count as locked.
bool isOpen(const std::string& name) {
    auto group = NetClient->m_func.find("menu");
    if (group == NetClient->m_func.end()) return false;
    auto it = group->second.find(name);
    return it != group->second.end() && it->second != 0;
}

const plat::Color3B kDimmed{128, 128, 128};
const plat::Color4B kLockedText{255, 69, 0, 255};

}  // namespace

void PanelMenu::registerScreen(ScreenRegistry& screens) {
    completePanelRow(screens, kOpenName, "PanelMenu",
                     {{"menuBox", "ScrollView"}, {"menu_back", "Button"}, {"menu_equip", "Button"},
                      {"menu_bag", "Button"}, {"menu_set", "Button"}, {"menu_store", "Button"}},
                     [] { return std::make_shared<PanelMenu>(); });
}

plat::NodePtr PanelMenu::initView(const plat::Value&) {
    auto root = UILuaLoader::load("uilayout/PanelMenu.uif");
    if (!root) return nullptr;
    auto widgets = bindScreen(root, kOpenName);
    if (!widgets) return nullptr;
    root->setTouchEnabled(true);
    mRoot = root;
    mMenuBox = widgets->at("menuBox");
    for (const Entry& e : sideButtons()) {
        auto w = std::dynamic_pointer_cast<plat::Widget>(util::getChildFromNode(root, e.name));
        // A side button the layout lacks is passed over, and the others are still wired.
        if (!w) continue;
        w->setTouchEnabled(true);
        UIRedPoint::addUIPoint(w, [this](plat::Widget* sender, UIRedPoint::TouchType) { onTap(sender->getName()); });
    }
    return root;
}

bool PanelMenu::onPanelOpen(const plat::Value&) {
    if (!mBuilt || NetClient->menuChange) buildGrid();
    NetClient->menuChange = false;
    return true;
}

void PanelMenu::buildGrid() {
    auto box = std::dynamic_pointer_cast<plat::ScrollView>(mMenuBox.lock());
    if (!box) return;
    // Set only once the box is found, so a first try without it leaves the build due at the next
    // opening.
    mBuilt = true;
    box->removeAllChildren();
    const auto& entries = gridEntries();
    // Rounds up so that a part-filled last row gets its space: 16 entries in 4 columns give 19 / 4
    // = 4 rows, and 17 would give 5.
    const size_t rows = (entries.size() + kColumns - 1) / kColumns;
    const plat::Size view = box->getContentSize();
    // Each row adds a third of the visible height, so 4 rows in a view 420 high make 560. Buttons
    // are spaced by `kCellHeight`, which equals that third at this view height.
    const float innerHeight = view.height / 3 * float(rows);
    box->setInnerContainerSize({box->getInnerContainerSize().width, innerHeight});
    std::vector<const Entry*> ordered;
    // Two passes put the open entries first while keeping the table's order within each group.
    for (bool open : {true, false})
        for (const Entry& e : entries)
            if (isOpen(e.name) == open) ordered.push_back(&e);
    for (size_t i = 0; i < ordered.size(); ++i) {
        const Entry& e = *ordered[i];
        const bool open = isOpen(e.name);
        const float col = float(i % kColumns), row = float(i / kColumns);
        auto b = plat::Button::create(std::string("picicon/") + e.name + ".png",
                                      std::string("picicon/") + e.name + "_sel.png");
        b->setName(e.name);
        b->setScale9Enabled(true);
        b->setContentSize({119, 134});
        // Rows are counted down from the top of the inner area. With `innerHeight` 560, i = 5 is
        // column 1, row 1, so x = 60 + 120 = 180 and y = 560 - 70 - 140 = 350.
        b->setPosition(60 + kCellWidth * col, innerHeight - 70 - kCellHeight * row);
        b->setTouchEnabled(open);
        if (!open) {
            b->setCascadeColorEnabled(true);
            b->setColor(kDimmed);
            auto text = plat::Text::create(std::to_string(e.level) + "级开放", "", 18);
            text->setTextColor(kLockedText);
            text->setPosition(55, 3);
            b->addChild(text);
        }
        // Locked buttons are wired too, though their touch is off; an entry that opens later gets
        // a new button from the next rebuild.
        UIRedPoint::addUIPoint(b, [this](plat::Widget* sender, UIRedPoint::TouchType) { onTap(sender->getName()); });
        box->addChild(b);
    }
}

// The depot and back buttons return early, so neither opens a panel by its own name nor sends a
// usage count. Any other name does both: "menu_mail" asks for the panel of that name and then
// sends its label.
void PanelMenu::onTap(const std::string& name) {
    if (name == "menu_depot") {
        NetClient->PushLuaTable("gui.PanelBag.handlePanelData",
                                plat::Value(plat::ValueMap{{"actionid", plat::Value("reqOpenDepot")},
                                                           {"params", plat::Value::map()}})
                                    .toJson());
        return;
    }
    if (name == "menu_back") {
        NetClient->dispatchEvent(EVENT_CLOSE_PANEL, {{"str", plat::Value(kOpenName)}});
        return;
    }
    NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", plat::Value(name)}});
    NetClient->PushLuaTable("count.onClientData",
                            plat::Value(plat::ValueMap{{"cmd", plat::Value(usageLabel(name))}}).toJson());
}

}  // namespace app
