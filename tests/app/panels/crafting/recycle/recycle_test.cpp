/*
 * Exercises the recycling screen: which bag items it offers, how picks move between the bag grid
 * and the recycle list, and what is sent on confirm and on close. Picks land in huishouTable by
 * hand or by one-key add; the confirm tip's callback turns them into a script request, and a
 * pushed reply empties the list and may start the experience roll. The tests share NetClient's
 * items, tasks and sort flag with the screen and change them behind its back to check that it
 * looks again before sending.
 */
#include "src/app/panels/crafting/recycle/PanelRecycle.h"

#include "platform/ui/image_view.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/panels/crafting/recycle/PanelLevelTip.h"
#include "src/app/panels/crafting/recycle/num_roll.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/items/item_screens_fixture.h"
#include "tests/support/anim_double.h"

namespace itemscreens {
namespace {

using namespace app::Const;
namespace recycle = app::recycle;

constexpr int kOtherJob = JOB_FS;
// Item types of the small bag: cloth (never better: the worn cloth is stronger) and
// weapons (better: no weapon is worn).
constexpr int kClothOther = 501, kClothOwn = 502, kClothAny = 503, kWeaponAny = 504, kWeaponHigh = 505,
              kPendant = 506, kWornCloth = 507;

// Group 1 is one the candidate rule accepts. `more` runs last, so a caller can override the job,
// the group or anything else set here.
ItemDef recyclable(int typeId, int equipType, int job, const std::function<void(ItemDef&)>& more = {}) {
    return equipment(typeId, equipType, [&](ItemDef& d) {
        d.mJob = job;
        d.mEquipGroup = 1;
        if (more) more(d);
    });
}

class RecycleScreen : public ItemScreens {
protected:
    void SetUp() override {
        ItemScreens::SetUp();
        cache({recyclable(kClothOther, 2, kOtherJob), recyclable(kClothOwn, 2, JOB_ZS), recyclable(kClothAny, 2, 0),
               recyclable(kWeaponAny, 1, 0),
               recyclable(kWeaponHigh, 1, 0, [](ItemDef& d) { d.mNeedParam = 60; }),
               recyclable(kPendant, 11, 0), recyclable(kWornCloth, 2, 0, [](ItemDef& d) { d.mAC = d.mACMax = 90; })});
        place({item(ITEM_CLOTH_POSITION, kWornCloth)});
        anim = std::make_unique<test::AnimDouble>();
        anim->effect(app::PanelRecycle::kBurstEffect, 0.1f).effect(app::PanelRecycle::kExpEffect, 0.1f);
        record(app::EVENT_SHOW_GUIDE);
        record(app::EVENT_CONTINUE_TASK);
        record(app::EVENT_HANDLE_TIPS);
    }
    std::shared_ptr<app::PanelRecycle> screen() {
        return std::dynamic_pointer_cast<app::PanelRecycle>(panels().module(app::PanelRecycle::kOpen));
    }
    std::shared_ptr<app::UITableView> grid(const char* name) {
        return std::dynamic_pointer_cast<app::UITableView>(find(name));
    }
    void openRecycle(plat::ValueMap fields = {}) {
        open(app::PanelRecycle::kOpen, std::move(fields));
        step(2);  // the tab list is drawn, tab 1 chosen and both lists filled
        ASSERT_TRUE(screen());
    }
    std::vector<int> positions() {
        std::vector<int> out;
        for (const auto& e : screen()->huishouTable()) out.push_back(e.pos);
        return out;
    }
    // The script requests since the last call, as (path, text).
    std::vector<std::pair<std::string, std::string>> scripts(size_t count) {
        // The expected messages are count copies of the script request, so scripts(0) states that
        // nothing was sent.
        auto bodies = sent(std::vector<uint16_t>(count, msg::cReqPushLuaTable));
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& b : bodies) out.push_back(script(b));
        return out;
    }
    // Answers the newest tip as a tap on its confirm button would. Earlier tips stay recorded,
    // hence back(). A failed ASSERT leaves only this helper, not the test that called it.
    void confirmLast() {
        auto tips = events(app::EVENT_SHOW_TIPS);
        ASSERT_FALSE(tips.empty());
        tips.back()["confirmCallBack"].call({});
    }
    void reply(const std::string& data) {
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", "PanelRecycle"}, {"data", data}});
    }
    int calls(int effect) const {
        int n = 0;
        for (const auto& c : anim->calls()) n += c.id == effect;
        return n;
    }

