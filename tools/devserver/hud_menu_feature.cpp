#include "tools/devserver/hud_menu_feature.h"

#include <map>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;
using plat::Value;

namespace {

ByteArray push(const std::string& type, const Value& body) {
    ByteArray b = reply(msg::cNotifyPushLuaTable);
    b.writeString(type);
    b.writeInt(0);
    b.writeString(body.toJson());
    return b;
}

class HudMenuFeature : public Feature {
public:
    const char* name() const override { return "hud menus"; }

    // The requests of these paths are answered here; the rest goes on to the handler
    // registered before.
    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [before](Session& session, ByteArray& in) {
            ByteArray copy = in;
            const std::string path = in.readString();
            auto body = Value::fromJson(in.readString());
            const std::string action = body && body->isMap() ? body->get("actionid").toString() : "";
            if (path == "gui.PanelGem.handlePanelData" && action == "getServerDay")
                return Answers{push("server_start_day", Value(plat::ValueMap{{"dayNum", kServerDay}}))};
            // The fly is accepted silently: this server does not move the role to the boss.
            if (path == "mon.bossRefresh.onPanelData" && action == "flyToMon") return Answers{};
            return before ? before(session, copy) : Answers{};
        };
    }

    void onEnterGame(Session&, Answers& out) override {
        out.push_back(push("funcPreview", Value(plat::ValueMap{{"visible", true}, {"level", 2}, {"pushicon", "wing"}})));
    }
};

}  // namespace

std::unique_ptr<Feature> makeHudMenuFeature() { return std::make_unique<HudMenuFeature>(); }

}  // namespace devserver
