/*
 * Builds and runs the page that lists the player's skills and describes the selected one.
 * initPageSkill loads and binds the layout, fills the list and connects buttons and server events
 * to one shared Page. A tap on a row goes through select, which updates the highlight, the
 * description and the auto-cast switch. Button presses send requests to the server, and events
 * coming back refresh the description, rows or switch. The event subscriptions own the Page; row
 * and button callbacks hold it weakly, so they do nothing once it is gone.
 */
#include "src/app/panels/skill/skill_page.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "platform/native/pixes_main_avatar.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/skill/skill_rows.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedDot.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_skills.h"
#include "src/app/world/main_role.h"

namespace app::skill_page {

namespace {

constexpr const char kBookLabel[] = "bookLine";
constexpr uint32_t kBookGreen = 0x18d129, kBookRed = 0xFF3E3f, kDescColour = 0xfddfae;
// The selected id is mirrored into this property of the root widget, so selectedSkill can read it
// without access to the Page.
constexpr const char kSelectedProperty[] = "selectedSkill";

struct Page {
    BoundWidgets w;
    plat::NodeRef root;
    std::vector<SkillRow> rows;
    // 0 means nothing is selected yet; the switch and the level-up button ignore taps in that
    // state.
    int selected = 0;
    // The level last written to the description. The level-up request sends it, so the server is
    // told which level the player was looking at.
    int shownLevel = 0;
    int defaultSkill = 0;
};
using PagePtr = std::shared_ptr<Page>;

// Null both for a name that is not bound and for a widget of another type, so one check in the
// caller covers both.
template <class T>
std::shared_ptr<T> widget(const Page& p, const std::string& name) {
    auto it = p.w.find(name);
    return it == p.w.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
}

void setText(const Page& p, const std::string& name, const std::string& text) {
    if (auto t = widget<plat::Text>(p, name)) t->setString(text);
}

bool learned(int id) { return NetClient && NetClient->m_netSkill.count(id); }

// A rich label created once in `parent` and found again by name; `line` stacks the labels
// of one holder from its top down, so two texts never cover each other.
std::shared_ptr<UIRichLabel> richLabel(const plat::NodePtr& parent, const std::string& name, plat::Size size,
                                       std::vector<double> outline, int line = 0) {
    if (!parent) return nullptr;
    // An existing label is returned as it stands; size, outline and line count only when it is
    // first created.
    if (auto found = std::dynamic_pointer_cast<UIRichLabel>(parent->getChildByName(name))) return found;
    UIRichLabelParams params;
    params.size = size;
    params.space = 3;
    params.outline = std::move(outline);
    params.name = name;
    auto label = UIRichLabel::create(params);
    label->setName(name);
    label->setAnchorPoint({0, 1});
    label->setPosition({0, parent->getContentSize().height - line * (size.height + params.space)});
    parent->addChild(label);
    return label;
}

void setDescLabel(const Page& p, const std::string& holder, const std::string& name, int line,
                  const std::string& text) {
    auto it = p.w.find(holder);
    if (it == p.w.end()) return;
    if (auto l = richLabel(it->second, name, {370, 25}, {0, 0, 0, 255, 1}, line))
        l->setRichLabel(text, plat::Value("label"), 18, kDescColour);
}

void refreshSwitch(const Page& p) {
    if (auto sw = widget<plat::ImageView>(p, "imgSwitch"))
        sw->loadTexture(switchOn(p.selected) ? "gw_checkbox_11" : "gw_checkbox_1", plat::TextureResType::PLIST);
}

// Uses NetClient unchecked, so the caller must have tested it, as refreshDescription does. The
// label is looked up and not created here; initPageSkill makes it.
void refreshBook(const Page& p, const SkillDesp& d, const NetSkill& s) {
    auto label = std::dynamic_pointer_cast<UIRichLabel>(
        p.w.count("skillBook") ? p.w.at("skillBook")->getChildByName(kBookLabel) : nullptr);
    if (!label) return;
    if (isAngry(s.mLevel)) {
        const std::string book = "怒之" + d.mName;
        // Green when the player has the book, red when not.
        label->setRichLabel(book, plat::Value("label"), 20, NetClient->hasItem(book) ? kBookGreen : kBookRed);
    } else {
        label->setRichLabel("无", plat::Value("label"), 20, kBookRed);
    }
}

void refreshDescription(Page& p) {
    const SkillDesp* d = getSkillDesp(p.selected);
    // Without a client the iterator is only a placeholder. The next line tests NetClient before it
    // compares the iterator, and that order must stay.
    auto it = NetClient ? NetClient->m_netSkill.find(p.selected) : decltype(NetClient->m_netSkill.end()){};
    if (!d || !NetClient || it == NetClient->m_netSkill.end()) return;
    const NetSkill& s = it->second;
    setText(p, "curSkillName", d->mName);
    setText(p, "nextSkillName", d->mName);
    setText(p, "cur_fw", d->mRangeDesp);
    setText(p, "cur_cd", d->mCDDesp);
    setText(p, "next_fw", d->mRangeDespNext);
    setText(p, "next_cd", d->mCDDespNext);
    setDescLabel(p, "contentCur", "richcur_sh", 0, d->mDamageDesp);
    setDescLabel(p, "contentCur", "ricur_xg", 1, d->mExtEffectDesp);
    setDescLabel(p, "contentCur_0", "rinext_sh", 0, d->mDamageDespNext);
    setDescLabel(p, "contentCur_0", "rinext_xg", 1, d->mExtEffectDespNext);
    refreshBook(p, *d, s);
    setText(p, "curSkillLev", "Lv" + std::to_string(s.mLevel));
    const bool ends = atFinalLevel(p.selected, s.mLevel);
    // Level 9 shows "Lv10" as the next level; from level 10 on, or at the skill's final level, the
    // text is empty.
    setText(p, "nextSkillLev", s.mLevel <= 9 && !ends ? "Lv" + std::to_string(s.mLevel + 1) : "");
    p.shownLevel = s.mLevel;
    if (auto red = p.w["imgRed"]) red->setVisible(false);
    if (auto up = widget<plat::Widget>(p, "btnUp")) {
        plat::PixesMainAvatar* avatar = own::avatar();
        const int level = avatar ? avatar->NetAttr(Const::net_level).asInt() : 0;
        // Raising needs all three: a level left to reach, the character level and the skill
        // experience. A missing avatar counts as level 0, so a skill that needs level 7 keeps the
        // button disabled and without its halo.
        const bool can = !ends && level >= d->mNeedLevel && s.mExp >= d->mNeedExp;
        util::btnSetEnable(up.get(), can);
        if (can) util::addHaloToButton(up, "btn_normal_light3");
        else util::removeHaloFromButton(up);
    }
    if (auto con = p.w["ConAuto"])
        con->setVisible(p.selected != Const::SKILL_TYPE_LeiDianShu && p.selected != Const::SKILL_TYPE_LingHunHuoFu);
}

// Ids the player has not learned are ignored. The new id is stored before the list is updated,
// because fillRow compares each row's id with it to show or hide imgClick.
void select(const PagePtr& p, int id) {
    if (!learned(id)) return;
    p->selected = id;
    if (auto root = p->root.lock()) root->setProp(kSelectedProperty, id);
    if (auto list = widget<UITableView>(*p, "listSkill")) list->updateCellInView();
    refreshDescription(*p);
    refreshSwitch(*p);
}

void fillRow(const PagePtr& p, plat::Widget& copy) {
    const int index = UITableView::itemIndexOf(copy);
    // Item indexes count from 1: with five rows, 1 to 5 are valid and index 1 reads rows[0].
    // Anything else leaves the copy untouched.
    if (index < 1 || index > static_cast<int>(p->rows.size())) return;
    const SkillRow& r = p->rows[static_cast<size_t>(index - 1)];
    auto find = [&copy](const char* name) { return util::getChildFromNode(copy.shared_from_this(), name); };
    if (auto icon = std::dynamic_pointer_cast<plat::ImageView>(find("skillIcon"))) {
        icon->loadTexture(r.icon);
        // The lookup by name keeps a refilled row from getting a second dot.
        if (!icon->getChildByName("redPoint")) UIRedDot::addRedPointToTarget(icon);
        if (auto dot = icon->getChildByName("redPoint")) dot->setVisible(r.red);
    }
    if (auto t = std::dynamic_pointer_cast<plat::Text>(find("skillName"))) t->setString(r.name);
    if (auto t = std::dynamic_pointer_cast<plat::Text>(find("skillOpen"))) {
        t->setString("");
        t->setVisible(false);
    }
    if (auto t = std::dynamic_pointer_cast<plat::Text>(find("skillLev"))) t->setString(r.lev);
    if (auto bar = std::dynamic_pointer_cast<plat::LoadingBar>(find("skillBar"))) {
        // The row holds a fraction and the bar takes a percentage: 0.25 becomes 25.
        bar->setPercent(static_cast<float>(r.percent * 100));
        if (auto t = std::dynamic_pointer_cast<plat::Text>(util::getChildFromNode(bar, "skillBarText")))
            t->setString(r.barText);
    }
    // The first fill selects the default skill's row, or row 1 without one.
    if (p->selected == 0 && (p->defaultSkill ? r.id == p->defaultSkill : index == 1)) {
        // Set directly and not through select, which would update the list in the middle of
        // filling it. If the default skill has no row, nothing is selected until the player taps
        // one.
        p->selected = r.id;
        if (auto root = p->root.lock()) root->setProp(kSelectedProperty, r.id);
        refreshDescription(*p);
        refreshSwitch(*p);
    }
    // Comes after the default selection, so a row selected during this fill shows its highlight
    // straight away.
    if (auto click = find("imgClick")) click->setVisible(r.id == p->selected);
    // The id is copied because r refers into p->rows, which rebuildList replaces while the row's
    // callback may still be in use.
    const int id = r.id;
    std::weak_ptr<Page> weak = p;
    copy.setTouchEnabled(true);  // a layout container takes no touches by itself
    UIRedPoint::addUIPoint(&copy, [weak, id](plat::Widget*, UIRedPoint::TouchType) {
        if (auto page = weak.lock()) select(page, id);
    });
}

void rebuildList(const PagePtr& p) {
    // The rows are replaced before the reload, since fillRow reads them by index. The selection is
    // kept, so a rebuild does not jump back to the default skill.
    p->rows = buildRows();
    auto list = widget<UITableView>(*p, "listSkill");
    if (!list) return;
    std::weak_ptr<Page> weak = p;
    list->reloadData(static_cast<int>(p->rows.size()), [weak](plat::Widget& copy) {
        if (auto page = weak.lock()) fillRow(page, copy);
    });
}

void sendRequest(plat::ValueMap fields) {
    // Without a client the request is dropped silently.
    if (NetClient) NetClient->PushLuaTable(kServerScript, plat::Value(std::move(fields)).toJson());
}

void tapSwitch(const Page& p) {
    const int id = p.selected;
    if (!id) return;
    // The wanted state is the opposite of the current auto-cast entry: a skill already in the list
    // is asked to leave it.
    const bool requested = !inAutoSkills(id);
    sendRequest({{"cmd", "autoCast"}, {"skillType", id}, {"state", requested}});
    bool shown = requested;
    if (isSwitchSkill(id)) {
        if (NetClient) NetClient->UseSkill(id, MainRole ? MainRole->mX : own::x(), MainRole ? MainRole->mY : own::y(), 0);
        shown = id == Const::SKILL_TYPE_BanYueWanDao ? NetClient->m_bBanYueOn : NetClient->m_bCiShaOn;
    }
    if (auto sw = widget<plat::ImageView>(p, "imgSwitch"))
        sw->loadTexture(shown ? "btn_skill_open" : "btn_skill_close", plat::TextureResType::PLIST);
}

void bindButtons(const PagePtr& p) {
    std::weak_ptr<Page> weak = p;
    UIRedPoint::addUIPoint(widget<plat::Widget>(*p, "btnUp"), [weak](plat::Widget*, UIRedPoint::TouchType) {
        auto page = weak.lock();
        if (page && page->selected)
            sendRequest({{"cmd", "levelUp"}, {"skillLevel", page->shownLevel}, {"skillType", page->selected}});
    });
    UIRedPoint::addUIPoint(widget<plat::Widget>(*p, "btnSet"), [](plat::Widget*, UIRedPoint::TouchType) {
        if (NetClient)
            NetClient->dispatchEvent(EVENT_OPEN_PANEL,
                                     {{"str", "panel_quickset"}, {"mParam", plat::Value(plat::ValueMap{{"type", 1}})}});
    });
    if (auto sw = widget<plat::Widget>(*p, "imgSwitch")) {
        sw->setTouchEnabled(true);
        UIRedPoint::addUIPoint(sw, [weak](plat::Widget*, UIRedPoint::TouchType) {
            if (auto page = weak.lock()) tapSwitch(*page);
        });
    }
}

void subscribe(const PagePtr& p, const plat::WidgetPtr& root) {
    // Without a client nothing owns the Page after initPageSkill returns, so the callbacks holding
    // it weakly find it gone.
    if (!NetClient) return;
    EventProxy proxy(NetClient, root);
    // The page state lives as long as these subscriptions, which end with the page.
    proxy.addEventListener(EVENT_SKILL_LEVEL_UP, [p](const plat::Value& e) {
        // A level-up of another skill leaves the description alone, but the list is rebuilt in
        // either case.
        if (e["skill_type"].isNumber() && e["skill_type"].asInt() == p->selected) refreshDescription(*p);
        rebuildList(p);
    });
    proxy.addEventListener(EVENT_SKILL_STATE, [p](const plat::Value& e) {
        if (e["skill_type"].isNumber() && isSwitchSkill(e["skill_type"].asInt())) refreshSwitch(*p);
    });
    proxy.addEventListener(EVENT_SWITCH_AUTO_SKILL, [p](const plat::Value& e) {
        if (!e["skillType"].isNumber()) return;
        const int id = e["skillType"].asInt();
        // Switch skills are left out here because EVENT_SKILL_STATE refreshes them.
        if (id == p->selected && !isSwitchSkill(id)) refreshSwitch(*p);
    });
}

}  // namespace

plat::WidgetPtr initPageSkill(int defaultSkill) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root) return nullptr;
    auto bound = bindScreen(root, kLayout);
    if (!bound) return nullptr;
    auto p = std::make_shared<Page>();
    p->w = std::move(*bound);
    p->root = root;
    p->defaultSkill = defaultSkill;
    util::asyncload(root, "img_border", "needload/panel_skill_bg.jpg");
    // The label has to exist before the list is filled, because the first fill can select a skill
    // and reach refreshBook, which gives up without it.
    if (auto book = richLabel(p->w["skillBook"], kBookLabel, {200, 25}, {}))
        book->setRichLabel("无", plat::Value("label"), 20);
    if (auto list = widget<UITableView>(*p, "listSkill")) {
        auto model = widget<plat::Widget>(*p, "skillItem");
        // The template is taken off the page so that it does not show as an extra row, then handed
        // to the list before rebuildList asks for copies.
        model->removeFromParent();
        model->setVisible(true);
        list->setModel(model);
    }
    rebuildList(p);
    bindButtons(p);
    subscribe(p, root);
    return root;
}

// Gives 0 while no skill has been selected, since the property is then not a number.
int selectedSkill(const plat::Widget& page) {
    const plat::Value& v = page.getProp(kSelectedProperty);
    return v.isNumber() ? v.asInt() : 0;
}

}  // namespace app::skill_page
