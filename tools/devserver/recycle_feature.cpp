/*
 * Handles the recycling screen's script requests and sends the guide account its task messages. A
 * request enters through the handler set in addRequests, onScript either claims it or declines,
 * and a declined one goes to the handler that held the slot before. A claimed recycle takes the
 * equipment through the items feature first and then credits the experience through the world,
 * both appending to the same answer list, so the list's order is the sending order.
 */
#include "tools/devserver/recycle_feature.h"

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace {

using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// The main quest at a step and sub-state, in the task change's field order.
ByteArray mainTask(int step, int subState) {
    ByteArray b = reply(msg::cNotifyTaskChange);
    b.writeInt(1000);
    b.writeInt(0);
    // Step and sub-state share one number: step 10034 becomes 100340, and the sub-state is added
    // in the last digit.
    b.writeInt(step * 10 + subState);
    for (int i = 0; i < 3; ++i) b.writeShort(0);
    b.writeInt(0);
    b.writeString("装备回收");
    b.writeString(R"({"target_type":"recycle","target_name":"回收装备","target_map":"v001","target_num":1})");
    return b;
}

}  // namespace

void RecycleFeature::addRequests(std::map<uint16_t, RequestFn>& out) {
    // Other features answer this request too: what this one does not know goes on.
    RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
    // The earlier handler is captured by value because this assignment overwrites its slot. A
    // feature that registers later without chaining would cut both off.
    out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
        // Reading moves the position in the buffer, so the earlier handler gets a copy that still
        // starts at the first field.
        ByteArray copy = in;
        const std::string path = in.readString(), text = in.readString();
        std::optional<Answers> own = in.isShort() ? std::nullopt : onScript(session, path, text);
        if (own) return std::move(*own);
        return before ? before(session, copy) : Answers{};
    };
}

void RecycleFeature::onEnterGame(Session& session, Answers& out) {
    if (session.account == kGuideAccount) out.push_back(mainTask(kGuideStep, app::Const::TSACCE));
}

std::optional<Answers> RecycleFeature::onScript(Session& session, const std::string& path, const std::string& text) {
    // For other accounts this path ends in nullopt below, so the earlier handler answers it.
    if (path == "task.task1000.reqTaskTips" && session.account == kGuideAccount) {
        Value extend(plat::ValueMap{{"guideLv", kGuideLevel}});
        return Answers{scriptPushBody("open", Value(plat::ValueMap{{"name", "menu_recycle"}, {"extend", extend}}))};
    }
    auto body = Value::fromJson(text);
    if (!body || !body->isMap()) return std::nullopt;
    const std::string action = body->get("actionid").toString();
    if (path == "gui.PanelBag.handlePanelData" && action == "flyHuiShou1") return Answers{notice("自动回收已开启")};
    if (path != kPath) return std::nullopt;
    // An empty answer list means handled with nothing to send, while nullopt would pass the
    // request on.
    if (action == "actStop") {
        plat::log::debug("devserver recycle: " + session.role + " effect ended");
        return Answers{};
    }
    if (action == "huishou") return recycle(session, *body);
    return std::nullopt;
}

Answers RecycleFeature::recycle(Session& session, const Value& body) {
    const Value& param = body["param"];
    std::vector<int> positions;
    // A param that is not a list gives no positions. Entries that are not numbers are skipped and
    // don't count toward the cap.
    for (size_t i = 0; param.isList() && i < param.size() && positions.size() < kMaxPositions; ++i)
        if (param[i].isNumber()) positions.push_back(param[i].asInt());
    Answers out;
    const auto taken = mItems ? mItems->takeBagEquipment(session.role, positions, out) : std::vector<app::ItemDef>{};
    ByteArray fresh = reply(msg::cNotifyItemPanelFresh);
    fresh.writeInt(0);
    out.push_back(std::move(fresh));
    int exp = 0;
    // Two pieces with needs 10 and 20 give 12 + 20 and 12 + 40, so 84 in all.
    for (const auto& d : taken) exp += kBaseExp + kExpPerNeed * d.mNeedParam;
    // The level has to be read before gainExperience, or the comparison below could not see a
    // level crossed.
    const int before = mWorld && mWorld->vitalsOf(session) ? mWorld->vitalsOf(session)->level : 0;
    // With nothing taken exp is 0, so no experience is credited and the popup is left out, yet the
    // recycleExp push still goes out.
    std::optional<int> after = exp > 0 && mWorld ? mWorld->gainExperience(session, exp, out) : std::nullopt;
    out.push_back(scriptPushBody("PanelRecycle", Value(plat::ValueMap{{"cmd", "recycleExp"}, {"exp", exp}})));
    if (after && *after > before) {
        Value extend(plat::ValueMap{{"exp", exp}, {"upLevel", *after}});
        out.push_back(scriptPushBody("open", Value(plat::ValueMap{{"name", "panel_levelTip"}, {"extend", extend}})));
    }
    if (session.account == kGuideAccount && !taken.empty()) out.push_back(mainTask(kGuideStep, app::Const::TSCOMP));
    return out;
}

std::unique_ptr<Feature> makeRecycleFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    ItemsFeature* items = nullptr;
    // The first items feature wins. The pointer doesn't own it, and with none found it stays null
    // and a recycle takes nothing.
    for (const auto& f : before)
        if (!items) items = dynamic_cast<ItemsFeature*>(f.get());
    return std::make_unique<RecycleFeature>(items);
}

}  // namespace devserver
