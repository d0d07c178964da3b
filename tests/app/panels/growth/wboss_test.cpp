// The boss-look wardrobe and its twin: the owned list (worn look first, depot 5000 to
// 5099, looks for the worn position only), the time left, put on and take off, the
// attribute rows, item changes, the tab gates, the activate button on every tab, the
// preview reply's toggle image and rows, and a worn look whose definition is not cached.
#include "src/app/panels/growth/PanelWboss.h"

#include "platform/ui/list_view.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/growth/growth_fixture.h"

namespace growthtest {
namespace {

using app::PanelWboss;
using itemscreens::equipment;
using itemscreens::item;

// Fills the client's item and definition tables by hand, opens the wardrobe and reads back its
// list, attribute rows and time label. hold() must run before openBoss(), since the opening reads
// those tables; a later change needs itemChange() to reach the screen. What the screen sends is
// checked in two ways: script requests as JSON through sentTo() and actionsTo(), and plain item
// messages as raw bodies through received(). The wall clock is pinned, so the times left are
// exact.
constexpr int kLook = 32;  // the equip type worn at -64
constexpr int64_t kNow = 1700000000;

class Wboss : public Growth {
protected:
    void SetUp() override {
        Growth::SetUp();
        // Pinned after the base set-up and before any opening, because hold() dates its items from
        // kNow. Frames still move the pinned clock on, which the countdown test relies on.
        plat::Director::instance().getClock().pinWallSeconds(kNow);
    }
    void TearDown() override {
        // The clock belongs to the shared Director, so a pin left in place would carry over into
        // later tests.
        plat::Director::instance().getClock().unpinWall();
        Growth::TearDown();
    }
    // Puts an item at `pos`, replacing what was there. It was created 100 seconds before kNow and
    // its time runs from then: a lastTime of 3700 leaves 3600 seconds, and 0 means it does not
    // expire. With `known` false no definition is stored, but one stored earlier for the type
    // stays.
    void hold(int pos, int type, int equipType = kLook, int lastTime = 0, bool known = true) {
        app::NetItem n = item(pos, type);
        n.mLastTime = lastTime;
        n.mCreateTime = int(kNow) - 100;
        app::NetClient->mItems[pos] = n;
        if (known)
            app::NetClient->mItemDesp[type] = equipment(type, equipType, [](app::ItemDef& d) {
                // These four figures are what the attribute rows show for a worn look: "3-9" in
                // the first and "1-2" in the last.
                d.mDC = 3;
                d.mDCMax = 9;
                d.mMAC = 1;
                d.mMACMax = 2;
            });
    }
    void openBoss(ValueMap fields = {}, const char* name = PanelWboss::kOpen) {
        open(name, std::move(fields));
        ASSERT_TRUE(isOpen(name));
    }
    std::shared_ptr<app::UITableView> list() { return std::dynamic_pointer_cast<app::UITableView>(find("fashionList")); }
    int rows() { return list()->getTableView()->getCellCount(); }
    // The drawn row of `index` (from 1); the list scrolls to its end when it is out of view.
    plat::NodePtr row(int index) {
        auto cell = list()->cellAtIndex(index - 1);
        if (!cell) {
            // The list stays scrolled afterwards, so a row near the top can then come back null.
            // Read or press the upper rows first.
            list()->setContentOffset({0, 0});
            step();
            cell = list()->cellAtIndex(index - 1);
        }
        return cell ? cell->findByName("render") : nullptr;
    }
    std::string rowText(int index, const char* name) { return textOf(row(index)->findByName(name)); }
    bool rowShows(int index, const char* name) { return row(index)->findByName(name)->isVisible(); }
    std::vector<std::string> attrValues() {
        std::vector<std::string> out;
        auto l = std::dynamic_pointer_cast<plat::ListView>(find("attrList"));
        for (const auto& r : l->getItems()) out.push_back(textOf(r->findByName("attrValue")));
        return out;
    }
    // Bodies of the client's messages of one kind since the start.
    std::vector<plat::ByteArray> received(uint16_t id) {
        wire();
        std::vector<plat::ByteArray> out;
        for (const auto& r : gameServer().received())
            if (r.id == id) out.push_back(r.body());
        return out;
    }
    void itemChange(int pos) {
        // hold() changes the table silently; this event is what tells the open screen.
        raise(app::EVENT_ITEM_CHANGE, {{"pos", pos}});
    }
};

TEST_F(Wboss, NothingHeldListsNothingAndEveryAttributeReadsZero) {
    openBoss();
    ASSERT_TRUE(find("PanelWboss_fashion"));
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(shown("lbllefttime"));
    EXPECT_FALSE(shown("lblleftstr"));
    // The five rows are there even with nothing worn.
    EXPECT_EQ(attrValues(), std::vector<std::string>(5, "0-0"));
    EXPECT_EQ(actionsTo(PanelWboss::kFashionPath), std::vector<std::string>{"fresh"});
    // An opening sends two requests to different script paths, so each path is checked apart.
    const auto looks = sentTo(PanelWboss::kLookPath);
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].toJson(), R"({"actionid":"reqfashionData","params":{}})");
}

