// The other player's info reply in the game scene opens the equipment-view twin the own
// rebirth level picks, and the screen draws that player's worn items and record.
#include "platform/ui/text.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/ui/UIItem.h"
#include "platform/native/world_messages.h"
#include "tests/app/scenes/game_scene_fixture.h"
#include "tests/support/fake_game_server.h"

namespace gs {
namespace {

namespace msg = plat::msg;

class CheckEquipInGame : public GameSceneTest {
protected:
    void deliver(uint16_t id, const test::FakeGameServer::Fill& fill) {
        plat::ByteArray b(test::FakeGameServer::message(id, fill));
        app::NetClient->ParseMsg(b);
    }
    void wornByOther(int pos, int type) {
        deliver(msg::cNotifyInfoItemChange, [&](plat::ByteArray& b) {
            b.writeUInt(77);
            for (int v : {pos, type, 100, 100, 0, 2, 0, 1}) b.writeInt(v);
            for (int k = 0; k < 14; ++k) b.writeShort(0);
            b.writeInt(0);
        });
    }
    void infoOf(const std::string& name) {
        deliver(msg::cResInfoPlayer, [&](plat::ByteArray& b) {
            b.writeInt(77);
            b.writeString(name);
            b.writeString("");
            b.writeString("青龙会");
            for (int v : {100, 200, 3200, 45, 2, 305, 3}) b.writeInt(v);
        });
    }
    std::string textOf(const std::string& name) {
        auto t = plat::widgetCast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    bool cellShows(const std::string& container, int type) {
        auto cell = app::UIItem::cellOf(find(container));
        return cell && cell->binding.typeId == type;
    }
};

TEST_F(CheckEquipInGame, TheInfoReplyOpensTheTwinOfTheOwnRebirthLevelAndDrawsIt) {
    struct Case {
        int ownRebirth;
        const char* layout;
        const char* other;
    } cases[] = {{0, "PanelCheckEquip2", "PanelCheckEquip"}, {16, "PanelCheckEquip", "PanelCheckEquip2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        if (!scene) enter();
        world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{1, {{w::net_zslevel, plat::Value(c.ownRebirth)}}}));
        app::NetClient->CheckPlayerEquip("陪练木人");
        wornByOther(app::Const::ITEM_WEAPON_POSITION, 10002);
        infoOf("someone else");  // another name's reply opens nothing
        step(10);
        EXPECT_FALSE(find(c.layout));
        infoOf("陪练木人");
        step(20);
        auto root = find(c.layout);
        ASSERT_EQ(last("EVENT_OPEN_PANEL")["str"].toString(), c.ownRebirth >= 16 ? "panel_checkequip" : "panel_checkequip2");
        ASSERT_TRUE(root);
        EXPECT_TRUE(root->isRunning());
        EXPECT_FALSE(find(c.other));
        EXPECT_EQ(textOf("lbl_role_name"), "陪练木人");
        EXPECT_EQ(textOf("labGuild"), "青龙会");
        EXPECT_TRUE(cellShows("equip_1", 10002));
        raise("EVENT_CLOSE_PANEL", {{"str", plat::Value(std::string(c.ownRebirth >= 16 ? "panel_checkequip" : "panel_checkequip2"))}});
        step(20);
    }
}

}  // namespace
}  // namespace gs
