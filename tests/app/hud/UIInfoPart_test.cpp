// The notice layer's routing: placements and their limits, the backlogs replayed at
// start, the links of the notices shown, and what it leaves alone.
#include "src/app/hud/UIInfoPart.h"

#include "src/app/hud/UIAlertAttrPlus.h"
#include "src/app/hud/UIAnimation.h"
#include "src/app/hud/UILeftBottom.h"
#include "src/app/world/util_floaters.h"
#include "tests/app/hud/notice_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace app::notice_test {
namespace {

using plat::Value;

// The texts waiting on an anchor's moving queue, the one on show first.
std::vector<std::string> queuedTexts(const plat::Node& anchor) {
    std::vector<std::string> out;
    // An anchor that has shown nothing has no list under this property, and the result is then
    // empty instead of an error.
    const Value& q = anchor.getProp("msgTable");
    if (q.isList())
        for (const auto& e : q.asList()) out.push_back(e["msg"].toString());
    return out;
}

// Says for each waiting text whether it carries a tap callback, in the same order as queuedTexts,
// so the two results can be compared entry by entry.
std::vector<bool> queuedLinks(const plat::Node& anchor) {
    std::vector<bool> out;
    const Value& q = anchor.getProp("msgTable");
    if (q.isList())
        for (const auto& e : q.asList()) out.push_back(e["onClick"].isCallback());
    return out;
}

using UIInfoPartTest = NoticeTest;

TEST_F(UIInfoPartTest, BothMovingBacklogsAreReplayedInOrderWithTheirLinks) {
    // Sent before buildLayer, so these go into the client's backlogs. Plain texts and records with
    // a panel are mixed to show that a link stays with its own text during the replay.
    notice("一", "post");
    notice("{\"msg\":\"二\",\"panel\":\"menu_bag\"}", "post");
    notice("三", "post");
    notice("甲", "bottom");
    notice("{\"msg\":\"乙\",\"panel\":\"main_avatar\"}", "bottom");
    buildLayer();
    EXPECT_EQ(queuedTexts(*anchor("post_bg")), (std::vector<std::string>{"一", "二", "三"}));
    EXPECT_EQ(queuedLinks(*anchor("post_bg")), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(queuedTexts(*anchor("post_bom_bg")), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(queuedLinks(*anchor("post_bom_bg")), (std::vector<bool>{false, true}));
    // Texts and their parameters are kept in separate lists, so both must be emptied for both
    // placements; a parameter left behind would no longer belong to a text.
    for (const Value* list : {&NetClient->m_alertListPost, &NetClient->m_alertListBottom, &NetClient->m_alertParamsPost,
                              &NetClient->m_alertParamsBottom})
        EXPECT_EQ(list->size(), 0u);
    EXPECT_TRUE(anchor("post_bg")->isVisible());
}

TEST_F(UIInfoPartTest, ATapOnAMovingLineConfirmsAndOpensTheScreenOfTheTextShown) {
    buildLayer();
    notice("{\"msg\":\"去背包\",\"panel\":\"menu_bag\"}", "post");
    // A second link waits behind the first. If the tap used the latest notice instead of the text
    // on show, main_avatar would open and the check below would fail.
    notice("{\"msg\":\"去角色\",\"panel\":\"main_avatar\"}", "post");
    auto shown = UIAnimation::shownLabel(*anchor("post_bg"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(textOf(*shown), "去背包");
    const plat::Vec2 before = shown->getPosition();
    step(80);  // two seconds: its middle is well inside the bar
    // The middle is worked out after the steps, in world coordinates, because the label has
    // travelled since it was shown.
    plat::testing::tapAt(shown->convertToWorldSpace({shown->getContentSize().width / 2, shown->getContentSize().height / 2}));
    ASSERT_EQ(events[EVENT_SHOW_TIPS].size(), 1u);
    const Value& confirm = events[EVENT_SHOW_TIPS][0];
    EXPECT_EQ(confirm["str"].asString(), "confirm");
    EXPECT_EQ(confirm["lblConfirm"].asString(), "是否跳转到相应界面?");
    // Plays the player's yes. The tap by itself leads to the question, and the panel event comes
    // from this callback.
    confirm["confirmCallBack"].call();
    ASSERT_EQ(events[EVENT_OPEN_PANEL].size(), 1u);
    EXPECT_EQ(events[EVENT_OPEN_PANEL][0]["str"].asString(), "menu_bag");
    EXPECT_NE(shown->getPosition(), before);  // it kept moving

    // The same link on a stacked placement is not tappable; a list param is no record.
    notice("{\"msg\":\"提示\",\"panel\":\"menu_bag\"}", "alert");
    // Valid JSON, but an array has no panel field to link to, so the line is queued with no
    // callback.
    notice("[\"甲\",\"乙\"]", "post");
    EXPECT_EQ(queuedLinks(*anchor("post_bg")).back(), false);
}

TEST_F(UIInfoPartTest, StackedPlacementsKeepTheirLimitsColoursAndShortLists) {
    buildLayer();
    // One more than the placement holds: three lines remain, and the first in the list is the
    // newest, "四".
    for (const char* text : {"一", "二", "三", "四"}) notice(text, "alert");
    auto lines = UIAlertAttrPlus::movingHints(*anchor("news_bg"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(textOf(*lines[0]), "四");
    // Counts the labels among the anchor's children directly, so a line still on its way out would
    // be found here even if movingHints no longer listed it.
    size_t onAnchor = 0;
    for (const auto& c : anchor("news_bg")->getChildren()) onAnchor += dynamic_cast<UIRichLabel*>(c.get()) != nullptr;
    EXPECT_EQ(onAnchor, 3u);  // the oldest went at once, without a fade

    // A notice may be a list of text and colour pairs. The texts are joined into one line, but
    // this placement paints the line in its own colour, so neither the red nor the green is left.
    notice("[[\"获得经验\",\"FF0000\"],[\"100\",\"00FF00\"]]", "right");
    auto right = UIAlertAttrPlus::movingHints(*anchor("post_right_bg"));
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(textOf(*right[0]), "获得经验100");
    EXPECT_EQ(coloursOf(*right[0]), std::set<uint32_t>{0x00bfff});
    EXPECT_EQ(right[0]->getAnchorPoint(), plat::Vec2(0, 0.5f));

    // A stacked placement also records its texts in a list of the client's. That list is held at
    // kStackedListKeep entries, with the newest at the back.
    for (int i = 0; i < 25; ++i) notice("第" + std::to_string(i) + "条", "mid");
    EXPECT_EQ(NetClient->m_alertListMid.size(), UIInfoPart::kStackedListKeep);
    EXPECT_EQ(NetClient->m_alertListMid.asList().back().asString(), "第24条");
}

TEST_F(UIInfoPartTest, CentreGainsUnknownTypesAndMapNamesLeaveTheOtherPlacementsAlone) {
    buildLayer();
    notice("中间", "mid");
    // A snapshot of the number of children under each anchor: a line that ended up on a wrong
    // placement would change one of the counts.
    std::map<std::string, size_t> before;
    for (const auto& c : root->getChildren()) before[c->getName()] = c->getChildrenCount();
    notice("经验+5", "centerEXP");
    notice("怪", "nosuch");
    EXPECT_EQ(NetClient->m_alertListCenterEXP.size(), 1u);  // kept for the left-bottom part
    for (const auto& c : root->getChildren()) EXPECT_EQ(c->getChildrenCount(), before[c->getName()]) << c->getName();

    notice("比奇城", "map");
    auto banner = anchor("post_map_bg")->getChildByName("mapBanner");
    ASSERT_TRUE(banner);
    // The banner's showing time plus 0.6 seconds, after which the banner must be off its anchor
    // and not merely hidden.
    advance(UIInfoPart::kMapBannerSeconds + 0.6);
    EXPECT_FALSE(anchor("post_map_bg")->getChildByName("mapBanner"));
    EXPECT_EQ(UIAlertAttrPlus::movingHints(*anchor("post_mid_bg")).size(), 1u);  // not cut short by the map
}

TEST_F(UIInfoPartTest, ALayoutWithoutItsAnchorsBuildsNothing) {
    // A bare widget with none of the anchors. The part must refuse it and keep root() null, so the
    // notice below stays in the backlog for a layer built later.
    root = plat::Widget::create();
    scene()->addChild(root);
    UIInfoPart::init_ui(root);
    EXPECT_FALSE(UIInfoPart::root());
    notice("一", "post");
    EXPECT_EQ(NetClient->m_alertListPost.size(), 1u);
}

TEST_F(UIInfoPartTest, TheLeftBottomPartShowsTheCentreGainsOnItsOwnAnchorsBriefly) {
    // The notice layer is not built here, which shows that the left-bottom part picks up these
    // types by itself.
    auto lb = std::dynamic_pointer_cast<plat::Widget>(UILuaLoader::load("uilayout/LBPart.uif"));
    ASSERT_TRUE(lb);
    scene()->addChild(lb, 12);
    UILeftBottom::init_ui(lb);
    notice("经验+5", "centerEXP");
    notice("金币+9", "centerMoney");
    // A type that belongs to the notice layer, sent along to check that it does not reach the
    // part's anchors.
    notice("其他", "alert");
    for (const char* name : {"post_centerEXP_bg", "post_centerMoney_bg"}) {
        auto lines = UIAlertAttrPlus::movingHints(*lb->findByName(name));
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0]->getAnchorPoint(), plat::Vec2(0, 0));
    }
    // Its type was not sent, so a line here would mean that gains are shown on the wrong anchor.
    EXPECT_TRUE(UIAlertAttrPlus::movingHints(*lb->findByName("post_centerInnerPower_bg")).empty());
    // In total 1.4 seconds after the gain arrived, and its line must be gone by then.
    advance(0.3 + 1 + 0.1);
    EXPECT_TRUE(UIAlertAttrPlus::movingHints(*lb->findByName("post_centerEXP_bg")).empty());
}

// The floaters collect an attribute burst on the notice layer: without it none would fly.
TEST_F(UIInfoPartTest, AnAttributeBurstBecomesFloaterTextsOnceTheLayerIsBuilt) {
    // One attribute row in the shape handleAttrChange takes: a label under "char" and the amount
    // under "value".
    plat::Value rows = plat::Value::list();
    plat::Value hp = plat::Value::map();
    hp.set("char", "mHp:");
    hp.set("value", 5);
    rows.push(hp);
    // Starts from an empty list, so the counts below come from the two bursts alone.
    NetClient->msgMid = plat::Value::list();
    util::handleAttrChange(rows);
    advance(0.3);
    EXPECT_EQ(NetClient->msgMid.size(), 0u) << "no layer yet: nothing collected";
    buildLayer();
    // The same rows again, now with a layer. Exactly one text is expected, so the burst from
    // before the layer is not made up for later.
    util::handleAttrChange(rows);
    advance(0.3);
    ASSERT_EQ(NetClient->msgMid.size(), 1u);
    // rfind with position 0 tests for a prefix: the text must begin with a plus sign and the
    // label, and what follows is left open.
    EXPECT_EQ(NetClient->msgMid[size_t{0}].asString().rfind("+mHp:", 0), 0u);
}

}  // namespace
}  // namespace app::notice_test
