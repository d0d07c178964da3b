/*
 * Fills the settings screen from the settings store and writes changed values back from the
 * widgets' own handlers. Static tables tie widget names to store keys, item ids and account
 * buttons, and the list of required widgets is built from the same tables. Loading the layout
 * wires the tabs, account buttons and steppers once. Opening the screen then refreshes the player
 * block and the return-item list, while check boxes are read when their page is selected. Widgets
 * are looked up by name under a weakly held root, so most steps test for a missing widget and pass
 * over it.
 */
#include "src/app/panels/settings/PanelSetting.h"

#include <cmath>

#include "platform/ui/check_box.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITab.h"
#include "src/app/user_config.h"
#include "src/app/util_text.h"
#include "src/app/widget_patches.h"
#include "src/app/world/game_items.h"
#include "src/config.h"

namespace app {

namespace {

using plat::Value;

constexpr const char* kOpenFlag = "isOpen";  // on the arrow button
// fillPlayer picks the entry by job and gender, two entries per job in job order. Its range check
// follows the size of this array.
constexpr const char* kHeadFrames[] = {"head_mzs", "head_mzs", "head_mzs", "head_mzs", "head_mzs", "head_mzs"};

// Without a store this gives an empty Value, which is neither a truth value nor a number, so
// callers fall into the same branch as for a missing key.
Value stored(const std::string& key) { return UserConfig ? UserConfig->getConf(key) : Value(); }

void write(const std::string& key, const Value& v) {
    if (UserConfig) UserConfig->setConf(key, v);
}

// Table rows count from 0 and the layout's buttons from 1: row 0 is "choose1", row 1 is "choose2".
std::string entryName(size_t i) { return "choose" + std::to_string(i + 1); }

}  // namespace

// The outer index is the tab number less one. A row added here is also required by widgets() and
// filled by refreshPage, so the layout must have a check box of that name.
const std::vector<std::vector<PanelSetting::Box>>& PanelSetting::pages() {
    static const std::vector<std::vector<Box>> table = {
        {{"ckbox1", "SmartEatHP", "智能吃药"},
         {"ckbox2", "SmartLowHP", "生命值低回城"},
         {"ckbox3", "AutoPickDrug", "自动拾取药品"},
         {"ckbox4", "AutoPickStaff", "自动拾取材料"},
         {"ckbox5", "AutoPickEquip", "自动拾取装备"},
         {"ckbox6", "SmartEatMP", "智能回魔"},
         {"ckbox7", "AutoPickCoin", "自动拾取金币"},
         {"ckbox8", "AutoPickOther", "自动拾取其他"},
         {"ckbox9", "AutoFightBack", "自动反击"}},
        {{"cbox1", "ShieldMonster", "屏蔽普通怪物"},
         {"cbox3", "ShieldWing", "屏蔽翅膀"},
         {"cbox4", "ShieldGuild", "屏蔽本公会玩家"},
         {"cbox5", "ShieldAllPlayer", "屏蔽所有玩家"},
         // Labelled "effects", it switches the shadows; the effects switch has no box here.
         {"cbox6", "ShieldShadow", "屏蔽特效"},
         {"cbox8", "ShieldRedWaring", "屏蔽全屏闪红"},
         {"cbox9", "SwitchMusic", "屏蔽背景音乐"},
         {"cbox10", "SwitchEffect", "屏蔽背景音效"},
         {"cbox11", "ShieldAddFriend", "拒绝他人加我好友"},
         {"cbox12", "PerformanceModel", "性能模式"},
         {"cbox13", "SaveEnergy", "开启优化模式"},
         {"cbox14", "OpenRocker", "开启摇杆"}}};
    return table;
}

// Both bounds are inclusive and limit what a tap can write. The level row runs to 180, which
// stepperText shows as "9转"; the other three are percentages.
const std::vector<PanelSetting::Stepper>& PanelSetting::percentKey() {
    static const std::vector<Stepper> table = {{"modelbox1", "SmartEatHPPercent", 10, 90},
                                               {"modelbox2", "SmartLowHPPercent", 10, 90},
                                               {"modelbox3", "AutoPickEquipLevel", 10, 180},
                                               {"modelbox4", "SmartEatMPPercent", 10, 90}};
    return table;
}

// The name is both the button title and the key by which pickEntry finds the id again, so names
// must differ from each other. Only the id is stored. A further row also needs its own "choose"
// button, because initMultiSelectBtn leaves out a name without one.
const std::vector<PanelSetting::ReturnItem>& PanelSetting::transStone() {
    static const std::vector<ReturnItem> table = {{"回城石", 32010002}, {"随机传送石", 32010003}};
    return table;
}

// The order must match the `actions` list in initView, which is read with the same index.
const std::vector<const char*>& PanelSetting::sysBtnName() {
    static const std::vector<const char*> names = {"btn_change_role", "btn_change_account", "btn_contact"};
    return names;
}

std::vector<WidgetNeed> PanelSetting::widgets() {
    std::vector<WidgetNeed> out = {{"page_tab", "UITab"}, {"page1", ""}, {"page2", ""}, {"modelmultichoose", ""},
                                   {"choose1", "Button"}, {"choose2", "Button"}, {"btn_arrow_down", "Button"},
                                   {"lbl_name", "Text"}, {"lbl_job", "Text"}, {"lbl_lv", "Text"},
                                   {"img_head", "ImageView"}};
    for (const auto& page : pages())
        for (const Box& b : page) out.push_back({b.widget, "CheckBox"});
    for (const Stepper& s : percentKey()) out.push_back({s.widget, ""});
    for (const char* b : sysBtnName()) out.push_back({b, "Button"});
    return out;
}

// Levels from 100 up are shown in a second unit, one per ten levels above 90: 90 gives "90级", 100
// gives (100 - 90) / 10 = "1转" and 180 gives "9转". The division drops any remainder, so 105 also
// reads "1转".
std::string PanelSetting::stepperText(const std::string& key, int value) {
    if (key != "AutoPickEquipLevel") return std::to_string(value) + "%";
    if (value < 100) return std::to_string(value) + "级";
    return std::to_string((value - 90) / 10) + "转";
}

plat::WidgetPtr PanelSetting::widget(const std::string& name) const {
    auto root = mRoot.lock();
    return root ? plat::widgetCast<plat::Widget>(root->findByName(name)) : nullptr;
}

plat::NodePtr PanelSetting::initView(const Value&) {
    // Both lists describe the widgets of one loaded layout. Emptying them first keeps entries of
    // an earlier build from piling up beside the new ones.
    mValues.clear();
    mEntries.clear();
    auto root = UILuaLoader::load("uilayout/PanelSetting.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    // Must be set before the first widget() call below, since the lookup starts from this root and
    // finds nothing without it.
    mRoot = root;
    auto tabs = plat::widgetCast<UITab>(widget("page_tab"));
    if (tabs) tabs->addTabEventListener([this](plat::Button* tab) { selectPage(tab->getTag()); });
    // One action per name in sysBtnName(), in the same order. A name added there without an action
    // here would make actions[i] read past the end.
    const std::vector<void (Game::*)()> actions = {&Game::ExitToReSelect, &Game::ExitToRelogin, &Game::ShowExit};
    for (size_t i = 0; i < sysBtnName().size(); ++i) {
        auto button = widget(sysBtnName()[i]);
        if (!button) continue;
        UILuaLoader::attachEffect(button, "outline(076900,1)");
        addClickEventListener(button, [action = actions[i]](plat::Widget*) { (game.*action)(); });
    }
    for (const Stepper& s : percentKey())
        if (auto box = widget(s.widget)) initPercentBox(box, s.widget);
    if (tabs) {
        // The review build offers the assist page only.
        if (config::PLATFORM_BANSHU) tabs->hideTab({2});
        tabs->setTabRes("tab_v4", "tab_v4_sel");
    }
    return root;
}

// Does the work that has to be repeated on a kept screen, where initView is not run again: player
// data may have changed, and the drop-down titles may still be swapped from an earlier choice.
bool PanelSetting::onPanelOpen(const Value&) {
    if (auto tabs = plat::widgetCast<UITab>(widget("page_tab"))) tabs->setSelectedTab(1);
    fillPlayer();
    std::string head;
    const Value id = stored("SmartLowHPItem");
    // Turns the stored id back into a name. A missing, non-numeric or unknown id leaves `head`
    // empty, and the list then keeps the first table name on top.
    for (const ReturnItem& r : transStone())
        if (id.isNumber() && id.asNumber() == r.typeId) head = r.name;
    std::vector<std::string> names;
    for (const ReturnItem& r : transStone()) names.push_back(r.name);
    initMultiSelectBtn(names, head);
    return true;
}

bool PanelSetting::onPanelClose() {
    if (UserConfig) UserConfig->save();
    return true;
}

// Takes the tag of the tapped tab, 1 or 2; another tag changes nothing. The boxes are read from
// the store again at each switch.
void PanelSetting::selectPage(int page) {
    if (page != 1 && page != 2) return;
    if (auto p = widget("page1")) p->setVisible(page == 1);
    if (auto p = widget("page2")) p->setVisible(page == 2);
    refreshPage(page);
}

void PanelSetting::refreshPage(int page) {
    if (page < 1 || size_t(page) > pages().size()) return;
    for (const Box& b : pages()[size_t(page) - 1]) {
        auto box = plat::widgetCast<plat::CheckBox>(widget(b.widget));
        if (!box) continue;
        // A value of another kind than a truth value counts as missing.
        const Value v = stored(b.key);
        box->setSelected(v.isBool() && v.asBool());
        box->setProp("key", Value(b.key));
        box->addEventListener([key = std::string(b.key)](plat::Widget*, plat::CheckBox::EventType type) {
            write(key, Value(type == plat::CheckBox::EventType::SELECTED));
        });
    }
}

// Labels that are missing are passed over, and a job without a name in the table clears the label
// instead of keeping the old text.
void PanelSetting::fillPlayer() {
    auto setText = [this](const char* name, const std::string& text) {
        if (auto label = plat::widgetCast<plat::Text>(widget(name))) label->setString(text);
    };
    const int job = mainAvatarAttr(Const::net_job).asInt(), gender = mainAvatarAttr(Const::net_gender).asInt();
    setText("lbl_name", mainAvatarAttr(Const::net_name).toString());
    auto jobName = Const::job_name.find(job);
    setText("lbl_job", jobName == Const::job_name.end() ? "" : jobName->second);
    setText("lbl_lv", std::to_string(mainAvatarAttr(Const::net_level).asInt()) + "级");
    auto head = plat::widgetCast<plat::ImageView>(widget("img_head"));
    // Counts from 1: the first job with gender 200 gives 0 * 2 + 1 = 1, with 201 it gives 2, and
    // the next job starts at 3. Attributes that are not loaded can give a value outside the array,
    // so the check below must come before the texture lookup.
    const int index = (job - Const::JOB_ZS) * 2 + (gender - 199);
    if (!head || index < 1 || index > int(std::size(kHeadFrames))) return;
    head->setScale(1);
    head->loadTexture(kHeadFrames[index - 1], plat::TextureResType::PLIST);
}

// ---- Steppers ----

void PanelSetting::initPercentBox(const plat::WidgetPtr& box, const std::string& name) {
    const Stepper* s = nullptr;
    for (const Stepper& row : percentKey())
        if (row.widget == name) s = &row;
    if (!box || !s) return;
    const std::string key = s->key;
    Value v = stored(key);
    if (!v.isNumber() || !std::isfinite(v.asNumber())) {
        // A record written before the key existed (or holding another kind) is not
        // completed from the store's defaults: every stepper starts from 60 and keeps it.
        v = Value(kUnsetStepper);
        write(key, v);
    }
    std::weak_ptr<plat::Widget> weakBox = box;
    // Limits the value, records it in mValues and updates the label, then returns the limited
    // number so that the caller stores exactly what is shown. The box is held weakly because this
    // closure is copied into click handlers of the box's own buttons; a strong pointer would keep
    // the box alive through itself.
    auto show = [this, weakBox, name, key, low = s->low, high = s->high](double value) {
        const int clamped = int(util::bound(low, value, high));
        for (auto& [w, current] : mValues)
            if (w == name) current = clamped;
        auto b = weakBox.lock();
        if (auto label = b ? plat::widgetCast<plat::Text>(b->findByName("lbl_percent")) : nullptr)
            label->setString(stepperText(key, clamped));
        return clamped;
    };
    // The entry has to exist before the first show(), which only updates entries it finds. A
    // stored number outside the range, such as 95 with a top of 90, is shown as 90 but written
    // back only at the next tap.
    mValues.emplace_back(name, 0);
    show(v.asNumber());
    // `box` is taken by reference, which is good only during this call; the click handler below
    // therefore captures copies of the name, key and closure instead.
    auto bindStep = [this, &box, name, key, show](const char* button, int delta) {
        auto b = plat::widgetCast<plat::Widget>(box->findByName(button));
        if (!b) return;
        addClickEventListener(b, [this, name, key, show, delta](plat::Widget*) {
            // Steps from the shown value, not from the store: 60 plus 10 writes 70, while 90 plus
            // 10 is cut back to 90 in a percentage row.
            write(key, Value(show(stepperValue(name) + delta)));
        });
    };
    bindStep("btn_descrase", -kStep);
    bindStep("btn_add", kStep);
}

int PanelSetting::stepperValue(const std::string& widgetName) const {
    for (const auto& [w, v] : mValues)
        if (w == widgetName) return v;
    return 0;
}

// ---- Return-item drop-down ----

void PanelSetting::initMultiSelectBtn(const std::vector<std::string>& names, const std::string& head) {
    mEntries.clear();
    auto list = widget("modelmultichoose");
    if (!list) return;
    for (size_t i = 0; i < names.size(); ++i) {
        auto entry = plat::widgetCast<plat::Button>(list->findByName(entryName(i)));
        if (!entry) continue;
        entry->setTitleText(names[i]);
        // Tags and indexes follow the buttons actually found, not the table row, so they stay
        // without gaps when a button is missing. The first one found becomes the head, the only
        // entry visible while the list is closed.
        entry->setTag(int(mEntries.size()) + 1);
        entry->setPosition({kEntryX, kEntryY});
        entry->setVisible(mEntries.empty());
        const size_t index = mEntries.size();
        addClickEventListener(entry, [this, index](plat::Widget*) { pickEntry(index); });
        mEntries.push_back(entry);
    }
    if (auto arrow = widget("btn_arrow_down")) {
        arrow->setProp(kOpenFlag, Value(false));
        addClickEventListener(arrow, [this](plat::Widget*) { toggleList(); });
    }
    // The head shows the stored choice; an unknown one leaves the first name there.
    auto first = mEntries.empty() ? nullptr : mEntries[0].lock();
    if (!first || head.empty() || first->getTitleText() == head) return;
    for (size_t i = 1; i < mEntries.size(); ++i) {
        auto other = mEntries[i].lock();
        if (!other || other->getTitleText() != head) continue;
        // Titles are swapped, not buttons, so mEntries[0] stays the head and its handler keeps
        // index 0.
        other->setTitleText(first->getTitleText());
        first->setTitleText(head);
    }
}

// The open state is kept as a property of the arrow; a missing or non-boolean value counts as
// closed.
void PanelSetting::toggleList() {
    auto arrow = widget("btn_arrow_down");
    if (!arrow) return;
    const Value& was = arrow->getProp(kOpenFlag);
    const bool open = !(was.isBool() && was.asBool());
    arrow->setProp(kOpenFlag, Value(open));
    for (size_t i = 0; i < mEntries.size(); ++i) {
        auto entry = mEntries[i].lock();
        if (!entry) continue;
        // Entries drop by one gap each: the head stays at 13 and the second goes to 13 - 27 = -14.
        // When closed, all of them lie on the head's place and the others are hidden.
        entry->setPosition({kEntryX, open ? kEntryY - float(i) * kEntryGap : kEntryY});
        entry->setVisible(open || i == 0);
    }
}

// A tap on the head only opens or closes the list. A tap on another entry also closes it, swaps
// the two titles and stores the id found by the new head's name.
void PanelSetting::pickEntry(size_t index) {
    toggleList();
    if (index == 0 || index >= mEntries.size()) return;
    auto head = mEntries[0].lock();
    auto tapped = mEntries[index].lock();
    if (!head || !tapped) return;
    // Copied before the titles change, because the next line overwrites the tapped entry's title.
    const std::string name = tapped->getTitleText();
    tapped->setTitleText(head->getTitleText());
    head->setTitleText(name);
    for (const ReturnItem& r : transStone())
        if (name == r.name) write("SmartLowHPItem", Value(r.typeId));
}

}  // namespace app
