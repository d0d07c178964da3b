/*
 * Draws the guild information page and sends the player's edits from it. Opening the page requests
 * the guild record and the guildAssets reply, and the handlers installed at init write both
 * results over the same level, member and treasure labels. The notice is kept whole in the shared
 * view state, shown through a rich label and replaced by an edit box during typing. Donation text
 * is clamped into the view, and the donate button sends that stored number, not the box's text.
 * Box, tap and guild-info callbacks that use the shell first check a weak pointer to the panel's
 * widget.
 */
#include "src/app/panels/social/guild/guild_page_info.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_skills.h"

namespace app::guild_info {

using guild_view::find;
using guild_view::setText;

namespace {

// init gives these names to widgets made in code, so they are absent from widgets(). Later lookups
// find them by the same constants.
constexpr char kDonateBox[] = "edit_donate_money", kNoticeBox[] = "edit_guild_notice", kRichNotice[] = "richNotice";

// Going through plat::Value leaves the number format to that class; a value that does not convert
// to a number reads "0".
std::string number(const plat::Value& v) { return v.toNumber() ? plat::Value(*v.toNumber()).toString() : "0"; }

// The notice is other players' words: shown in a rich label that trusts none of its
// links, and no longer than the label can sensibly hold.
std::string displayedNotice(const std::string& notice) {
    // The limit counts bytes, not characters, and a text of exactly 900 bytes passes unchanged.
    if (notice.size() <= kMaxNoticeBytes) return notice;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so that the cut never splits a
    // character. If a three-byte character fills bytes 899 to 901, byte 900 is a continuation
    // byte, cut moves to 899 and the whole character is dropped. Reading notice[cut] is in range
    // because the size is above 900 here.
    size_t cut = kMaxNoticeBytes;
    while (cut > 0 && (static_cast<unsigned char>(notice[cut]) & 0xC0) == 0x80) --cut;
    return notice.substr(0, cut);
}

void showNotice(PanelGuild& shell) {
    auto rich = find<UIRichLabel>(shell.page("info"), kRichNotice);
    if (!rich) return;
    // Only the drawn copy is shortened. The view keeps the full notice, which startNoticeEdit puts
    // in the box, so editing a long notice starts from its whole text.
    rich->setRichLabel(displayedNotice(shell.view().mGuildNotice), plat::Value("PanelGuild"), 18.0f,
                       plat::Value(double(kNoticeColour)), true);
}

// Runs on opening and again after each guild-info event, so the button follows a change of the
// player's title even when the guild is not cached.
void setDismissVisible(PanelGuild& shell) {
    guild_view::setVisible(shell.page("info"), "btn_dismiss_guild", guild::isGuildAdmin());
}

// Both data sources write through here, which keeps the two level labels equal whichever of them
// arrives last.
void writeLevelAndMembers(const plat::WidgetPtr& p, const std::string& level, const std::string& members) {
    setText(p, "lbl_guild_level", level);
    setText(p, "lbl_guild_level_1", level);
    setText(p, "lbl_guild_member", members);
}

// Gives a newly created guild its first notice. The flag comes from the creation step on the list
// page, and the notice must still be empty and the player its leader. While one of these fails the
// flag stays set, so a later guild-info event can still send the text; once sent, the flag is
// cleared and an empty notice is not filled again.
void defaultNotice(PanelGuild& shell, const NetGuild& g, const std::string& name) {
    auto& v = shell.view();
    if (!v.isFirstInSelfGuild.value_or(false) || !g.mNotice.value_or("").empty() ||
        guild::ownTitleAttr() != guild::GUILD_TITLE_TYPE_ADMIN)
        return;
    NetClient->SetGuildInfo(name, "desp", Const::str_guildinfo);
    NetClient->GetGuildInfo(name, 0);
    v.isFirstInSelfGuild.reset();
}

void onGuildInfo(PanelGuild& shell) {
    auto p = shell.page("info");
    const std::string name = guild::getMyGuildName().value_or("");
    const NetGuild* g = NetClient && !name.empty() ? NetClient->getGuildByName(name) : nullptr;
    // Without a guild name, a client or a cached record, the labels and the view keep what they
    // had; only the dismiss button is refreshed.
    if (g) {
        auto& v = shell.view();
        v.myGuildName = name;
        v.mGuildNotice = g->mNotice.value_or("");
        const int level = g->mLevelGuild.value_or(0);
        v.mGuildLevel = level;
        setText(p, "lbl_guild_name", name);
        setText(p, "lbl_guild_master", g->mLeader.value_or(""));
        // The rank comes from the rows the list page stored at its last redraw. It stays blank
        // until those rows contain the player's own guild.
        setText(p, "lbl_guild_rank", [&] {
            for (const auto& row : v.mSortedGuilds)
                if (row.mName == name) return std::to_string(row.chartIndex);
            return std::string();
        }());
        setText(p, "lbl_maintenance_fund", "");
        setText(p, "lbl_guild_treasure", std::to_string(g->mGuildExp.value_or(0)));
        const int max = getGuildMemberMax(level);
        // The count is capped at the maximum for the level: with a maximum of 50, a cached count
        // of 53 reads "50/50". The figures in onAssets are shown as the server sent them, without
        // this cap.
        writeLevelAndMembers(p, std::to_string(level),
                             std::to_string(std::min(g->mMemberNumber.value_or(0), max)) + "/" + std::to_string(max));
        defaultNotice(shell, *g, name);
        // An event that arrives during typing must not bring the label back over the edit box. Its
        // text is still updated while hidden.
        if (auto rich = find(p, kRichNotice)) rich->setVisible(!v.isEditingNotice);
        showNotice(shell);
    }
    setDismissVisible(shell);
}

void onAssets(PanelGuild& shell, const Reply& r) {
    const plat::Value& d = r.data;
    // Every figure is checked before anything is stored or drawn, so a malformed reply changes
    // nothing. A missing field is allowed and its label reads "0".
    for (const char* key : {"guildLevel", "guildExp", "needExp", "memberNum", "memberMax"})
        if (!d[key].isNil() && !d[key].toNumber()) {
            plat::log::debug(std::string("guild: guildAssets with a ") + key + " that is no number");
            return;
        }
    auto& v = shell.view();
    v.mGuildAssets = d;
    v.mGuildLevel = d["guildLevel"].asInt();
    auto p = shell.page("info");
    writeLevelAndMembers(p, number(d["guildLevel"]), number(d["memberNum"]) + "/" + number(d["memberMax"]));
    setText(p, "lbl_guild_treasure", number(d["guildExp"]));
    setText(p, "lbl_maintenance_fund", "");
    if (auto bar = find<UILoadingBar>(p, "img_guild_exp_bar"))
        bar->setPercent(d["guildExp"].toNumber().value_or(0), d["needExp"].toNumber().value_or(0));
}

void startNoticeEdit(PanelGuild& shell) {
    // Title values rise with rank, so this admits the vice-leader and those above. openPageInfo
    // uses the same test to show the box, and the two must agree.
    if (guild::getMyGuildTitle() < guild::GUILD_TITLE_TYPE_VICEADMIN) return;
    auto p = shell.page("info");
    auto rich = find<UIRichLabel>(p, kRichNotice);
    auto box = find<plat::EditBox>(p, kNoticeBox);
    // Checked before the label is hidden, so that a missing box leaves the notice readable.
    if (!box) return;
    if (rich) {
        rich->setVisible(false);
        rich->setRichLabel("", plat::Value("PanelGuild"), 18.0f);
    }
    box->setText(shell.view().mGuildNotice);
    box->openKeyboard();
}

// "began" marks the edit as running and "return" ends it; other events send nothing. The text goes
// to the server, not into the view: the guild record asked for afterwards brings the new notice
// back through onGuildInfo, which also shows the rich label again.
void onNoticeEvent(PanelGuild& shell, const std::string& event, plat::EditBox* box) {
    auto& v = shell.view();
    if (event == "began") v.isEditingNotice = true;
    if (event != "return") return;
    // myGuildName is filled by onGuildInfo. Before that nothing is sent, but the edit still ends
    // below.
    if (v.myGuildName && NetClient && box) {
        NetClient->SetGuildInfo(*v.myGuildName, "desp", box->getText());
        box->setText("");
        NetClient->GetGuildInfo(*v.myGuildName, 0);
    }
    v.isEditingNotice = false;
}

void makeNoticeEditor(PanelGuild& shell, const plat::WidgetPtr& p) {
    auto bg = find(p, "img_notice_input_bg");
    if (!bg) return;
    // The height must be set before the size is read for the box. A background 400 wide gives a
    // box of 400 by 28, centred at (200, 14).
    bg->setContentSize({bg->getContentSize().width, 28});
    util::EditBoxParams e;
    e.size = bg->getContentSize();
    e.position = plat::Vec2{e.size.width / 2, e.size.height / 2};
    e.name = kNoticeBox;
    e.color = plat::Color3B(0xb2, 0xa5, 0x8b);
    e.fontSize = 18;
    e.inputMode = plat::EditBox::InputMode::ANY;
    // The listener keeps only a reference to the shell, so it tests this weak pointer before
    // touching it.
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    e.listener = [&shell, alive](const std::string& event, plat::EditBox* box) {
        if (!alive.expired()) onNoticeEvent(shell, event, box);
    };
    auto box = util::newEditBox(e);
    box->setTouchEnabled(false);  // it opens through a tap on the notice only
    bg->addChild(box);
}

}  // namespace

// Text that is no finite number counts as 0, and fractions are dropped. An amount the gold cannot
// cover is cut to whole units: "9" with 55000 gold needs 90000, so it becomes floor(5.5) = 5.
// Negative gold counts as 0 in that division. The lower bound comes last, so an empty box or no
// gold gives 1.
double clampDonation(const std::string& typed, double gold) {
    const auto read = plat::Value(typed).toNumber();
    double amount = read && std::isfinite(*read) ? std::floor(*read) : 0;
    if (amount * kDonateUnit > gold) {
        amount = std::floor(std::max(gold, 0.0) / kDonateUnit);
        if (amount > MAX_DONATE_NUM) amount = MAX_DONATE_NUM;
    }
    return amount < 1 ? 1 : amount;
}

void updateGuildDonate(PanelGuild& shell) {
    auto box = find<plat::EditBox>(shell.page("info"), kDonateBox);
    const double gold = NetClient ? NetClient->mCharacter.mGameMoney : 0;
    // This stored amount is what the donate button sends. Without a client the gold counts as 0
    // and without a box the text is empty; either way the amount is 1.
    shell.view().mDonateMoney = clampDonation(box ? box->getText() : std::string(), gold);
    if (box) box->setText(plat::Value(shell.view().mDonateMoney).toString());
}

PanelGuild::Page page() { return {"PanelGuild_info", initPageInfo, openPageInfo}; }

const std::vector<WidgetNeed>& widgets() {
    // Built on the first call and shared afterwards. The bar is added apart because its entry also
    // names the widget class.
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"lbl_guild_name", "lbl_guild_master", "lbl_guild_member", "lbl_guild_level", "lbl_guild_rank",
                        "lbl_guild_level_1", "lbl_guild_treasure", "lbl_maintenance_fund", "lbl_guild_exp",
                        "img_editbox_donate", "lbl_donate_money", "lbl_donate_unit", "btn_donate_money",
                        "btn_dismiss_guild", "lbl_guild_notice", "img_notice_input_bg", "btn_applicant_list",
                        "btn_guild_tips", "img_guild_tips"});
        n.push_back({"img_guild_exp_bar", "UILoadingBar"});
        return n;
    }();
    return w;
}