    std::unique_ptr<test::AnimDouble> anim;
};

TEST(RecycleRules, CellsAreWholeRowsOfAtLeastTwenty) {
    // Rows hold four cells and the count is rounded up, with 20 as the floor: 21 items need six
    // rows, so 24 cells.
    const std::pair<size_t, int> cases[] = {{0, 20}, {1, 20}, {20, 20}, {21, 24}, {24, 24}, {25, 28}};
    for (auto [n, cells] : cases) EXPECT_EQ(recycle::listCells(n), cells) << n;
}

TEST_F(RecycleScreen, CandidatesOfTheBag) {
    struct Case {
        const char* name;
        int level, rebirthNeed, group, equipType;
        bool tab1, tab2;
    };
    // Each pair of cases sits on both sides of a limit: level 19 passes and 20 fails, rebirth 98
    // passes and 99 fails, groups 1 to 1001 are inside and 0 and 1002 outside. The equip type then
    // decides the tab, as boots (10) go to the first and the pendant (11) to the second.
    const Case cases[] = {
        {"strengthened to 19", 19, 0, 1, 2, true, false},
        {"strengthened to 20", 20, 0, 1, 2, false, false},
        {"rebirth 98", 0, 98, 1, 2, true, false},
        {"rebirth 99", 0, 99, 1, 2, false, false},
        {"group 0", 0, 0, 0, 2, false, false},
        {"group 1", 0, 0, 1, 2, true, false},
        {"group 1001", 0, 0, 1001, 2, true, false},
        {"group 1002", 0, 0, 1002, 2, false, false},
        {"boots", 0, 0, 1, 10, true, false},
        {"pendant", 0, 0, 1, 11, false, true},
    };
    for (const auto& c : cases) {
        // Type 900 is defined anew for each case and placed again at position 7, so one case
        // leaves nothing behind for the next.
        cache({recyclable(900, c.equipType, 0, [&](ItemDef& d) {
            d.mNeedZsLevel = c.rebirthNeed;
            d.mEquipGroup = c.group;
        })});
        place({item(7, 900, 1, c.level)});
        EXPECT_EQ(recycle::bagCandidates(recycle::kTabAll, {}), c.tab1 ? std::vector<int>{7} : std::vector<int>{})
            << c.name;
        EXPECT_EQ(recycle::bagCandidates(recycle::kTabSecondary, {}), c.tab2 ? std::vector<int>{7} : std::vector<int>{})
            << c.name;
    }
    // Already chosen, outside the bag, or without a definition yet: not offered.
    place({item(8, kClothAny), item(ITEM_BAG_SIZE, kClothAny), item(ITEM_DEPOT_BEGIN, kClothAny), item(9, 999)});
    // The added slots bring position ITEM_BAG_SIZE into the bag; the depot's first position is
    // still not offered.
    app::NetClient->mBagSlotAdd = 5000;
    EXPECT_EQ(recycle::bagCandidates(recycle::kTabAll, {{7, 900}}), (std::vector<int>{8, ITEM_BAG_SIZE}));
    // With its definition cached, the item at 9 appears, and in its place by position rather than
    // at the end.
    cache({recyclable(999, 3, 0)});
    EXPECT_EQ(recycle::bagCandidates(recycle::kTabAll, {{7, 900}}), (std::vector<int>{8, 9, ITEM_BAG_SIZE}));
    // A chosen position refilled by another item offers the new one.
    place({item(8, kClothOther)});
    // A choice is a position together with a type. Position 8 was chosen as kClothAny but now
    // holds kClothOther, so the choice no longer hides it.
    EXPECT_EQ(recycle::bagCandidates(recycle::kTabAll, {{7, 900}, {8, kClothAny}}),
              (std::vector<int>{8, 9, ITEM_BAG_SIZE}));
}

TEST_F(RecycleScreen, OneKeyAddFollowsTheBoxes) {
    // Position 1 is strengthened, so it goes only with the first box ticked; position 2 is for
    // JOB_ZS and goes only with the second. The weapon at 4 is better than the empty weapon slot
    // and is never taken, and the pendant at 6 belongs to the other tab.
    place({item(0, kClothOther), item(1, kClothOther, 1, 2), item(2, kClothOwn), item(3, kClothAny),
           item(4, kWeaponAny), item(5, kWeaponHigh), item(6, kPendant)});
    struct Case {
        bool qiangHua, job;
        std::vector<int> taken;
    };
    // The weapon needing level 60 counts as better unless both boxes are unticked.
    const Case cases[] = {{true, true, {0, 1, 2, 3}}, {false, true, {0, 2, 3}}, {true, false, {0, 1, 3}},
                          {false, false, {0, 3, 5}}};
    openRecycle();
    for (const auto& c : cases) {
        screen()->updateEquipUpgrade(4);  // a manual pick that one-key add replaces
        // The boxes can only be toggled and keep their state from case to case, so each is
        // compared first.
        if (screen()->boxes().qiangHua != c.qiangHua) screen()->toggleQiangHua();
        if (screen()->boxes().job != c.job) screen()->toggleJob();
        screen()->selectHuiShouTable();
        EXPECT_EQ(positions(), c.taken) << c.qiangHua << c.job;
    }
    // Changing the tab empties the recycle list, and one-key add then draws on the new tab's
    // candidates alone.
    screen()->changeTab(recycle::kTabSecondary);
    EXPECT_TRUE(positions().empty());
    screen()->selectHuiShouTable();
    EXPECT_EQ(positions(), std::vector<int>{6});
}

TEST_F(RecycleScreen, OpeningListsAndGridSizes) {
    // 21 items are one more than the smallest grid holds, so the bag list opens with 24 cells, and
    // moving one item out brings it back to 20.
    for (int p = 0; p < 21; ++p) place({item(p, kClothOther)});
    openRecycle({{"mParam", plat::ValueMap{{"guideLv", 3}}}});
    EXPECT_EQ(screen()->curSelectIndex(), 1);
    // The tick marks show the starting state: the strengthening box is off and the job box is on.
    EXPECT_FALSE(std::dynamic_pointer_cast<plat::Widget>(find("ck_qh"))->isVisible());
    EXPECT_TRUE(std::dynamic_pointer_cast<plat::Widget>(find("ck_job"))->isVisible());
    EXPECT_FALSE(std::dynamic_pointer_cast<plat::Widget>(find("boxEffect"))->isVisible());
    EXPECT_EQ(grid("list_zb")->total(), 24);
    EXPECT_EQ(grid("list_huishou")->total(), 20);
    // The guide is not asked for during opening but a moment later, within the next 0.2 s.
    EXPECT_TRUE(events(app::EVENT_SHOW_GUIDE).empty());
    advance(0.2);
    ASSERT_EQ(events(app::EVENT_SHOW_GUIDE).size(), 1u);
    EXPECT_EQ(events(app::EVENT_SHOW_GUIDE)[0]["lv"].asInt(), 3);
    // Picks move between the lists; a tap on the selected tab empties the recycle list.
    screen()->updateEquipUpgrade(0);
    // The second pick of the same position must not enter it twice.
    screen()->updateEquipUpgrade(0);
    screen()->updateEquipUpgrade(30);  // an empty cell: nothing
    EXPECT_EQ(positions(), std::vector<int>{0});
    EXPECT_EQ(grid("list_zb")->total(), 20);
    screen()->takeBack(0);
    EXPECT_TRUE(positions().empty());
    screen()->updateEquipUpgrade(1);
    screen()->changeTab(1);
    EXPECT_TRUE(positions().empty());
    // A single tap shows the item's card.
    step(2);
    // The grid's models count from 1, so the first cell holds bag position 0.
    auto cell = app::UIItem::cellOf(grid("list_zb")->getModelByIndex(1));
    ASSERT_TRUE(cell);
    cell->binding.param.callBack();
    auto tips = events(app::EVENT_HANDLE_TIPS);
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back()["itemPos"].asInt(), 0);
    EXPECT_EQ(tips.back()["typeId"].asInt(), kClothOther);
}

