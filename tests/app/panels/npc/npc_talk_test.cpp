// The NPC talk dialog drawn from server records: the content area's heights, buttons and
// what they send, fixed buttons across refreshes, anchors, the live clock, the embedded
// ranking, and records of any shape.
#include "src/app/panels/npc/PanelTalkNpc.h"

#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace npctest {
namespace {

// Node lookups run afresh on each call, so a test can refresh or reopen the dialog and read again
// without holding pointers to replaced nodes. items() copes with a missing scroll area, while
// height() and fixedCount() need the dialog to be loaded.
class TalkDialog : public NpcDialogs {
protected:
    // The record travels under the same "talk_tab" key that EVENT_FRESH_NPC uses, so an opening
    // and a refresh can be given identical records.
    void openWith(const std::string& record) { open("panel_npctalk", {{"talk_tab", json(record)}}); }
    std::shared_ptr<plat::ScrollView> area() { return std::dynamic_pointer_cast<plat::ScrollView>(find("npc_scroll")); }
    float height() { return area()->getContentSize().height; }
    // The content items in drawing order.
    std::vector<plat::NodePtr> items() {
        auto a = area();
        std::vector<plat::NodePtr> out;
        if (a)
            for (const auto& c : a->getInnerContainer()->getChildren()) out.push_back(c);
        return out;
    }
    // Counts from 0 over the drawn items, not over the record's entries: an entry that draws
    // nothing shifts the later ones down. A text at that place gives null, as does an index past
    // the end.
    std::shared_ptr<plat::Button> itemButton(size_t i) {
        auto all = items();
        return i < all.size() ? std::dynamic_pointer_cast<plat::Button>(all[i]) : nullptr;
    }
    // The fixed row is a container of its own, so its indexes are independent of those of the
    // content items.
    std::shared_ptr<plat::Button> fixedButton(size_t i) {
        auto box = find("box_fixed");
        if (!box || i >= box->getChildren().size()) return nullptr;
        return std::dynamic_pointer_cast<plat::Button>(box->getChildren()[i]);
    }
    size_t fixedCount() { return find("box_fixed")->getChildren().size(); }
};

// The expected heights depend on what was drawn before. The titled opening gives 460 and a second
// titled record leaves it there; an untitled one gives 340, the next titled one takes 40 off for
// 300, a further titled one takes nothing more, and the last untitled one returns to 340.
TEST_F(TalkDialog, TitlesShrinkTheContentAreaOncePerRunOfTitledDrawings) {
    openWith(R"({"title":{"str":"村长"},"con_tab":[],"func":"npc.a"})");
    ASSERT_TRUE(isOpen("panel_npctalk"));
    EXPECT_FLOAT_EQ(height(), 460);
    EXPECT_FLOAT_EQ(area()->getInnerContainerSize().height, 460) << "a scrollable height of 30 does not scroll";
    auto title = std::dynamic_pointer_cast<plat::Text>(find("lbl_Title"));
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->getString(), "村长");
    // The point halfway up the area is kept in world space, because the area's own coordinates
    // change with its height. Only y is compared later; the x of 400 merely completes the point.
    const plat::Vec2 centre = area()->convertToWorldSpace({400, height() / 2});
    struct Case {
        const char* record;
        float height;
    } cases[] = {
        {R"({"title":{"str":"a"},"con_tab":[]})", 460},
        {R"({"con_tab":[]})", 340},
        {R"({"title":{"str":"a"},"con_tab":[]})", 300},
        {R"({"title":{"str":"a"}})", 300},
        {R"({"con_tab":[{"mtype":"text","str":"x","posX":0,"posY":900}]})", 340},
    };
    // All cases run on the one open dialog, each starting from the state the previous one left, so
    // their order is part of the expectation.
    for (const Case& c : cases) {
        raise(app::EVENT_FRESH_NPC, {{"talk_tab", json(c.record)}});
        EXPECT_FLOAT_EQ(height(), c.height) << c.record;
        const plat::Vec2 now = area()->convertToWorldSpace({400, height() / 2});
        EXPECT_NEAR(now.y, centre.y, 0.01) << "the centre stays: " << c.record;
    }
    // The last case is still shown: its text at posY 900 needs 930, more than the area's 340, so
    // here the content decides the scrollable height. With the empty list at the opening, the
    // area's own height did.
    EXPECT_FLOAT_EQ(area()->getInnerContainerSize().height, 930) << "the largest posY + 30";
    EXPECT_FALSE(title->isVisible());
    // A fresh "talk_npc" rebuilds the dialog: the rule starts again.
    push("talk_npc", R"({"title":{"str":"again"},"con_tab":[]})");
    EXPECT_FLOAT_EQ(height(), 460);
    raise(app::EVENT_FRESH_NPC, {{"nothing", 1}});
    EXPECT_FLOAT_EQ(height(), 460) << "a refresh without a record changes nothing";
}

