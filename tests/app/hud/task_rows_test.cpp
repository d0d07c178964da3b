/*
 * Checks how task changes become rows in the left-centre part: their order, text, fly ids,
 * highlight, label position and what a tap sends. Most cases store a NetTask in NetClient, raise
 * the change event and read the row back through UITaskModel or the list widget; the text case
 * calls the text builder directly. Rows and their state carry over between the calls of one case,
 * so the order of the task() calls is part of what is tested.
 */
#include "platform/ui/list_view.h"
#include "src/app/hud/UITaskModel.h"
#include "tests/app/hud/tracker_fixture.h"

namespace app::trackertest {
namespace {

class TaskRowTest : public TrackerTest {
protected:
    // Each call replaces the whole stored task, so a key left out of `info` is gone rather than
    // kept from the call before. The task is stored before the event goes out because the event
    // carries only the id.
    void task(int id, plat::ValueMap info, int p1 = 0) {
        NetTask t;
        t.mTaskID = id;
        t.mParam_1 = p1;
        t.mInfo = Value(std::move(info));
        NetClient->mTasks[id] = t;
        NetClient->dispatchEvent(EVENT_TASK_CHANGE, {{"cur_id", id}});
    }
    // Entries of `more` are written over the defaults, so a caller can add a key or override one
    // of the three.
    static plat::ValueMap basic(plat::ValueMap more = {}) {
        plat::ValueMap m = {{"task_type", "主线"}, {"task_name", "寻人"}, {"task_state", "(进行中)"}};
        for (auto& [k, v] : more) m[k] = v;
        return m;
    }
    std::vector<std::string> rowNames() {
        std::vector<std::string> out;
        auto list = tracker::find<plat::ListView>(lc, "list_task");
        for (const auto& item : list->getItems()) out.push_back(item->getName());
        return out;
    }
    // False covers a missing row and a missing mark as well as a hidden one.
    bool highlighted(int id) {
        auto row = UITaskModel::rowOf(id);
        auto mark = row ? row->getChildByName("img_task_selected_bg") : nullptr;
        return mark && mark->isVisible();
    }
};

TEST_F(TaskRowTest, RowsStandInIdOrderAndGoWithoutAState) {
    buildLeftCenter();
    // The ids arrive out of order, so the expected list can only come from sorting by id, not from
    // arrival.
    task(2000, basic());
    task(1000, basic());
    task(3001, basic());
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"taskItem1000", "taskItem2000", "taskItem3001"}));
    // This info bypasses basic() and so has no task_state: the existing row 2000 goes, and 4000
    // below never gets one.
    task(2000, {{"task_name", "无状态"}});
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"taskItem1000", "taskItem3001"}));
    task(4000, {{"task_name", "无状态"}});
    EXPECT_FALSE(UITaskModel::rowOf(4000));
}

TEST_F(TaskRowTest, TheRowTextByTargetType) {
    struct Case {
        // The id takes part in the result: the same target of five 鹿 gives a line under 1000 and
        // none under 3000.
        int id;
        plat::ValueMap target;
        std::string line;  // the target line, "" for none
    } cases[] = {
        {1000, {{"target_type", "mon"}, {"target_name", "鹿"}, {"target_num", 5}},
         "<font color=#ffffff>击杀:</font><font color=#30ff00>鹿</font><font color=#ffffff>(2/5)</font>"},
        {2000, {{"target_type", "mon"}, {"target_name", "沃玛"}, {"target_num", 5}},
         "<font color=#ffffff>击杀:沃玛的</font><font color=#30ff00>怪物</font>(2/5)"},
        {3000, {{"target_type", "mon"}, {"target_name", "鹿"}, {"target_num", 5}}, ""},
        {3000, {{"target_type", "level"}, {"target_num", 30}}, "<font color=#ffffff>升到</font><font color=#30ff00>30级(2/30)</font>"},
        {3000, {{"target_type", "ownequip"}, {"target_name", "40"}, {"target_num", 3}},
         "<font color=#ffffff>穿戴</font><font color=#30ff00>3件40级装备(2/3)</font>"},
        {3000, {{"target_type", "friend"}, {"target_num", 3}}, "<font color=#ffffff>添加:</font><font color=#30ff00>(2/3)名好友</font>"},
        {3000, {{"target_type", "exploit"}, {"target_num", 9}}, "<font color=#ffffff>获得:</font><font color=#30ff00>(2/9)点好运</font>"},
        {3000, {{"target_type", "innerpowerlevel"}, {"target_num", 4}},
         "<font color=#ffffff>内功提升到</font><font color=#30ff00>4级(2/4)</font>"},
        {3000, {{"target_type", "unknown"}}, ""},
    };
    const std::string header = "<font color=#fff843>[主线] 寻人(进行中)</font>";
    for (const auto& c : cases) {
        NetTask t;
        // This progress is the first number in each bracket and target_num the second, as in (2/5)
        // or (2/30).
        t.mParam_1 = 2;
        t.mInfo = Value(basic(c.target));
        t.mInfo.set("desc", Value(plat::ValueList{"<font color=#ff0000>一</font>", "二"}));
        // Header, target line and the desc entries are joined by <br>. Without a target line its
        // separator is left out too, so no blank line appears.
        const std::string expected = header + (c.line.empty() ? "" : "<br>" + c.line) + "<br><font color=#ff0000>一</font><br>二";
        EXPECT_EQ(UITaskModel::buildTaskDesp(c.id, t), expected) << c.id << " " << t.mInfo.toJson();
    }
}

