#include "src/app/role_log.h"

#include <gtest/gtest.h>

#include "platform/core/user_default.h"
#include "platform/core/value.h"
#include "src/app/user_config.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

using Lines = std::vector<std::string>;

class RoleLogTest : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        UserConfig = std::make_unique<UserConfigStore>();
    }
    void TearDown() override {
        UserConfig.reset();
        HeadlessApp::TearDown();
    }
    // What the device holds for the group after the pending write.
    plat::Value stored(const std::string& group) {
        UserConfig->flushPending();
        auto text = plat::UserDefault::instance().getStringForKey(UserConfigStore::storeKey(group));
        return plat::Value::fromJson(text).value_or(plat::Value());
    }
};

TEST_F(RoleLogTest, AppendsKeepTheNewestUpToTheCapPerRoleAndReachTheDevice) {
    const RoleLog log = lotteryLog();
    EXPECT_FALSE(log.read("甲").has_value());
    for (int i = 1; i <= 32; ++i) log.append("甲", "line" + std::to_string(i));
    log.append("乙", "other");
    const Lines mine = *log.read("甲");
    ASSERT_EQ(mine.size(), 30u);
    EXPECT_EQ(mine.front(), "line3");
    EXPECT_EQ(mine.back(), "line32");
    EXPECT_EQ(*log.read("乙"), Lines{"other"});
    const plat::Value device = stored("LotteryList");
    EXPECT_EQ(device.get("甲").size(), 30u);
    EXPECT_EQ(device.get("乙").at1(1).asString(), "other");
}

TEST_F(RoleLogTest, TheMeritLogKeepsEveryLineUntilCleared) {
    const RoleLog log = meritLog();
    for (int i = 0; i < 100; ++i) log.append("me", "box");
    EXPECT_EQ(log.read("me")->size(), 100u);
    log.clear("me");
    EXPECT_EQ(log.read("me"), Lines{});
    EXPECT_EQ(stored("GongXunOpenAward").get("me").toJson(), "[]");
}

TEST_F(RoleLogTest, ADamagedEntryKeepsItsTextLines) {
    UserConfig->setInfos("me", *plat::Value::fromJson(R"(["a",7,{"x":1},"b"])"), "LotteryList");
    EXPECT_EQ(*lotteryLog().read("me"), (Lines{"a", "b"}));
    UserConfig->setInfos("me", plat::Value("not a list"), "LotteryList");
    EXPECT_FALSE(lotteryLog().read("me").has_value());
    lotteryLog().append("me", "c");
    EXPECT_EQ(*lotteryLog().read("me"), Lines{"c"});
}

}  // namespace
}  // namespace app