TEST_F(Wboss, TheWornLookComesFirstAndOnlyDepotLooksForItsPositionFollow) {
    hold(-64, 17100);
    hold(5099, 17101);
    hold(5000, 17102);
    hold(5100, 17103);                  // past the depot's last cell
    hold(5050, 17104, 31);              // a fashion weapon, worn at -62
    hold(5051, 17105, kLook, 0, false); // not cached yet: left out
    hold(40, 17106);                    // a look in the bag
    openBoss();
    // Of the seven items held, the worn one and the depot's first and last cells remain.
    ASSERT_EQ(rows(), 3);
    // Taking the worn look off, then (scrolled down) putting a depot look on.
    ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(row(1)->findByName("btn_dress"))));
    // Depot looks follow by position, not in the order they were added: 17102 at 5000 comes before
    // 17101 at 5099. Row 1 still reads as worn after the press above, since a press only sends a
    // request and the client's items have not changed.
    const int types[] = {17100, 17102, 17101};
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(row(i)) << i;
        EXPECT_EQ(cellType(row(i)->findByName("icon")), types[i - 1]) << i;
        EXPECT_EQ(rowText(i, "itemname"), "item" + std::to_string(types[i - 1])) << i;
        EXPECT_EQ(rowText(i, "btn_dress"), i == 1 ? "还原" : "化身") << i;
        EXPECT_EQ(rowShows(i, "hasDress"), i == 1) << i;
        EXPECT_FALSE(rowShows(i, "img_selected")) << i;
        EXPECT_FALSE(rowShows(i, "lbl_fashion_remark")) << i;
    }
    EXPECT_EQ(attrValues(), (std::vector<std::string>{"3-9", "0-0", "0-0", "0-0", "1-2"}));
    EXPECT_EQ(text("lbllefttime"), "永久");
    ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(row(3)->findByName("btn_dress"))));
    step();
    auto undress = received(itemscreens::msg::cReqUndressItem);
    ASSERT_EQ(undress.size(), 1u);
    // Taking off names just the position. Putting on sends the position and then the type, and
    // each readInt moves on through the body, so the reads below must keep that order.
    EXPECT_EQ(undress[0].readInt(), -64);
    auto use = received(itemscreens::msg::cReqBagUseItem);
    ASSERT_EQ(use.size(), 1u);
    EXPECT_EQ(use[0].readInt(), 5099);
    EXPECT_EQ(use[0].readInt(), 17101);
}

TEST_F(Wboss, ATimedLookCountsDownByTheClockAndItemChangesRefill) {
    // Created 100 seconds ago, so exactly one hour is left.
    hold(-64, 17100, kLook, 100 + 3600);
    openBoss();
    EXPECT_EQ(text("lbllefttime"), "00天01时00分");
    tick(61);
    // 3600 - 61 = 3539 seconds are left, or 58 minutes 59 seconds; the seconds are cut off, not
    // rounded up.
    EXPECT_EQ(text("lbllefttime"), "00天00时58分");
    // Any position refills the list; only -64 refills the attribute rows.
    hold(5001, 17102);
    // Edits the stored definition without an event, so the first attribute row tells whether the
    // rows were filled again.
    app::NetClient->mItemDesp[17100].mDC = 50;
    itemChange(5001);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(attrValues()[0], "3-9");
    itemChange(-64);
    EXPECT_EQ(attrValues()[0], "50-9");
    // A look past its time reads zero.
    hold(-64, 17100, kLook, 50);
    // 50 seconds of life against an age of 161 gives -111, which must show as zero and not as a
    // negative time.
    itemChange(-64);
    EXPECT_EQ(text("lbllefttime"), "00天00时00分");
}

TEST_F(Wboss, AWornLookWithoutADefinitionIsListedNamelessAndAsked) {
    hold(-64, 17200, kLook, 0, false);
    openBoss();
    // The worn look is listed even without a definition, unlike a depot look, which is left out
    // until its definition is there.
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(rowText(1, "itemname"), "");
    EXPECT_EQ(rowText(1, "btn_dress"), "还原");
    auto asked = received(itemscreens::msg::cReqGetItemDesp);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].readInt(), 17200);
}