plat::WidgetPtr initPageInfo(PanelGuild& shell) {
    auto p = shell.loadPage("info");
    if (!p) return nullptr;
    shell.setPage("info", p);  // the builders below look the page up
    if (auto bar = find<UILoadingBar>(p, "img_guild_exp_bar")) bar->setFontSize(16);
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    PanelGuild::createNumInputEditBox({p, "lbl_donate_money", "img_editbox_donate", kDonateBox, [&shell, alive] {
                                           if (!alive.expired()) updateGuildDonate(shell);
                                       }});
    if (auto notice = find(p, "lbl_guild_notice")) {
        // The plain text is emptied because the rich label is drawn inside this widget, which
        // itself stays as the tap target for editing.
        if (auto text = std::dynamic_pointer_cast<plat::Text>(notice)) text->setString("");
        UIRichLabelParams rp;
        rp.size = {notice->getContentSize().width - 30, 0};
        rp.space = 5;
        rp.name = kRichNotice;
        auto rich = UIRichLabel::create(rp);
        // Anchoring the top left corner at the parent's full height pins the first line to the
        // top, so longer notices extend downwards.
        rich->setAnchorPoint({0, 1});
        rich->setPosition({0, notice->getContentSize().height});
        notice->addChild(rich);
        showNotice(shell);
        guild_view::onTap(notice, [&shell, alive] {
            if (!alive.expired()) startNoticeEdit(shell);
        });
    }
    makeNoticeEditor(shell, p);
    guild_view::setVisible(p, "lbl_guild_exp", false);
    guild_view::onTap(find(p, "btn_applicant_list"), [&shell, alive] {
        if (!alive.expired()) shell.showPanelPage("apply");
    });
    guild_view::onTap(find(p, "btn_donate_money"), [&shell, alive] {
        // The amount is read at the tap, so it is the result of the latest clamp.
        if (!alive.expired()) guild::sendAction(guild::action::guildDonate, {{"param", shell.view().mDonateMoney}});
    });
    guild_view::onTap(find(p, "btn_dismiss_guild"), [] { PanelGuild::checkAndDismissGuild(); });
    bindHeldHelp(find(p, "btn_guild_tips"), guild::guildHint("info"), HelpClose::All);
    if (AppBus)
        EventProxy(AppBus, p).addEventListener(EVENT_GUILD_INFO, EventSignal([&shell, alive] {
            if (!alive.expired()) onGuildInfo(shell);
        }));
    ReplyRouter(p, {guild::kReplyType}).on(guild::reply::guildAssets, [&shell](const Reply& r) { onAssets(shell, r); });
    return p;
}

void openPageInfo(PanelGuild& shell) {
    // Clamped again on each opening, because the gold may have changed since the box was last
    // filled.
    updateGuildDonate(shell);
    if (NetClient) NetClient->GetGuildInfo(guild::getMyGuildName().value_or(""), 0);
    guild::sendAction(guild::action::guildAssets);
    auto p = shell.page("info");
    guild_view::setVisible(p, kNoticeBox, guild::getMyGuildTitle() >= guild::GUILD_TITLE_TYPE_VICEADMIN);
    setDismissVisible(shell);
}

}  // namespace app::guild_info
