/*
 * Drives a composing screen where the player picks a tab, unfolds a group, taps a recipe and sends
 * a compose request. Choosing a tab asks the server for its recipes; the reply is stored and the
 * group buttons are laid out, and tapping a group filters the stored recipes into a list. Tapping
 * a recipe draws its ingredients and target at once and asks for the owned counts, whose reply
 * sets the quantity limit. The steps share mState, so the tab must be set before a recipe reply is
 * used, and a recipe must be chosen before the quantity or compose buttons do anything but warn.
 */
#include "src/app/panels/crafting/PanelHeCheng.h"

#include <charconv>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/npc/npc_dialog_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"

namespace app {

namespace {

using plat::Value;

// Text colors for the owned count: the first when the recipe needs more than the player has, the
// second otherwise.
constexpr uint32_t kOwnedShort = 0xFF0000, kOwnedNormal = 0xfddfae;
constexpr const char* kChooseFirst = "请先放入需要合成的物品！";
constexpr const char* kSignClosed = "img_hc_jia";
constexpr const char* kSignOpen = "img_hc_jian";
// Boxes and lists of the layout that no tab uses: hidden whenever a tab's data arrives.
constexpr const char* kHiddenBoxes[] = {"skill_btns", "stone_btns", "tejie_btns", "shiz_btns", "mingw_btns"};

const char* const kHelp[] = {
    "<font color=#E7BA52 size=18>合成说明：</font>",
    "<font color=#f1e8d0>1、合成物可以通过击杀BOSS、怪物获得</font>",
    "<font color=#f1e8d0>2、不同的物品所需的合成物的种类和数量不同</font>",
    "<font color=#f1e8d0>3、合成失败将扣除部分合成物(最少扣除1个，最多扣除10个)</font>",
    "<font color=#f1e8d0>4、使用幸运石加90%成功率</font>",
};

// Builds numbered names for both widgets and reply fields, so slot("needid", 2) gives "needid2".
// Layout and server data must keep this numbering.
std::string slot(const char* name, int k) { return name + std::to_string(k); }

void setSign(const plat::NodePtr& group, const char* frame) {
    if (auto sign = craft::find<plat::ImageView>(group, "imgFlag")) sign->loadTexture(frame, plat::TextureResType::PLIST);
}

// Gives an empty string when the id is not a whole number, there is no client yet or no definition
// is found. Callers test for that and leave the label's earlier text in place.
std::string defName(const Value& typeId) {
    auto id = npc::wholeInt(typeId);
    const ItemDef* def = id && NetClient ? NetClient->getItemDefByID(*id) : nullptr;
    return def ? def->mName : std::string();
}

}  // namespace

// Tabs count from 1 and anything outside 1 to 3 gives null. The table is static, so the returned
// pointer stays valid and callers may keep it.
const PanelHeCheng::TabInfo* PanelHeCheng::tabInfo(int tab) {
    static const TabInfo tabs[] = {
        {"skill_btns", "skill_", 4, "list_item_1", 238, 9, "道具"},
        {"stone_btns", "stone_", 6, "list_item_2", 271, 8, "宝石"},
        {"tejie_btns", "tejie_", 6, "list_item_3", 370, 5, "装备"},
    };
    return tab >= 1 && tab <= 3 ? &tabs[tab - 1] : nullptr;
}

std::vector<WidgetNeed> PanelHeCheng::widgets() {
    std::vector<WidgetNeed> out = {{"wai", "ImageView"},    {"panel_cheng", "Text"},   {"panel_close", "Button"},
                                   {"box_tab", "UITab"},     {"list_item", "ListView"}, {"itemTarget", ""},
                                   {"labName", "Text"},      {"hc_num", "Text"},        {"btn_jian", "Button"},
                                   {"btn_jia", "Button"},    {"btn_max", "Button"},     {"btnHeCheng", "Button"},
                                   {"btnOneKey", "Button"},  {"btnOneKey1", "Button"},  {"btnDesp", "Button"},
                                   {"shiz_btns", ""},        {"mingw_btns", ""},        {"list_item_4", "UITableView"},
                                   {"list_item_5", "UITableView"},
                                   // The recipe rows' model is outside the tree the binding walks.
                                   {"icon", "", true},       {"itemName", "", true},    {"itemType", "", true},
                                   {"imgSelected", "", true}};
    // The names come from the same table the handlers use, so a changed prefix or group count is
    // followed here too. The dereference relies on t staying within the range tabInfo accepts.
    for (int t = 1; t <= 3; ++t) {
        const TabInfo& info = *tabInfo(t);
        out.push_back({info.box, ""});
        out.push_back({info.list, "UITableView"});
        for (int i = 1; i <= info.groups; ++i) out.push_back({slot(info.prefix, i), "Button"});
    }
    for (int k = 1; k <= 3; ++k) {
        out.push_back({slot("item", k), ""});
        out.push_back({slot("imgLock", k), ""});
        out.push_back({slot("itemNameBg_", k), ""});
    }
    return out;
}

// Starts from a fresh state, so nothing chosen in an earlier showing carries over. mRoot is set
// only after loading and binding succeed; until then the handlers get a null root from it.
plat::NodePtr PanelHeCheng::initView(const Value&) {
    mState = State{};
    mRoot.reset();
    auto root = UILuaLoader::load(std::string("uilayout/PanelHeCheng.uif"));
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    // The callback flips the flag and returns its new value. Both toggles only record a choice
    // here; compose sends them along as flag1 and flag2.
    craft::bindLuckToggle(craft::find<plat::Widget>(root, "btnOneKey"), [this] { return mState.openYunTie = !mState.openYunTie; });
    craft::bindLuckToggle(craft::find<plat::Widget>(root, "btnOneKey1"), [this] { return mState.openVcion = !mState.openVcion; });
    ReplyRouter(root, {"PanelHeCheng"})
        .on("getData", [this](const Reply& r) { onData(r.data); })
        .on("get_item_data", [this](const Reply& r) { onItemData(r.data); });
    if (auto tabs = craft::find<UITab>(root, "box_tab"))
        tabs->addTabEventListener([this](plat::Button* tab) {
            // The tab button's tag serves as the tab number, so the tags must match the 1-based
            // numbering of tabInfo.
            if (tab) onTab(tab->getTag());
        });
    const std::pair<const char*, void (PanelHeCheng::*)()> buttons[] = {
        {"btn_jia", &PanelHeCheng::plus}, {"btn_jian", &PanelHeCheng::minus},
        {"btn_max", &PanelHeCheng::maximum}, {"btnHeCheng", &PanelHeCheng::compose}};
    for (const auto& [name, action] : buttons)
        if (auto b = craft::find<plat::Widget>(root, name)) {
            b->setTouchEnabled(true);
            // The init capture copies the member pointer into the lambda, since a structured
            // binding can't be captured directly before C++20 and the loop variable is gone by the
            // time of a tap.
            UIRedPoint::addUIPoint(b, [this, action = action](plat::Widget*, UIRedPoint::TouchType) { (this->*action)(); });
        }
    if (auto help = craft::find<plat::Widget>(root, "btnDesp")) {
        plat::ValueList lines(std::begin(kHelp), std::end(kHelp));
        // The callback is tied to the button itself, so it holds a weak pointer; a shared one
        // could keep the button alive through its own handler.
        std::weak_ptr<plat::Widget> weak = help;
        bindHeldHelp(help, Value(lines), HelpClose::AlertLayer, [weak](bool held) {
            if (auto b = weak.lock()) b->setScale(held ? kHelpScale : 1.0f);
        });
    }
    return root;
}

// The getData request is sent from onTab alone, so the first recipe list depends on this selection
// reaching the tab listener set in initView.
bool PanelHeCheng::onPanelOpen(const Value&) {
    if (auto tabs = craft::find<UITab>(mRoot.lock(), "box_tab")) tabs->setSelectedTab(1);
    return true;
}

void PanelHeCheng::onTab(int tab) {
    pushScript(kPath, {{"actionid", "getData"}, {"tab", tab}});
    mState.tab = tab;
    // Zero means no recipe is chosen, which makes recipeChosen refuse the quantity and compose
    // buttons until a row of the new tab is tapped.
    mState.selectedKey = 0;
    clearRight();
}

// The slots and the target keep the last recipe's items under the lock images.
void PanelHeCheng::clearRight() {
    auto root = mRoot.lock();
    for (int k = 1; k <= 3; ++k) {
        craft::show(root, slot("imgLock", k), true);
        craft::show(root, slot("itemNameBg_", k), false);
    }
    craft::setText(root, "labName", "");
}

void PanelHeCheng::onData(const Value& data) {
    auto root = mRoot.lock();
    craft::show(root, "list_item", false);
    // Hiding comes first because the list includes the boxes of the working tabs; setUpGroups then
    // shows the current tab's box again.
    for (const char* box : kHiddenBoxes) craft::show(root, box, false);
    for (int k = 1; k <= 5; ++k) craft::show(root, slot("list_item_", k), false);
    mState.recipes = npc::entries(data["data"], "compose recipes", kMaxRecipes);
    setUpGroups();
}

// Puts the groups of the current tab in the folded state: no open group, resting positions and
// closed signs. These three must agree, as tapGroup works out its changes from openGroup.
void PanelHeCheng::setUpGroups() {
    const TabInfo* tab = mState.tab ? tabInfo(*mState.tab) : nullptr;
    auto root = mRoot.lock();
    if (!tab || !root) return;
    craft::show(root, tab->box, true);
    mState.openGroup = 0;
    for (int i = 1; i <= tab->groups; ++i) {
        auto group = craft::find<plat::Widget>(root, slot(tab->prefix, i));
        if (!group) continue;
        group->setTag(i);
        group->setTouchEnabled(true);
        UIRedPoint::addUIPoint(group, [this, i](plat::Widget*, UIRedPoint::TouchType) { tapGroup(i); });
        group->setPositionY(restingY(i));
        setSign(group, kSignClosed);
    }
}

// Works as an accordion with at most one open group. With group 2 open, a tap on 3 returns 3 to
// its resting place, lowers groups 4 and up by the gap, and swaps the signs of 2 and 3. A second
// tap on 3 brings all groups back to rest and hides the list.
void PanelHeCheng::tapGroup(int j) {
    const TabInfo* tab = mState.tab ? tabInfo(*mState.tab) : nullptr;
    auto root = mRoot.lock();
    if (!tab || !root || j < 1 || j > tab->groups) return;
    const bool opening = mState.openGroup != j;
    for (int i = 1; i <= tab->groups; ++i) {
        auto group = craft::find<plat::Widget>(root, slot(tab->prefix, i));
        if (!group) continue;
        group->setPositionY(restingY(i) - (opening && i > j ? tab->gap : 0));
        // Only the formerly open group and the tapped one can change sign. This reads the old
        // openGroup, so the field may be updated only after the loop.
        if (i == mState.openGroup || i == j) setSign(group, opening && i == j ? kSignOpen : kSignClosed);
    }
    auto list = craft::find<UITableView>(root, tab->list);
    if (!opening) {
        mState.openGroup = 0;
        if (list) list->setVisible(false);
        return;
    }
    mState.openGroup = j;
    if (list) {
        list->setPositionY(listY(*tab, j));
        list->setVisible(true);
    }
    fillList(*tab, j);
}

void PanelHeCheng::fillList(const TabInfo& tab, int group) {
    mState.shown.clear();
    for (const auto& r : mState.recipes) {
        // The group number may come as a numeric text.
        auto g = r["type2"].toNumber();
        // The type check skips values that are neither text nor number, whatever toNumber makes of
        // them. A type2 of "3" and one of 3 both land in group 3.
        if (r["type2"].isString() || r["type2"].isNumber())
            if (g && *g == group) mState.shown.push_back(r);
    }
    auto list = craft::find<UITableView>(mRoot.lock(), tab.list);
    if (!list) return;
    const std::string caption = tab.caption;
    list->reloadData(static_cast<int>(mState.shown.size()), [this, caption](plat::Widget& row) {
        const int k = UITableView::itemIndexOf(row);
        // Rows are numbered from 1 while shown starts at 0. The check guards against a row drawn
        // with an index the current list doesn't have.
        if (k < 1 || k > static_cast<int>(mState.shown.size())) return;
        // A copy goes into the tap handler, so a tap acts on the recipe the row displays even
        // after shown has been refilled.
        const Value r = mState.shown[k - 1];
        auto self = row.self();
        if (auto icon = craft::find<plat::Widget>(self, "icon")) {
            UIItem::ItemCellParam p;
            p.parent = icon;
            p.typeId = npc::wholeInt(r["targetid"]);
            UIItem::getItem(p);
        }
        if (std::string name = defName(r["targetid"]); !name.empty()) craft::setText(self, "itemName", name);
        craft::setText(self, "itemType", caption);
        craft::show(self, "imgSelected", false);
        row.setTouchEnabled(true);
        UIRedPoint::addUIPoint(&row, [this, r](plat::Widget* sender, UIRedPoint::TouchType) {
            if (sender) tapRecipe(*sender, r);
        });
    }, false);
}

void PanelHeCheng::tapRecipe(plat::Widget& row, const Value& recipe) {
    // The old highlight must go before the new one is set: when the same row is tapped twice, the
    // reverse order would leave it unmarked. The weak pointer copes with a row that no longer
    // exists.
    if (auto previous = mState.selectedRow.lock()) craft::show(previous, "imgSelected", false);
    auto self = std::static_pointer_cast<plat::Widget>(row.self());
    mState.selectedRow = self;
    craft::show(self, "imgSelected", true);
    const Value& id = recipe["id"];
    // An id that is neither number nor text is sent as nil.
    pushScript(kPath, {{"actionid", "get_item_data"}, {"id", id.isNumber() || id.isString() ? id : Value()}});
    showRecipe(recipe);
}

void PanelHeCheng::showRecipe(const Value& r) {
    auto root = mRoot.lock();
    for (int k = 1; k <= 3; ++k) {
        auto cell = craft::find<plat::Widget>(root, slot("item", k));
        auto need = npc::wholeInt(r[slot("needid", k)]);
        // A missing, unreadable or non-positive needid means the slot is unused: its cell is
        // hidden and the lock shown. With needid1 = 7 and needid2 = 0, slot 1 shows its item and
        // slot 2 its lock.
        const bool used = need && *need > 0;
        if (cell) {
            cell->setVisible(used);
            if (used) {
                UIItem::ItemCellParam p;
                p.parent = cell;
                p.typeId = need;
                p.num = craft::count(r[slot("neednum", k)]) ? r[slot("neednum", k)] : Value();
                UIItem::getItem(p);
            }
        }
        craft::show(root, slot("imgLock", k), !used);
    }
    if (auto target = craft::find<plat::Widget>(root, "itemTarget")) {
        target->setVisible(true);
        UIItem::ItemCellParam p;
        p.parent = target;
        p.typeId = npc::wholeInt(r["targetid"]);
        UIItem::getItem(p);
    }
    // The plates hold labels of the same name: the target's is the first in the tree.
    if (std::string name = defName(r["targetid"]); !name.empty()) craft::setText(root, "labName", name);
    // Kept so that onItemData can compare the owned counts with this recipe's needs when the reply
    // arrives.
    mState.chosen = r;
    // An id that can't be read as a number becomes 0, which counts as no choice, so usable recipe
    // ids must be above zero.
    mState.selectedKey = npc::number(r["id"]).value_or(0);
}

void PanelHeCheng::onItemData(const Value& data) {
    const long long most = craft::count(data["max_num"]).value_or(0);
    // A missing or zero max_num becomes 1, so the limit never falls below the smallest quantity
    // the minus button allows.
    mState.maximum = most == 0 ? 1 : most;
    auto root = mRoot.lock();
    for (int k = 1; k <= 3; ++k) {
        auto plate = craft::find<plat::Widget>(root, slot("itemNameBg_", k));
        if (!plate) continue;
        auto owned = craft::count(data[slot("num", k)]);
        // A slot without a readable count in the reply has its plate hidden rather than showing
        // zero.
        plate->setVisible(owned.has_value());
        if (!owned) continue;
        craft::setText(plate, "labName", "拥有:" + std::to_string(*owned));
        auto need = craft::count(mState.chosen[slot("neednum", k)]);
        // With 5 needed, owning 3 gives the shortage color and owning 5 the normal one, as the
        // test is strict. A recipe without a readable need also gets the normal color.
        craft::setColor(plate, "labName", need && *need > *owned ? kOwnedShort : kOwnedNormal);
    }
}

// The label is the only place the quantity is stored. The whole text must parse as a number: "12"
// gives 12, while "12a", an empty text or an overflowing number falls back to 1.
long long PanelHeCheng::quantity() const {
    auto label = craft::find<plat::Text>(mRoot.lock(), "hc_num");
    if (!label) return 1;
    const std::string text = label->getString();
    long long q = 1;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), q);
    return err == std::errc() && end == text.data() + text.size() ? q : 1;
}

