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

TEST_F(RoleLogTest, TheMeritLogDropsItsOldestLinesBeyond500) {
    const RoleLog log = meritLog();
    for (int i = 1; i <= 502; ++i) log.append("me", "box" + std::to_string(i));
    const Lines lines = *log.read("me");
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines.front(), "box3");
    EXPECT_EQ(lines.back(), "box502");
}

// Lines come from the server and the whole group is rewritten at every line: one over the
// settings store's record bound is not kept, and the lines before it stay.
TEST_F(RoleLogTest, ALineOverTheRecordBoundIsNotKept) {
    for (const RoleLog& log : {lotteryLog(), meritLog()}) {
        log.append("me", "first");
        log.append("me", std::string(1000000, 'x'));
        log.append("me", std::string(UserConfigStore::kMaxRecordBytes - 2, 'y'));  // quoted: at the bound
        const Lines lines = *log.read("me");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "first");
    }
    EXPECT_LT(plat::UserDefault::instance().getStringForKey("LotteryList").size(), 2 * UserConfigStore::kMaxRecordBytes);
}

// Role names come from the server: an over-long one is kept under its first 64 bytes,
// cut before a character.
TEST_F(RoleLogTest, AnOverLongRoleNameIsCutBeforeACharacter) {
    const std::string longName = std::string(62, 'x') + "王" + std::string(40, 'y');
    const std::string key = RoleLog::keyOf(longName);
    EXPECT_LE(key.size(), RoleLog::kMaxRoleNameBytes);
    EXPECT_EQ(key, std::string(62, 'x'));
    EXPECT_EQ(RoleLog::keyOf("王者"), "王者");
    lotteryLog().append(longName, "mine");
    EXPECT_EQ(*lotteryLog().read(longName), Lines{"mine"});
    EXPECT_TRUE(stored("LotteryList").has(key));
}

// A group the device holds as something other than a table reads as empty and is
// replaced by a table at the next line.
TEST_F(RoleLogTest, AStoreThatIsNotATableReadsAsEmpty) {
    plat::UserDefault::instance().setStringForKey(UserConfigStore::storeKey("GongXunOpenAward"), R"(["me","x"])");
    UserConfig->loadConfig();
    EXPECT_FALSE(meritLog().read("me").has_value());
    meritLog().append("me", "box");
    EXPECT_EQ(*meritLog().read("me"), Lines{"box"});
    EXPECT_EQ(stored("GongXunOpenAward").get("me").size(), 1u);
}

}  // namespace
}  // namespace app
