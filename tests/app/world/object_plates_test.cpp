/*
 * Calls the plate functions for neutral objects, NPCs, ground items, monsters and carts, then
 * reads the result back from the children of the plate. Most tests enter an entity into the fake
 * world, change its attributes or a global switch and call the same function again, because a
 * repeated call must update or remove its own children and not pile them up. Definitions, colours
 * and the cart halo come through worldSeams, which the fixture resets.
 */
#include "src/app/world/object_plates.h"

#include "tests/app/world/plates_fixture.h"

namespace app {
namespace {

using plat::Value;

TEST_F(PlatesTest, TheReturnCountdownOfANeutralObject) {
    // The collect time is in seconds: 3725 is 1 hour, 2 minutes and 5 seconds, shown as 01:02:05.
    auto plate = show(20, Const::GHOST_NEUTRAL, "chest", {{Const::net_collecttime, 3725}});
    show_ghost_name(20, plate);
    auto l = label(plate, "lbl_refresh_time");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getString(), "复活时间：01:02:05");
    EXPECT_EQ(l->getPosition(), plat::Vec2(0, 25));
    // One and a half seconds lets exactly one whole second pass, which keeps the check clear of
    // the tick's edge.
    advance(1.5);
    EXPECT_EQ(l->getString(), "复活时间：01:02:04");
    advance(3725);
    EXPECT_EQ(l->getString(), "复活时间：00:00:00");
    advance(5);
    EXPECT_EQ(l->getString(), "复活时间：00:00:00");
    // The two labels of the fixture and the one countdown.
    EXPECT_EQ(plate->getChildrenCount(), 3u);
}

TEST_F(PlatesTest, TheReturnCountdownIgnoresOtherKindsAndOddTimes) {
    for (Value t : {Value(0), Value(-5), Value("soon"), Value()}) {
        auto plate = show(20, Const::GHOST_NEUTRAL, "chest", {{Const::net_collecttime, t}});
        show_ghost_name(20, plate);
        EXPECT_EQ(plate->getChildByName("lbl_refresh_time"), nullptr) << t.toString();
        // The id is used again in the next round, so the object has to leave first.
        world->leave(20);
    }
    auto monster = show(21, Const::GHOST_MONSTER, "deer", {{Const::net_collecttime, 30}});
    show_ghost_name(21, monster);
    EXPECT_EQ(monster->getChildByName("lbl_refresh_time"), nullptr);
    // A time beyond any sense still counts down without a fault.
    auto huge = show(22, Const::GHOST_NEUTRAL, "stone", {{Const::net_collecttime, 1e300}});
    show_ghost_name(22, huge);
    advance(1.5);
    EXPECT_NE(text(huge, "lbl_refresh_time"), "<none>");
}

TEST_F(PlatesTest, EffectSoundsOnTheRecordingAudio) {
    struct Case {
        Value id;
        int gender;
        double switchEffect;
        const char* played;
    };
    for (const Case& c : {Case{Value("10000"), Const::SEX_MALE, 0, "sound/10010.mp3"},
                          Case{Value("10000"), Const::SEX_FEMALE, 0, "sound/10000.mp3"},
                          Case{Value("20301"), Const::SEX_MALE, 0, "sound/20301.mp3"},
                          Case{Value("10000"), Const::SEX_MALE, 1, ""},
                          Case{Value("../x"), Const::SEX_MALE, 0, ""},
                          Case{Value(""), Const::SEX_MALE, 0, ""}}) {
        createMainRole();
        // The own avatar stays in the world between rounds; only its gender is set anew.
        if (!avatar(1)) show(1, Const::GHOST_THIS, "me");
        setAttr(1, Const::net_gender, c.gender);
        G_.set("SwitchEffect", c.switchEffect);
        // The recorder keeps the calls of earlier rounds, so only those added from this index on
        // belong to the present case.
        size_t before = audio().calls().size();
        plat::NativeHooks::instance().call("play_effect_sound", {c.id, Value(), Value()});
        std::string played;
        for (size_t i = before; i < audio().calls().size(); ++i)
            if (audio().calls()[i].op == "playEffect") played = audio().calls()[i].path;
        // An empty expected path is found in any string, so this line alone can't prove silence;
        // the next one does.
        EXPECT_NE(played.find(c.played), std::string::npos) << c.id.toString();
        if (!*c.played) { EXPECT_EQ(played, "") << c.id.toString(); }
        destroyMainRole();
    }
}

// Two kinds of NPC are told apart by name. A name with a known keyword gets a picture and no
// effectId, whatever the flag; another name, such as 村长, gets an animated task mark chosen by the
// flag.
TEST_F(PlatesTest, NpcFlagsDrawTaskMarksAndFunctionPictures) {
    auto bounty = show(30, Const::GHOST_NPC, "悬赏大使");
    label(bounty, "mNameLabel")->setPosition(0, -60);
    show_npc_flags(0, bounty);
    auto sprite = std::dynamic_pointer_cast<plat::Sprite>(bounty->getChildByName("npc_task"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTag(), kNpcTaskTag);
    EXPECT_TRUE(sprite->isBlendAdditive());
    // Without the frame's art the sprite stays empty just above the name.
    EXPECT_EQ(sprite->getPosition(), plat::Vec2(0, -50));
    show_npc_flags(-10, bounty);
    EXPECT_FALSE(sprite->hasProp("effectId"));

    auto quest = show(31, Const::GHOST_NPC, "村长");
    show_npc_flags(10, quest);
    auto mark = quest->getChildByName("npc_task");
    EXPECT_EQ(mark->getProp("effectId").asInt(), 50011);
    EXPECT_EQ(mark->getPosition(), plat::Vec2(0, 50));
    show_npc_flags(1, quest);
    EXPECT_EQ(mark->getProp("effectId").asInt(), 50012);
    // A flag of -10 leaves an existing mark as it was: the effect stays 50012, although
    // npcTaskEffect(-10) is 50010.
    show_npc_flags(-10, quest);
    EXPECT_EQ(mark->getProp("effectId").asInt(), 50012);
    EXPECT_EQ(quest->getChildrenCount(), 3u);

    auto hall = show(32, Const::GHOST_NPC, "打金空间");
    show_npc_flags(5, hall);
    // For this NPC the call also moves the name label itself, down to -140.
    EXPECT_EQ(hall->getChildByName("mNameLabel")->getPositionY(), -140);
    EXPECT_FALSE(hall->getChildByName("npc_task")->hasProp("effectId"));
    show_npc_flags(0, nullptr);
}

TEST_F(PlatesTest, NpcKeywordsInOrder) {
    EXPECT_EQ(npcPictureWord("合成师"), "hecheng");
    // The name holds two keywords, 城战 and 合成师. The first match in the table's order wins, so
    // moving rows there can change the picture.
    EXPECT_EQ(npcPictureWord("城战规则合成师"), "chengzhan");
    EXPECT_EQ(npcPictureWord("世界第一高手"), "zhuangbei3");
    EXPECT_EQ(npcPictureWord("村长"), "");
    EXPECT_EQ(npcTaskEffect(-10), 50010);
    EXPECT_EQ(npcTaskEffect(7), 50012);
}

TEST_F(PlatesTest, GroundItemsAreNamedAndColouredOnceTheirDefinitionIsHeld) {
    std::optional<ItemLook> held;
    // held is captured by reference, so filling it later in the test acts like a definition that
    // arrives late.
    worldSeams().getItemDefByID = [&](int type) { return type == 5001 ? held : std::nullopt; };
    worldSeams().getItemColor = [](int q) { return q == 3 ? plat::Color3B(0xAA, 0x00, 0xFF) : plat::Color3B(1, 1, 1); };
    world->enterItem(40, 5001, "屠龙", 8, 8);
    auto plate = avatar(40)->getNameSprite();
    plate->removeAllChildren();
    addLabel(plate, "mNameLabel", "native name");
    set_item_name(40, plate);
    // Without a definition the label keeps the text the native side gave it.
    EXPECT_EQ(text(plate, "mNameLabel"), "native name");
    held = ItemLook{5001, 0, 3};
    set_item_name(40, plate);
    EXPECT_EQ(text(plate, "mNameLabel"), "屠龙");
    EXPECT_EQ(color(plate, "mNameLabel"), 0xAA00FFu);
    // An effect resource of 0 means no light effect on the label.
    EXPECT_EQ(label(plate, "mNameLabel")->getChildByName("guangzhuEffect"), nullptr);
    held->mEffectRes = 7001;
    auto label1 = label(plate, "mNameLabel");
    size_t children = label1->getChildrenCount();
    set_item_name(40, plate);
    set_item_name(40, plate);
    auto fx = label1->getChildByName("guangzhuEffect");
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->getProp("effectId").asInt(), 7001);
    EXPECT_EQ(fx->getPosition(), plat::Vec2(50, 0));
    // Two calls with resource 7001 add one child in total, so the effect is not stacked.
    EXPECT_EQ(label1->getChildrenCount(), children + 1);
    set_item_name(999, plate);
}

TEST_F(PlatesTest, MonsterTitlesCartsAndNames) {
    auto boss = show(50, Const::GHOST_MONSTER, "boss", {{Const::net_show_head, 14}, {Const::net_isboss, 1}});
    show_monster_title(50, boss);
    // Head value 14 maps to the frame boss10, while 19 below has no frame and leaves no sprite.
    EXPECT_EQ(frame(boss, "mTitleSprite"), "boss10");
    EXPECT_EQ(boss->getChildByName("mTitleSprite")->getPosition(), plat::Vec2(0, 60));
    EXPECT_EQ(boss->getPosition(), plat::Vec2(33, 88));
    show_monster_name(boss, "Boss King");
    EXPECT_EQ(text(boss, "mNameLabel"), "Boss King");
    G_.set("ShieldTitle", 1);
    show_monster_title(50, boss);
    EXPECT_EQ(boss->getChildByName("mTitleSprite"), nullptr);
    G_.set("ShieldTitle", 0);
    setAttr(50, Const::net_show_head, 19);
    show_monster_title(50, boss);
    EXPECT_EQ(boss->getChildByName("mTitleSprite"), nullptr);

    int halo = 0;
    // Gives -1 for a wrong kind or a null ghost, so 60 proves that the right avatar was passed
    // along.
    worldSeams().showDartHalo = [&](int kind, plat::PixesGhost* g) { halo = g && kind == Const::GHOST_DART ? g->id() : -1; };
    world->enterGhost(60, Const::GHOST_DART, "cart", 12, 12);
    auto cart = avatar(60)->getNameSprite();
    show_monster_title(60, cart);
    EXPECT_EQ(halo, 60);
    show_dart_name(cart, "Bob's cart");
    show_dart_name(cart, "Bob's cart 2");
    EXPECT_EQ(text(cart, "mNameLabel"), "Bob's cart 2");
    EXPECT_EQ(cart->getPosition(), plat::Vec2(33, 118));
    // The second name went into the label the first call used.
    EXPECT_EQ(cart->getChildrenCount(), 1u);
    // An empty name and a null plate only have to be survived.
    show_dart_name(cart, "");
    show_dart_name(nullptr, "x");
}

}  // namespace
}  // namespace app
