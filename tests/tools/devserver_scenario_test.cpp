// Scenario files of the local test server: a bad file is refused naming its field (by
// the reader or by the feature that would use it) and leaves nothing behind; a named bag
// or worn set is the whole of it; money, VIP, guild and rebirth reach the client; one
// file gives an account several roles; every shipped file is accepted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_feature.h"

namespace {

using devserver::Scenario;
using devserver::Session;
using devserver::World;
using plat::ByteArray;
namespace msg = plat::msg;
namespace wmsg = plat::wmsg;
using namespace plat::world;

// Turns scenario text into roles, enters them over a session and compares the decoded answers with
// what the text asked for. The text passes parseScenario first and World::addScenario second, and
// an error from either stage comes back through the same string. A role must be added before it is
// entered, because entering looks it up by account and name. On the way back readItem decodes one
// item, itemsOf folds the answers into a map by position, and bagOf and wornOf cut that map into
// the two ranges the tests compare.
constexpr int kHpPotion = 20001001;

class DevserverScenarioFiles : public devserver_test::DevserverWorldTest {
protected:
    // Reads and adds a file's roles to `account`; the first error, "" when all went in.
    std::string add(const std::string& account, const std::string& text) {
        // Both stages write to this one string. A text the parser refuses gives no roles, so the
        // loop is skipped and the parser's message is returned; otherwise the loop ends at the
        // first role the world refuses.
        std::string why;
        auto roles = devserver::parseScenario(text, &why);
        for (size_t i = 0; roles && i < roles->size() && why.empty(); ++i) world->addScenario(account, (*roles)[i], &why);
        return why;
    }
    // Enters the account's role of that name; everything it is sent on entering.
    std::vector<ByteArray> enter(const std::string& account, const std::string& role, int sessionId = 1) {
        // Held by pointer so that a session keeps its address when the vector grows, as the world
        // is handed a reference to it.
        sessions.emplace_back(std::make_unique<Session>());
        sessions.back()->id = sessionId;
        return devserver_test::enterRole(*world, *sessions.back(), account, role);
    }

