/*
 * Shows the guilds by rank and lets the player apply, withdraw, declare war, leave or create a
 * guild. Opening the page only asks for the list; the answering event makes redraw store the
 * sorted rows and the player's title in the shared view and reload the table from them. Cells and
 * taps refer to a row by a 1-based index into those stored rows. A running war puts a per-frame
 * action on its row's label. Creation runs from a popup through the checks to the request, and
 * leaves a flag that the information page reads later.
 */
#include "src/app/panels/social/guild/guild_page_list.h"

#include "platform/core/action.h"
#include "platform/core/director.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_time.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_skills.h"
#include "src/app/world/game_tasks.h"

namespace app::guild_list {

using guild_view::find;
using guild_view::setText;

namespace {

// Runs `tick` once a frame until it answers false (the countdown ended).
class EveryFrame : public plat::Action {
public:
    explicit EveryFrame(std::function<bool()> tick) : mTick(std::move(tick)) {}
    // The tick is not called without a target, nor again after it has answered false.
    void step(float) override {
        if (!mDone && mTarget && !mTick()) mDone = true;
    }
    bool isDone() const override { return mDone; }
    // A copy shares no state with this action: it starts unfinished even when this one has ended.
    plat::ActionPtr clone() const override { return std::make_shared<EveryFrame>(mTick); }

private:
    std::function<bool()> mTick;
    bool mDone = false;
};

long long nowSeconds() { return plat::Director::instance().getClock().wallSeconds(); }

std::string ownGuildName() { return guild::getMyGuildName().value_or(""); }

void raiseCreatePopup(PanelGuild& shell) {
    if (!AppBus) return;
    plat::Callback cb = [&shell, weak = shell.view().xmlPanel](const plat::ValueList& args) {
        if (weak.expired()) return plat::Value();
        // The popup passes the typed name as its first argument. No argument counts as an empty
        // name, which the length check refuses.
        const plat::Value text = args.empty() ? plat::Value("") : args[0];
        onCreateConfirm(shell, text.isString() ? text.asString() : text.toString());
        return plat::Value();
    };
    AppBus->dispatchEvent(EVENT_SHOW_TIPS,
                          plat::ValueMap{{"str", "createGuild"}, {"confirmCallBack", plat::Value(cb)}, {"noAutoClose", true}});
}

// The "str" value must match the one raiseCreatePopup sent, since it names the popup to hide.
void closeCreatePopup() {
    if (AppBus) AppBus->dispatchEvent(EVENT_HIDE_TIPS, plat::ValueMap{{"str", "createGuild"}});
}

void tapRow(PanelGuild& shell, int index) {
    const auto& rows = shell.view().mSortedGuilds;
    // The index was captured when the cell was filled, and a redraw may have replaced the rows
    // with fewer since then, so the range is checked again.
    if (index < 1 || index > static_cast<int>(rows.size()) || !NetClient) return;
    const guild::GuildRow& row = rows[size_t(index - 1)];
    // One button has three uses. A guild member declares war by the row's guild id; a player
    // without a guild withdraws a pending application (entering is 1) through LeaveGuild, or
    // otherwise applies.
    if (guild::hasGuild()) guild::sendAction(guild::action::guildWar, {{"guildId", row.mGuildSeedId}});
    else if (row.entering == 1) NetClient->LeaveGuild(row.mName);
    else NetClient->JoinGuild(row.mName, 0);
}

// The war label and the row button at `now`; false once the window is over.
bool drawWar(plat::Text& label, const std::weak_ptr<plat::Widget>& button, long long start, bool mayDeclare) {
    const WarState s = warState(start, nowSeconds());
    label.setString(s.text);
    // Splits 0xRRGGBB by shifts, the casts keeping the low byte: 0xff0000 gives 255, 0, 0.
    label.setTextColor(plat::Color4B(uint8_t(s.rgb >> 16), uint8_t(s.rgb >> 8), uint8_t(s.rgb), 255));
    if (auto b = button.lock()) b->setVisible(!s.running && mayDeclare);
    return s.running;
}

void fillRow(PanelGuild& shell, plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    const auto& rows = shell.view().mSortedGuilds;
    if (index < 1 || index > static_cast<int>(rows.size())) return;
    const guild::GuildRow& row = rows[size_t(index - 1)];
    // The lookup helpers take a shared pointer, and this one shares ownership with the cell's
    // existing owners.
    auto self = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    setText(self, "lbl_guild_name", row.mName);
    setText(self, "lbl_guild_level", std::to_string(row.mLevelGuild));
    setText(self, "lbl_guild_master", row.mLeader);
    const int max = getGuildMemberMax(row.mLevelGuild);
    setText(self, "lbl_guild_member", std::to_string(std::min(row.mMemberNumber, max)) + "/" + std::to_string(max));
    setText(self, "lbl_guild_rank", std::to_string(row.chartIndex));
    if (auto flag = find<plat::ImageView>(self, "img_guild_rank")) {
        // There are flag pictures for ranks 1 to 3 only, so no texture is loaded for other ranks.
        flag->setVisible(row.chartIndex >= 1 && row.chartIndex <= 3);
        if (flag->isVisible())
            flag->loadTexture("img_rank_flag" + std::to_string(row.chartIndex), plat::TextureResType::PLIST);
    }
    auto button = find<plat::Button>(self, "btn_guild_war");
    auto label = find<plat::Text>(self, "lbl_guild_war");
    if (!button || !label) return;
    button->setVisible(false);
    button->setBright(guild::ownLevel() >= kMinBrightLevel);  // dimmed, still tappable
    guild_view::onTap(button, [&shell, index, weak = shell.view().xmlPanel] {
        if (!weak.expired()) tapRow(shell, index);
    });
    // A cell can be filled again for another row. The countdown left from the earlier fill must
    // stop first, or it would go on writing the old row's state to this label.
    label->stopActionByTag(kCountdownTag);
    label->setVisible(false);
    const bool ownRow = guild::getMyGuildTitle() > guild::GUILD_TITLE_TYPE_OUT && row.mName == ownGuildName();
    // Without a guild the row offers applying or withdrawing, the war label stays hidden and no
    // countdown starts.
    if (!guild::hasGuild()) {
        button->setTitleText(row.entering == 1 ? "取消申请" : "申请加入");
        button->setVisible(!ownRow);
        return;
    }
    // Uses the title stored at the last redraw, so all rows of one reload follow the same title.
    const bool mayDeclare = !ownRow && shell.view().mListTitle >= guild::GUILD_TITLE_TYPE_VICEADMIN;
    button->setTitleText("宣战");
    label->setVisible(true);
    std::weak_ptr<plat::Widget> weakButton = button;
    // Draws the state at once and starts the countdown only for a running war. The tick that finds
    // the time over also draws the normal state and shows the button again if the player may
    // declare, then ends the action.
    if (!drawWar(*label, weakButton, row.mWarStartTime, mayDeclare)) return;
    const long long start = row.mWarStartTime;
    plat::Text* target = label.get();  // the action lives on the label, which outlives it
    auto tick = std::make_shared<EveryFrame>([target, weakButton, start, mayDeclare] {
        return drawWar(*target, weakButton, start, mayDeclare);
    });
    tick->setTag(kCountdownTag);
    label->runAction(tick);
}

void setPageButtons(PanelGuild& shell) {
    auto p = shell.page("list");
    const bool member = guild::hasGuild();
    if (auto quit = find<plat::Button>(p, "btn_quit_guild")) {
        quit->setTitleText(guild::isGuildAdmin() ? "解散帮会" : "退出帮会");
        quit->setVisible(member);
    }
    guild_view::setVisible(p, "btn_onekey_declare", member);
    guild_view::setVisible(p, "btn_create_guild", !member);
}

}  // namespace

// Times are in seconds and scaled by 1000 for timeText, so 90 seconds left is passed as 90000.0.
// With exactly 0 left the war already counts as over.
WarState warState(long long start, long long now) {
    const long long left = guild::warTimeLeft(start, now);
    if (left <= 0) return {"正常", kWarGreen, false};
    return {"宣战(" + util::timeText(double(left) * 1000.0, 2) + ")", kWarRed, true};
}

PanelGuild::Page page() { return {"PanelGuild_list", initPageList, openPageList}; }

const std::vector<WidgetNeed>& widgets() {
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"lbl_title_rank", "lbl_title_guild", "lbl_title_master", "lbl_title_level", "lbl_title_member",
                        "lbl_title_war", "btn_create_guild", "btn_quit_guild", "btn_onekey_declare"});
        // The row's widgets live in the table's row template.
        n.push_back({"list_guild", "UITableView"});
        return n;
    }();
    return w;
}

