/*
 * Lets the player assign skills and bag items to the quick slots. Both kinds live in
 * NetClient->mShortCut: skills under the numbers up to SHORT_SKILL_END, the four item slots
 * directly after them. Tapping a slot stores its number in mCurSelected, and tapping a skill or
 * item then writes the record, saves the shortcuts and redraws that side. Because slot numbers
 * restart at 1 on the item page, mCurSelected has meaning only together with the page shown, and
 * changeDaoJu selects anew at every switch. initView must run before the other methods, which find
 * their widgets through mWidgets.
 */
#include "src/app/panels/menus/PanelQuickSet.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/stand_in_names.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/layers/panel_table.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/world/game_item_use.h"
#include "src/app/world/game_skills.h"

namespace app {

namespace {

// Stored in the record to tell a skill shortcut from an item shortcut.
constexpr int kSkillRecord = 2, kItemRecord = 1;
// Item slot k, from 1 to 4, is stored under SHORT_SKILL_END + k, while the selection holds the
// bare k.
constexpr int kItemSlots = 4;
constexpr int kAngryLevel = 10;
const char* const kNullIcon = "picicon/null.png";
const char* const kNoSlot = "请先选中右侧需要设置的位置！";
const char* const kHint =
    "<font color=#b2a58b>点击</font><font color=#39d45a>物品</font><font color=#b2a58b>或</font>"
    "<font color=#39d45a>技能</font><font color=#b2a58b>将其放入右侧快捷栏</font>";

// The comparison is strict: skill 7 at level 11 uses picicon/skill7_angry.png, at level 10
// picicon/skill7.png. A skill the player has no entry for gets the plain picture.
std::string skillImage(int skill) {
    const std::string stem = "picicon/skill" + std::to_string(skill);
    auto it = NetClient->m_netSkill.find(skill);
    return it != NetClient->m_netSkill.end() && it->second.mLevel > kAngryLevel ? stem + "_angry.png" : stem + ".png";
}

// A null widget is ignored, so callers can pass a lookup result straight in.
void bindTap(const plat::WidgetPtr& w, std::function<void()> fn) {
    if (!w) return;
    w->setTouchEnabled(true);
    UIRedPoint::addUIPoint(w, [fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) { fn(); });
}

}  // namespace

// Gives null both for an unknown name and for a node that is not a widget; callers test for it.
plat::WidgetPtr PanelQuickSet::widget(const char* name) const {
    auto it = mWidgets.find(name);
    return it == mWidgets.end() ? nullptr : std::dynamic_pointer_cast<plat::Widget>(it->second);
}

// State from an earlier build is dropped first. mWidgets has to be filled before the init calls,
// as they look everything up through widget(). A layout that does not load or bind gives null.
plat::NodePtr PanelQuickSet::initView(const plat::Value&) {
    mCurSelected.reset();
    mCurType = kSkillPage;
    mWidgets.clear();
    auto root = UILuaLoader::load("uilayout/PanelQuickSet.uif");
    auto bound = root ? bindScreen(root, "panel_quickset") : std::nullopt;
    if (!bound) return nullptr;
    mRoot = root;
    mWidgets = *bound;
    // The first selection hides whatever mImgSelected refers to, so it starts with the layout's
    // own frame.
    mImgSelected = widget("imgSelect");
    initSkillList();
    initBtnClick();
    initBagItems();
    skillSelect();
    updateRightSkill();
    initYaoList();
    addHint();
    return root;
}

// Any parameter other than the item page, including none, opens the skill page. changeDaoJu also
// selects a default slot, replacing the selection that closing had dropped.
bool PanelQuickSet::onPanelOpen(const plat::Value& extend) {
    const bool items = extend.get("mParam").get("type") == plat::Value(kItemPage);
    mCurType = items ? kItemPage : kSkillPage;
    changeDaoJu(items ? "" : "skill");
    return true;
}

bool PanelQuickSet::onPanelClose() {
    mCurSelected.reset();
    return true;
}

// Leaves one skill type out and orders the rest by mOrderID; the stable sort keeps skills of equal
// order in their incoming sequence.
void PanelQuickSet::initSkillList() {
    std::vector<SkillDesp> skills;
    for (const SkillDesp& d : NetClient->m_skillsDesp)
        if (d.skill_id != Const::SKILL_TYPE_YiBanGongJi) skills.push_back(d);
    std::stable_sort(skills.begin(), skills.end(),
                     [](const SkillDesp& a, const SkillDesp& b) { return a.mOrderID < b.mOrderID; });
    auto list = std::dynamic_pointer_cast<UITableView>(widget("listSkill"));
    if (!list) return;
    list->setSliderVisible(false);
    list->setTouchEnabled(false);
    // The callback holds its own copy of the list, so it stays valid after this method returns.
    // Row indexes start at 1, hence the index - 1 below, and rows outside the list are hidden.
    list->reloadData(int(skills.size()), [this, skills](plat::Widget& row) {
        const int index = UITableView::itemIndexOf(row);
        row.setVisible(index >= 1 && size_t(index) <= skills.size());
        if (!row.isVisible()) return;
        const SkillDesp& d = skills[size_t(index - 1)];
        auto bg = row.findByName("skillBg");
        if (auto icon = std::dynamic_pointer_cast<plat::ImageView>(row.findByName("skillIcon"))) {
            icon->loadTexture(skillImage(d.skill_id));
            const plat::Size image = icon->getVirtualRendererSize();
            // Scales the icon so that the picture less 18 covers the background less 9: a
            // background 69 wide and a picture 78 wide give 60 / 60 = 1. The size test keeps the
            // divisors above zero.
            if (bg && image.width > 18 && image.height > 18) {
                icon->setScaleX((bg->getContentSize().width - 9) / (image.width - 18));
                icon->setScaleY((bg->getContentSize().height - 9) / (image.height - 18));
            }
        }
        if (auto name = std::dynamic_pointer_cast<plat::Text>(row.findByName("skillName"))) name->setString(d.mName);
        row.setTouchEnabled(true);
        UIRedPoint::addUIPoint(&row, [this, skill = d.skill_id](plat::Widget*, UIRedPoint::TouchType) {
            setShortCutSkill(skill);
        });
    });
}

void PanelQuickSet::initBtnClick() {
    for (const char* name : {"btnSkill", "btnDaoJu", "btnClearSet", "btnFanHui"})
        if (auto b = widget(name)) b->setPressedActionEnabled(true);
    bindTap(widget("btnSkill"), [this] {
        changeDaoJu("skill");
        // clearAllSet reads mCurType to choose its range, so it must change along with the visible
        // page.
        mCurType = kSkillPage;
    });
    bindTap(widget("btnDaoJu"), [this] {
        changeDaoJu("");
        mCurType = kItemPage;
    });
    bindTap(widget("btnClearSet"), [this] { clearAllSet(); });
    bindTap(widget("btnFanHui"), [this] {
        plat::ValueMap fields{{"str", plat::Value("main_skill")}};
        // With no selection or an empty slot the skill screen opens without a skillId; otherwise
        // it is handed the skill in the selected slot.
        auto it = mCurSelected ? NetClient->mShortCut.find(*mCurSelected) : NetClient->mShortCut.end();
        if (it != NetClient->mShortCut.end() && it->second.param > 0) fields["skillId"] = it->second.param;
        NetClient->dispatchEvent(EVENT_OPEN_PANEL, std::move(fields));
    });
}

// Returns bag positions, not items, in bag order. Empty cells and types that cannot be put in a
// shortcut are left out.
std::vector<int> PanelQuickSet::getNeedItems() {
    std::vector<int> out;
    for (int pos = Const::ITEM_BAG_BEGIN; pos < Const::ITEM_BAG_BEGIN + kBagCells; ++pos)
        if (const NetItem* item = NetClient->getNetItem(pos); item && checkShortCutItem(item->mTypeID)) out.push_back(pos);
    return out;
}

void PanelQuickSet::initBagItems() {
    auto list = std::dynamic_pointer_cast<UITableView>(widget("listBag"));
    if (!list) return;
    const std::vector<int> offered = getNeedItems();
    // All bag cells are laid out, and those beyond the offered items stay empty. With 3 items
    // offered, cells 1 to 3 are filled.
    list->reloadData(kBagCells, [this, offered](plat::Widget& cell) {
        const int index = UITableView::itemIndexOf(cell);
        // Clearing the name on the other cells keeps item_drug on the first one alone.
        cell.setName(index == 1 ? "item_drug" : "");
        if (index < 1 || size_t(index) > offered.size()) return;
        const int pos = offered[size_t(index - 1)];
        // Looked up again when the cell is filled, since the position list was taken earlier; a
        // position that has become empty is skipped.
        const NetItem* item = NetClient->getNetItem(pos);
        auto holder = std::dynamic_pointer_cast<plat::Widget>(cell.findByName("imgIcon"));
        if (!item || !holder) return;
        UIItem::ItemCellParam p;
        p.parent = holder;
        p.pos = pos;
        p.iconType = Const::ICONTYPE::NOTIP;
        // Captures the type by value, so a tap does not depend on the item pointer still being
        // valid.
        p.callBack = [this, type = item->mTypeID] { setShortCutProp(type); };
        p.doubleCall = [] {};
        UIItem::getItem(p);
    });
}

void PanelQuickSet::skillSelect() {
    for (int i = 1; i <= Const::SHORT_SKILL_END; ++i) {
        auto slot = widget(("content" + std::to_string(i)).c_str());
        if (!slot) continue;
        slot->setTag(i);
        // The handler is attached to the slot itself, so it holds the slot weakly; a strong
        // reference would make the slot keep itself alive.
        bindTap(slot, [this, weak = plat::NodeRef(slot), i] {
            if (auto w = std::dynamic_pointer_cast<plat::Widget>(weak.lock())) pushToSelectContent(w, i);
        });
    }
}

void PanelQuickSet::addHint() {
    auto root = mRoot.lock();
    if (!root) return;
    UIRichLabelParams p;
    p.size = {350, 0};
    p.space = 3;
    auto rich = UIRichLabel::create(p);
    rich->setName("richWidget");
    rich->setPosition(74, 125);
    rich->setRichLabel(kHint, plat::Value("label"), 16);
    root->addChild(rich);
}

// Keeps one selection frame visible. The number is stored even when the slot or its frame is null,
// so assigning still works without the mark.
void PanelQuickSet::pushToSelectContent(const plat::WidgetPtr& slot, int number) {
    // Hidden before the new frame is shown: in the other order, tapping the selected slot again
    // would hide its own frame.
    if (auto shown = mImgSelected.lock()) shown->setVisible(false);
    auto mark = slot ? slot->findByName("imgSelected") : nullptr;
    if (mark) {
        mark->setVisible(true);
        // A frame round the chosen slot: without its art only its rim draws, over the icon.
        mark->setProp(plat::kStandInGlow, plat::Value(true));
    }
    mImgSelected = mark;
    mCurSelected = number;
}

// Swaps the two pages by visibility, then selects a slot on the new one, because the same number
// means a different shortcut on each page.
void PanelQuickSet::changeDaoJu(const std::string& page) {
    const bool skills = page == "skill";
    for (const char* name : {"listBag", "listYao"})
        if (auto w = widget(name)) w->setVisible(!skills);
    for (const char* name : {"listSkill", "contentSkill", "btnFanHui"})
        if (auto w = widget(name)) w->setVisible(skills);
    if (auto clear = widget("btnClearSet")) clear->setPositionX(skills ? 535 : 630);
    if (skills) {
        pushToSelectContent(widget("content1"), 1);
        return;
    }
    auto yao = std::dynamic_pointer_cast<UITableView>(widget("listYao"));
    // The item page starts on row 4, which carries the numeral 1 (see initYaoList).
    pushToSelectContent(yao ? yao->getModelByIndex(kItemSlots) : nullptr, kItemSlots);
}

void PanelQuickSet::updateRightSkill() {
    for (int i = 1; i <= Const::SHORT_SKILL_END; ++i) {
        auto slot = widget(("content" + std::to_string(i)).c_str());
        auto icon = slot ? std::dynamic_pointer_cast<plat::ImageView>(slot->findByName("skillIcon")) : nullptr;
        if (!icon) continue;
        auto it = NetClient->mShortCut.find(i);
        // A slot without a record gets the empty picture, which also wipes the icon of a skill
        // just moved away or cleared.
        icon->loadTexture(it == NetClient->mShortCut.end() ? std::string(kNullIcon) : skillImage(it->second.param));
    }
}

// Builds the four item rows and is run again after a change to redraw their icons. Rows whose
// index is outside 1 to 4 are left alone.
void PanelQuickSet::initYaoList() {
    auto list = std::dynamic_pointer_cast<UITableView>(widget("listYao"));
    if (!list) return;
    list->setSliderVisible(false);
    list->setTouchEnabled(false);
    list->reloadData(kItemSlots, [this](plat::Widget& row) {
        const int k = UITableView::itemIndexOf(row);
        if (k < 1 || k > kItemSlots) return;
        row.setName("item_quick" + std::to_string(k));
        row.setTouchEnabled(true);
        UIRedPoint::addUIPoint(&row, [this, k](plat::Widget* sender, UIRedPoint::TouchType) {
            pushToSelectContent(std::dynamic_pointer_cast<plat::Widget>(sender->self()), k);
        });
        if (auto icon = std::dynamic_pointer_cast<plat::ImageView>(row.findByName("skillIcon"))) {
            icon->setVisible(true);
            auto it = NetClient->mShortCut.find(Const::SHORT_SKILL_END + k);
            // A record with a param of 0 is shown as empty, just like a missing one.
            const bool filled = it != NetClient->mShortCut.end() && it->second.param > 0;
            icon->loadTexture(filled ? "picicon/" + std::to_string(it->second.param) + ".png" : std::string(kNullIcon));
        }
        if (auto num = std::dynamic_pointer_cast<plat::ImageView>(row.findByName("imgNum")))
            num->loadTexture(std::to_string(kItemSlots + 1 - k), plat::TextureResType::PLIST);
    });
}

// Needs a selected skill slot and a skill that is not passive; otherwise a message is shown and
// nothing changes.
void PanelQuickSet::setShortCutSkill(int skill) {
    if (!mCurSelected || *mCurSelected < 1 || *mCurSelected > Const::SHORT_SKILL_END) {
        NetClient->alertLocalMsg(kNoSlot, "alert");
        return;
    }
    if (IsPassiveSkill(skill)) {
        NetClient->alertLocalMsg("被动技能不可设置", "alert");
        return;
    }
    auto& cuts = NetClient->mShortCut;
    // Removes the skill from its old slot first, so it occupies one slot at most: moving it from
    // slot 2 to slot 3 leaves slot 2 empty. Run after the assignment below, this loop would erase
    // the new record too.
    for (int slot = Const::SHORT_BEGIN; slot <= Const::SHORT_SKILL_END; ++slot)
        if (auto it = cuts.find(slot); it != cuts.end() && it->second.param == skill) cuts.erase(it);
    cuts[*mCurSelected] = ShortCut{*mCurSelected, kSkillRecord, skill, 1};
    NetClient->SaveShortcut();
    updateRightSkill();
}

// The item counterpart of setShortCutSkill. It searches the item slots alone, so a skill whose id
// equals the item type keeps its shortcut.
void PanelQuickSet::setShortCutProp(int type) {
    if (!mCurSelected || *mCurSelected < 1 || *mCurSelected > kItemSlots) {
        NetClient->alertLocalMsg(kNoSlot, "alert");
        return;
    }
    auto& cuts = NetClient->mShortCut;
    for (int k = 1; k <= kItemSlots; ++k)
        if (auto it = cuts.find(Const::SHORT_SKILL_END + k); it != cuts.end() && it->second.param == type) cuts.erase(it);
    // Turns the row number into the storage key; using the bare number would overwrite a skill
    // shortcut.
    const int slot = Const::SHORT_SKILL_END + *mCurSelected;
    cuts[slot] = ShortCut{slot, kItemRecord, type, 1};
    NetClient->SaveShortcut();
    initYaoList();
}

// Clears the range of the current page and leaves the other page's shortcuts as they are. Erasing
// a key that is not there does nothing, so empty slots need no test, and one save after the loop
// covers them all.
void PanelQuickSet::clearAllSet() {
    const bool skills = mCurType == kSkillPage;
    const int first = skills ? Const::SHORT_BEGIN : Const::SHORT_SKILL_END + 1;
    const int last = skills ? Const::SHORT_SKILL_END : Const::SHORT_SKILL_END + kItemSlots;
    for (int slot = first; slot <= last; ++slot) NetClient->mShortCut.erase(slot);
    NetClient->SaveShortcut();
    if (skills) updateRightSkill();
    else initYaoList();
}

void PanelQuickSet::registerScreens(ScreenRegistry& screens) {
    std::vector<WidgetNeed> widgets = needs({"imgSelect", "contentSkill"});
    for (const char* b : {"btnSkill", "btnDaoJu", "btnClearSet", "btnFanHui", "panel_close"}) widgets.push_back({b, "Button"});
    for (const char* t : {"listSkill", "listYao", "listBag"}) widgets.push_back({t, "UITableView"});
    // Generated over the same range that skillSelect and updateRightSkill walk, so the declared
    // slots and the used ones agree.
    for (int i = 1; i <= Const::SHORT_SKILL_END; ++i) widgets.push_back({"content" + std::to_string(i), ""});
    completePanelRow(screens, "panel_quickset", "PanelQuickSet", widgets,
                     [] { return std::make_shared<PanelQuickSet>(); });
}

}  // namespace app