    std::vector<std::unique_ptr<Session>> sessions;
};

// A cell as the client reads it.
struct Cell {
    // Expected cells may leave out trailing fields: {10001, 1} means strengthen 0 and zlevel 0.
    // The defaulted comparison covers all four fields, so an unexpected level fails a map
    // comparison just as a wrong type does.
    int type = 0, count = 0, strengthen = 0, zlevel = 0;
    bool operator==(const Cell&) const = default;
};

// Fields of one item: position, type, durability max, durability, flags, strengthen,
// number; 13 shorts; show flag; 2 shorts; sell price; 2 shorts; creation, lifetime,
// zlevel, lock.
std::pair<int, Cell> readItem(ByteArray& b) {
    // Fields must be read even when the result drops them, since the next item in a list starts
    // where this one ends. The order differs from Cell: head[6] is the count and head[5] the
    // strengthen level, which is why the return line swaps them.
    int head[7];
    for (int& v : head) v = b.readInt();
    for (int k = 0; k < 13; ++k) b.readShort();
    b.readInt();
    b.readShort();
    b.readShort();
    b.readInt();
    b.readShort();
    b.readShort();
    b.readInt();
    b.readInt();
    const int zlevel = b.readInt();
    b.readInt();
    return {head[0], Cell{head[1], head[6], head[5], zlevel}};
}

// The role's items after the enter: the item list, then every single change on top.
std::map<int, Cell> itemsOf(std::vector<ByteArray> answers) {
    // The answers are taken by value, so rewinding and reading them here leaves the caller's
    // copies alone. They are applied in the order received, which lets a later change override the
    // list.
    std::map<int, Cell> items;
    for (ByteArray& b : answers) {
        b.rewind();
        const uint16_t id = b.readUShort();
        // The count comes from the message itself, so isShort() is a second way out of the loop
        // when the data does not hold that many items. insert keeps the first item read for a
        // position.
        if (id == msg::cNotifyListItemChange)
            for (int n = b.readInt(); n > 0 && !b.isShort(); --n) items.insert(readItem(b));
        if (id == msg::cNotifyItemChange) {
            // A change carrying type 0 means the position is now empty, so it is removed instead
            // of being stored as a blank cell; otherwise an emptied bag would not compare equal to
            // an empty map.
            auto [pos, cell] = readItem(b);
            if (cell.type == 0) items.erase(pos);
            else items[pos] = cell;
        }
    }
    return items;
}

// Bag positions run from 0 to 149; a position of 150 or more is in neither this map nor the worn
// one.
std::map<int, Cell> bagOf(const std::map<int, Cell>& items) {
    std::map<int, Cell> bag;
    for (const auto& [pos, c] : items)
        if (pos >= 0 && pos < 150) bag[pos] = c;
    return bag;
}

// Worn positions are negative, from -1 down to -998, as both bounds are exclusive. The cases below
// use -2, -4 and -13.
std::map<int, Cell> wornOf(const std::map<int, Cell>& items) {
    std::map<int, Cell> worn;
    for (const auto& [pos, c] : items)
        if (pos < 0 && pos > -999) worn[pos] = c;
    return worn;
}

TEST_F(DevserverScenarioFiles, ABadFileIsRefusedNamingItsFieldAndLeavesNothing) {
    // Several refusals depend on a neighbouring field. Title 200 is refused here without a guild
    // but accepted with one in the money test, and 150 is refused even with a guild. Type 10002
    // fits position -2 but not -4. Count 21 is too many for 20001001, while 99 of 40001001 is
    // accepted further down.
    struct Case {
        const char* text;
        // Path the message must start with: dots for nested objects and a zero-based index for
        // lists, so "worn[1].pos" blames the second entry for repeating the first one's position.
        const char* field;
    } cases[] = {
        // The reader's own checks.
        {R"({"role": {"name": "甲", "level": "7"}})", "role.level"},
        {R"({"role": {"name": "甲", "job": 103}})", "role.job"},
        {R"({"role": {"name": "甲", "lvl": 3}})", "role.lvl"},
        {R"({"role": {"name": "甲"}, "itmes": []})", "itmes"},
        {R"({"role": {"name": "甲", "title": 200}})", "role.title"},
        {R"({"role": {"name": "甲", "guild": "龙腾", "title": 150}})", "role.title"},
        {R"({"role": {"name": "甲", "vip": -1}})", "role.vip"},
        {R"({"role": {"name": "甲"}, "worn": [{"type": 10002}]})", "worn[0].pos"},
        {R"({"role": {"name": "甲"}, "worn": [{"pos": -2, "type": 10002, "strengthen": 31}]})", "worn[0].strengthen"},
        {R"({"role": {"name": "甲"}, "worn": [{"pos": -2, "type": 10002}, {"pos": -2, "type": 10001}]})", "worn[1].pos"},
        {R"({"role": {"name": "甲"}, "items": [{"type": 20001001, "count": 0}]})", "items[0].count"},
        {R"({"role": {"name": "甲"}, "items": [{"type": 20001001, "zlevel": 1.5}]})", "items[0].zlevel"},
        {R"({"role": {"name": "甲"}, "money": {"104": 5}})", "money.104"},
        {R"({"role": {"name": "甲"}, "money": {"100": -5}})", "money.100"},
        {R"({"role": {"name": "甲"}, "after_enter": [{"kind": "cReqWalkStep"}]})", "after_enter[0].kind"},
        {R"({"roles": [{"role": {"name": "甲"}}, {"role": {"name": "甲"}}]})", "roles[1].role.name"},
        {R"({"roles": [{"role": {"name": "甲"}}, {"role": {"name": "乙"}, "map": 2}]})", "roles[1].map"},
        {R"({"roles": [{"role": {"name": "甲"}}], "map": "v001"})", "map"},
        {R"({"roles": []})", "roles"},
        // The features' checks.
        {R"({"role": {"name": "甲"}, "items": [{"type": 2001, "count": 3}]})", "items[0].type"},
        {R"({"role": {"name": "甲"}, "items": [{"type": 20001001, "count": 21}]})", "items[0].count"},
        {R"({"role": {"name": "甲"}, "worn": [{"pos": -2, "type": 20001001}]})", "worn[0].type"},
        {R"({"role": {"name": "甲"}, "worn": [{"pos": -4, "type": 10002}]})", "worn[0].pos"},
        {R"({"role": {"name": "甲"}, "map": "v009"})", "map"},
        {R"({"role": {"name": "甲", "guild": "无名帮"}})", "role.guild"},
        {R"({"role": {"name": "龙王"}})", "role.name"},  // a bot's name is taken
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string why = add("acc", c.text);
        // rfind with start 0 is a prefix test. The added ": " makes the whole path match, so a
        // message about a longer field name does not pass, and neither does the empty string of an
        // accepted text.
        EXPECT_EQ(why.rfind(std::string(c.field) + ": ", 0), 0u) << why;
        // The cases share one account, so a role left behind by one of them would also show up in
        // those that follow.
        EXPECT_EQ(world->roles("acc"), nullptr) << "a refused scenario made a role";
    }
    const std::string dir = ::testing::TempDir() + "/devserver_scenarios";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before loadScenario opens the file.
    std::ofstream(dir + "/broken.json") << cases[0].text;
    std::string why;
    EXPECT_FALSE(devserver::loadScenario(dir, "broken", &why));
    // Loading from a file puts the file's path before the same field message the parser gives for
    // the text.
    EXPECT_EQ(why, dir + "/broken.json: role.level: not a whole number from 1 to 999");
}

TEST_F(DevserverScenarioFiles, ANamedBagOrWornSetIsTheWholeOfIt) {
    std::ifstream in(SOURCE_ROOT "/tools/devserver/scenarios/field_hunter.json");
    const std::string shipped{std::istreambuf_iterator<char>(in), {}};
    struct Case {
        const char* what;
        std::string text;
        // What the bag must hold exactly. With defaultBag set this map is not compared, and the
        // bag need only hold 20 cells or more.
        std::map<int, Cell> bag;  // empty with defaultBag
        bool defaultBag;
        // The inline texts that name no worn set expect 10001 at -2 and 11001 at -4. The case that
        // names one must show just its own two pieces, so nothing may remain at -4.
        std::map<int, Cell> worn;
    } cases[] = {
        {"field_hunter's three potions", shipped, {{0, {kHpPotion, 3}}}, false, {{-2, {10001, 1}}, {-4, {11001, 1}}}},
        {"an empty bag", R"({"role": {"name": "空包"}, "items": []})", {}, false, {{-2, {10001, 1}}, {-4, {11001, 1}}}},
        {"levels on bag cells",
         R"({"role": {"name": "强化"}, "items": [{"type": 10002, "strengthen": 7, "zlevel": 2}, {"type": 40001001, "count": 99}]})",
         {{0, {10002, 1, 7, 2}}, {1, {40001001, 99}}}, false, {{-2, {10001, 1}}, {-4, {11001, 1}}}},
        {"a worn set only", R"({"role": {"name": "穿戴"}, "worn": [{"pos": -2, "type": 10002, "strengthen": 9, "zlevel": 3},
                                                                  {"pos": -13, "type": 12001, "strengthen": 4}]})",
         {}, true, {{-2, {10002, 1, 9, 3}}, {-13, {12001, 1, 4, 0}}}},
    };
    int session = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto roles = devserver::parseScenario(c.text);
        ASSERT_TRUE(roles);
        // The number goes into the account name and then serves as the session id, so the cases
        // share neither an account nor a session.
        const std::string account = "bag" + std::to_string(session);
        std::string why;
        ASSERT_TRUE(world->addScenario(account, roles->front(), &why)) << why;
        const auto items = itemsOf(enter(account, roles->front().role.name, session++));
        const auto bag = bagOf(items);
        if (c.defaultBag) EXPECT_GE(bag.size(), 20u);
        else EXPECT_EQ(bag, c.bag);
        EXPECT_EQ(wornOf(items), c.worn);
    }
}

