/*
 * Lists the guild's members with their figures and opens a popup for the one tapped. Opening the
 * page, switching the online filter and a member-change event all ask the server for the members;
 * the answering event makes updateMembers rebuild the rows from the guild cache and reload the
 * table. The rows live in the shared view, and cells and taps reach them by a 1-based index. A
 * separate reply switches the halo on the red packet button.
 */
#include "src/app/panels/social/guild/guild_page_member.h"

#include "platform/core/log.h"
#include "platform/ui/check_box.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"

namespace app::guild_member {

using guild_view::find;
using guild_view::setText;

namespace {

// The order must match the texts array in fillRow, which is paired with this one by position. The
// loop there runs over this array's length, so a name added here needs a text there.
constexpr const char* kCells[] = {"lbl_player_name", "lbl_player_post", "lbl_player_job",
                                  "lbl_player_level", "lbl_player_contribution", "lbl_player_fight"};

void askMembers() {
    if (NetClient) NetClient->ListGuildMember(guild::getMyGuildName().value_or(""), guild::REALMEMBER);
}

void openPopup(const guild::MemberRow& row) {
    // A tap on the player's own row opens nothing.
    if (row.name == guild::ownName() || !AppBus) return;
    AppBus->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "guildMember"},
                                                          {"memberName", row.name},
                                                          {"data", row.toValue()},
                                                          {"online", row.online}});
}

void fillRow(PanelGuild& shell, plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    const auto& rows = shell.view().mGuildMembers;
    if (index < 1 || index > static_cast<int>(rows.size())) return;
    const guild::MemberRow& row = rows[size_t(index - 1)];
    auto self = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    const uint32_t colour = row.online == 1 ? kOnlineColour : kOfflineColour;
    const std::string texts[] = {row.name, guild::guildTitleName(row.title), guild_view::jobName(row.job),
                                 std::to_string(row.level), std::to_string(row.guildpt), std::to_string(row.fight)};
    for (size_t i = 0; i < std::size(kCells); ++i) setText(self, kCells[i], texts[i], colour);
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    // The tap looks the row up again by index, because a later answer may have replaced or
    // shortened the rows. The popup thus gets the figures held at the tap, not those at drawing
    // time.
    guild_view::onTap(self, [&shell, alive, index] {
        if (alive.expired()) return;
        const auto& now = shell.view().mGuildMembers;
        if (index >= 1 && index <= static_cast<int>(now.size())) openPopup(now[size_t(index - 1)]);
    });
}

}  // namespace

// A null button is ignored, so the result of a failed lookup can be passed straight in.
void setHalo(const plat::WidgetPtr& button, bool on) {
    if (!button) return;
    if (on) util::addHaloToButton(button, kHalo);
    else util::removeHaloFromButton(button);
}

PanelGuild::Page page() { return {"PanelGuild_member", initPageMember, openPageMember}; }

const std::vector<WidgetNeed>& widgets() {
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"lbl_title_name", "lbl_title_post", "lbl_title_job", "lbl_title_level",
                        "lbl_title_contribution", "lbl_title_fight", "txtMemberNum", "btn_guild_hongbao"});
        // The row's widgets live in the table's row template.
        n.push_back({"list_member", "UITableView"});
        n.push_back({"showOnline", "CheckBox"});
        return n;
    }();
    return w;
}

plat::WidgetPtr initPageMember(PanelGuild& shell) {
    auto p = shell.loadPage("member");
    if (!p) return nullptr;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    guild_view::onTap(find(p, "btn_guild_hongbao"), [&shell, alive] {
        if (!alive.expired()) shell.showPanelPage("hongbao");
    });
    if (auto box = find<plat::CheckBox>(p, "showOnline")) {
        // The view takes over the box's initial state here, so that the first answer is already
        // filtered as the box shows.
        shell.view().showOnlineMember = box->isSelected();
        box->addEventListener([&shell, alive](plat::Widget*, plat::CheckBox::EventType type) {
            if (alive.expired()) return;
            // Only the filter is stored here. The rows change when the answer to the new request
            // reaches updateMembers.
            shell.view().showOnlineMember = type == plat::CheckBox::EventType::SELECTED;
            askMembers();
        });
    }
    if (AppBus)
        EventProxy(AppBus, p)
            .addEventListener(EVENT_GUILD_MEMBER, [&shell, alive](const plat::Value& e) {
                if (!alive.expired()) updateMembers(shell, e);
            })
            .addEventListener(EVENT_GUILD_MEMBER_CHANGE, EventSignal([] { askMembers(); }));
    std::weak_ptr<plat::Widget> weakPage = p;
    // Holds the page weakly, so the handler does not keep the page it is bound to alive.
    ReplyRouter(p, {guild::kReplyType}).on(guild::reply::redPacket, [weakPage](const Reply& r) {
        const plat::Value& show = r.data["showRedPoint"];
        // A reply without a proper boolean leaves the halo as it is, rather than counting as
        // false.
        if (!show.isBool()) return plat::log::debug("guild: redPacket without a boolean showRedPoint");
        setHalo(find(weakPage.lock(), "btn_guild_hongbao"), show.asBool());
    });
    return p;
}

void openPageMember(PanelGuild&) {
    askMembers();
    guild::sendAction(guild::action::checkRedPacket);
}

void updateMembers(PanelGuild& shell, const plat::Value& event) {
    // Only the kind of list that askMembers requests is used. The number test keeps a missing or
    // non-numeric memberType from passing by way of its integer conversion.
    if (event["memberType"].asInt() != guild::REALMEMBER || !event["memberType"].isNumber()) return;
    // The event only signals that data has arrived; the rows come from the cache, filtered by the
    // check box state.
    auto sorted = guild::getSortedMemebrs(guild::REALMEMBER, shell.view().showOnlineMember);
    if (!sorted) return;  // the own guild is not cached: the rows shown stay
    // Only the rows are moved out, so the online and total counts can still be read below. The
    // rows must be in the view before the reload, because fillRow takes them from there.
    shell.view().mGuildMembers = std::move(sorted->rows);
    auto p = shell.page("member");
    setText(p, "txtMemberNum", std::to_string(sorted->online) + "/" + std::to_string(sorted->total));
    auto list = find<UITableView>(p, "list_member");
    if (!list) return;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    list->reloadData(static_cast<int>(shell.view().mGuildMembers.size()), [&shell, alive](plat::Widget& cell) {
        if (!alive.expired()) fillRow(shell, cell);
    }, false);
}

}  // namespace app::guild_member
