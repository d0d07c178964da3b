// The shortcut setup screen against the fake game server: the slots saved after each
// change, the pages, what is offered and what is refused.
#include "src/app/panels/menus/PanelQuickSet.h"

#include "platform/ui/image_view.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/hud/corner_fixture.h"

namespace corner_hud {
namespace {

using Records = std::vector<std::array<int, 3>>;

// Drives the panel object directly, without the panel manager. A record is slot, type and id; type
// 2 is a skill and type 1 an item.
class QuickSet : public CornerHudTest {
protected:
    static constexpr int kPotion = 32010001;

    void SetUp() override {
        CornerHudTest::SetUp();
        // The order value falls as the id rises: 402 gets 98, 401 gets 99 and 400 gets 100, so a
        // list sorted by order runs against the ids. Cast way 3 makes 402 a passive skill.
        for (int id : {100, 400, 401, 402}) describe(id, id == 402 ? 3 : 1, 500 - id);
        app::NetClient->mShortCut[1] = app::ShortCut{1, 2, 400, 1};
        app::NetClient->mShortCut[2] = app::ShortCut{2, 2, 401, 1};
        app::NetClient->mShortCut[11] = app::ShortCut{11, 1, kPotion, 1};
        app::NetClient->mBagSlotAdd = 10;
        // The same potion lies at bag positions 140 and 155, one on each side of the limit of 150.
        potion(kPotion, 1, {{140, 3}, {155, 2}});
    }
    // The view is built and attached before onPanelOpen() runs. A second call in one test replaces
    // root while the panel object stays the same.
    void open(plat::Value extend = plat::Value::map()) {
        root = std::dynamic_pointer_cast<plat::Widget>(panel.initView(extend));
        ASSERT_TRUE(root);
        host->addChild(root);
        root->setPosition(750, 600);
        panel.onPanelOpen(extend);
        step(1);
    }
    void describe(int id, int castWay, int order) {
        app::SkillDesp d;
        d.skill_id = id;
        d.mCastWay = castWay;
        d.mOrderID = order;
        d.mName = "技能" + std::to_string(id);
        app::NetClient->m_skillsDesp.push_back(d);
    }
    // The records of every shortcut save the server read, in order.
    std::vector<Records> saves() {
        // Requests still under way must reach the server first, or the latest save would be
        // missing.
        flushRequests();
        std::vector<Records> out;
        for (const auto& r : gameServer().received()) {
            if (r.id != plat::msg::cReqSaveShortcut) continue;
            auto body = r.body();
            Records recs;
            for (int n = body.readInt(); n > 0; --n) {
                // The declarators are read from left to right, which keeps the order of the
                // fields: slot, type, id.
                const int cut = body.readInt(), type = body.readInt();
                recs.push_back({cut, type, body.readInt()});
            }
            out.push_back(recs);
        }
        return out;
    }
    std::shared_ptr<app::UITableView> table(const char* name) { return find<app::UITableView>(root, name); }
    std::string yaoIcon(int row) {
        return find<plat::ImageView>(table("listYao")->getModelByIndex(row), "skillIcon")->getImage().name;
    }

    app::PanelQuickSet panel;
    plat::WidgetPtr root;
};

// Setting something that already has a slot moves it: 401 leaves slot 2 for 5, and the potion
// leaves 11 for 9. Each change sends the whole set in slot order, not just the difference.
TEST_F(QuickSet, MovingASkillAndAPotionSavesOneNewSetEach) {
    open();
    EXPECT_EQ(panel.curSelected(), 1);
    tapOn(find(root, "content5"));
    EXPECT_EQ(panel.curSelected(), 5);
    // The list is sorted by order: 402, 401, 400 (the plain attack is never listed).
    EXPECT_EQ(table("listSkill")->total(), 3);
    // Rows count from 1, so row 2 of 402, 401, 400 is 401.
    tapOn(table("listSkill")->getModelByIndex(2));
    tapOn(find(root, "btnDaoJu"));
    EXPECT_EQ(panel.curSelected(), 4);
    EXPECT_EQ(find(table("listYao")->getModelByIndex(4), "imgSelected")->isVisible(), true);
    // Row r of the item page is slot 8 + r: row 1 saves as slot 9, and the potion's old slot 11
    // was row 3.
    tapOn(table("listYao")->getModelByIndex(1));
    panel.setShortCutProp(kPotion);
    step(1);
    EXPECT_EQ(yaoIcon(3), "picicon/null.png");
    EXPECT_EQ(yaoIcon(1), "picicon/" + std::to_string(kPotion) + ".png");
    EXPECT_EQ(saves(), (std::vector<Records>{{{1, 2, 400}, {5, 2, 401}, {11, 1, kPotion}},
                                             {{1, 2, 400}, {5, 2, 401}, {9, 1, kPotion}}}));
}

// The first clear removes the skills in slots 1 and 2 and leaves the potion. The second removes
// the potion, and the empty set is still sent, as a save with no records.
TEST_F(QuickSet, ClearingEmptiesOnlyTheCurrentPage) {
    open();
    tapOn(find(root, "btnClearSet"));
    open(plat::Value(plat::ValueMap{{"mParam", plat::Value(plat::ValueMap{{"type", 2}})}}));
    EXPECT_EQ(panel.curType(), app::PanelQuickSet::kItemPage);
    tapOn(find(root, "btnClearSet"));
    EXPECT_EQ(saves(), (std::vector<Records>{{{11, 1, kPotion}}, {}}));
}

TEST_F(QuickSet, OnlyBagPositionsBelow150AreOffered) {
    EXPECT_EQ(app::PanelQuickSet::getNeedItems(), (std::vector<int>{140}));
    open();
    // The table keeps its fixed number of cells although a single position is offered.
    EXPECT_EQ(table("listBag")->total(), app::PanelQuickSet::kBagCells);
}

TEST_F(QuickSet, PassiveSkillsAndMissingSelectionsAreRefused) {
    open();
    panel.setShortCutSkill(402);
    EXPECT_EQ(alertCount("被动技能不可设置|alert"), 1u);
    // Closing drops the selection, so both setters are refused below, even for a skill and a
    // potion that could otherwise be set.
    panel.onPanelClose();
    panel.setShortCutSkill(400);
    panel.setShortCutProp(kPotion);
    EXPECT_EQ(alertCount("请先选中右侧需要设置的位置！|alert"), 2u);
    EXPECT_TRUE(saves().empty());
}

TEST_F(QuickSet, SkillDetailsOpenTheSkillScreenOnTheSelectedSlot) {
    open();
    // Forgets the events raised by opening, so that last() finds the one from the button.
    events.clear();
    tapOn(find(root, "btnFanHui"));
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["skillId"].asInt(), 400);
    // Slot 7 is empty, so the event carries no skill id but still names the skill screen.
    tapOn(find(root, "content7"));
    tapOn(find(root, "btnFanHui"));
    EXPECT_TRUE(last("EVENT_OPEN_PANEL")["skillId"].isNil());
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), "main_skill");
}

}  // namespace
}  // namespace corner_hud