TEST_F(RecycleScreen, UntickingTheBoxesRemovesWhatTheyRefuse) {
    // This item has a second level but no first one, to tell apart the two checks below.
    NetItem onlySecond = item(2, kClothOther);
    onlySecond.mZLevel = 2;
    place({item(0, kClothOther, 1, 3), item(1, kClothOwn), onlySecond, item(3, kClothAny)});
    openRecycle();
    screen()->updateEquipUpgrade(0);  // refused: strengthened while the box is unticked
    EXPECT_TRUE(positions().empty());
    screen()->toggleQiangHua();
    for (int p : {0, 1, 2, 3}) screen()->updateEquipUpgrade(p);
    EXPECT_EQ(positions(), (std::vector<int>{0, 1, 2, 3}));
    screen()->toggleQiangHua();
    // The strengthening box looks at the first level only: position 0 (level 3) goes, while
    // position 2 with second level 2 stays.
    EXPECT_EQ(positions(), (std::vector<int>{1, 2, 3}));
    screen()->toggleJob();
    // Position 1 is the piece for JOB_ZS; the one for any job at 3 is kept.
    EXPECT_EQ(positions(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(std::dynamic_pointer_cast<plat::Widget>(find("ck_job"))->isVisible());
    // The second level alone still asks with the warning.
    screen()->pushButtonsOfPageHuishou();
    EXPECT_EQ(events(app::EVENT_SHOW_TIPS).back()["lblConfirm"].toString(), str_has_upgraded_recycle);
}

TEST_F(RecycleScreen, ConfirmSendsTheItemsStillChosenAndBurstsOnlyAfterThePlainDialog) {
    place({item(0, kClothOther), item(1, kClothAny), item(2, kClothOther), item(3, kClothAny, 1, 1)});
    openRecycle();
    scripts(0);
    screen()->pushButtonsOfPageHuishou();  // empty: nothing asked
    EXPECT_TRUE(events(app::EVENT_SHOW_TIPS).empty());
    for (int p : {0, 1, 2}) screen()->updateEquipUpgrade(p);
    step(2);  // drawn: a redraw after the confirm would end the burst (cell 20 drawn)
    screen()->pushButtonsOfPageHuishou();
    EXPECT_EQ(events(app::EVENT_SHOW_TIPS).back()["lblConfirm"].toString(), app::PanelRecycle::kPlainConfirm);
    EXPECT_TRUE(scripts(0).empty());  // cancel, or no answer yet: nothing sent
    // While the dialog stands, one item is picked up by someone else and another
    // position is refilled by an auto-pick: neither is sent.
    app::NetClient->mItems.erase(1);
    // Position 2 was picked as kClothOther and now holds kClothAny. The callback compares position
    // and type again, so of the three picks only 0 is sent.
    place({item(2, kClothAny)});
    confirmLast();
    auto sentNow = scripts(1);
    ASSERT_EQ(sentNow.size(), 1u);
    EXPECT_EQ(sentNow[0], (std::pair<std::string, std::string>{app::PanelRecycle::kPath,
                                                              R"({"actionid":"huishou","param":[0]})"}));
    EXPECT_EQ(app::NetClient->mSortFlag, 0);
    // The plain dialog's confirm sets this mark, and it stays set until the recycle list is next
    // redrawn.
    EXPECT_TRUE(screen()->clickHuiShou());
    step(2);
    // The server takes the item; its reply empties the list, the next redraw bursts.
    app::NetClient->mItems.erase(0);
    reply(R"({"cmd":"recycleExp","exp":0})");
    EXPECT_TRUE(positions().empty());
    // Cleared so that the count covers this redraw alone. The redraw plays the bursts and uses up
    // the mark, so a further one would not burst again.
    anim->clearCalls();
    screen()->initPageHuishou();
    step(2);
    EXPECT_EQ(calls(app::PanelRecycle::kBurstEffect), 3);
    EXPECT_FALSE(screen()->clickHuiShou());
    // Nothing still in place: nothing sent, the batch mark untouched.
    app::NetClient->mSortFlag.reset();
    screen()->updateEquipUpgrade(2);
    app::NetClient->mItems.erase(2);
    screen()->pushButtonsOfPageHuishou();
    confirmLast();
    EXPECT_TRUE(scripts(0).empty());
    EXPECT_FALSE(app::NetClient->mSortFlag);
    // The warning dialog sets no burst.
    screen()->changeTab(1);
    screen()->toggleQiangHua();
    screen()->updateEquipUpgrade(3);
    screen()->pushButtonsOfPageHuishou();
    confirmLast();
    scripts(1);
    EXPECT_FALSE(screen()->clickHuiShou());
}

TEST_F(RecycleScreen, ClosingResumesTheMainTaskAtItsSteps) {
    struct Case {
        int state;
        bool resumes;
    };
    // The states match exactly and not as a range: 100343 resumes and 100342 does not. -1 stands
    // for having no task at all.
    const Case cases[] = {{100343, true}, {100463, true}, {100553, true}, {100342, false},
                          {100353, false}, {100453, false}, {-1, false}};
    for (const auto& c : cases) {
        app::NetClient->mTasks.clear();
        if (c.state >= 0) {
            app::NetTask& task = app::NetClient->mTasks[1000];
            task.mTaskID = 1000;
            task.mState = c.state;
        }
        // Recorded events pile up over the loop, so each case counts only what its own closing
        // added.
        const size_t before = events(app::EVENT_CONTINUE_TASK).size();
        openRecycle();
        // Set beforehand so that closing can be seen to clear it.
        app::NetClient->mSortFlag = 0;
        close(app::PanelRecycle::kOpen);
        EXPECT_EQ(events(app::EVENT_CONTINUE_TASK).size() - before, c.resumes ? 1u : 0u) << c.state;
        EXPECT_FALSE(app::NetClient->mSortFlag) << c.state;
        // Closing sends the stop request whether or not the task resumes. The count of one also
        // shows that opening sent nothing.
        auto s = scripts(1);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].second, R"({"actionid":"actStop"})") << c.state;
    }
}