TEST_F(Wboss, TabsChooseByPrecedenceAndGatesRefuseBeforeAnyPageHides) {
    // Marks the function as closed until level 40; the notice at the end is built from this name
    // and level.
    closeFunction(10014, 40, "转生");
    struct Case {
        ValueMap fields;
        bool page;
    } cases[] = {
        {{{"tab", 4}}, false},
        {{{"tab", 2}}, false},
        {{{"mParam", ValueMap{{"tab", 3}}}, {"tab", 1}, {"index", 1}}, false},
        {{{"mParam", ValueMap{{"tab", 1}}}, {"tab", 2}}, true},
        {{{"index", 1}}, true},
    };
    // mParam's tab goes before the plain tab: 3 over 1 builds no wardrobe page, and 1 over 2
    // builds it. An index alone serves when no tab is given.
    for (const auto& c : cases) {
        openBoss(c.fields);
        EXPECT_EQ(find("PanelWboss_fashion") != nullptr, c.page) << Value(c.fields).toJson();
        close(PanelWboss::kOpen);
    }
    // One notice for all five openings: the other four pass without a refusal.
    EXPECT_EQ(notices(), std::vector<std::string>{"转生功能暂未开放，40级开放"});
}

// The full screen binds the activate button with its wardrobe page, the twin at build.
TEST_F(Wboss, TheActivateButtonWorksOnceTheWardrobePageIsBuiltAndOnTheTwin) {
    struct Case {
        const char* name;
        std::vector<int> tabs;  // selected in turn
        bool sends;
    } cases[] = {
        {PanelWboss::kOpen, {2}, false},
        {PanelWboss::kOpen, {3}, false},
        {PanelWboss::kOpen, {1}, true},
        {PanelWboss::kOpen, {1, 2}, true},
        {PanelWboss::kTwinOpen, {2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " tab " + std::to_string(c.tabs.back()));
        openBoss({{"tab", c.tabs.front()}}, c.name);
        // The opening already chose the first tab, so the loop starts at the second. The {1, 2}
        // case shows that the button stays bound after the wardrobe page is left.
        if (auto tabs = std::dynamic_pointer_cast<app::UITab>(find("box_tab")))
            for (size_t i = 1; i < c.tabs.size(); ++i) tabs->setSelectedTab(c.tabs[i]);
        // Drops the requests made by opening and switching tabs, leaving only the button's.
        clearSent();
        ASSERT_TRUE(tap("btn_jihuo"));
        step();
        EXPECT_EQ(actionsTo(PanelWboss::kBossPath), c.sends ? std::vector<std::string>{"reqFaBaoData"} : std::vector<std::string>{});
        close(c.name);
    }
}

TEST_F(Wboss, ThePreviewReplySetsTheToggleAndItsRowsSelectOnlyRealTypes) {
    openBoss();
    struct Case {
        Value wg;
        const char* image;
    } cases[] = {{1, "btn_checkbox_big_sel"}, {0, "btn_checkbox_big"}, {"1", "btn_checkbox_big"}};
    // The string "1" is no number and reads as off.
    for (const auto& c : cases) {
        reply("PanelFashion", ValueMap{{"cmd", "getFashionPreview"}, {"wg", c.wg}, {"Data", ValueList{}}});
        EXPECT_EQ(buttonImage("btn_only_career"), c.image) << c.wg.toJson();
    }
    // The toggle only asks; its picture waits for the reply.
    ASSERT_TRUE(tap("btn_only_career"));
    step();
    EXPECT_EQ(actionsTo(PanelWboss::kFashionPath).back(), "pbwg");
    EXPECT_EQ(buttonImage("btn_only_career"), "btn_checkbox_big");
    // A reply of another type changes nothing.
    reply("Fashion", ValueMap{{"cmd", "getFashionPreview"}, {"wg", 1}});
    // This reply has the right cmd and wg 1, so only its type keeps the picture from changing.
    EXPECT_EQ(buttonImage("btn_only_career"), "btn_checkbox_big");

    reply("PanelFashion", ValueMap{{"cmd", "getFashionPreview"},
                                   {"Data", ValueList{ValueMap{{"id", 0}, {"name", "未知"}, {"accessway", "活动"}},
                                                      ValueMap{{"id", 17001}, {"name", "烈焰战鼓"}, {"accessway", "商城"}}}}});
    auto inner = std::dynamic_pointer_cast<app::UITab>(find("tabhfashion"));
    ASSERT_TRUE(inner);
    // The inner tab switches the same list from owned looks to the preview rows, which show how to
    // get a look in the remark and hide the dress button.
    inner->setSelectedTab(2);
    step();
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(rowText(2, "itemname"), "烈焰战鼓");
    EXPECT_EQ(rowText(2, "lbl_fashion_remark"), "商城");
    EXPECT_FALSE(rowShows(2, "btn_dress"));
    auto panel = std::dynamic_pointer_cast<PanelWboss>(panels().module(PanelWboss::kOpen));
    ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(row(1)->findByName("itemname"))));
    step(2);
    // selectedRow counts from 1 and 0 means none. Row 1 has id 0, which is no item type, so
    // pressing it selects nothing, while row 2 with 17001 becomes the selection.
    EXPECT_EQ(panel->selectedRow(), 0);
    ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(row(2)->findByName("itemname"))));
    step(2);
    EXPECT_EQ(panel->selectedRow(), 2);
    EXPECT_TRUE(rowShows(2, "img_selected"));
}

}  // namespace
}  // namespace growthtest
