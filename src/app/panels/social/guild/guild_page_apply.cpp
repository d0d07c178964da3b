/*
 * Shows the players asking to join the own guild and sends the agree or refuse actions, for one
 * row or for the whole page. Opening the page requests the list; the answer comes back as a member
 * event, and updateApplicants then takes the sorted rows from the guild cache into the shell's
 * view and reloads the table. Cells are drawn from that stored list, and a member change simply
 * asks for the list again. Handlers that use the shell first check a weak pointer to the panel
 * root, because they hold the shell by plain reference.
 */
#include "src/app/panels/social/guild/guild_page_apply.h"

#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"

namespace app::guild_apply {

using guild_view::find;
using guild_view::setText;

namespace {

constexpr char kUnderline[] = "underLine";

// Only sends the request. The rows reach the page later, through the EVENT_GUILD_MEMBER handler
// set in initPageApply. With no guild name known, an empty name is sent.
void askApplicants() {
    if (NetClient) NetClient->ListGuildMember(guild::getMyGuildName().value_or(""), guild::ENTERING);
}

plat::Value applicantList(const PanelGuild& shell) {
    plat::Value list = plat::Value::list();
    for (const auto& name : shell.view().mSelectedApplicants) list.push(name);
    return list;
}

// The text button's underline, added once so reused rows do not gather more.
void underlineOnce(const plat::WidgetPtr& button) {
    // The line carries this name once it is added, so a second call for the same button finds it
    // and stops here.
    if (!button || button->getChildByName(kUnderline)) return;
    if (auto line = util::addUnderLine(button, plat::Color4B(0x1e, 0xd2, 0x5a, 255), 1)) line->setName(kUnderline);
}

void fillRow(PanelGuild& shell, plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    const auto& rows = shell.view().mGuildApply;
    // Item indexes start at 1, so cell 1 shows rows[0]. With 3 rows, indexes 0 and 4 leave the
    // cell as it is.
    if (index < 1 || index > int(rows.size())) return;
    const guild::MemberRow& row = rows[size_t(index - 1)];
    auto self = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    setText(self, "lbl_player_name", row.name);
    setText(self, "lbl_player_job", guild_view::jobName(row.job));
    setText(self, "lbl_player_level", std::to_string(row.level));
    setText(self, "lbl_player_fight", std::to_string(row.fight));
    // The tap handlers keep their own copy of the name, because the next answer replaces
    // mGuildApply and the row reference would no longer be valid.
    const std::string name = row.name;
    for (auto [button, action] : {std::pair{"btn_agree", guild::action::agreeJoin},
                                  std::pair{"btn_refuse", guild::action::refuseJoin}}) {
        auto b = find(self, button);
        underlineOnce(b);
        guild_view::onTap(b, [name, action = std::string(action)] {
            guild::sendAction(action, {{"memberName", name}});
        });
    }
}

}  // namespace

PanelGuild::Page page() { return {"PanelGuild_apply", initPageApply, openPageApply}; }

const std::vector<WidgetNeed>& widgets() {
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"lbl_title_name", "lbl_title_job", "lbl_title_level", "lbl_title_fight", "lbl_title_operate",
                        "btn_onekey_agree", "btn_onekey_refuse"});
        n.push_back({"list_applicant", "UITableView"});
        return n;
    }();
    return w;
}

plat::WidgetPtr initPageApply(PanelGuild& shell) {
    auto p = shell.loadPage("apply");
    if (!p) return nullptr;
    shell.setPage("apply", p);
    // Taken from the view after the page is registered; once the panel root is gone it expires,
    // and the handlers below return without touching the shell.
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    for (auto [button, action] : {std::pair{"btn_onekey_agree", guild::action::agreeAll},
                                  std::pair{"btn_onekey_refuse", guild::action::refuseAll}})
        guild_view::onTap(find(p, button), [&shell, alive, action = std::string(action)] {
            // The applicant list is put together at the tap, so it reflects the view at that
            // moment and not at the build.
            if (!alive.expired()) guild::sendAction(action, {{"applicants", applicantList(shell)}});
        });
    if (AppBus)
        EventProxy(AppBus, p)
            .addEventListener(EVENT_GUILD_MEMBER, [&shell, alive](const plat::Value& e) {
                if (!alive.expired()) updateApplicants(shell, e);
            })
            .addEventListener(EVENT_GUILD_MEMBER_CHANGE, EventSignal([] { askApplicants(); }));
    return p;
}

// The page is kept between showings, so both buttons are hidden first and then shown by the
// present title. Without that reset, a button shown under a higher title would remain after the
// title drops. The two thresholds are tested separately, so a title that meets both shows both
// buttons.
void openPageApply(PanelGuild& shell) {
    shell.view().mSelectedApplicants.clear();
    askApplicants();
    auto p = shell.page("apply");
    const int title = guild::getMyGuildTitle();
    guild_view::setVisible(p, "btn_onekey_agree", false);
    guild_view::setVisible(p, "btn_onekey_refuse", false);
    if (title >= guild::GUILD_TITLE_TYPE_VICEADMIN) guild_view::setVisible(p, "btn_onekey_refuse", true);
    if (title >= guild::GUILD_TITLE_TYPE_ADV) guild_view::setVisible(p, "btn_onekey_agree", true);
}

void updateApplicants(PanelGuild& shell, const plat::Value& event) {
    // The same event serves other member lists as well; an answer of another type, or without a
    // numeric type, must not replace the applicants.
    if (!event["memberType"].isNumber() || event["memberType"].asInt() != guild::ENTERING) return;
    shell.view().mSelectedApplicants.clear();
    auto sorted = guild::getSortedMemebrs(guild::ENTERING, false);
    if (!sorted) return;  // the own guild is not cached: the rows shown stay
    // Stored before the table is looked up, so the view holds the new rows even if the layout has
    // no list_applicant.
    shell.view().mGuildApply = std::move(sorted->rows);
    auto list = find<UITableView>(shell.page("apply"), "list_applicant");
    if (!list) return;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    // The table gets the row count now, while each cell reads its row through the shell when it is
    // drawn, hence the check inside the callback.
    list->reloadData(int(shell.view().mGuildApply.size()), [&shell, alive](plat::Widget& cell) {
        if (!alive.expired()) fillRow(shell, cell);
    }, false);
}

}  // namespace app::guild_apply
