/*
 * Checks the guild depot: which bag items may be donated, how entries are filtered and sorted,
 * what the cells bind, and the log of past dealings. The rules are tested directly through the
 * guild_depot functions, the rest through the open screen. There the depot page asks the server,
 * depot() plays the answer, and the entries reach the view and then the grid cells. The cells'
 * callbacks are called straight from their bindings, and the script request they send is compared
 * as text.
 */
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_page_depot.h"
#include "src/app/panels/social/guild/guild_page_log.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/social/guild/guild_fixture.h"

namespace guildtest {
namespace {

namespace gd = app::guild_depot;
using gd::GuildDepotEntry;

// One depot line as a test writes it. Price and job default to 0, which means free of charge and
// open to any job.
struct Entry {
    int pos, typeID, price = 0, job = 0;
};

class GuildDepot : public Guild {
protected:
    void SetUp() override {
        Guild::SetUp();
        // The depot's types are cached, so no definition requests mix with the page's.
        for (int t = 10; t < 410; ++t) app::NetClient->mItemDesp[t] = equipment(t, 1);
        listGuilds({{"龙腾", 20, 1}});
        openGuild();
        sent({msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqPushLuaTable});
    }
    void showDepot() {
        // Showing the page again is also how tests return to it, and each time it asks for the
        // depot and for the own contribution anew.
        guild()->showPanelPage("depot");
        step();  // the grids fill their cells as they lay out, not only while requests are read
        auto got = sent({msg::cReqListGuildDepot, msg::cReqPushLuaTable});
        if (got.size() == 2) { EXPECT_EQ(script(got[1]).second, R"({"actionid":"myGuildDonate"})"); }
    }
    plat::WidgetPtr page() { return guild()->page("depot"); }
    void depot(const std::vector<Entry>& entries) {
        gameServer().send(msg::cResListGuildDepot, [=](plat::ByteArray& b) {
            b.writeInt(int(entries.size()));
            // Six integers go out per entry. The two zeros between type and price are the level
            // and zlevel that the filter test names.
            for (const Entry& e : entries)
                for (int v : {e.pos, e.typeID, 0, 0, e.price, e.job}) b.writeInt(v);
        });
        gameServer().pumpScript();
    }
    std::vector<int> shownTypes() {
        std::vector<int> out;
        // Reads the view's entries, not the cells, so it gives the full filtered list in its
        // sorted order even where the grid shows less.
        for (const GuildDepotEntry& e : guild()->view().depotItems) out.push_back(e.typeID);
        return out;
    }
    app::UIItem::Binding cell(const char* list, int n) {
        auto table = std::dynamic_pointer_cast<app::UITableView>(page()->findByName(list));
        auto model = table ? table->getModelByIndex(n) : nullptr;
        auto item = std::dynamic_pointer_cast<app::UIItem::ItemCell>(model ? model->findByName(app::UIItem::kCellName)
                                                                           : nullptr);
        // A missing table, row or item cell gives an empty binding. An expected value then fails
        // to match without a crash, but an expected nullopt cannot tell an empty cell from a
        // missing one.
        return item ? item->binding : app::UIItem::Binding{};
    }
    std::string lastAction() {
        auto got = sent({msg::cReqPushLuaTable});
        return got.size() == 1 ? script(got[0]).second : "";
    }
};

ItemDef gear(int type, int need, int contribute, const std::function<void(ItemDef&)>& more = {}) {
    return equipment(type, 1, [&](ItemDef& d) {
        d.mNeedParam = need;
        d.mEquipContribute = contribute;
        // The extra changes run last and can therefore override the level and contribution set
        // before.
        if (more) more(d);
    });
}

TEST_F(GuildDepot, TheDonationBagKeepsUnboundHighLevelEquipmentThatEarnsContribution) {
    // Type 1 sits exactly on the lowest level that passes, 70. Type 2 misses it by one, type 3
    // earns no contribution, and type 4 meets both numbers but is a drug.
    cache({gear(1, 70, 5), gear(2, 69, 5), gear(3, 80, 0), def(4, ITEM_TYPE_DRUG, [](ItemDef& d) {
               d.mNeedParam = 90;
               d.mEquipContribute = 5;
           })});
    struct Case {
        const char* what;
        NetItem item;
        bool kept;
    };
    // Each refused item breaks one condition. The bound one has the eligible type 1, so its flag
    // alone decides, and 999 has no cached definition to judge by.
    const Case cases[] = {
        {"eligible", item(3, 1), true},
        {"bound", item(4, 1, 1, 0, app::Const::ITEM_FLAG_BIND), false},
        {"level 69", item(5, 2), false},
        {"no contribution", item(6, 3), false},
        {"not equipment", item(7, 4), false},
        {"not cached", item(8, 999), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the bag first keeps an earlier case's item out of the result.
        app::NetClient->mItems.clear();
        place({c.item});
        EXPECT_EQ(gd::donatablePositions(), c.kept ? std::vector<int>{c.item.position} : std::vector<int>{});
    }
}

TEST_F(GuildDepot, FiltersDropByPriceAgainstTheContributionAndByJob) {
    plat::Value data = plat::Value::list();
    const std::vector<Entry> entries = {{1, 10, 500, 0}, {2, 11, 501, 100}, {3, 12, 0, 101}, {4, 13, 0, 102}};
    for (const Entry& e : entries)
        data.push(plat::Value(plat::ValueMap{{"pos", e.pos}, {"typeID", e.typeID}, {"level", 0}, {"zlevel", 0},
                                             {"price", e.price}, {"job", e.job}}));
    struct Case {
        const char* what;
        bool convertible;
        long long point;
        bool ownJob;
        std::vector<int> pos;
    };
    // A price equal to the contribution still passes, so with 500 points just the entry at 501
    // goes. With 0 points the free entries 3 and 4 remain. For job 101, entry 1 stays as open to
    // any job, and both filters together leave entry 3.
    const Case cases[] = {
        {"none", false, 0, false, {1, 2, 3, 4}},
        {"500 affords 500, not 501", true, 500, false, {1, 3, 4}},
        {"before any contribution", true, 0, false, {3, 4}},
        {"own job 101 and any job", false, 0, true, {1, 3}},
        {"both", true, 0, true, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> got;
        for (const auto& e : gd::filterAndSort(data, c.convertible, c.point, c.ownJob, 101)) got.push_back(e.pos);
        // The function returns its own ranking. Sorting by position takes that out, since this
        // test is about what is kept.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.pos);
    }
}

TEST_F(GuildDepot, TheSortRanksLevelThenJobThenEquipmentTypeThenGender) {
    auto d = [](int type, int zs, int need, int job, int equipType, int gender) {
        return equipment(type, equipType, [=](ItemDef& x) {
            x.mNeedZsLevel = zs;
            x.mNeedParam = need;
            x.mJob = job;
            x.mGender = gender;
        });
    };
    // Apart from type 2, each definition differs from type 1 in one property, so each place in the
    // result shows one rule. Type 2 has a level of just 10 but a rebirth level of 1.
    cache({d(1, 0, 90, 100, 1, 200), d(2, 1, 10, 100, 1, 200), d(3, 0, 90, 0, 1, 200), d(4, 0, 90, 102, 1, 200),
           d(5, 0, 90, 100, 2, 200), d(6, 0, 90, 100, 1, 0), d(7, 0, 90, 100, 1, 201)});
    plat::Value data = plat::Value::list();
    // The input starts with the uncached type and follows no order, so a sort that did nothing
    // could not pass.
    for (int type : {999, 3, 6, 1, 5, 7, 4, 2})
        data.push(plat::Value(plat::ValueMap{{"pos", type}, {"typeID", type}, {"price", 0}, {"job", 0}}));
    std::vector<int> got;
    for (const auto& e : gd::filterAndSort(data, false, 0, false, 100)) got.push_back(e.typeID);
    // Rebirth level outranks level; 100 before 102 before any job; type 1 before 2;
    // male, female, either; the uncached entry last.
    EXPECT_EQ(got, (std::vector<int>{2, 1, 7, 6, 5, 4, 3, 999}));
}

TEST_F(GuildDepot, OpeningResetsTheFiltersAndATogglePaysOffOnlyAtTheAnswer) {
    showDepot();
    reply(R"({"cmd":"contribute","contribute":500})");
    EXPECT_EQ(text(page(), "lbl_my_donate"), "我的贡献值：500");
    reply(R"({"cmd":"contribute","contribute":"lots"})");
    // A contribution that is no number leaves the last good value in place.
    EXPECT_EQ(guild()->view().myGuildPoint, 500);
    depot({{1, 10, 500}, {2, 11, 501}});
    EXPECT_EQ(shownTypes(), (std::vector<int>{10, 11}));
    // The tap changes no entry itself but asks for the depot again. The filter acts on the next
    // answer, where 501 drops out against a contribution of 500.
    tap("btn_only_convertible");
    sent({msg::cReqListGuildDepot});
    EXPECT_EQ(shownTypes(), (std::vector<int>{10, 11}));  // unchanged until the answer
    depot({{1, 10, 500}, {2, 11, 501}});
    EXPECT_EQ(shownTypes(), (std::vector<int>{10}));
    guild()->showPanelPage("info");
    sent({msg::cReqGetGuildInfo, msg::cReqPushLuaTable});
    showDepot();
    EXPECT_FALSE(guild()->view().mDepotConvertible);
}

TEST_F(GuildDepot, TheDepotShows375CellsAndAnEmptyAnswerEmptiesThem) {
    showDepot();
    std::vector<Entry> many;
    // The types run from 10 to 409, exactly the range cached in SetUp.
    for (int i = 0; i < 400; ++i) many.push_back({i, 10 + i});
    depot(many);
    // The view keeps the full 400 entries; the limit belongs to the grid, which has no row 376.
    EXPECT_EQ(guild()->view().depotItems.size(), 400u);
    auto table = std::dynamic_pointer_cast<app::UITableView>(page()->findByName("list_depot"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->getModelByIndex(376), nullptr);
    EXPECT_EQ(cell("list_depot", 1).typeId, std::optional<int>(10));
    depot({});
    EXPECT_EQ(cell("list_depot", 1).typeId, std::nullopt);
}

TEST_F(GuildDepot, TheDepotCellsCardKindFollowsTheTitleAndADoubleTapConverts) {
    struct Case {
        int title, itemType;
    };
    for (const Case& c : {Case{200, 0}, Case{300, 4}, Case{1000, 4}}) {
        SCOPED_TRACE(c.title);
        // The screen stays open through the loop, so the title has to change before the page is
        // shown and its cells are bound anew.
        self(c.title, "龙腾");
        showDepot();
        depot({{7, 10}});
        auto b = cell("list_depot", 1);
        EXPECT_EQ(b.param.enmuItemType, std::optional<int>(c.itemType));
        EXPECT_EQ(b.param.enmuPos, std::optional<int>(5));
        EXPECT_EQ(b.param.tipsType, std::optional<int>(app::Const::TIPS_TYPE::GUILD));
        ASSERT_TRUE(b.param.doubleCall);
        b.param.doubleCall();
        // The request carries the entry's own depot position 7, not the cell's number 1. It goes
        // out at once, without a question in between.
        EXPECT_EQ(lastAction(), R"({"actionid":"convertItem","pos":7,"typeID":10})");
        EXPECT_TRUE(events(app::EVENT_SHOW_TIPS).empty());
    }
}

TEST_F(GuildDepot, TheDestroyQuestionHasItsButtonsReversedAndOnlyConfirmSends) {
    showDepot();
    depot({{7, 10}});
    auto b = cell("list_depot", 1);
    ASSERT_TRUE(b.param.destoryCallFunc);
    b.param.destoryCallFunc();
    auto shown = events(app::EVENT_SHOW_TIPS);
    ASSERT_EQ(shown.size(), 1u);
    const plat::Value& e = shown[0];
    EXPECT_EQ(e["lblConfirm"].toString(), "确定摧毁item10吗？");
    EXPECT_EQ(e["btnConfirm"].toString(), "取消");
    EXPECT_EQ(e["btnCancel"].toString(), "确定");
    EXPECT_TRUE(e["confirmCallBack"].isNil());
    // Because the labels are swapped, the destroying call hangs on the cancel callback. Setting a
    // confirm callback as well would make the button labelled 取消 act.
    e["cancelCallBack"].call();
    EXPECT_EQ(lastAction(), R"({"actionid":"destoryItem","pos":7,"typeID":10})");
    // Without a cached definition there is no name to show, so the question falls back to the
    // general word for an item.
    EXPECT_EQ(gd::destroyQuestion(999), "确定摧毁物品吗？");  // not cached
}

TEST_F(GuildDepot, DonatingSendsTheItemNowAtThePositionAndBagChangesCountOnlyOnTheDepotPage) {
    cache({gear(1, 70, 5), gear(2, 80, 5)});
    place({item(3, 1)});
    showDepot();
    auto b = cell("list_bag", 1);
    ASSERT_EQ(b.itemPos, std::optional<int>(3));
    app::NetClient->mItems[3] = item(3, 2);  // another item came to the position
    b.param.doubleCall();
    // The binding was taken while type 1 lay at position 3. Sending type 2 shows that the item is
    // looked up when the callback runs, not when the cell was bound.
    EXPECT_EQ(lastAction(), R"({"actionid":"donateItem","pos":3,"typeID":2})");
    app::NetClient->mItems.erase(3);
    // With nothing left at the position, the callback must send no request.
    b.param.customCallFunc();
    sent({});
    // While the log shows, a bag change leaves the donation bag as it was.
    tap("btn_guild_log");
    sent({msg::cReqGuildItemLog});
    place({item(4, 1)});
    app::NetClient->dispatchEvent(app::EVENT_ITEM_CHANGE, plat::ValueMap{{"pos", 4}});
    // The bag now holds an item at 4, but the hidden page ignored the change. Showing the depot
    // again is what rebuilds the cell.
    EXPECT_EQ(cell("list_bag", 1).itemPos, std::optional<int>(3));
    showDepot();
    EXPECT_EQ(cell("list_bag", 1).itemPos, std::optional<int>(4));
}

TEST_F(GuildDepot, TheLogShowsDatedLinesAndKeepsThemUntilTheAnswer) {
    guild()->showPanelPage("log");
    sent({msg::cReqGuildItemLog});
    // Plays the server's answer. The order name, item, operation and time is the order in which
    // the screen reads the bytes.
    auto answer = [&](std::vector<std::tuple<std::string, std::string, int, int>> lines) {
        gameServer().send(msg::cResGuildItemLog, [=](plat::ByteArray& b) {
            b.writeInt(int(lines.size()));
            for (auto& [name, itemName, op, time] : lines) {
                b.writeString(name);
                b.writeString(itemName);
                b.writeInt(op);
                b.writeInt(time);
            }
        });
        gameServer().pumpScript();
    };
    // An answer without lines is valid and leaves an empty log.
    answer({});
    EXPECT_EQ(guild()->view().mDepotLogs.size(), 0u);
    const int march = 1709640000;  // 2024-03-05, midday in every zone
    answer({{"A<b>", "剑", 1, march}, {"B", "甲", 9, march}});
    auto table = std::dynamic_pointer_cast<app::UITableView>(guild()->page("log")->findByName("list_log"));
    ASSERT_TRUE(table);
    auto row = table->getModelByIndex(1);
    EXPECT_EQ(text(row, "lbl_log_time"), "2024年3月5日");
    // Brackets in a member's name become full-width, and the item name gets a colour of its own.
    EXPECT_EQ(app::guild_log::lineMarkup(guild()->view().mDepotLogs.asList()[0]),
              "<font color=#c0ac8c>A＜b＞兑换了</font><font color=#bc813a>【剑】</font>");
    // An unknown operation number still gives a readable line through a general verb.
    EXPECT_EQ(app::guild_log::verbOf(9), "操作了");
    guild()->showPanelPage("log");
    sent({msg::cReqGuildItemLog});
    // Showing the page again sends a new request, but the two old lines stay until its answer
    // arrives.
    EXPECT_EQ(guild()->view().mDepotLogs.size(), 2u);
}

}  // namespace
}  // namespace guildtest