// A press sends "script", the record's func and the button's funcIndex. What keeps the dialog open
// is a haveNext that is present and not false: 0 and "x" both count as a next page, while false
// and an absent key close it.
TEST_F(TalkDialog, ButtonsSendTheirTextAndCloseUnlessANextPageFollows) {
    struct Case {
        const char* haveNext;  // JSON, or null for absent
        const char* funcIndex;
        const char* sent;
        bool staysOpen;
    } cases[] = {
        {nullptr, R"("accept")", "accept", false}, {"false", R"("a")", "a", false}, {"0", R"("b")", "b", true},
        {"true", "3", "3", true},                  {R"("x")", "12.5", "12.5", true},
    };
    for (const Case& c : cases) {
        // Both values are spliced in as raw JSON, which is why the strings in the table carry
        // their own quotes. A null haveNext leaves out the key altogether, a different input from
        // false.
        std::string button = R"({"mtype":"button","name":"好","posX":100,"posY":100,"funcIndex":)" +
                             std::string(c.funcIndex) + (c.haveNext ? std::string(R"(,"haveNext":)") + c.haveNext : "") +
                             "}";
        openWith(R"({"func":"npc.cunzhang.onTalk","con_tab":[)" + button + "]}");
        ASSERT_TRUE(isOpen("panel_npctalk")) << button;
        // Takes away whatever has been sent up to now, so that the comparison after the press sees
        // the press alone.
        wire();
        ASSERT_TRUE(pressButton(itemButton(0))) << button;
        step(2);
        EXPECT_EQ(wire(), std::vector<std::string>{std::string("script npc.cunzhang.onTalk ") + c.sent}) << button;
        EXPECT_EQ(isOpen("panel_npctalk"), c.staysOpen) << button;
        EXPECT_TRUE(audio().effectsPlayed().empty()) << "the raw touch plays no click sound";
        // Cases with a next page leave the dialog open; closing it here gives each case a fresh
        // opening.
        close("panel_npctalk");
    }
}

// A fixed button keeps the func of the record that brought it. After the refresh to npc.second the
// kept button still sends to npc.first, while the new content button sends to npc.second.
TEST_F(TalkDialog, FixedButtonsStayWithTheirRecordWhenARefreshHasNone) {
    openWith(R"({"func":"npc.first","con_tab":[],"fixed_tab":[
        {"mtype":"text","str":"不是按钮","posX":10,"posY":10},
        {"mtype":"button","name":"下一页","posX":420,"posY":40,"funcIndex":"next","haveNext":1}]})");
    EXPECT_EQ(fixedCount(), 1u) << "only button entries count";
    raise(app::EVENT_FRESH_NPC, {{"talk_tab", json(R"({"func":"npc.second","con_tab":[
        {"mtype":"button","name":"b","posX":100,"posY":100,"funcIndex":"own","haveNext":1}]})")}});
    EXPECT_EQ(fixedCount(), 1u);
    wire();
    // Both buttons carry haveNext 1, so the first press leaves the dialog open for the second.
    ASSERT_TRUE(pressButton(fixedButton(0)));
    ASSERT_TRUE(pressButton(itemButton(0)));
    step(2);
    EXPECT_EQ(wire(), (std::vector<std::string>{"script npc.first next", "script npc.second own"}));
    // An empty fixed_tab is not the same as an absent one: the refresh above had no such key and
    // kept the button, this one has the key and clears it.
    raise(app::EVENT_FRESH_NPC, {{"talk_tab", json(R"({"func":"npc.third","fixed_tab":[]})")}});
    EXPECT_EQ(fixedCount(), 0u) << "an empty fixed list empties the row";
}

