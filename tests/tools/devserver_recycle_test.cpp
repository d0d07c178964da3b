// The local test server's part of the recycling screen: "huishou" takes the listed bag
// equipment once each, refreshes the bag and answers the experience; a level crossed
// opens the level-up popup; the guide account's main task completes after a recycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/recycle_feature.h"
#include "tools/devserver/world.h"
#include "tests/tools/devserver_session.h"

namespace {

using devserver::RecycleFeature;
using devserver::Session;
using plat::ByteArray;
namespace msg = plat::msg;

// Each answer as its id, and a push as "TYPE TEXT".
std::vector<std::string> shown(std::vector<ByteArray>& out) {
    std::vector<std::string> found;
    for (auto& a : out) {
        a.rewind();
        const uint16_t id = a.readUShort();
        if (id == msg::cNotifyItemChange) {
            const int pos = a.readInt();
            found.push_back("change " + std::to_string(pos) + " " + std::to_string(a.readInt()));
        } else if (id == msg::cNotifyPushLuaTable) {
            std::string type = a.readString();
            a.readInt();
            found.push_back(type + " " + a.readString());
        } else if (id == msg::cNotifyItemPanelFresh) {
            found.push_back("fresh " + std::to_string(a.readInt()));
        } else if (id == msg::cNotifyLevelChange) {
            found.push_back("level " + std::to_string(a.readInt()));
        } else if (id == msg::cNotifyTaskChange) {
            a.readInt();
            a.readInt();
            found.push_back("task " + std::to_string(a.readInt()));
        }
    }
    return found;
}

class DevserverRecycle : public devserver_test::DevserverWorldTest {
protected:
    Session& enter(const std::string& account, std::vector<ByteArray>* answers = nullptr) {
        sessions.push_back(std::make_unique<Session>());
        Session& s = *sessions.back();
        s.id = int(sessions.size());
        auto got = devserver_test::enterWithNewRole(*world, s, account, account + "角色");
        if (answers) *answers = got;
        return s;
    }
    std::vector<std::string> ask(Session& s, const std::string& path, const std::string& text) {
        auto got = devserver_test::scriptRequest(*world, s, path, text);
        return shown(got);
    }
    std::vector<std::unique_ptr<Session>> sessions;
};

TEST_F(DevserverRecycle, TakesTheListedEquipmentAndAnswersTheExperience) {
    Session& s = enter("recycler");
    // Position 9 holds a weapon (level need 20); 0 holds potions, 500 lies outside the bag.
    auto first = ask(s, RecycleFeature::kPath, R"({"actionid":"huishou","param":[9,0,9,500,"x"]})");
    EXPECT_EQ(first, (std::vector<std::string>{"change 9 0", "fresh 0", R"(PanelRecycle {"cmd":"recycleExp","exp":52})"}));
    // Three more pieces cross the first level: the popup opens with the amount and level.
    auto second = ask(s, RecycleFeature::kPath, R"({"actionid":"huishou","param":[10,11,12]})");
    EXPECT_EQ(second, (std::vector<std::string>{"change 10 0", "change 11 0", "change 12 0", "fresh 0", "level 2",
                                                R"(PanelRecycle {"cmd":"recycleExp","exp":80})",
                                                R"(open {"extend":{"exp":80,"upLevel":2},"name":"panel_levelTip"})"}));
    auto none = ask(s, RecycleFeature::kPath, R"({"actionid":"huishou","param":[9]})");
    EXPECT_EQ(none, (std::vector<std::string>{"fresh 0", R"(PanelRecycle {"cmd":"recycleExp","exp":0})"}));
    EXPECT_TRUE(ask(s, RecycleFeature::kPath, R"({"actionid":"actStop"})").empty());
    // Only a notice answers the automatic recycling; another action goes on to the echo.
    EXPECT_TRUE(ask(s, "gui.PanelBag.handlePanelData", R"({"actionid":"flyHuiShou1"})").empty());
    auto other = ask(s, RecycleFeature::kPath, R"({"actionid":"strengthen"})");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].rfind("PanelUpgrade ", 0), 0u);
}

TEST_F(DevserverRecycle, TheGuideAccountsTaskCompletesAfterARecycle) {
    std::vector<ByteArray> entered;
    Session& s = enter(RecycleFeature::kGuideAccount, &entered);
    auto enterShown = shown(entered);
    EXPECT_NE(std::find(enterShown.begin(), enterShown.end(), "task 100341"), enterShown.end());
    auto tips = ask(s, "task.task1000.reqTaskTips", "");
    EXPECT_NE(std::find(tips.begin(), tips.end(), R"(open {"extend":{"guideLv":3},"name":"menu_recycle"})"), tips.end());
    auto got = ask(s, RecycleFeature::kPath, R"({"actionid":"huishou","param":[9]})");
    EXPECT_EQ(got.back(), "task 100343");
}

}  // namespace
