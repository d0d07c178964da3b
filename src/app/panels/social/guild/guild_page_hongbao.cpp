/*
 * Runs the guild's red packets: two number boxes set the batch to send, one button grabs a packet,
 * and replies and events supply the rest. Opening the page requests the log and the packet state
 * and reads both boxes, so the view holds amounts within the limits before a send. The state reply
 * sets the number left and restarts a countdown that lives in the view's mHongBaoTime and runs as
 * an action on the time label. Log events replace or extend mHongBaoLogs, and both go through
 * redrawLog, which trims the list before reloading the table.
 */
#include "src/app/panels/social/guild/guild_page_hongbao.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/edit_box.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/social/guild/guild_page_member.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_text.h"
#include "src/app/util_time.h"

namespace app::guild_hongbao {

using guild_view::find;
using guild_view::setText;

namespace {

// The cast gives "1000" where std::to_string on the double would give "1000.000000".
std::string numberText(double v) { return std::to_string((long long)v); }

// Reads a box by step 2: clamped, stored and written back.
void readBox(PanelGuild& shell, const char* name, double lo, double hi, double PanelGuild::View::*field) {
    auto box = find<plat::EditBox>(shell.page("hongbao"), name);
    // A missing box counts as empty text, which becomes 0 and then the lower limit, so the field
    // gets a value in range either way.
    const double v = clampBoxText(box ? box->getText() : std::string(), lo, hi);
    shell.view().*field = v;
    if (box) box->setText(numberText(v));
}

// Both boxes are read whichever was edited, so the two stored amounts always match what the boxes
// show afterwards.
void readBoxes(PanelGuild& shell) {
    readBox(shell, kVcoinBox, MIN_HONGBAO_VCOIN, MAX_HONGBAO_VCOIN, &PanelGuild::View::mHongBaoVcoin);
    readBox(shell, kNumBox, MIN_HONGBAO_NUM, MAX_HONGBAO_NUM, &PanelGuild::View::mHongBaoNum);
}

void showTime(PanelGuild& shell) {
    // mHongBaoTime is in seconds, as the countdown takes 1 off each second; the formatter is given
    // a thousand times that.
    setText(shell.page("hongbao"), "lbl_hongbao_time",
            util::setTimeFormatWholeHours(shell.view().mHongBaoTime * 1000).toString());
}

void startCountdown(PanelGuild& shell) {
    auto label = find(shell.page("hongbao"), "lbl_hongbao_time");
    if (!label) return;
    // A countdown from an earlier reply is stopped first; two running together would take 2 off
    // each second.
    label->stopActionByTag(kCountdownTag);
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    // The label holds the action and the action holds this callback, so a strong pointer here
    // would make the label keep itself alive.
    std::weak_ptr<plat::Widget> weakLabel = label;
    auto tick = plat::CallFunc::create([&shell, alive, weakLabel] {
        auto l = weakLabel.lock();
        if (alive.expired() || !l) return;
        // Tested before the subtraction, so the time does not go below 0: from 2 the ticks show 1,
        // then 0, and the third one stops the action.
        if (shell.view().mHongBaoTime <= 0) return l->stopActionByTag(kCountdownTag);
        shell.view().mHongBaoTime -= 1;
        showTime(shell);
    });
    auto action = plat::RepeatForever::create(plat::Sequence::create(plat::DelayTime::create(1), tick));
    action->setTag(kCountdownTag);
    label->runAction(action);
}

void onHongbaoInfo(PanelGuild& shell, const plat::Value& data) {
    const plat::Value &num = data["numRemain"], &time = data["timeRemain"];
    // Both numbers are needed; if either is missing, nothing changes and a running countdown goes
    // on.
    if (!num.isNumber() || !time.isNumber())
        return plat::log::debug("guild: guildHongbao without numeric numRemain and timeRemain");
    setText(shell.page("hongbao"), "lbl_hongbao_remain", std::to_string(num.asInt64()));
    shell.view().mHongBaoTime = double(time.asInt());  // saturated: a huge value cannot overflow the text
    // Shown at once, because the first tick comes a full second later.
    showTime(shell);
    startCountdown(shell);
}

void fillRow(PanelGuild& shell, plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    const plat::Value& logs = shell.view().mHongBaoLogs;
    // Cell 1 shows the first entry, and new lines are pushed at the end, so they appear at the
    // bottom of the table.
    if (!logs.isList() || index < 1 || index > int(logs.size())) return;
    auto self = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    guild_view::setRowRichText(find(self, "img_item_hongbao_bg"), lineMarkup(logs.asList()[size_t(index - 1)]),
                               kRichName);
}

void redrawLog(PanelGuild& shell) {
    auto& logs = shell.view().mHongBaoLogs;
    if (logs.size() > kMaxLogLines) {
        auto& list = logs.asList();
        // Drops the surplus from the front: 1003 lines lose the first 3. This happens before the
        // reload, so the row count and the stored lines agree.
        list.erase(list.begin(), list.begin() + std::ptrdiff_t(list.size() - kMaxLogLines));
    }
    auto table = find<UITableView>(shell.page("hongbao"), "list_hongbao");
    if (!table) return;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    table->reloadData(int(logs.size()), [&shell, alive](plat::Widget& cell) {
        if (!alive.expired()) fillRow(shell, cell);
    }, false);
}

}  // namespace

PanelGuild::Page page() { return {"PanelGuild_hongbao", initPageHongbao, openPageHongbao}; }

const std::vector<WidgetNeed>& widgets() {
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"Text_19", "Text_19_0", "img_editbox_hongbao_vcoin", "img_editbox_hongbao_num",
                        "lbl_hongbao_vcoin", "lbl_hongbao_num", "btn_send_hongbao", "btn_grab_hongbao",
                        "lbl_hongbao_remain_pre", "lbl_hongbao_remain", "lbl_hongbao_time_pre", "lbl_hongbao_time",
                        "btn_hongbao_tips"});
        n.push_back({"list_hongbao", "UITableView"});
        return n;
    }();
    return w;
}

