// Shared set-up of the item, bag and shop tests: a headless app with a recording audio
// backend, the network client connected to the fake game server, the main role with
// the item rules installed, and a fake world that can place the player's avatar.
// Server messages are handed to ParseMsg; the requests the client sends are read by
// the fake server, in order, up to a sentinel request, so "nothing else" is checked.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/native_alert.h"
#include "platform/native/world_constants.h"
#include "platform/net/socket_manager.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/user_config.h"
#include "src/app/world/game_items.h"
#include "src/app/world/main_role_services.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace itemtest {

namespace msg = plat::msg;
using app::ItemDef;
using app::NetItem;

// Definitions of the test catalogue.
inline ItemDef def(int typeId, int subType, std::function<void(ItemDef&)> more = {}) {
    ItemDef d;
    d.mTypeID = typeId;
    d.mName = "item" + std::to_string(typeId);
    d.SubType = subType;
    d.mStackMax = 1;
    if (more) more(d);
    return d;
}
inline ItemDef equipment(int typeId, int equipType, std::function<void(ItemDef&)> more = {}) {
    return def(typeId, app::Const::ITEM_TYPE_EQUIP, [&](ItemDef& d) {
        d.mEquipType = equipType;
        if (more) more(d);
    });
}

inline void writeDef(plat::ByteArray& b, const ItemDef& d) {
#define ITEMTEST_W_S(name) b.writeString(d.name);
#define ITEMTEST_W_I(name) b.writeInt(d.name);
    APP_ITEM_DEF_FIELDS(ITEMTEST_W_S, ITEMTEST_W_I)
}

inline void writeItem(plat::ByteArray& b, const NetItem& n, int showFlag) {
    for (int v : {n.position, n.mTypeID, n.mDuraMax, n.mDuration, n.mItemFlags, n.mLevel, n.mNumber}) b.writeInt(v);
    for (int v : {n.mAddAC, n.mAddMAC, n.mAddDC, n.mAddMC, n.mAddSC, n.mUpdAC, n.mUpdMAC, n.mUpdDC, n.mUpdMC,
                  n.mUpdSC, n.mUpdMaxCount, n.mUpdFailedCount, n.mLuck})
        b.writeShort(v);
    b.writeInt(showFlag);
    b.writeShort(n.mProtect);
    b.writeShort(n.mSellPriceType);
    b.writeInt(n.mSellPrice);
    b.writeShort(n.mAddHp);
    b.writeShort(n.mAddMp);
    for (int v : {n.mCreateTime, n.mLastTime, n.mZLevel, n.mLock}) b.writeInt(v);
}

inline NetItem item(int pos, int typeId, int number = 1, int level = 0) {
    NetItem n;
    n.position = pos;
    n.mTypeID = typeId;
    n.mNumber = number;
    n.mLevel = level;
    return n;
}

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = std::make_unique<plat::test::HeadlessEnv>();
        app::game = app::Game();
        app::G_.clear();
        plat::NativeAlert::instance().reset();
        world = std::make_unique<plat::test::FakeWorld>();
        app::createNetClient();
        app::createMainRole();
        app::installItemHooks();
        app::PlayAudio = std::make_unique<app::PlayAudioImpl>();
        server.accept();
        app::NetClient->connect("127.0.0.1", server.port());
        ASSERT_TRUE(server.pumpUntil([] { return app::NetClient->_connected; }));
        app::NetClient->mGameEntered = true;  // the fixture plays inside an entered game
    }
    void TearDown() override {
        plat::SocketManager::instance().stopSocket();
        app::PlayAudio.reset();
        app::destroyMainRole();
        app::destroyNetClient();
        world.reset();
        env.reset();
    }

    // The player's avatar on a small map.
    void avatar(int job = app::Const::JOB_ZS, int gender = app::Const::SEX_MALE, int level = 50, int zs = 0) {
        namespace w = plat::world;
        world->enterMap("v001", plat::test::FakeWorld::openGrid(8, 8));
        world->enterSelf(7, 2, 2, {{w::net_job, job}, {w::net_gender, gender}, {w::net_level, level}, {w::net_zslevel, zs}});
    }

    void deliver(uint16_t id, const std::function<void(plat::ByteArray&)>& fill) {
        plat::ByteArray b;
        b.writeShort(id);
        fill(b);
        app::NetClient->ParseMsg(b);
    }
    // Definitions go straight into the store, as the login-time list puts them.
    void cache(std::initializer_list<ItemDef> defs) {
        deliver(msg::cNotifyListItemDesp, [&](plat::ByteArray& b) {
            b.writeInt(int(defs.size()));
            for (const auto& d : defs) writeDef(b, d);
        });
    }
    void change(const NetItem& n, int showFlag) {
        deliver(msg::cNotifyItemChange, [&](plat::ByteArray& b) { writeItem(b, n, showFlag); });
    }
    // Items placed quietly (the login-time list).
    void place(std::initializer_list<NetItem> items) {
        deliver(msg::cNotifyListItemChange, [&](plat::ByteArray& b) {
            b.writeInt(int(items.size()));
            for (const auto& n : items) writeItem(b, n, 0);
        });
    }

    // The requests sent since the last call must be exactly `ids`, in order; answers
    // their bodies (positioned after the id).
    std::vector<plat::ByteArray> sent(const std::vector<uint16_t>& ids) {
        size_t before = server.received().size();
        for (uint16_t id : ids) server.expect(id);
        server.expect(msg::cReqUpdateTicket);
        app::NetClient->UpdateTicket();
        EXPECT_TRUE(server.pumpScript());
        EXPECT_EQ(server.failure(), "");
        std::vector<plat::ByteArray> bodies;
        auto all = server.received();
        for (size_t i = before; i + 1 < all.size(); ++i) bodies.push_back(all[i].body());
        return bodies;
    }

    void record(const std::string& name) {
        app::NetClient->addEventListener(name, [this](const plat::Value& ev) { events.push_back(ev); });
    }
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : events) n += e["name"].asString() == name;
        return n;
    }
    const plat::Value& last(const std::string& name) const {
        static const plat::Value nil;
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)["name"].asString() == name) return *it;
        return nil;
    }
    std::vector<std::string> rightNotices() const {
        std::vector<std::string> out;
        for (const auto& v : app::NetClient->m_alertListRight.asList()) out.push_back(v.toString());
        return out;
    }
    std::vector<std::string> effects() const { return env->audio->effectsPlayed(); }

    std::unique_ptr<plat::test::HeadlessEnv> env;
    std::unique_ptr<plat::test::FakeWorld> world;
    test::FakeGameServer server;
    std::vector<plat::Value> events;
};

}  // namespace itemtest