TEST_F(DevserverScenarioFiles, MoneyVipGuildAndRebirthReachTheClient) {
    ASSERT_EQ(add("rich", R"({"role": {"name": "富商", "vip": 6, "rebirth": 3, "guild": "凤舞", "title": 200},
                              "money": {"100": 5000, "101": 60, "102": 700, "103": 8}})"), "");
    auto out = enter("rich", "富商");
    bool money = false, vip = false;
    // Learned from the role's own ghost-enter message. The model message is matched against it, so
    // the check relies on the server sending the ghost first.
    uint32_t ownId = 0;
    std::map<int, plat::Value> attrs;
    for (ByteArray& b : out) {
        b.rewind();
        const uint16_t id = b.readUShort();
        // The four balances come in the order of money keys 100 to 103, the first two as doubles
        // and the others as ints. The flag is needed because these checks would not run at all if
        // the message were missing.
        if (id == msg::cNotifyGameMoneyChange) {
            money = true;
            EXPECT_EQ(b.readDouble(), 5000);
            EXPECT_EQ(b.readDouble(), 60);
            EXPECT_EQ(b.readInt(), 700);
            EXPECT_EQ(b.readInt(), 8);
        }
        // After the id come a key and a value, here 5 and the VIP level 6. The flag is set anew by
        // each model message for this role, so the last one decides.
        if (id == msg::cNotifySetModel && b.readUInt() == ownId) vip = b.readInt() == 5 && b.readInt() == 6;
        if (id == msg::cNotifyGhostEnter)
            if (auto e = wmsg::readGhostEnter(b); e && e->kind == GHOST_THIS) {
                ownId = e->id;
                for (const auto& [k, v] : e->attrs) attrs[k] = v;
            }
    }
    EXPECT_TRUE(money);
    EXPECT_TRUE(vip);
    // Indexing the map creates an empty value for a missing attribute, so an attribute the server
    // did not send shows up as a failed comparison.
    EXPECT_EQ(attrs[net_zslevel].asInt(), 3);
    EXPECT_EQ(attrs[net_guild_name].toString(), "凤舞");
    EXPECT_EQ(attrs[net_guild_title].asInt(), 200);
    EXPECT_EQ(attrs[net_state].asInt(), 6);
}

