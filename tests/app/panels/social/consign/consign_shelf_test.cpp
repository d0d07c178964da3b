/*
 * Drives the shelf page, where class 5 answers fill the rows. A take-back sends the listing's
 * seed, and its result leads to a new query, while collecting is a separate exchange that leaves
 * page and rows alone. What opening sends has to be read off before a test counts its own
 * messages.
 */
#include "tests/app/panels/social/consign/consign_fixture.h"

namespace consigntest {
namespace {

class ConsignShelf : public Consign {
protected:
    // Unlike the sale page, tab 3 asks for its list at once, so two messages are read off.
    void openShelf() {
        openConsign({{"tab", 3}});
        sent({msg::cReqGetConsignableItems, msg::cReqPushLuaTable});
    }
};

TEST_F(ConsignShelf, ExpiredListingsShowNoTimeAndEveryTakeBackAsksAgain) {
    sent({});
    openConsign({{"tab", 3}});
    sent({msg::cReqGetConsignableItems, msg::cReqPushLuaTable});
    answer(5, 0, 0, {{21, 1001, 90, 0, 2}, {22, 1001, 40, 2 * 3600 + 15 * 60 + 40}, {23, 1001, 40, -50}});
    auto expired = row("shelf", "list_shelf", 1);
    ASSERT_TRUE(expired);
    EXPECT_EQ(text(expired, "lbl_time_remain"), "0小时0分钟");
    EXPECT_EQ(text(expired, "lbl_item_num"), "2");
    EXPECT_EQ(text(expired, "lbl_item_price"), "90");
    EXPECT_EQ(text(row("shelf", "list_shelf", 2), "lbl_time_remain"), "2小时15分钟");
    EXPECT_EQ(text(row("shelf", "list_shelf", 3), "lbl_time_remain"), "0小时0分钟");
    tap(expired, "btn_off_shelf");
    auto bodies = sent({msg::cReqTakeBackConsignableItem});
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].readInt(), 21);
    for (int ret : {0, -1}) {
        // Success and failure send the same query. The result itself removes no row, which is why
        // three are still counted below until an empty answer arrives.
        result(msg::cResTakeBackConsignableItem, ret, 21);
        EXPECT_EQ(queries(1), (std::vector<Query>{{5, 0, 0, 0, ""}})) << ret;
    }
    // Answers of the buy page or with a job or band never reach the shelf.
    for (auto [type, job, band] : {std::tuple{0, 0, 0}, {5, 100, 0}, {5, 0, 1}}) answer(type, job, band, {});
    EXPECT_EQ(v().shelfConsignItems.size(), 3u);
    answer(5, 0, 0, {});
    EXPECT_TRUE(v().shelfConsignItems.empty());
}

TEST_F(ConsignShelf, CollectingLeavesThePageAndTheHalo) {
    openShelf();
    redPoint(R"({"visible":true})");
    auto collect = consign()->page("shelf")->findByName("btn_get_vcoin");
    ASSERT_TRUE(collect && collect->getChildByName("img_bln"));
    answer(5, 0, 0, {{31}});
    tap(consign()->page("shelf"), "btn_get_vcoin");
    sent({msg::cReqTakeBackVCoin});
    gameServer().send(msg::cResTakeBackVCoin, [](plat::ByteArray& b) { b.writeInt(500); });
    gameServer().pumpScript();
    // The result of collecting sends nothing, not even a new list query.
    sent({});
    EXPECT_EQ(visiblePage(), "shelf");
    EXPECT_TRUE(collect->getChildByName("img_bln"));
    EXPECT_EQ(v().shelfConsignItems.size(), 1u);
    // Back to the sale page with nothing chosen, "出售" still selected.
    tap(consign()->page("shelf"), "btn_back_sale");
    EXPECT_EQ(visiblePage(), "sale");
    EXPECT_EQ(v().sellPos, app::consign::kNoPos);
}

}  // namespace
}  // namespace consigntest