plat::WidgetPtr initPageList(PanelGuild& shell) {
    auto p = shell.loadPage("list");
    if (!p) return nullptr;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    guild_view::onTap(find(p, "btn_create_guild"), [&shell, alive] {
        if (!alive.expired()) raiseCreatePopup(shell);
    });
    guild_view::onTap(find(p, "btn_quit_guild"), [&shell, alive] {
        if (alive.expired()) return;
        // The title is tested at the tap, not taken from the caption, which was set when the page
        // opened.
        if (guild::isGuildAdmin()) PanelGuild::checkAndDismissGuild();
        else shell.checkAndLeaveGuild();
    });
    guild_view::onTap(find(p, "btn_onekey_declare"), [] { guild::sendAction(guild::action::guildWarAll); });
    // Bound to the screen, not the page: the list follows the server while another page
    // is shown and while the closed screen waits in the cache.
    if (AppBus) {
        EventProxy(AppBus, shell.root())
            .addEventListener(EVENT_GUILD_LIST, EventSignal([&shell] { redraw(shell); }))
            .addEventListener(EVENT_GUILD_WAR_CHANGE, EventSignal([] {
                // The event's data is not used: the list is asked for again, and its answer does
                // the redraw.
                if (NetClient) NetClient->ListGuild(0);
            }));
    }
    return p;
}

