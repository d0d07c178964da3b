/*
 * Splits tapped links and quest lines into "_"-separated fields and carries out the action that
 * the first field names. touchlink takes the text from the widget, holds back untrusted links that
 * viewOnly does not pass, and gives the fields to runLink; the returned Ending decides whether the
 * context's screen closes and the HUD shows. litenerTaskLink handles quest lines and the chat's
 * position links, and walks through the replaceable callbacks of linkWalks. Constant tables serve
 * the panel shortcuts, the items that open a screen and the function-open gate.
 */
#include "src/app/world/util_links.h"

#include <cctype>
#include <map>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/ui/widget.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/util_richtext.h"
#include "src/app/world/main_role_services.h"
#include "src/app/world/plate_widgets.h"
#include "src/app/world/world_seams.h"

namespace app::util {

using plat::Value;
using plat::ValueList;
using plat::ValueMap;

namespace {

// The callbacks look up the avatar and MainRole at the time of the call, so this set may be built
// before either exists. While one is absent, its orders do nothing.
LinkWalks defaultWalks() {
    LinkWalks w;
    w.startAutoMoveToPos = [](int x, int y, int mode) {
        auto* own = plat::CCGhostManager::instance().getMainAvatar();
        return own && own->startAutoMoveToPos(x, y, mode);
    };
    w.startAutoMoveToMap = [](const std::string& mapId, int x, int y, int mode) {
        if (MainRole) MainRole->startAutoMoveToMap(mapId, x, y, mode);
    };
    w.setTargetNPCName = [](const std::string& name) {
        if (MainRole) MainRole->_targetNPCName = name;
    };
    w.startAutoFight = [] {
        if (MainRole) MainRole->startAutoFight();
    };
    return w;
}

// A tab of {} stays unset, and openPanelShow then leaves "tab" out of the event instead of sending
// 0.
const std::map<std::string, PanelShow> kPanelShow = {
    {"act1", {"extend_newacti", 1}},     {"act2", {"menu_shenjiang", 1}},  {"act3", {"menu_zhuling", 1}},
    {"act4", {"menu_forge", 1}},         {"act5", {"menu_mount", 1}},      {"act6", {"menu_wing", 1}},
    {"act7", {"main_guild", 1}},         {"act8", {"menu_shenjiang", 1}},  {"act9", {"panel_boss", 1}},
    {"act10", {"panel_boss", 3}},        {"act11", {"menu_medal", 1}},     {"act12", {"menu_zhuansheng", 1}},
    {"act13", {"btn_main_rank", 1}},     {"act14", {"menu_skill", 1}},     {"act15", {"menu_escort", 1}},
    {"act16", {"menu_furnace", 1}},      {"act17", {"menu_furnace", 2}},   {"act18", {"menu_furnace", 3}},
    {"act19", {"menu_furnace", 4}},      {"act20", {"extend_xunbao", 1}},  {"act21", {"extend_lottery_ex", 1}},
    {"act22", {"extend_newacti", 3}},    {"act23", {"panel_chongzhi", {}}}, {"act24", {"main_guild", {}, "hongbao"}},
    {"act25", {"main_forge", {}}},       {"act30", {"panel_vip", {}}},     {"act35", {"btn_main_wing", {}}},
    {"act40", {"main_consign", 3}},      {"act41", {"extend_breakup", {}}}, {"act42", {"extend_dice", {}}}};

const std::map<int, ItemOpen> kItemsOpen = {{28000012, {"强化+20卷轴", "panel_quickAddEquip", 20}},
                                            {28000013, {"强化+15卷轴", "panel_quickAddEquip", 15}},
                                            {28000014, {"强化+12卷轴", "panel_quickAddEquip", 12}}};

struct ButtonTab {
    int level;
    const char* name;
    const char* mType;
};
const std::map<std::string, ButtonTab> kShowButtonTab = {{"menu_wing", {59, "翅膀", "menu"}},
                                                         {"btn_main_rank", {70, "排行榜", "menu"}}};

using Fields = std::vector<std::string>;

// Without a client the event is dropped, so callers that only dispatch need no check of their own.
void dispatch(const std::string& name, ValueMap fields = {}) {
    if (NetClient) NetClient->dispatchEvent(name, std::move(fields));
}

// A field past the end and a field that is no number both give nullopt, so one test covers both.
std::optional<int> fieldNumber(const Fields& f, size_t i) {
    if (i >= f.size()) return std::nullopt;
    auto n = plates::attrNumber(Value(f[i]));
    if (!n) return std::nullopt;
    return Value(*n).asInt();
}

// An empty Value stands for a missing number, so the event carries its key in either case.
Value numberOrNil(const Fields& f, size_t i) {
    auto n = fieldNumber(f, i);
    return n ? Value(*n) : Value();
}

ValueList asList(const Fields& f) {
    ValueList l;
    for (const auto& s : f) l.emplace_back(s);
    return l;
}

// What a link does after its action: stop, or close the context's screen and show the HUD.
enum class Ending { Stop, Default };

// Fields 3 and 4 are optional and count as 0: "local_itemid_500_7" shows item 500 with mLevel 7
// and mZLevel 0. An unknown item shows no tip.
void showItemTip(const std::optional<ItemLook>& def, const Fields& f) {
    if (!def) return;
    plat::Size win = plat::Director::instance().getWinSize();
    dispatch(EVENT_HANDLE_TIPS, {{"typeId", def->mTypeID},
                                 {"visible", true},
                                 {"mLevel", fieldNumber(f, 3).value_or(0)},
                                 {"mZLevel", fieldNumber(f, 4).value_or(0)},
                                 {"titleText", Const::str_close},
                                 {"tipsPos", ValueMap{{"x", win.width / 2}, {"y", win.height * 0.47f}}}});
}

// An unknown key does nothing. "act10" sends "str" as "panel_boss" and "tab" as 3; "act24" sends
// "main_guild" with a page and no tab.
void openPanelShow(const std::string& key) {
    auto row = panelShow(key);
    if (!row) return;
    ValueMap ev{{"str", row->str}};
    if (row->tab) ev["tab"] = *row->tab;
    if (row->page) ev["page"] = row->page;
    dispatch(EVENT_OPEN_PANEL, std::move(ev));
}

void pushActionId(const std::string& id, bool fly) {
    if (!NetClient) return;
    Value body = Value::map();
    body.set("actionid", id);
    if (fly) body.set("fly", 1);
    NetClient->PushLuaTable("gui.moduleGuiButton.handlePanelData", body.toJson());
}

Ending localLink(const Fields& f, const std::string& parent, const std::string& linkText) {
    const std::string what = f.size() > 1 ? f[1] : "";
    if (what == "chat") {
        // Outside the chat panel, "chat" and "goto" links do nothing themselves and take the
        // default ending.
        if (parent != "panel_chat") return Ending::Default;
        dispatch(EVENT_TALK_PANEL, {{"result", asList(f)}});
        return Ending::Stop;
    }
    if (what == "goto") {
        if (parent != "panel_chat") return Ending::Default;
        // The unsplit text is passed on because litenerTaskLink splits it again and expects
        // "local" as its first field.
        litenerTaskLink(linkText);
        return Ending::Stop;
    }
    // Both item links stop even when no definition is found, so the screen that holds the link
    // stays open.
    if (what == "itemname") {
        if (f.size() > 2) showItemTip(worldSeams().getItemDefByName(f[2]), f);
        return Ending::Stop;
    }
    if (what == "itemid") {
        if (auto id = fieldNumber(f, 2)) showItemTip(worldSeams().getItemDefByID(*id), f);
        return Ending::Stop;
    }
    if (what == "OpenPanel" && f.size() > 2) openPanelShow(f[2]);
    // These actions fall through to the default ending, so the screen that held the link closes
    // after them.
    if ((what == "SeverOpen" || what == "FlyTo") && f.size() > 2) pushActionId(f[2], what == "FlyTo");
    return Ending::Default;
}

std::string ownGuildName() {
    auto* own = plat::CCGhostManager::instance().getMainAvatar();
    return own ? plates::attrText(own->NetAttr(Const::net_guild_name)) : "";
}

Ending guildLink(const Fields& f) {
    if (f.size() < 2) return Ending::Default;
    if (!NetClient) return Ending::Stop;
    // Without an avatar the guild name reads as empty too, so the request is sent in that case as
    // well.
    if (!ownGuildName().empty()) {
        NetClient->alertLocalMsg("当前已加入帮会，无法继续申请！");
    } else {
        NetClient->JoinGuild(f[1], 0);
        NetClient->alertLocalMsg("正在申请加入[" + f[1] + "]帮会！");
    }
    return Ending::Stop;
}

// The context's name picks which dialog is answered; a talk link from another context sends
// nothing. The partner ids come from the client's current talk, not from the link.
void talkLink(const Fields& f, const std::string& parent) {
    if (f.size() < 2 || !NetClient) return;
    int npc = NetClient->m_nNpcTalkId, item = NetClient->m_nItemTalkId;
    if (parent == "panel_npctalk") worldSeams().NpcTalk(npc, f[1]);
    if (parent == "panel_playertalk") worldSeams().PlayerTalk(npc, f[1]);
    if (parent == "panel_itemtalk") worldSeams().ItemTalk(item, npc, f[1]);
}

Ending runLink(const Fields& f, const std::string& parent, const std::string& linkText) {
    const std::string& kind = f[0];
    if (kind == "talk") {
        talkLink(f, parent);
        return Ending::Default;
    }
    if (kind == "local") return localLink(f, parent, linkText);
    // A full voice link has no action here; it only keeps the screen open.
    if (kind == "voice") return f.size() >= 3 ? Ending::Stop : Ending::Default;
    if (kind == "sell") {
        // The count must be exact: an extra "_" inside a field makes a seventh field, and the link
        // then takes the default ending.
        if (f.size() != 6) return Ending::Default;
        dispatch(EVENT_SHOW_CHAT_SELL, {{"params", asList(f)}});
        return Ending::Stop;
    }
    if (kind == "panel") {
        // Screen names contain a "_" that the split removed, so it is put back: "panel_menu_forge"
        // opens "menu_forge".
        if (f.size() >= 3) dispatch(EVENT_OPEN_PANEL, {{"str", f[1] + "_" + f[2]}});
        return Ending::Default;
    }
    if (kind == "guild") return guildLink(f);
    return Ending::Default;
}

bool isWholeNumber(const std::string& s) {
    // Nine digits at most keep the number within a 32-bit int. Signs, spaces, decimals and the
    // empty text are refused.
    return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

bool isMapId(const std::string& s) {
    if (s.empty() || s.size() > 32) return false;
    // The character is taken as unsigned because std::isalnum has no defined result for negative
    // values, which a plain char may hold.
    for (unsigned char c : s)
        if (!std::isalnum(c)) return false;
    return true;
}

// The position link the chat composer sends: "local", "goto", a map id of letters and
// digits, whole x and y. It only walks the player's own avatar, so another player's line
// may carry it; every looser form stays refused.
bool strictPositionLink(const Fields& f) {
    // "local_goto_m1_20_35" passes. "local_walkto_m1_20_35" does not, nor does the six-field form
    // that adds an NPC name.
    return f.size() == 5 && f[0] == "local" && f[1] == "goto" && isMapId(f[2]) && isWholeNumber(f[3]) &&
           isWholeNumber(f[4]);
}

// The links another player's words may carry: each only shows something, or walks.
bool viewOnly(const Fields& f) {
    const std::string& kind = f[0];
    if (strictPositionLink(f)) return true;
    // Other "local" forms, such as "OpenPanel" and "FlyTo", stay out because they open a screen or
    // send a request.
    if (kind == "local") return f.size() > 1 && (f[1] == "itemname" || f[1] == "itemid");
    if (kind == "sell") return f.size() == 6;
    if (kind == "voice") return f.size() >= 3;
    return false;
}

}  // namespace

// One shared set, built on first use and returned by reference, so that a caller can replace
// single entries; resetLinkWalks puts all the defaults back.
LinkWalks& linkWalks() {
    static LinkWalks walks = defaultWalks();
    return walks;
}

void resetLinkWalks() { linkWalks() = defaultWalks(); }

std::optional<PanelShow> panelShow(const std::string& key) {
    auto it = kPanelShow.find(key);
    if (it == kPanelShow.end()) return std::nullopt;
    return it->second;
}

std::optional<ItemOpen> itemsOpen(int typeId) {
    auto it = kItemsOpen.find(typeId);
    if (it == kItemsOpen.end()) return std::nullopt;
    return it->second;
}

bool useItemOpen(int typeId) {
    auto row = itemsOpen(typeId);
    if (!row) return false;
    // For item 28000013 the event carries "panel_quickAddEquip", the value 15 and the item's own
    // id.
    dispatch(EVENT_OPEN_PANEL, {{"str", row->str}, {"value", row->value}, {"id", typeId}});
    return true;
}

// A link as a log line shows it: a server may send one of 64 KB, which no log line needs.
std::string forLog(const std::string& text) {
    constexpr size_t kShown = 160;
    if (text.size() <= kShown) return text;
    // The cut moves back over UTF-8 continuation bytes so that no character is split. If bytes 158
    // to 160 form one character, the cut goes from 160 to 158.
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

// Empty fields are kept, since the field count selects the action: "a__b" gives "a", "" and "b".
// An empty text gives one empty field, so callers may read f[0] without a check.
Fields splitFields(const std::string& text) {
    Fields f;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('_', start);
        f.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return f;
}

void touchlink(plat::Widget* sender, const std::string& parentName) {
    if (!sender) return;
    Value data = sender->getProp("user_data");
    // The "user_data" property comes first; the widget's own user data is used only when that
    // property is no string.
    if (!data.isString()) data = sender->getUserData();
    const std::string text = data.isString() ? data.asString() : "";
    if (text.find("event:") == std::string::npos) return;
    const std::string linkText = text.substr(6);
    Fields f = splitFields(linkText);
    // This test must stay ahead of runLink, which does not look at the mark. A refused link
    // returns without the default ending, so the screens stay as they are.
    if (sender->getProp(utilapp::kUntrustedLink).truthy() && !viewOnly(f)) {
        plat::log::debug("touchlink: a link in another player's text may only show something; \"" + forLog(text) +
                         "\" refused");
        return;
    }
    if (runLink(f, parentName, linkText) == Ending::Stop) return;
    dispatch(EVENT_CLOSE_PANEL, {{"str", parentName}});
    dispatch(EVENT_MAINUI_VISIBLE, {{"visible", true}});
}

// Answers true only when a walk order with a map id names the x and y where the avatar already
// stands; every other path answers false. The map id takes no part in that comparison.
bool litenerTaskLink(const std::string& text) {
    plat::log::info("litenerTaskLink " + forLog(text));
    Fields f = splitFields(text);
    const std::string& kind = f[0];
    const std::string second = f.size() > 1 ? f[1] : "";
    if (kind == "local" && (second == "goto" || second == "walkto")) {
        int mode = second == "goto" ? 2 : 1;
        auto* own = plat::CCGhostManager::instance().getMainAvatar();
        if (!own) return false;
        // The field count tells the forms apart: "local_goto_20_35" gives x and y,
        // "local_goto_m1_20_35" puts a map id before them, and a sixth field names the target NPC.
        if (f.size() == 4) {
            auto x = fieldNumber(f, 2), y = fieldNumber(f, 3);
            if (x && y) linkWalks().startAutoMoveToPos(*x, *y, mode);
            return false;
        }
        if (f.size() == 5 || f.size() == 6) {
            auto x = fieldNumber(f, 3), y = fieldNumber(f, 4);
            if (!x || !y) return false;
            // The name is handed over before the walk order, so it is already set when the walk
            // begins.
            if (f.size() == 6) linkWalks().setTargetNPCName(f[5]);
            linkWalks().startAutoMoveToMap(f[2], *x, *y, mode);
            return plates::attrInt(own->NetAttr(Const::net_x)) == *x && plates::attrInt(own->NetAttr(Const::net_y)) == *y;
        }
        return false;
    }
    if (kind == "fly") {
        if (auto id = fieldNumber(f, 1); id && NetClient) NetClient->DirectFly(*id);
    } else if (kind == "click") {
        if (f.size() > 1) worldSeams().ServerScript(f[1]);
    } else if (kind == "open" && f.size() >= 3) {
        // "open_menu_recycle_40" becomes "menu_recycle" with a guideLv of 40. Names without a
        // branch of their own raise the guide event with that level instead of opening a screen.
        std::string name = f[1] + "_" + f[2];
        if (name == "extend_richang") return false;
        if (name == "menu_recycle") {
            dispatch(EVENT_OPEN_PANEL, {{"str", "menu_recycle"}, {"mParam", ValueMap{{"guideLv", numberOrNil(f, 3)}}}});
        } else if (name == "menu_getequip") {
            dispatch(EVENT_TASK_GET_EQUIP, {{"visible", true}});
        } else {
            dispatch(EVENT_SHOW_GUIDE, {{"lv", numberOrNil(f, 3)}});
        }
    } else if (kind == "autofight") {
        linkWalks().startAutoFight();
    }
    return false;
}

// The second result is true when the screen may open. Two names are first mapped to the screens
// they stand for, and a name without a row in kShowButtonTab is open. A closed one returns its
// label and level, such as 59 for "menu_wing".
std::pair<Value, bool> handleOpenPanelState(const std::string& nameIn, const Value& request) {
    std::string name = nameIn == "panel_boss" ? "main_boss" : nameIn == "extend_lottery_ex" ? "extend_xunbao" : nameIn;
    auto it = kShowButtonTab.find(name);
    if (it == kShowButtonTab.end()) return {Value::map(), true};
    // No row has tabs, so a request for a tab index always passes.
    if (request.isMap() && request.has("index")) return {Value::map(), true};
    const ButtonTab& row = it->second;
    // The row's level is only reported, never compared: the entry in m_func decides. Without a
    // client nothing is listed, so both rows answer closed.
    bool listed = false;
    if (NetClient) {
        auto type = NetClient->m_func.find(row.mType);
        listed = type != NetClient->m_func.end() && type->second.count(name) != 0;  // any value counts, 0 too
    }
    if (listed) return {Value::map(), true};
    return {Value(ValueMap{{"name", row.name}, {"level", row.level}}), false};
}

}  // namespace app::util