TEST_F(DevserverScenarioFiles, OneFileGivesAnAccountSeveralRolesEachWithItsOwnState) {
    ASSERT_EQ(add("pair", R"({"roles": [{"role": {"name": "兄", "level": 30}, "map": "v002", "x": 8, "y": 8},
                                        {"role": {"name": "妹", "job": 101, "gender": 201}, "items": []}]})"), "");
    ASSERT_NE(world->roles("pair"), nullptr);
    ASSERT_EQ(world->roles("pair")->size(), 2u);
    // The cast is unchecked: the feature registered under "world" has to be the WorldFeature.
    auto* wf = static_cast<devserver::WorldFeature*>(world->feature("world"));
    // Both roles are entered on separate sessions before either place is read, so one role's map
    // must survive the other's entering. The second role names no map and is expected on v001.
    enter("pair", "兄", 1);
    const auto sister = itemsOf(enter("pair", "妹", 2));
    EXPECT_EQ(wf->placeOf("兄")->map, "v002");
    EXPECT_EQ(wf->placeOf("妹")->map, "v001");
    EXPECT_TRUE(bagOf(sister).empty());
    // Roles keep the order of the file, so index 1 is the second entry.
    EXPECT_EQ(world->roles("pair")->at(1).job, 101);
}

TEST_F(DevserverScenarioFiles, EveryShippedFileIsAccepted) {
    const std::string dir = SOURCE_ROOT "/tools/devserver/scenarios";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        // loadScenario appends ".json" itself, so it is given the bare stem.
        const std::string name = entry.path().stem().string();
        std::string why;
        auto roles = devserver::loadScenario(dir, name, &why);
        // Stops the test here because the next line dereferences the result; a role refused by the
        // world, by contrast, is reported and the loop goes on.
        ASSERT_TRUE(roles) << why;
        for (const Scenario& s : *roles) EXPECT_TRUE(world->addScenario("scenario_" + name, s, &why)) << name << ": " << why;
        ++files;
    }
    // Without this a directory holding no scenario files would pass with nothing checked.
    EXPECT_GT(files, 0);
}

}  // namespace