TEST_F(TaskRowTest, FlyIdsRaiseOnlyWhenTheyChangeAnExistingOne) {
    buildLeftCenter();
    task(3000, basic());
    // The row exists without a fly id at first. Gaining 12 stores it silently; only the later
    // change from 12 to 15 raises the event.
    task(3000, basic({{"target_fly", "fly_12"}}));
    EXPECT_EQ(UITaskModel::rowOf(3000)->getProp("flyInfo").asInt(), 12);
    EXPECT_TRUE(events(EVENT_SHOW_FLY).empty());
    task(3000, basic({{"target_fly", "fly_15"}}));
    ASSERT_EQ(events(EVENT_SHOW_FLY).size(), 1u);
    EXPECT_EQ(events(EVENT_SHOW_FLY)[0]["info"].asInt(), 15);
    for (const char* bad : {"fly", "fly_1_2", "fly_x", "go_3"}) {
        // A valid id is put back before each bad one, so the nil below shows that a stored id was
        // cleared, not that none was ever set.
        task(3000, basic({{"target_fly", "fly_15"}}));
        task(3000, basic({{"target_fly", bad}}));
        EXPECT_TRUE(UITaskModel::rowOf(3000)->getProp("flyInfo").isNil()) << bad;
    }
}

TEST_F(TaskRowTest, SelectionFollowsTheHuntProgressAndNotTheStart) {
    NetTask t;
    t.mInfo = Value(basic({{"selected", 1}}));
    // Stored without an event before the part is built, so the row comes from the build itself,
    // where `selected` has no effect yet.
    NetClient->mTasks[1000] = t;
    buildLeftCenter();
    EXPECT_FALSE(highlighted(1000));  // building highlights nothing
    task(2000, basic(), 0);
    EXPECT_FALSE(highlighted(2000));
    task(2000, basic(), 1);
    EXPECT_TRUE(highlighted(2000));
    // An explicit `selected` moves the highlight here and takes it from 2000, whose progress had
    // earned it.
    task(1000, basic({{"selected", 1}}));
    EXPECT_TRUE(highlighted(1000));
    EXPECT_FALSE(highlighted(2000));
    task(2000, basic(), 1);  // the same progress again
    EXPECT_FALSE(highlighted(2000));
    task(1000, basic({{"unSelected", 1}}));
    EXPECT_FALSE(highlighted(1000));
}

TEST_F(TaskRowTest, ThreeLinesSitOnTheMiddleOthersFiveAbove) {
    buildLeftCenter();
    // Header, target line and desc make three lines, which puts the label on the middle; dropping
    // desc below leaves two and raises it by 5.
    task(3000, basic({{"target_type", "level"}, {"target_num", 3}, {"desc", "说明"}}));
    auto label = UITaskModel::rowOf(3000)->getChildByName("richDesp");
    const float middle = UITaskModel::rowOf(3000)->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(label->getPositionY(), middle);
    task(3000, basic({{"target_type", "level"}, {"target_num", 3}}));
    EXPECT_FLOAT_EQ(label->getPositionY(), middle + 5);
}

TEST_F(TaskRowTest, TapsRunTheLinksExceptOnRefusedMaps) {
    buildLeftCenter();
    // One tap has three effects here: the link text is sent, the ownequip target adds an equip
    // request, and fly_7 raises the fly event with 7.
    task(3000, basic({{"task_link", "link_text"}, {"target_fly", "fly_7"}, {"target_type", "ownequip"}}));
    auto row = UITaskModel::rowOf(3000);
    UITaskModel::pushTaskDespItem(row);
    EXPECT_EQ(requests("task.simulateTask.onPushTaskItem", 1), std::vector<std::string>{"link_text"});
    EXPECT_EQ(requests("gui.moduleGuiButton.reqEquipGetButtons", 1).size(), 1u);
    EXPECT_EQ(events(EVENT_SHOW_FLY).back()["info"].asInt(), 7);
    EXPECT_TRUE(highlighted(3000));
    NetClient->mNetMap.mMapID = Value("kingcity");
    // Events recorded earlier stay in the list, so the refused tap is checked by an unchanged
    // count.
    const size_t flies = events(EVENT_SHOW_FLY).size();
    UITaskModel::pushTaskDespItem(row);
    EXPECT_EQ(events(EVENT_SHOW_FLY).size(), flies);
    EXPECT_EQ(requests("task.simulateTask.onPushTaskItem").size(), 1u);
}

TEST_F(TaskRowTest, ContinuingTheMainTaskRaisesItsFly) {
    buildLeftCenter();
    task(1000, basic({{"task_target", "nothing_to_do"}, {"target_fly", "fly_3"}}));
    // No row is tapped: the event alone raises fly 3 and sends no link request.
    NetClient->dispatchEvent(EVENT_CONTINUE_TASK, {});
    EXPECT_EQ(events(EVENT_SHOW_FLY).back()["info"].asInt(), 3);
    EXPECT_TRUE(requests("task.simulateTask.onPushTaskItem").empty());
}

}  // namespace
}  // namespace app::trackertest