// Values that cannot be used fall back one by one, without spoiling the rest of the entry: anch 0
// and 10 give the anchor (0, 0.5), the colour "red" gives white, and the sizes 5000 and "big" give
// 20. Colours are read from hex text as well as from numbers: 65280 is 0x00ff00, pure green.
TEST_F(TalkDialog, AnchorsColoursAndSizesOfTexts) {
    openWith(R"({"con_tab":[
        {"mtype":"text","str":"a","posX":10,"posY":20,"anch":0},
        {"mtype":"text","str":"b","posX":10,"posY":20,"anch":10},
        {"mtype":"text","str":"c","posX":10,"posY":20,"anch":6,"color":"0xff0000","fontSize":30},
        {"mtype":"text","str":"d","posX":10,"posY":20,"anch":"2","color":65280,"fontSize":5000},
        {"mtype":"text","str":"e","color":"red","fontSize":"big"},
        {"mtype":"sound","posY":70}]})");
    auto all = items();
    ASSERT_EQ(all.size(), 5u) << "an unknown mtype draws nothing";
    struct Case {
        float ax, ay;
        plat::Color4B color;
        float size;
    } cases[] = {
        {0, 0.5f, {255, 255, 255, 255}, 20}, {0, 0.5f, {255, 255, 255, 255}, 20}, {1, 1, {255, 0, 0, 255}, 30},
        {0, 0.5f, {0, 255, 0, 255}, 20},     {0, 0.5f, {255, 255, 255, 255}, 20},
    };
    for (size_t i = 0; i < 5; ++i) {
        auto label = std::dynamic_pointer_cast<plat::Text>(all[i]);
        ASSERT_TRUE(label) << i;
        EXPECT_EQ(label->getAnchorPoint(), plat::Vec2(cases[i].ax, cases[i].ay)) << i;
        EXPECT_TRUE(label->getTextColor() == cases[i].color) << i;
        EXPECT_FLOAT_EQ(label->getFontSize(), cases[i].size) << i;
    }
    EXPECT_EQ(all[4]->getPosition(), plat::Vec2(0, 0)) << "no position counts 0";
    // Even the largest posY in the record, 70 on the entry that draws nothing, would ask for only
    // 100, so the area's 340 stands.
    EXPECT_FLOAT_EQ(area()->getInnerContainerSize().height, 340) << "70 + 30 is less than the area";
}

// The wall clock is pinned far from the record's time of 0, so a label that showed the device's
// time instead of the server's would fail. The offset of eight hours turns second 0 into 08:00:00.
TEST_F(TalkDialog, AClockCountsOnFromTheServersMomentInLocalTime) {
    director().getClock().setUtcOffsetSeconds(8 * 3600);
    director().getClock().pinWallSeconds(1700000000);
    // The three times are a valid one, a string and a number far too large. The last is held at
    // the start of 9999-12-31 in UTC, which the offset shows as 08:00:00.
    openWith(R"({"con_tab":[{"mtype":"text","str":"时间:","posX":10,"posY":20,"time":0},
                            {"mtype":"text","str":"坏:","posX":10,"posY":40,"time":"soon"},
                            {"mtype":"text","str":"远:","posX":10,"posY":60,"time":1e300}]})");
    auto label = [&](size_t i) { return std::dynamic_pointer_cast<plat::Text>(items()[i])->getString(); };
    EXPECT_EQ(label(0), "时间:1970-01-01 08:00:00");
    EXPECT_EQ(label(1), "坏:") << "a time that is no number makes a plain text";
    EXPECT_EQ(label(2), "远:9999-12-31 08:00:00") << "out-of-range times are held";
    advance(1.0);
    EXPECT_EQ(label(0), "时间:1970-01-01 08:00:01");
    // Together with the second before it this makes 60 seconds, so the seconds must carry into the
    // minute.
    advance(59.0);
    EXPECT_EQ(label(0), "时间:1970-01-01 08:01:00");
}

