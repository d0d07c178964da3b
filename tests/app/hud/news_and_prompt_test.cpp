/*
 * Checks two HUD helpers that turn client state into something to tap: the row of notification
 * buttons and the better-item prompt. For a button, an entry goes into NetClient's tipsMsg and an
 * event names its key; a tap then opens a screen or raises a confirm tip whose callbacks send the
 * answer. For a prompt, an item goes into the bag and an event names its position and type; a tap
 * or the running clock then uses the item or drops the prompt. In both, the stored data has to be
 * in place before the event is raised.
 */
#include <tuple>

#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/hud/UINewsManager.h"
#include "src/app/hud/UIUsageTip.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/hud/tracker_fixture.h"

namespace app::trackertest {
namespace {

// ---- notification buttons ----

class NewsTest : public TrackerTest {
protected:
    void SetUp() override {
        TrackerTest::SetUp();
        UITableView::Params p;
        p.direction = 0;
        p.listlen = 4;
        table = UITableView::create(p);
        table->setContentSize({280, 70});
        auto model = plat::Widget::create();
        model->setName("render");
        model->setContentSize({64, 64});
        for (const char* n : {"imgWord", "btnMode", "imgClick"}) {
            // Both branches of the conditional must have one type, hence the cast of the button to
            // a plain widget pointer; btnMode is the one child that has to be a real button.
            auto child = std::string(n) == "btnMode" ? std::static_pointer_cast<plat::Widget>(plat::Button::create()) : plat::Widget::create();
            child->setName(n);
            child->setContentSize({64, 64});
            model->addChild(child);
        }
        table->addChild(model);
        scene()->addChild(table);
        UINewsManager::init(table);
    }
    void queue(const std::string& key, Value entry) {
        if (!NetClient->tipsMsg[key].isList()) NetClient->tipsMsg.set(key, Value::list());
        // New entries go to the front, so index 0 is the newest. The event carries just the key,
        // so the entry must be in the list before it is dispatched.
        NetClient->tipsMsg.asMap()[key].asList().insert(NetClient->tipsMsg.asMap()[key].asList().begin(), entry);
        NetClient->dispatchEvent(EVENT_SHOW_BOTTOM, {{"str", key}});
    }
    std::shared_ptr<UITableView> table;
};

TEST_F(NewsTest, ButtonsStandInTableOrderAndTheRowCentres) {
    queue("tip_mail", Value(1));
    queue("tip_trade", Value("甲"));
    queue("tip_red_packet", Value(1));
    EXPECT_EQ(UINewsManager::buttonKeys(), (std::vector<std::string>{"tip_red_packet", "tip_trade", "tip_mail"}));
    // The row moves left as it grows: three buttons put it at -865.5 and one at -808.5, a
    // difference of 57, or 28.5 for each added button.
    EXPECT_FLOAT_EQ(table->getPositionX(), -865.5f);
    EXPECT_FLOAT_EQ(UINewsManager::rowX(1), -808.5f);
    NetClient->dispatchEvent(EVENT_SHOW_BOTTOM, {{"str", "tip_unknown"}});
    NetClient->dispatchEvent(EVENT_SHOW_BOTTOM, {});
    EXPECT_EQ(UINewsManager::buttonKeys().size(), 3u);
}

TEST_F(NewsTest, ScreenKeysOpenTheirScreenAndLeaveTheQueue) {
    // A null page means that the open event must carry none; tip_guild is the one case with a
    // page. The tap removes the button but leaves the entry in tipsMsg.
    struct Case {
        const char* key;
        const char* open;
        const char* page;
    } cases[] = {{"tip_group", "panel_groupapply", nullptr}, {"tip_friend", "panel_groupapply", nullptr}, {"tip_guild", "main_guild", "apply"},
                 {"tip_car_achieved", "menu_escort", nullptr}};
    for (const auto& c : cases) {
        queue(c.key, Value(1));
        UINewsManager::prsItemClick(c.key);
        auto e = events(EVENT_OPEN_PANEL).back();
        EXPECT_EQ(e["str"].asString(), c.open);
        EXPECT_EQ(e["key"].asString(), c.key);
        EXPECT_EQ(e["page"].isNil(), c.page == nullptr);
        EXPECT_TRUE(UINewsManager::buttonKeys().empty()) << c.key;
        EXPECT_EQ(NetClient->tipsMsg[c.key].size(), 1u);  // the screen empties it
    }
}

// The escort reward's notice, queued as the server's bottom-tip push queues it, says what it is.
TEST_F(NewsTest, TheEscortRewardNoticeSaysWhatItIs) {
    // Goes through addTipsMsg and not the queue() helper, so the client's own storing and
    // announcing is exercised too.
    NetClient->addTipsMsg("tip_car_achieved", Value("tip_car_achieved"));
    EXPECT_EQ(UINewsManager::buttonKeys(), std::vector<std::string>{"tip_car_achieved"});
    step();  // cells are filled as the table lays out
    auto copy = table->getModelByIndex(1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->findByName("imgWord")->getProp("standInLabel").toString(), "您可以领取镖车奖励了。");
}

TEST_F(NewsTest, TradeInvitationsAskNewestFirstEscapeTheNameAndDeclineByMessage) {
    game.chrName = "me";
    queue("tip_trade", Value("A"));
    queue("tip_trade", Value("B<x>"));
    UINewsManager::prsItemClick("tip_trade");
    auto first = events(EVENT_SHOW_TIPS).back();
    // The newest invitation is asked first. The angle brackets in the name come out as full-width
    // characters, so a name cannot put markup into the label. One entry is left, so the button
    // stays until the second tap.
    EXPECT_EQ(first["lblConfirm"].asString(), "[B＜x＞]请求与您交易");
    EXPECT_EQ(UINewsManager::buttonKeys().size(), 1u);
    UINewsManager::prsItemClick("tip_trade");
    auto second = events(EVENT_SHOW_TIPS).back();
    EXPECT_EQ(second["lblConfirm"].asString(), "[A]请求与您交易");
    EXPECT_TRUE(UINewsManager::buttonKeys().empty());
    second["cancelCallBack"].call();
    gameServer().expect(plat::msg::cReqCloseTrade).expect(plat::msg::cReqPrivateChat);
    ASSERT_TRUE(gameServer().pumpScript(60)) << gameServer().failure();
    // A confirm key tapped with an empty queue shows nothing and loses its button.
    const size_t tips = events(EVENT_SHOW_TIPS).size();
    UINewsManager::prsItemClick("tip_king");
    EXPECT_EQ(events(EVENT_SHOW_TIPS).size(), tips);
}

TEST_F(NewsTest, CastleLordConfirmSendsTheBook) {
    queue("tip_king", Value(plat::ValueMap{{"msg", "是否?"}, {"callFunc", "king.answer"}, {"book", "yes"}}));
    UINewsManager::prsItemClick("tip_king");
    auto tip = events(EVENT_SHOW_TIPS).back();
    EXPECT_EQ(tip["lblConfirm"].asString(), "是否?");
    tip["confirmCallBack"].call();
    EXPECT_EQ(requests("king.answer", 1), std::vector<std::string>{"yes"});
}

// ---- better-item prompt ----

class PromptTest : public TrackerTest {
protected:
    void SetUp() override {
        TrackerTest::SetUp();
        // Needs the scene from the base set-up. The item definitions follow before any prompt
        // arrives, because the prompt takes its name from them.
        UIUsageTip::init(scene());
        for (int type : {kEquipA, kEquipB}) define(type, Const::ITEM_TYPE_EQUIP);
        define(kPotion, Const::ITEM_TYPE_DRUG);
    }
    static constexpr int kEquipA = 61001, kEquipB = 61002, kPotion = 31001;
    void define(int type, int subType) {
        ItemDef d;
        d.mName = "物" + std::to_string(type);
        d.SubType = subType;
        d.mACMax = 5;
        NetClient->mItemDesp[type] = d;
    }
    void bag(int pos, int type, int number = 1) {
        NetItem item;
        item.position = pos;
        item.mTypeID = type;
        item.mNumber = number;
        NetClient->mItems[pos] = item;
    }
    void arrive(int pos, int type) {
        bag(pos, type);
        NetClient->dispatchEvent(EVENT_BETTER_ITEM, {{"itemPos", pos}, {"mTypeID", type}});
    }
    // (position, type, count) of every use sent.
    // The server reads only what its script expects: ask for up to `atLeast` uses.
    std::vector<std::tuple<int, int, int>> uses(size_t atLeast = 0) {
        std::vector<std::tuple<int, int, int>> out;
        // received() holds everything so far, so the list is rebuilt on each round and not added
        // to. While too few uses are found, the server is told to expect one more and is pumped;
        // after four rounds the list is returned as last read. With atLeast 0 nothing is pumped.
        for (int round = 0; round < 4; ++round) {
            out.clear();
            for (const auto& r : gameServer().received()) {
                if (r.id != plat::msg::cReqBagUseItem) continue;
                auto b = r.body();
                // Position, type and count are read in the order of the message body. Separate
                // declarations fix that order, which reading them as call arguments would not.
                const int pos = b.readInt(), type = b.readInt(), num = b.readInt();
                out.emplace_back(pos, type, num);
            }
            if (out.size() >= atLeast) break;
            gameServer().expect(plat::msg::cReqBagUseItem);
            gameServer().pumpScript(20);
        }
        return out;
    }
    plat::NodePtr box() { return find("box_better_item"); }
    std::string shownName() { return box() && box()->isVisible() ? text(box(), "lbl_item_name") : ""; }
};

TEST_F(PromptTest, TwoEquipmentPromptsExpireSevenSecondsAfterTheirArrival) {
    arrive(1, kEquipA);
    advance(2);
    arrive(2, kEquipB);
    EXPECT_EQ(shownName(), "物61002");
    EXPECT_TRUE(UIUsageTip::checkerRunning());
    // The first item arrived at second 0 and the second at 2, so at 7.2 only the first is past its
    // seven seconds and is used by itself. The second follows at 9, before the reading at 9.3.
    advance(5.2);  // second 7
    EXPECT_EQ(uses(1), (std::vector<std::tuple<int, int, int>>{{1, kEquipA, 1}}));
    EXPECT_EQ(shownName(), "物61002");
    EXPECT_FALSE(UIUsageTip::checkerRunning());
    advance(2.1);  // second 9
    EXPECT_EQ(uses(2).size(), 2u);
    EXPECT_FALSE(box()->isVisible());
}

TEST_F(PromptTest, UsingTheShownPromptBringsBackTheOlderWithItsTimeLeft) {
    arrive(1, kEquipA);
    advance(2);
    arrive(2, kEquipB);
    advance(1);
    ASSERT_TRUE(press(box(), "btn_use_item"));
    EXPECT_EQ(uses(1), (std::vector<std::tuple<int, int, int>>{{2, kEquipB, 1}}));
    EXPECT_EQ(shownName(), "物61001");
    // The older prompt returns at second 3 with four of its seven seconds left: it still shows at
    // 6.5 and has been used by 7.5. A restarted timer would have kept it until 10.
    advance(3.5);
    EXPECT_EQ(shownName(), "物61001");
    advance(1);
    EXPECT_EQ(uses(2).size(), 2u);
}

TEST_F(PromptTest, DisplayOnlyPromptsGoFirstAndAreOnlyDismissed) {
    arrive(1, kEquipA);
    // Without itemPos the prompt has no bag item to act on, which makes it display-only.
    NetClient->dispatchEvent(EVENT_BETTER_ITEM, {{"mTypeID", kPotion}});
    EXPECT_EQ(shownName(), "物31001");
    EXPECT_EQ(text(box(), "btn_use_item"), "使用");
    EXPECT_TRUE(shown(box(), "box_prop_desp"));
    ASSERT_TRUE(press(box(), "btn_use_item"));
    EXPECT_EQ(shownName(), "物61001");
    EXPECT_EQ(text(box(), "btn_use_item"), "装备");
    // The first use on the wire is the equipment's: the dismissal sent none.
    ASSERT_TRUE(press(box(), "btn_use_item"));
    EXPECT_EQ(uses(1), (std::vector<std::tuple<int, int, int>>{{1, kEquipA, 1}}));
}

TEST_F(PromptTest, AStackIsUsedWholeFromTheBoxAndDroppedUntouched) {
    bag(5, kPotion, 5);
    NetClient->dispatchEvent(EVENT_BETTER_ITEM, {{"itemPos", 5}, {"mTypeID", kPotion}});
    ASSERT_TRUE(press(box(), "btn_use_item"));
    EXPECT_EQ(uses(1), (std::vector<std::tuple<int, int, int>>{{5, kPotion, 5}}));
    NetClient->dispatchEvent(EVENT_BETTER_ITEM, {{"itemPos", 5}, {"mTypeID", kPotion}});
    // Past the seven seconds a potion prompt just disappears, whereas an equipment prompt would
    // use its item at that point.
    advance(7.5);
    EXPECT_FALSE(box()->isVisible());
    // The next use on the wire is a later prompt's: the expired stack was not used.
    arrive(7, kEquipA);
    ASSERT_TRUE(press(box(), "btn_use_item"));
    EXPECT_EQ(uses(2), (std::vector<std::tuple<int, int, int>>{{5, kPotion, 5}, {7, kEquipA, 1}}));
}

TEST_F(PromptTest, AMovedItemTakesItsPromptAway) {
    arrive(1, kEquipA);
    // The event has no body, so the prompt has to find out from the bag itself that position 1 is
    // empty.
    NetClient->mItems.erase(1);
    NetClient->dispatchEvent(EVENT_ITEM_CHANGE, {});
    EXPECT_TRUE(UIUsageTip::betterItems().empty());
    EXPECT_FALSE(box()->isVisible());
}

TEST_F(PromptTest, AttributeLinesByJob) {
    ItemDef d;
    d.mMAC = 2, d.mMACMax = 4, d.mMaxHp = 30;
    EXPECT_EQ(UIUsageTip::buildEquipAttr(d, Const::JOB_ZS),
              (std::vector<std::pair<std::string, std::string>>{{"魔法防御：", "2-4"}, {"生命上限：", "+30"}}));
    // The definition keeps its earlier values. With attack and physical defence added, three lines
    // come out and the life line is gone. For JOB_FS the mDC values give no leading attack line,
    // so physical defence comes first.
    d.mDC = 1, d.mDCMax = 3, d.mAC = 1, d.mACMax = 2;
    EXPECT_EQ(UIUsageTip::buildEquipAttr(d, Const::JOB_ZS),
              (std::vector<std::pair<std::string, std::string>>{{"物理攻击：", "1-3"}, {"物理防御：", "1-2"}, {"魔法防御：", "2-4"}}));
    EXPECT_EQ(UIUsageTip::buildEquipAttr(d, Const::JOB_FS).front().first, "物理防御：");
}

}  // namespace
}  // namespace app::trackertest
