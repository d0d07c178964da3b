/*
 * Drives the quick-refine dialog from a used scroll to the script request. A press on a slot
 * button raises a confirm tip naming that slot, and calling the tip's callback sends the request.
 * The level and id in it come from the scroll last used, so the tests use a scroll before they
 * press, except the one that opens the dialog by name.
 */
#include "src/app/panels/crafting/forge/PanelQuickAddEquip.h"
#include "src/app/world/game_item_use.h"
#include "src/app/world/util_links.h"
#include "tests/app/panels/crafting/forge/forge_fixture.h"

namespace forgetest {
namespace {

using app::PanelQuickAddEquip;

class QuickRefine : public Forge {
protected:
    void SetUp() override {
        Forge::SetUp();
        // The hook is shared state behind a returned reference, so it has to be cleared again in
        // TearDown, or the lambda would stay set for later tests.
        app::linkUseItemOpenEntry() = [](int typeId) { return app::util::useItemOpen(typeId); };
    }
    void TearDown() override {
        app::linkUseItemOpenEntry() = nullptr;
        Forge::TearDown();
    }
    std::shared_ptr<PanelQuickAddEquip> dialog() {
        return std::dynamic_pointer_cast<PanelQuickAddEquip>(panels().module("panel_quickAddEquip"));
    }
    // Uses the scroll at bag position 9 as the bag's double tap does.
    void useScroll(int type) {
        place({item(9, type)});
        cache({def(type, ITEM_TYPE_OTHER)});
        app::NetClient->BagUseItem(9, type);
        step(2);
        ASSERT_TRUE(dialog());
    }
    // Other tips use the same event, so they are filtered by "str". The order of firing is kept,
    // so back() is the latest press.
    std::vector<plat::Value> confirms() {
        std::vector<plat::Value> out;
        for (const auto& e : events(app::EVENT_SHOW_TIPS))
            if (e["str"].toString() == "confirm") out.push_back(e);
        return out;
    }
};

TEST_F(QuickRefine, TheConfirmationNamesTheSlotNotTheButton) {
    place({item(-4, kCloth), item(-10, kGlove), item(-11, kGlove), item(-26, 14001)});
    cache({equipment(14001, 13)});
    useScroll(28000012);
    sent({});  // the scroll sent no bag-use request
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL).back()["value"].asInt(), 20);
    // The first number is a button, not a bag position: 2 is the cloth at -4. Both gloves share
    // one type, so left and right can only be told by slot.
    const std::pair<size_t, const char*> cases[] = {{2, "衣服"}, {7, "左手套"}, {8, "右手套"}, {11, "护心镜"}};
    for (const auto& [entry, name] : cases) {
        dialog()->pressSlot(entry);
        EXPECT_EQ(confirms().back()["lblConfirm"].toString(), std::string("确认将") + name + "洗炼20级吗？");
    }
    EXPECT_EQ(confirms().back()["btnConfirm"].toString(), "确认");
    EXPECT_EQ(confirms().back()["btnCancel"].toString(), "取消");
}

TEST_F(QuickRefine, AnUncachedPieceGivesTheNoticeUntilItsDefinitionArrives) {
    place({item(-6, 15001)});
    useScroll(28000013);
    // A piece is worn at -6, but its type has no definition yet, so the notice is the same as for
    // the empty slot.
    dialog()->pressSlot(3);
    dialog()->pressSlot(4);  // nothing worn
    EXPECT_EQ(alerts(), (std::vector<std::string>{"该部位没有装备道具", "该部位没有装备道具"}));
    EXPECT_TRUE(confirms().empty());
    cache({equipment(15001, 3)});
    dialog()->pressSlot(3);
    ASSERT_EQ(confirms().size(), 1u);
    EXPECT_EQ(confirms()[0]["lblConfirm"].toString(), "确认将头盔洗炼15级吗？");
}

TEST_F(QuickRefine, EachConfirmSendsOneRequestWithTheCurrentScroll) {
    place({item(-2, kSword), item(-4, kCloth)});
    useScroll(28000014);
    sent({});
    auto confirmOf = [&](size_t entry) {
        dialog()->pressSlot(entry);
        confirms().back()["confirmCallBack"].call({});
    };
    confirmOf(2);
    // The same slot confirmed twice sends two equal requests; nothing merges them.
    confirmOf(2);
    close("panel_quickAddEquip");
    useScroll(28000013);  // another scroll: its level and id
    confirmOf(1);
    auto s = scripts(3);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].first, "gui.PanelXiLian.handlePanelData");
    EXPECT_EQ(s[0].second, R"({"actionid":"quickXilian","pos":-4,"nextlevel":12,"id":28000014})");
    EXPECT_EQ(s[1].second, s[0].second);
    EXPECT_EQ(s[2].second, R"({"actionid":"quickXilian","pos":-2,"nextlevel":15,"id":28000013})");
}

TEST_F(QuickRefine, OpenedByNameAloneAPressSendsNothing) {
    // The sword is worn and defined, so the silence comes from the missing scroll and not from an
    // empty slot.
    place({item(-2, kSword)});
    open("panel_quickAddEquip");
    step(2);
    ASSERT_TRUE(dialog());
    dialog()->pressSlot(1);
    EXPECT_TRUE(confirms().empty());
    sent({});
}

}  // namespace
}  // namespace forgetest
