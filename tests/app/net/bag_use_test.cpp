// The bag's use action: the rules that take an item over before the use request, the
// rename card's name check, and the request with its counter.
#include "tests/app/net/item_fixture.h"
#include "src/app/world/game_item_use.h"

using namespace itemtest;
using app::NetClient;
namespace C = app::Const;

namespace {

// The potion and the two swords get cached definitions in SetUp. The gem and the key are only
// placed in the bag there, and the rename card is neither cached nor placed.
constexpr int kPotion = 30001, kSword = 10001, kMageSword = 10003, kGem = 25010005, kKey = 24060001,
              kRenameCard = 33070023;

class BagUse : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The second sword is bound to JOB_FS, so an avatar of JOB_ZS cannot wear it although both
        // swords are weapons. The transfer prompt test depends on that difference.
        cache({def(kPotion, C::ITEM_TYPE_DRUG), equipment(kSword, C::EQUIP_TYPE_WEAPON),
               equipment(kMageSword, C::EQUIP_TYPE_WEAPON, [](ItemDef& d) { d.mJob = C::JOB_FS; })});
        place({item(0, kPotion, 4), item(1, kSword), item(2, kMageSword), item(3, kGem), item(4, kKey)});
        for (const std::string& e : {app::EVENT_OPEN_PANEL, app::EVENT_SHOW_TIPS, app::EVENT_HIDE_TIPS}) record(e);
    }
    void TearDown() override {
        // The hook is global and can hold a lambda that captures a test's local counter by
        // reference, so it has to be emptied before the next test runs.
        app::useCheckJiChengEntry() = nullptr;
        ItemTest::TearDown();
    }
    // The rename dialog's confirm with the entered text.
    void rename(const std::string& text) {
        // Using the card shows a tips dialog rather than sending anything. The typed text reaches
        // the client only through that event's callback, so the use has to come before last() is
        // read.
        NetClient->BagUseItem(9, kRenameCard);
        last(app::EVENT_SHOW_TIPS)["confirmCallBack"].call({plat::Value(text)});
    }
};

TEST_F(BagUse, GemsAndScreenItemsOpenTheirScreenInsteadOfTheRequest) {
    NetClient->BagUseItem(3, kGem);
    const plat::Value& gem = last(app::EVENT_OPEN_PANEL);
    EXPECT_EQ(gem["str"].asString(), "main_avatar");
    EXPECT_EQ(gem["tab"].asInt(), 5);
    EXPECT_EQ(gem["mParam"]["index"].asInt(), 5);
    NetClient->BagUseItem(4, kKey);
    EXPECT_EQ(last(app::EVENT_OPEN_PANEL)["str"].asString(), "extend_lottory");
    EXPECT_EQ(last(app::EVENT_OPEN_PANEL)["id"].asInt(), kKey);
    // One empty check at the end covers both uses: neither the gem nor the key may have produced a
    // request.
    sent({});
}

TEST_F(BagUse, PlainUsesCarryTheGrowingCounter) {
    NetClient->BagUseItem(0, kPotion, 3);
    // Use by type has to find the stack itself: it resolves to position 0 with an amount of 1, and
    // takes tag 2 after the first use took tag 1.
    EXPECT_TRUE(NetClient->BagUseItemByType(kPotion));
    auto bodies = sent({msg::cReqBagUseItem, msg::cReqBagUseItem});
    struct Use { int pos, type, num, tag; } uses[] = {{0, kPotion, 3, 1}, {0, kPotion, 1, 2}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(bodies[i].readInt(), uses[i].pos);
        EXPECT_EQ(bodies[i].readInt(), uses[i].type);
        EXPECT_EQ(bodies[i].readInt(), uses[i].num);
        EXPECT_EQ(bodies[i].readInt(), uses[i].tag);
    }
}

TEST_F(BagUse, TheTransferPromptStopsOnlyWearableEquipment) {
    int asked = 0;
    // The comma expression counts the question and then answers true, which means the prompt has
    // taken the item over and no request may follow.
    app::useCheckJiChengEntry() = [&](int) { return ++asked, true; };
    NetClient->BagUseItem(1, kSword);  // no avatar yet: not wearable, so it is sent
    avatar(C::JOB_ZS);
    NetClient->BagUseItem(1, kSword);      // wearable: the prompt takes it over
    NetClient->BagUseItem(2, kMageSword);  // another job's: sent without asking
    EXPECT_EQ(asked, 1);
    // An answer of false lets a wearable sword through. Of the four uses in this test three are
    // sent: without an avatar, the other job's sword, and this one.
    app::useCheckJiChengEntry() = [&](int) { return false; };
    NetClient->BagUseItem(1, kSword);
    sent({msg::cReqBagUseItem, msg::cReqBagUseItem, msg::cReqBagUseItem});
}

// A Chinese character weighs 2 and an ASCII letter 1, so "ab" plus four characters gives 2 + 8 =
// 10 and passes, while six characters give 12 and fail.
TEST_F(BagUse, TheRenameCardChecksTheNameBeforeSendingIt) {
    struct Case {
        const char* name;
        bool sentToServer;
        const char* notice;  // in the "alert" queue
        const char* alert;   // a native alert
    } cases[] = {
        {"武林至尊", true, nullptr, nullptr},              // weight 8
        {"ab武林至尊", true, nullptr, nullptr},            // weight 10
        {"天下第一武神", false, "名称长度不符合要求！", nullptr},  // weight 12
        {"", false, "名称长度不符合要求！", nullptr},
        {"a<b", false, nullptr, "名称中包含非法字符"},
        {"~x", false, nullptr, "名称中包含非法字符"},
    };
    for (const auto& c : cases) {
        NetClient->m_alertListAlert = plat::Value::list();
        plat::NativeAlert::instance().reset();
        // Recorded events add up over the cases, so the count is taken before the confirm. The
        // dialog must close exactly once, for a refused name as well.
        size_t hidden = count(app::EVENT_HIDE_TIPS);
        rename(c.name);
        EXPECT_TRUE(last(app::EVENT_SHOW_TIPS)["noAutoClose"].asBool());
        EXPECT_EQ(count(app::EVENT_HIDE_TIPS), hidden + 1) << c.name;
        EXPECT_EQ(NetClient->m_alertListAlert.size(), c.notice ? 1u : 0u) << c.name;
        if (c.notice) { EXPECT_EQ(NetClient->m_alertListAlert[size_t{0}].asString(), c.notice); }
        const auto* alert = plat::NativeAlert::instance().pending();
        EXPECT_EQ(alert ? alert->message : "", c.alert ? c.alert : "") << c.name;
        auto bodies = sent(c.sentToServer ? std::vector<uint16_t>{msg::cReqPushLuaTable} : std::vector<uint16_t>{});
        if (c.sentToServer) {
            EXPECT_EQ(bodies[0].readString(), "item.gaiming.gname");
            EXPECT_EQ(bodies[0].readString(), c.name);
        }
    }
}

}  // namespace
