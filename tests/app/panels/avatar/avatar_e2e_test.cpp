// The character screen against the fake game server: the requests as the server reads
// them, and a server push redrawing a page.
#include <gtest/gtest.h>

#include "protocol/message_table.h"
#include "tests/app/panels/avatar/avatar_fixture.h"

namespace test {
namespace {

class AvatarE2E : public AvatarHost {
protected:
    void SetUp() override {
        AvatarHost::SetUp();
        app::avatar::scriptSender() = nullptr;  // through the network client this time
    }
    // The screen's script requests the server read, as path and text (`atLeast` counts
    // every script request, the guide notice of the opening included).
    std::vector<std::pair<std::string, std::string>> scriptRequests(size_t atLeast) {
        for (size_t have = gameServer().receivedCount(plat::msg::cReqPushLuaTable); have < atLeast; ++have)
            gameServer().readUntil(plat::msg::cReqPushLuaTable);  // past definition requests
        gameServer().pumpScript(60);
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : gameServer().received()) {
            if (r.id != plat::msg::cReqPushLuaTable) continue;
            auto body = r.body();
            std::string path = body.readString();
            // The panel manager's guide notices are not this screen's.
            if (path != "gui.moduleGuide.checkGuide") out.emplace_back(path, body.readString());
        }
        return out;
    }
};

TEST_F(AvatarE2E, TheRebirthPageSendsItsRequestsAndRedrawsFromThePush) {
    open("main_avatar", {{"tab", 4}});
    auto sentNow = scriptRequests(3);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"gui.PanelZhuanSheng.handlePanelData", R"({"actionid":"reqDanData","params":{}})"},
        {"gui.PanelZhuanSheng.handlePanelData", R"({"actionid":"reqZsData","params":{}})"},
    };
    EXPECT_EQ(sentNow, expected);
    gameServer().send(plat::msg::cNotifyPushLuaTable, [](plat::ByteArray& b) {
        b.writeString("PanelZhuanSheng");
        b.writeInt(0);
        b.writeString(R"({"cmd":"updateZhuanSheng","needExp":120,"ownExp":30,"level":7,"curLevel":3})");
    });
    ASSERT_TRUE(gameServer().pumpUntil([this] { return text("lbl_need_exp") == "120"; }));
    EXPECT_EQ(text("lbl_next_level"), "6");
}

TEST_F(AvatarE2E, TheGemShopBuyGoesThroughTheCountDialog) {
    open("main_avatar", {{"tab", 5}});
    scriptRequests(3);
    gameServer().send(plat::msg::cNotifyPushLuaTable, [](plat::ByteArray& b) {
        b.writeString("PanelGem");
        b.writeInt(0);
        b.writeString(R"({"actionid":"updateGemShop","gemShop":[{"id":25010001,"name":"gem","vcoin":20}]})");
    });
    ASSERT_TRUE(gameServer().pumpUntil([this] { return text("lbl_item_name") == "gem"; }));
    EXPECT_EQ(gameServer().failure(), "");
    ASSERT_TRUE(tap("btn_buy"));
    auto tips = events(app::EVENT_SHOW_TIPS);
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back()["str"].toString(), "quickBuy");
    EXPECT_EQ(tips.back()["itemId"].asInt(), 25010001);
    ASSERT_TRUE(tips.back()["commitCallFunc"].isCallback());
    tips.back()["commitCallFunc"].call({plat::Value(3)});
    auto all = scriptRequests(4);
    EXPECT_EQ(all.back(), (std::pair<std::string, std::string>{"gui.PanelGem.onPanelData",
                                                               R"({"actionid":"buyGem","index":1,"num":3})"}));
}

}  // namespace
}  // namespace test
