// The NPC dialogs' tests: the item screens' host (panel manager, tips, the fake game
// server) with helpers that read every request in order, guide notices included, and
// that deliver the server's pushes and NPC answers on the wire.
#pragma once

#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "tests/app/panels/items/item_screens_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace npctest {

namespace msg = plat::msg;
using plat::Value;

inline Value json(const std::string& text) {
    auto v = Value::fromJson(text);
    EXPECT_TRUE(v) << text;
    return v.value_or(Value());
}

class NpcDialogs : public itemscreens::ItemScreens {
protected:
    // Everything the client sent since the last call, in order: "script PATH TEXT" or
    // "npc ID CHOICE". The panel manager's own guide notices are left out unless asked.
    std::vector<std::string> wire(bool withPanelNotices = false) {
        auto& server = gameServer();
        server.readUntil(msg::cReqUpdateTicket);
        app::NetClient->UpdateTicket();
        EXPECT_TRUE(server.pumpScript());
        auto all = server.received();
        std::vector<std::string> out;
        for (size_t i = mWireSeen; i + 1 < all.size(); ++i) {
            plat::ByteArray body = all[i].body();
            if (all[i].id == msg::cReqPushLuaTable) {
                std::string path = body.readString();
                std::string text = body.readString();
                const bool panelNotice = path == "gui.moduleGuide.checkGuide" &&
                                         (text.find("onPanelOpen") != std::string::npos ||
                                          text.find("onPanelClose") != std::string::npos);
                if (!panelNotice || withPanelNotices) out.push_back("script " + path + " " + text);
            } else if (all[i].id == msg::cReqNPCTalk) {
                uint32_t id = body.readUInt();
                out.push_back("npc " + std::to_string(id) + " " + body.readString());
            } else if (all[i].id == msg::cReqGetChartInfo) {
                int type = body.readInt();
                out.push_back("chart " + std::to_string(type) + " " + std::to_string(body.readInt()));
            }
        }
        mWireSeen = all.size();
        return out;
    }
    void push(const std::string& type, const std::string& body) {
        gameServer().send(msg::cNotifyPushLuaTable, [type, body](plat::ByteArray& b) {
            b.writeString(type);
            b.writeInt(0);
            b.writeString(body);
        });
        EXPECT_TRUE(gameServer().pumpScript());
        step(2);
    }
    // The answer to an NPC talk request.
    void npcAnswer(uint32_t npc, const std::string& text) {
        gameServer().send(msg::cResNPCTalk, [npc, text](plat::ByteArray& b) {
            b.writeUInt(npc);
            b.writeInt(0);
            b.writeInt(0);
            b.writeString("");
            b.writeString(text);
        });
        EXPECT_TRUE(gameServer().pumpScript());
        step(2);
    }
    void raise(const app::EventName& name, plat::ValueMap fields = {}) {
        app::NetClient->dispatchEvent(name, std::move(fields));
        step();
    }
    bool pressButton(const std::shared_ptr<plat::Widget>& b) {
        if (!b) return false;
        plat::testing::tapAt(plat::testing::centreOf(*b));
        return true;
    }
    std::vector<std::string> closes() const {
        std::vector<std::string> out;
        for (const auto& e : events(app::EVENT_CLOSE_PANEL)) out.push_back(e["str"].toString());
        return out;
    }

private:
    size_t mWireSeen = 0;
};

}  // namespace npctest