TEST_F(TalkDialog, TheEmbeddedRankingHasAHundredRowsAndRefillsOnAnyReply) {
    // A reference, not a copy: the changes made to the rows further down reach the client's own
    // data, from which the list is refilled.
    auto& chart = app::NetClient->mChartData;
    auto rankRow = [](const char* name, int param, int job, int lv) {
        app::ChartItem r;
        r.name = name;
        r.param = param;
        r.job = job;
        r.lv = lv;
        return r;
    };
    // The rows are in place before the dialog opens, yet the opening still asks the server for
    // chart 110.
    chart[110].rows = {rankRow("张三", 900, 100, 60), rankRow("李四", 800, 101, 55), rankRow("<font>", 700, 102, 50)};
    openWith(R"({"con_tab":[{"mtype":"uif","res":"NpcChart110","posY":340}]})");
    EXPECT_EQ(wire(), std::vector<std::string>{"chart 110 1"});
    for (int i = 1; i <= 5; ++i) {
        auto header = std::dynamic_pointer_cast<plat::Text>(find("lbl_param_" + std::to_string(i)));
        ASSERT_TRUE(header);
        // Label names count from 1 and kListItemPos from 0; each header sits 10 to the left of its
        // column's position.
        EXPECT_FLOAT_EQ(header->getPositionX(), app::PanelTalkNpc::kListItemPos[i - 1] - 10);
    }
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Text>(find("lbl_param_5"))->getString(), "土豪值");
    auto list = std::dynamic_pointer_cast<app::UITableView>(find("list_chart"));
    ASSERT_TRUE(list);
    step(2);
    // Rows count from 1. The result holds the five column texts and then "rank" or an empty string
    // for the badge, or nothing at all when the list has no cell for that row.
    auto row = [&](int n) -> std::vector<std::string> {
        auto cell = list->getModelByIndex(n);
        if (!cell) return {};
        std::vector<std::string> out;
        for (int i = 1; i <= 5; ++i)
            out.push_back(std::dynamic_pointer_cast<plat::Text>(cell->findByName("lbl_listItem_" + std::to_string(i)))->getString());
        out.push_back(cell->findByName("img_rank")->isVisible() ? "rank" : "");
        return out;
    };
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "张三", app::Const::job_name.at(100), "60", "900", "rank"}));
    EXPECT_EQ(row(3)[1], "<font>") << "a player's name is plain text";
    // Only three rows are stored, so the fourth keeps its number but has blank columns and no
    // badge.
    EXPECT_EQ(row(4), (std::vector<std::string>{"4", "", "", "", "", ""}));
    // A reply of another type refills from type 110, unchanged.
    chart[110].rows.resize(1);
    chart[5].rows = {rankRow("别的榜", 1, 100, 1)};
    // The event names only a page, no chart type. Chart 110 now has one row, so the second line
    // going blank proves the refill took place, and the name in the first proves that chart 5 was
    // not used.
    raise(app::EVENT_REQCHART_LIST, {{"page", 1}});
    step(2);
    EXPECT_EQ(row(1)[1], "张三");
    EXPECT_EQ(row(2)[1], "");
    EXPECT_EQ(list->total(), 100);
}

// A button that lacks a usable func or funcIndex can still be pressed: it sends nothing but closes
// the dialog as usual.
TEST_F(TalkDialog, RecordsOfAnyShapeNeitherFailNorSend) {
    const char* records[] = {
        R"({"con_tab":[{"mtype":"button","name":"no func","posX":200,"posY":200,"funcIndex":"x"}]})",
        R"({"func":"","con_tab":[{"mtype":"button","name":"empty func","posX":200,"posY":200,"funcIndex":"x"}]})",
        R"({"func":"npc.a","con_tab":[{"mtype":"button","name":"no text","posX":200,"posY":200}]})",
        R"({"func":"npc.a","con_tab":[{"mtype":"button","name":"map text","posX":200,"posY":200,"funcIndex":{"a":1}}]})",
    };
    for (const char* r : records) {
        openWith(r);
        wire();
        ASSERT_TRUE(pressButton(itemButton(0))) << r;
        step(2);
        EXPECT_TRUE(wire().empty()) << r;
        EXPECT_FALSE(isOpen("panel_npctalk")) << r;
    }
    // None of these names is accepted as an embedded layout. The plain "NpcChart110" is, as the
    // ranking test shows, but with the extension added it is refused.
    const char* unsafe[] = {"../PanelBag", "a/b", "NpcChart110.uif", "", "名字", "x y"};
    for (const char* res : unsafe) {
        openWith(std::string(R"({"con_tab":[{"mtype":"uif","res":")") + res + R"("},{"mtype":"image"},{"mtype":"itemicon","id":"7"}]})");
        // The image without a resource draws nothing either, so the one remaining item comes from
        // the itemicon, whose id is a string.
        EXPECT_EQ(items().size(), 1u) << res << ": only the empty item cell";
        EXPECT_TRUE(wire().empty()) << res;
    }
    // Each field has the wrong kind of value; the dialog must treat them as missing and still
    // open.
    openWith(R"({"title":"not a map","con_tab":"nor a list","fixed_tab":7})");
    EXPECT_TRUE(isOpen("panel_npctalk"));
    open("panel_npctalk");
    EXPECT_TRUE(isOpen("panel_npctalk")) << "opened without a record: the frame alone";
    EXPECT_TRUE(items().empty());
    EXPECT_FALSE(find("lbl_Title")->isVisible());
    EXPECT_TRUE(wire().empty());
}

}  // namespace
}  // namespace npctest
