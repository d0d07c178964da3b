// The HUD minimap: the clamped view, the dots of the first nineteen nearby entities, map
// names and ids, the tap, and no new nodes once the first update has run.
#include "src/app/hud/UIMiniMap.h"

#include "platform/native/net_cc.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/hud/UIRightTop.h"
#include "tests/app/hud/hud_fixture.h"

namespace hud {
namespace {

namespace mm = app::UIMiniMap;

// Counts the node itself and everything below it, so a leaf gives 1. Hidden nodes count too, which
// is what lets NoNodeIsMadeAfterTheFirstUpdate tell a dot that is hidden from one that is newly
// made.
size_t countNodes(const plat::Node& n) {
    size_t total = 1;
    for (const auto& c : n.getChildren()) total += countNodes(*c);
    return total;
}

class MiniMap : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The map is entered before the part exists, so the first name and picture must come from
        // the client state that init_ui finds, not from an event it heard.
        enterMap(102, "落霞岛[新手]");
        root = load("RTPart");
        ASSERT_TRUE(root);
        app::UIRightTop::init_ui(root);
        box = root->findByName("main_map_bg");
    }
    void enterMap(int miniId, const std::string& name) {
        app::NetClient->mNetMap.mMiniMapID = miniId;
        app::NetClient->mNetMap.mName = name;
        raise("EVENT_MAP_ENTER");
    }
    std::string text(const char* name) { return std::static_pointer_cast<plat::Text>(box->findByName(name))->getString(); }
    plat::NodePtr dot(int tag) { return mm::mapImage()->getChildByTag(tag); }
    std::string dotFrame(int tag) { return std::static_pointer_cast<plat::ImageView>(dot(tag))->getImage().name; }
    // Counts the visible entity dots with the given picture. Tag 1 is the player's own dot and
    // tags 2 to 20 are the nineteen entity dots. All of them must exist, hidden or not, because
    // dot() is used without a null check, so call mm::update() first.
    size_t shownDots(const std::string& frame) {
        size_t n = 0;
        for (int tag = 2; tag <= 20; ++tag) n += dot(tag)->isVisible() && dotFrame(tag) == frame;
        return n;
    }
    plat::WidgetPtr root;
    plat::NodePtr box;
};

TEST_F(MiniMap, TheNameIsCutBeforeTheBracketAndAMapWithoutIdKeepsThePrevious) {
    EXPECT_EQ(text("lbl_map_name2"), "落霞岛");
    auto image = std::static_pointer_cast<plat::ImageView>(mm::mapImage());
    EXPECT_EQ(image->getImage().name, "minimap/00102.jpg");
    // Id 0 leaves both the old name and the old picture in place, although the new name is set on
    // the client.
    enterMap(0, "别处");
    EXPECT_EQ(text("lbl_map_name2"), "落霞岛");
    EXPECT_EQ(image->getImage().name, "minimap/00102.jpg");
    // A bracket at the very start cuts the name down to an empty string.
    enterMap(7, "[活动]场");
    EXPECT_EQ(text("lbl_map_name2"), "");
    EXPECT_EQ(mm::mapImage(), image);  // made once, reused
}

TEST_F(MiniMap, TheViewCentresThePlayerExceptNearTheEdges) {
    mm::update();
    EXPECT_EQ(text("lbl_map_pos2"), "X:20 Y:20");
    // 60 x 60 tiles: tile 20 is at 200 of 600 and 116.7 of 350; the 220 x 130 window fits.
    EXPECT_NEAR(mm::mapImage()->getPositionX(), -200, 0.01);
    EXPECT_NEAR(mm::mapImage()->getPositionY(), 116.67, 0.01);
    // At tile 0 the view stops at half the window: 220 / 2 = 110 and 130 / 2 = 65. The dot still
    // goes to the true corner; y grows upwards, so the top left of the picture is (0, 350).
    world->forceMove(1, 0, 0);
    mm::update();
    EXPECT_EQ(mm::mapImage()->getPosition(), plat::Vec2(-110, 65));
    EXPECT_EQ(dot(1)->getPosition(), plat::Vec2(0, 350));
    EXPECT_TRUE(dot(1)->isVisible());
    EXPECT_EQ(dotFrame(1), "img_expbar_green");
}

// Players and items take up places among the nineteen without getting a dot. The expected number
// of red dots is therefore counted from the same near list instead of being fixed, as it depends
// on the order of that list.
TEST_F(MiniMap, OnlyTheFirstNineteenNearbyEntriesAndOnlyMonstersAndNpcsGetDots) {
    int id = 100;
    for (int i = 0; i < 6; ++i) world->enterGhost(id++, gs::w::GHOST_PLAYER, "p", 21, 21);
    world->enterItem(id++, 1, "drop", 22, 22);
    world->enterGhost(id++, gs::w::GHOST_NPC, "npc", 23, 23);
    for (int i = 0; i < 20; ++i) world->enterGhost(id++, gs::w::GHOST_MONSTER, "m", 24, 24);
    const auto near = plat::NetCC::instance().getNearGhost(0);
    ASSERT_GT(near.size(), 19u);
    size_t monsters = 0;
    for (size_t i = 0; i < 19; ++i) monsters += plat::NetCC::instance().getGhostByID(near[i])->kind() == gs::w::GHOST_MONSTER;
    mm::update();
    EXPECT_EQ(shownDots("img_expbar_red"), monsters);
    EXPECT_EQ(shownDots("img_expbar_yellow"), 1u);
    EXPECT_LT(monsters, 20u);
}

TEST_F(MiniMap, NoNodeIsMadeAfterTheFirstUpdate) {
    // The baseline is taken after one update, since that one may still create nodes. Thirty new
    // entities and a move must then be shown with the dots already there.
    mm::update();
    const size_t after = countNodes(*box);
    for (int i = 0; i < 30; ++i) world->enterGhost(200 + i, i % 2 ? gs::w::GHOST_MONSTER : gs::w::GHOST_NPC, "g", 25, 25);
    mm::update();
    world->forceMove(1, 40, 40);
    mm::update();
    EXPECT_EQ(countNodes(*box), after);
}

TEST_F(MiniMap, ATapOpensTheWorldMap) {
    ASSERT_TRUE(tap("main_map_bg"));
    const auto& open = last("EVENT_OPEN_PANEL");
    EXPECT_EQ(open["str"].asString(), "panel_minimap");
    EXPECT_FALSE(open["noBg"].truthy());
    EXPECT_TRUE(open["startPos"]["x"].isNumber());
}

}  // namespace
}  // namespace hud