TEST_F(RecycleScreen, RepliesAndTheExperienceRoll) {
    place({item(0, kClothOther)});
    openRecycle();
    auto box = std::dynamic_pointer_cast<plat::Widget>(find("boxEffect"));
    // Bodies that are no JSON object, or amounts that are no whole number above 0: no effect.
    for (const char* data : {"not json", R"({"cmd":"recycleExp"})", R"({"cmd":"recycleExp","exp":-4})",
                             R"({"cmd":"recycleExp","exp":"12"})", R"({"cmd":"other","exp":12})"}) {
        // A JSON reply empties the list even when it shows no amount, so the pick is made again
        // for each body.
        screen()->updateEquipUpgrade(0);
        reply(data);
        EXPECT_FALSE(box->isVisible()) << data;
    }
    EXPECT_TRUE(positions().empty());  // the JSON replies emptied it
    scripts(0);
    reply(R"({"cmd":"recycleExp","exp":1234567})");
    EXPECT_TRUE(box->isVisible());
    auto row = std::dynamic_pointer_cast<plat::Widget>(find("numBox"));
    EXPECT_FLOAT_EQ(row->getPositionX(), 102 - 10 * 3);
    auto image = [&](int k) {
        return std::dynamic_pointer_cast<plat::ImageView>(row->findByName("num" + std::to_string(k)))->getImage().name;
    };
    // 1234567 has seven digits, so num1 to num7 are shown and num8 to num10 hidden.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(row->findByName("num" + std::to_string(k))->isVisible(), k <= 7) << k;
    advance(0.25);  // the box has risen; the roll begins
    EXPECT_EQ(box->getPosition(), plat::Vec2(422, 350));
    // Cells settle from the ones digit leftwards, ten ticks of 0.015 s each: the frame
    // of each cell's last change.
    std::vector<int> lastChange(8, -1);
    std::vector<std::string> shown(8);
    // A frame is 1/40 s, so 60 frames cover 1.5 s, longer than the 1.05 s that seven cells need.
    for (int frame = 0; frame < 60; ++frame) {
        step();
        for (int k = 1; k <= 7; ++k)
            if (image(k) != shown[size_t(k)]) shown[size_t(k)] = image(k), lastChange[size_t(k)] = frame;
    }
    // The ones digit is in num1: cell 1 ends on 7 and cell 7 on 1.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(shown[size_t(k)], "rExp" + std::to_string(8 - k)) << k;
    for (int k = 2; k <= 7; ++k) EXPECT_GT(lastChange[size_t(k)], lastChange[size_t(k) - 1]) << k;
    // The last cell should settle about frame 39, since (39 + 3) / 40 = 1.05 s = 7 cells x 10
    // ticks x 0.015 s. The tolerance is two frames.
    EXPECT_NEAR((lastChange[7] + 3) / 40.0, 7 * 10 * 0.015, 0.05);
    EXPECT_EQ(calls(app::PanelRecycle::kExpEffect), 1);
    // The 60 frames above already used 1.5 s of the 2.5 s after which the box must be gone, so one
    // more second is left.
    advance(2.5 - 60 / 40.0);
    EXPECT_FALSE(box->isVisible());
    advance(0.7);
    // The stop request follows only after the box has hidden, and without the screen being closed.
    auto s = scripts(1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].second, R"({"actionid":"actStop"})");
    // More than ten digits: ten nines.
    reply(R"({"cmd":"recycleExp","exp":123456789012})");
    // Twelve digits do not fit, so the roll runs over ten cells: 10 x 10 x 0.015 = 1.5 s, after
    // the 0.2 s rise of the box.
    advance(0.2 + 10 * 10 * 0.015 + 0.05);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(image(k), "rExp9") << k;
}

TEST_F(RecycleScreen, NotesWhileHeldAndTheAutomaticRecycle) {
    openRecycle();
    scripts(0);
    auto notes = app::PanelRecycle::notesLines();
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_NE(notes[0].toString().find("#E7BA52"), std::string::npos);
    ASSERT_TRUE(tap("btn_suipian"));
    // This button's request goes to the bag panel's script path, and it is sent at once without a
    // confirm tip.
    auto s = scripts(1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], (std::pair<std::string, std::string>{"gui.PanelBag.handlePanelData",
                                                        R"({"actionid":"flyHuiShou1"})"}));
}

}  // namespace
}  // namespace itemscreens