// Buttons follow the current membership at once, while the table changes only when the list answer
// arrives.
void openPageList(PanelGuild& shell) {
    setPageButtons(shell);
    if (NetClient) NetClient->ListGuild(0);
}

void redraw(PanelGuild& shell) {
    // The rows must be stored before reloadData, because fillRow reads them from the view. They
    // are stored even when the table is not found, since the information page takes its rank from
    // them.
    shell.view().mSortedGuilds = guild::getSortedGuilds();
    shell.view().mListTitle = guild::getMyGuildTitle();
    auto list = find<UITableView>(shell.page("list"), "list_guild");
    if (!list) return;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    list->reloadData(static_cast<int>(shell.view().mSortedGuilds.size()), [&shell, alive](plat::Widget& cell) {
        if (!alive.expired()) fillRow(shell, cell);
    }, false);
}

// The checks run in the order guild, cost, level, name, and the first that fails ends the attempt.
// Refusals that only show a notice here leave the popup open.
void onCreateConfirm(PanelGuild& shell, const std::string& name) {
    if (!NetClient) return;
    if (guild::ownTitleAttr() != guild::GUILD_TITLE_NONE) return guild_view::notice("当前已加入帮会，不能创建新帮会！");
    // Exactly 1000 is enough. Below that, a positive server parameter gives a notice with the
    // cost; otherwise the recharge check is sent and the popup closes.
    if (NetClient->mCharacter.mVCoinBind < kCreateCost) {
        const auto param = getServerParam(kCreateParam).toNumber();
        if (param && *param > 0) return guild_view::notice("创建帮会需要1000元宝！");
        NetClient->PushLuaTable("server.showChongzhi", "check");
        return closeCreatePopup();
    }
    if (guild::ownLevel() < kCreateLevel) return guild_view::notice("创建帮会需要70级！");
    // Returns no result, so the popup closes after this call whether or not the name was accepted.
    checkAndCreateGuild(shell, name);
    closeCreatePopup();
}

void checkAndCreateGuild(PanelGuild& shell, const std::string& name) {
    // A byte search is enough for UTF-8 names, because these ASCII characters cannot occur inside
    // a multi-byte character.
    if (name.find_first_of("@~^<>") != std::string::npos) {
        util::showAlert("", "名称中包含非法字符", {"确定"}, nullptr);
        return;
    }
    // The limit applies to the width from nameWidth, not to the byte count: 10 passes and 11 is
    // refused.
    const int width = guild::nameWidth(name);
    if (name.empty() || width > kMaxNameWidth) return guild_view::notice("帮会名称长度不符合要求！");
    if (NetClient) NetClient->CreateGuild(name, 0);
    shell.view().isFirstInSelfGuild = true;  // also when the network client refused the name
}

}  // namespace app::guild_list
