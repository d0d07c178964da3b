// Auto-equip of pending better equipment: the age rule, one notice per pass that wore
// something, entries dropped when their item changes, and the equipment screen.
#include "src/app/hud/UIBottomTipManager.h"

#include <gtest/gtest.h>

#include "platform/core/director.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/item_seams.h"
#include "tests/support/app_fixture.h"
#include "tests/support/fake_items.h"

namespace app {
namespace {

using plat::Value;

constexpr int64_t kNow = 1'700'000'000;

// Runs the manager against a fake bag: FakeItems says which positions hold something better and
// records what was worn, while the notices are caught from the client's alert event.
class BottomTipTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        startNet();
        items.install();
        // With the wall clock pinned, an entry's age is exactly kNow minus its time, however long
        // the test takes; calls to update() do not age it.
        plat::Director::instance().getClock().pinWallSeconds(kNow);
        root = plat::Node::create();
        scene()->addChild(root);
        UIBottomTipManager::init(root);
        // Keeps the notices in order of arrival, so a test can check both their number and their
        // wording.
        NetClient->addEventListener(EVENT_ADD_ALERT, [this](const Value& e) { notices.push_back(e["msg"].asString()); });
    }
    void TearDown() override {
        plat::Director::instance().getClock().unpinWall();
        // The seams are global and were pointed at this fixture's items; they are reset before
        // that member is destroyed.
        item_seams::seams() = item_seams::Seams{};
        AppFixture::TearDown();
    }
    // Queues an entry with the three fields the manager reads. Passing better = false does not
    // take the position out of the better set, so a position marked earlier in the test stays
    // marked.
    void addPending(int pos, int type, int64_t madeAt, bool better) {
        NetClient->tipsQueue(UIBottomTipManager::kPendingKey)
            .push(Value(plat::ValueMap{{"time", madeAt}, {"itempos", pos}, {"typeid", type}}));
        if (better) items.betterPositions.insert(pos);
    }
    size_t pendingCount() { return NetClient->tipsQueue(UIBottomTipManager::kPendingKey).size(); }
    void updates(int n) {
        for (int i = 0; i < n; ++i) UIBottomTipManager::update();
    }
    void equipScreen(bool opened) { NetClient->dispatchEvent(EVENT_PANEL_EQUIP_STATE, {{"opened", opened}}); }
    test::FakeItems items;
    plat::NodePtr root;
    std::vector<std::string> notices;
};

TEST_F(BottomTipTest, EntriesOlderThanTenSecondsAreSettledOnEveryTenthCall) {
    addPending(5, 100, kNow - 10, true);  // stays: not older than ten seconds
    addPending(6, 101, kNow - 11, true);  // worn
    addPending(7, 102, kNow - 30, true);  // worn
    addPending(8, 103, kNow - 30, false); // no longer better: dropped unworn
    // Nine calls must leave the queue alone even though three entries are already due; the tenth
    // settles them together.
    updates(9);
    EXPECT_TRUE(items.used.empty());
    updates(1);
    // Wears follow the order of the queue. Two items are worn, yet a single notice is expected
    // below.
    EXPECT_EQ(items.used, (std::vector<std::tuple<int, int, long long>>{{6, 101, 1}, {7, 102, 1}}));
    EXPECT_EQ(pendingCount(), 1u);
    EXPECT_EQ(notices, std::vector<std::string>{"自动为您穿戴更好装备！"});
}

TEST_F(BottomTipTest, APassThatWearsNothingSaysNothing) {
    addPending(8, 103, kNow - 30, false);
    addPending(9, 104, kNow - 30, true);
    // Position and old type both match the second entry, so it goes although it is old enough and
    // better. Without this it would be worn in the pass below, and the notice would follow.
    NetClient->dispatchEvent(EVENT_ITEM_CHANGE, {{"pos", 9}, {"oldType", 104}});
    EXPECT_EQ(pendingCount(), 1u);
    NetClient->dispatchEvent(EVENT_ITEM_CHANGE, {{"pos", 8}, {"oldType", 999}});  // another item: kept
    updates(10);
    EXPECT_TRUE(items.used.empty());
    EXPECT_EQ(pendingCount(), 0u);
    EXPECT_TRUE(notices.empty());
}

TEST_F(BottomTipTest, TheEquipmentScreenHoldsThePassesAndItsCloseWearsEverythingStillBetter) {
    addPending(5, 100, kNow, true);
    addPending(6, 101, kNow - 30, false);
    equipScreen(true);
    // At one pass in ten calls, 25 calls span two passes, and neither may wear anything while the
    // screen is open.
    updates(25);
    EXPECT_TRUE(items.used.empty());
    // Closing ignores the age rule: the entry at position 5 is zero seconds old and is worn at
    // once, while the one at 6 is no longer better and is dropped.
    equipScreen(false);
    EXPECT_EQ(items.used, (std::vector<std::tuple<int, int, long long>>{{5, 100, 1}}));
    EXPECT_EQ(pendingCount(), 0u);
    EXPECT_EQ(notices.size(), 1u);

    // Nothing still better: the list empties without a notice.
    addPending(6, 101, kNow - 30, false);
    equipScreen(true);
    equipScreen(false);
    EXPECT_EQ(pendingCount(), 0u);
    EXPECT_EQ(notices.size(), 1u);

}

TEST_F(BottomTipTest, MalformedEntriesAreDroppedWithoutAWear) {
    auto& list = NetClient->tipsQueue(UIBottomTipManager::kPendingKey);
    // One entry is no record at all, the other has words where numbers belong. Both must leave the
    // queue in the pass instead of staying there to be met again.
    list.push(Value("junk"));
    list.push(Value(plat::ValueMap{{"time", "soon"}, {"itempos", "x"}, {"typeid", 3}}));
    updates(10);
    EXPECT_EQ(pendingCount(), 0u);
    EXPECT_TRUE(items.used.empty());
}

}  // namespace
}  // namespace app