void PanelHeCheng::setQuantity(long long q) { craft::setText(mRoot.lock(), "hc_num", std::to_string(q)); }

// Shows the warning itself, so callers simply return on false.
bool PanelHeCheng::recipeChosen() const {
    if (mState.selectedKey > 0) return true;
    craft::alert(kChooseFirst);
    return false;
}

// Before the first owned counts arrive the most is one.
void PanelHeCheng::plus() {
    if (!recipeChosen()) return;
    const long long next = quantity() + 1;
    // With a limit of 5, going from 4 to 5 is accepted, while a further tap makes 6, warns and
    // leaves the label at 5.
    if (next > mState.maximum.value_or(1)) craft::alert("已达到最大值");
    else setQuantity(next);
}

void PanelHeCheng::minus() {
    if (!recipeChosen()) return;
    const long long q = quantity();
    // One is the floor: at 1 the label stays as it is and a notice appears.
    if (q == 1) craft::alert("已达到最小值");
    else setQuantity(q - 1);
}

void PanelHeCheng::maximum() {
    if (!recipeChosen()) return;
    const long long most = mState.maximum.value_or(1);
    if (most <= kMaxQuantityShown) setQuantity(most);
    else craft::alert("最大目录已超出上限，默认999！");
}

void PanelHeCheng::compose() {
    if (!recipeChosen()) return;
    // The key is the recipe id saved by showRecipe, and the quantity and both flags are read at
    // the moment of the tap.
    pushScript(kPath, {{"actionid", "startHeCheng"},
                       {"key", mState.selectedKey},
                       {"num", static_cast<double>(quantity())},
                       {"flag1", mState.openYunTie},
                       {"flag2", mState.openVcion}});
}

}  // namespace app
