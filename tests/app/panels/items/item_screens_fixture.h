// The item screens' tests: the panel host (panel manager, tips layer, tips manager, the
// fake game server) plus the main role on a small map, with definitions and items put
// straight into the network client's stores. Requests are read by the fake server up to
// a sentinel request, so "nothing else was sent" is checked too.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/world_constants.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/world/game_items.h"
#include "src/app/world/main_role.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/fake_world.h"

namespace itemscreens {

namespace msg = plat::msg;
using app::ItemDef;
using app::NetItem;
using app::Const::ITEM_TYPE_DRUG;
using app::Const::ITEM_TYPE_EQUIP;
using app::Const::ITEM_TYPE_OTHER;

inline ItemDef def(int typeId, int subType, const std::function<void(ItemDef&)>& more = {}) {
    ItemDef d;
    d.mTypeID = typeId;
    d.mName = "item" + std::to_string(typeId);
    d.SubType = subType;
    d.mIconID = typeId % 1000;
    d.mNeedParam = 1;
    if (more) more(d);
    return d;
}
inline ItemDef equipment(int typeId, int equipType, const std::function<void(ItemDef&)>& more = {}) {
    return def(typeId, ITEM_TYPE_EQUIP, [&](ItemDef& d) {
        d.mEquipType = equipType;
        if (more) more(d);
    });
}
inline NetItem item(int pos, int typeId, int number = 1, int level = 0, int flags = 0) {
    NetItem n;
    n.position = pos;
    n.mTypeID = typeId;
    n.mNumber = number;
    n.mLevel = level;
    n.mItemFlags = flags;
    return n;
}

class ItemScreens : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        world = std::make_unique<plat::test::FakeWorld>();
        app::createMainRole();
        app::installItemHooks();
        if (!app::PlayAudio) app::PlayAudio = std::make_unique<app::PlayAudioImpl>();
        avatar();
        record(app::EVENT_ADD_ALERT);
        record(app::EVENT_OPEN_PANEL);
        record(app::EVENT_CLOSE_PANEL);
        record(app::EVENT_SHOW_TIPS);
    }
    void TearDown() override {
        app::destroyMainRole();
        app::PlayAudio.reset();
        world.reset();
        PanelHost::TearDown();
    }
    void avatar(int job = app::Const::JOB_ZS, int gender = app::Const::SEX_MALE, int level = 50, int zs = 1) {
        namespace w = plat::world;
        world->enterMap("v001", plat::test::FakeWorld::openGrid(8, 8));
        world->enterSelf(7, 2, 2, {{w::net_job, job}, {w::net_gender, gender}, {w::net_level, level}, {w::net_zslevel, zs}});
    }
    void cache(std::initializer_list<ItemDef> defs) {
        for (const auto& d : defs) app::NetClient->mItemDesp[d.mTypeID] = d;
    }
    void place(std::initializer_list<NetItem> items) {
        for (const auto& n : items) app::NetClient->mItems[n.position] = n;
    }
    // The requests sent since the last call must be exactly `ids`, in order; answers
    // their bodies (positioned after the id). The panel manager's guide notices
    // ("gui.moduleGuide.checkGuide") are left out.
    std::vector<plat::ByteArray> sent(const std::vector<uint16_t>& ids) {
        auto& server = gameServer();
        server.readUntil(msg::cReqUpdateTicket);
        app::NetClient->UpdateTicket();
        EXPECT_TRUE(server.pumpScript());
        EXPECT_EQ(server.failure(), "");
        auto all = server.received();
        std::vector<plat::ByteArray> bodies;
        std::vector<uint16_t> got;
        for (size_t i = mSeen; i + 1 < all.size(); ++i) {
            plat::ByteArray body = all[i].body();
            if (all[i].id == msg::cReqPushLuaTable && body.readString() == "gui.moduleGuide.checkGuide") continue;
            got.push_back(all[i].id);
            bodies.push_back(all[i].body());
        }
        mSeen = all.size();
        EXPECT_EQ(got, ids);
        return got == ids ? bodies : std::vector<plat::ByteArray>{};
    }
    static std::vector<int> ints(plat::ByteArray& b, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(b.readInt());
        return out;
    }
    static std::pair<std::string, std::string> script(plat::ByteArray& b) {
        std::string path = b.readString();
        return {path, b.readString()};
    }
    std::vector<std::string> alerts() const {
        std::vector<std::string> out;
        for (const auto& e : events(app::EVENT_ADD_ALERT)) out.push_back(e["msg"].toString());
        return out;
    }

    std::unique_ptr<plat::test::FakeWorld> world;

private:
    size_t mSeen = 0;
};

}  // namespace itemscreens
