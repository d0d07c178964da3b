/*
 * Sends panel pushes through the fake server's message channel and compares the requests that the
 * card's buttons send back. Each round pushes, pumps until the card exists, then presses a button;
 * the second push also takes the current place from the first card.
 */
#include "tests/app/hud/tracker_fixture.h"

namespace app::trackertest {
namespace {

// The server's pushes arrive on the wire as script-channel messages and the card's
// buttons answer with the exact request texts.
TEST_F(TrackerTest, PushesOnTheWireDriveTheCardAndItsTapsAnswer) {
    buildLeftCenter();
    // The writes fix the order of the message body: type, an int, then the JSON text.
    auto pushOnWire = [this](const char* type, const char* body) {
        gameServer().send(plat::msg::cNotifyPushLuaTable, [type, body](plat::ByteArray& b) {
            b.writeString(type);
            b.writeInt(0);
            b.writeString(body);
        });
    };
    pushOnWire("showCaiLiao", R"({"title":"材料","killmon":5,"mon":5,"killboss":0,"boss":0,"func":"npc.party.cailiao.handlePanelData","award":[]})");
    // The card appears only while pumping, and the lines below need it to exist.
    ASSERT_TRUE(gameServer().pumpUntil([] { return UILeftCenter::card(UILeftCenter::Card::CaiLiao) != nullptr; }));
    auto card = UILeftCenter::card(UILeftCenter::Card::CaiLiao);
    EXPECT_TRUE(shown(card, "Img_pass"));
    ASSERT_TRUE(press(card, "btnLingQu1"));
    // The request path is the one the push gave in `func`.
    EXPECT_EQ(requests("npc.party.cailiao.handlePanelData", 1), std::vector<std::string>{R"({"actionid":"single"})"});
    pushOnWire("shaozhuInfo", R"({"section_info":{"cur":2,"max":10},"gen_mon_time":10})");
    ASSERT_TRUE(gameServer().pumpUntil([] { return UILeftCenter::card(UILeftCenter::Card::Shaozhu) != nullptr; }));
    auto pig = UILeftCenter::card(UILeftCenter::Card::Shaozhu);
    EXPECT_EQ(text(pig, "lbl_wave"), "2/10");
    EXPECT_FALSE(UILeftCenter::isCurrent(UILeftCenter::Card::CaiLiao));
    ASSERT_TRUE(press(pig, "btn_shaozhu_start"));
    EXPECT_EQ(requests("map.shaozhu.btnOp", 1), std::vector<std::string>{R"({"actionid":"start_gen_mon"})"});
}

}  // namespace
}  // namespace app::trackertest