plat::WidgetPtr initPageHongbao(PanelGuild& shell) {
    auto p = shell.loadPage("hongbao");
    if (!p) return nullptr;
    shell.setPage("hongbao", p);
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    // One handler serves both boxes, since readBoxes goes through the two of them anyway.
    auto onEdit = [&shell, alive] {
        if (!alive.expired()) readBoxes(shell);
    };
    // The box names passed here and below are the ones readBox later searches for on the page, so
    // the two places must use the same constants.
    PanelGuild::createNumInputEditBox({p, "lbl_hongbao_vcoin", "img_editbox_hongbao_vcoin", kVcoinBox, onEdit});
    PanelGuild::createNumInputEditBox({p, "lbl_hongbao_num", "img_editbox_hongbao_num", kNumBox, onEdit});
    guild_view::onTap(find(p, "btn_send_hongbao"), [&shell, alive] {
        if (alive.expired()) return;
        // Sends the amounts stored in the view, not the text in the boxes; readBox is what brings
        // them up to date, at the opening and after each finished input.
        guild::sendAction(guild::action::sendHongbao,
                          {{"vcoin", shell.view().mHongBaoVcoin}, {"num", shell.view().mHongBaoNum}});
    });
    guild_view::onTap(find(p, "btn_grab_hongbao"), [] { guild::sendAction(guild::action::grabHongbao); });
    if (auto tips = find(p, "btn_hongbao_tips")) {
        tips->setTouchEnabled(true);
        bindHeldHelp(tips, guild::guildHint("hongbao"), HelpClose::All);
    }
    // The halo handler needs only the page, and holds it weakly so that the subscription does not
    // keep the page alive.
    std::weak_ptr<plat::Widget> weakPage = p;
    ReplyRouter(p, {guild::kReplyType})
        .on(guild::reply::guildHongbao, [&shell, alive](const Reply& r) {
            if (!alive.expired()) onHongbaoInfo(shell, r.data);
        })
        .on(guild::reply::redPacket, [weakPage](const Reply& r) {
            const plat::Value& show = r.data["showRedPoint"];
            if (!show.isBool()) return plat::log::debug("guild: redPacket without a boolean showRedPoint");
            guild_member::setHalo(find(weakPage.lock(), "btn_grab_hongbao"), show.asBool());
        })
        .on(guild::reply::getHongBao, [](const Reply&) {});  // the result comes as notices and new lines
    if (AppBus)
        EventProxy(AppBus, p)
            .addEventListener(EVENT_GUILD_HONGBAO_LOGS, [&shell, alive](const plat::Value& e) {
                if (alive.expired()) return;
                const plat::Value& logs = e["logs"];
                // Anything but a list is stored as an empty list, so that later pushes and the
                // trimming in redrawLog always have a list to work on.
                shell.view().mHongBaoLogs = logs.isList() ? logs : plat::Value::list();
                redrawLog(shell);
            })
            .addEventListener(EVENT_GUILD_HONGBAO_LOG, [&shell, alive](const plat::Value& e) {
                const plat::Value& line = e["log"];
                // lineMarkup reads the line by key, so only a map is added to the log.
                if (alive.expired() || !line.isMap()) return;
                shell.view().mHongBaoLogs.push(line);
                redrawLog(shell);
            });
    return p;
}

void openPageHongbao(PanelGuild& shell) {
    if (NetClient) NetClient->reqGuildRedPacketLog();
    // The page and its boxes are kept between showings, so the text left in them is read again
    // here; on a first showing this also writes the starting amounts into the boxes.
    readBoxes(shell);
    guild::sendAction(guild::action::hongbaoInfo);
}

// Examples with limits 10 and 50: "25.7" gives 25, "99" gives 50, and "abc" or an empty text gives
// 10.
double clampBoxText(const std::string& text, double lo, double hi) {
    const char* s = text.c_str();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    while (end && *end == ' ') ++end;
    // The whole text must be a number, apart from spaces around it, so "30 " is 30 but "30a"
    // counts as 0. NaN has to be caught here, because both comparisons below are false for it and
    // it would be returned.
    if (end == s || (end && *end) || std::isnan(v)) v = 0;
    return v < lo ? lo : v > hi ? hi : std::floor(v);
}

std::string lineMarkup(const plat::Value& line) {
    // Only opCode 0 means sent; every other value is shown as received. Sender A with opCode 0 and
    // vcoin 1000 reads "【A】发出1000钻石".
    const std::string verb = line["opCode"].asInt() == 0 ? "发出" : "获得";
    return guild_view::coloured(kLineColour, "【" + util::escapeMarkup(line["sender"].toString()) + "】" + verb +
                                                 std::to_string(line["vcoin"].asInt()) + "钻石");
}

}  // namespace app::guild_hongbao
