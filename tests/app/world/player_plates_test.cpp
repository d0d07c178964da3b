/*
 * Checks what a player's plate shows: titles and guild line, name colour, VIP mark, kingdom marks
 * and the corpse king countdown. The input is the attributes of the ghost together with
 * NetClient's guild, attack mode and model data; the output is read from the plate's children and,
 * for marks, from the avatar's effects. Tables of cases cover the titles and colours, while single
 * tests follow a plate through several calls, where old children must be reused, hidden or
 * removed. Some calls go through NativeHooks by name, as the native side makes them.
 */
#include "src/app/world/player_plates.h"

#include "tests/app/world/plates_fixture.h"

namespace app {
namespace {

using plat::Value;
constexpr int kPlayer = 7;

struct TitleCase {
    const char* what;
    std::string tokens;
    std::string guild;
    int rank;
    double shieldTitle;
    std::string official, boss, juewei, titleFrame, guildLine;
    unsigned guildColor;
    int shuMark;
};

// A case prints as what it is about, not as the bytes of the record.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.what; }

class PlayerTitle : public PlatesTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(PlayerTitle, TokensBecomeLabelsFramesAndMarks) {
    const TitleCase& c = GetParam();
    NetClient->mKingGuild = "Kings";
    G_.set("ShieldTitle", c.shieldTitle);
    auto plate = show(kPlayer, Const::GHOST_PLAYER, "p",
                      {{Const::net_name_pre, Value(c.tokens)},
                       {Const::net_guild_name, Value(c.guild)},
                       {Const::net_guild_title, c.rank}});
    // A colour no rule would produce, so that a label left untouched can be told from one that was
    // repainted.
    label(plate, "mGuildLabel")->setTextColor(plat::Color4B(1, 2, 3, 255));
    show_player_title(kPlayer, plate);
    EXPECT_EQ(text(plate, "mOfficialTitle"), c.official);
    EXPECT_EQ(text(plate, "mBossTitle"), c.boss);
    EXPECT_EQ(text(plate, "mJueweiTitle"), c.juewei);
    EXPECT_EQ(frame(plate, "mTitleSprite"), c.titleFrame);
    EXPECT_EQ(text(plate, "mGuildLabel"), c.guildLine);
    EXPECT_EQ(color(plate, "mGuildLabel"), c.guildColor);
    EXPECT_EQ(effect(kPlayer, "shu"), c.shuMark);
    // Positions are looked at only where the child is expected, since getChildByName gives null
    // for a missing one.
    if (c.titleFrame != "<none>") { EXPECT_EQ(plate->getChildByName("mTitleSprite")->getPosition(), plat::Vec2(75, -25)); }
    if (c.official != "<none>") { EXPECT_EQ(plate->getChildByName("mOfficialTitle")->getPosition(), plat::Vec2(-100, -100)); }
    if (c.juewei != "<none>") { EXPECT_EQ(plate->getChildByName("mJueweiTitle")->getPosition(), plat::Vec2(100, -100)); }
    EXPECT_EQ(plate->getChildByName("mGuildLabel")->getPositionY(), -125);
}

// kKept is the colour set on the guild label before the call. The ruling guild's line keeps it;
// the others turn cyan, even when the line is empty.
const unsigned kCyan = 0x00FFFF, kKept = 0x010203;
// The rows pin the limits of the tables. Kingdom 9, juewei 11 and highplay 99 lie outside and draw
// nothing, as do "x" and "-2" in place of a number. A kill count too large for an int is held at
// 2147483647. Rank 101 leaves the guild line empty, 150 shows the bare name, and 102, 300 and 1000
// add a suffix. ShieldTitle removes the title sprite but not the guild line.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerTitle,
    ::testing::Values(
        TitleCase{"kill count and rank", "guanwei_12|juewei_3", "", 0, 0, "[斩杀：12人]", "<none>", "[Lv：玄仙]",
                  "<none>", "", kCyan, 0},
        TitleCase{"kingdom with army rank", "ggggggg_6|ganjie_4", "", 0, 0, "<none>", "[蜀国]", "[Lv：牙门将]",
                  "<none>", "", kCyan, 76402},
        TitleCase{"king guild leader", "", "Kings", 1000, 0, "<none>", "<none>", "<none>", "kingofkings",
                  "[王城]Kings(帮主)", kKept, 0},
        TitleCase{"king guild leader, titles shielded", "", "Kings", 1000, 1, "<none>", "<none>", "<none>", "<none>",
                  "[王城]Kings(帮主)", kKept, 0},
        TitleCase{"highplay ignored for a king-guild elite", "highplay_3", "Kings", 102, 0, "<none>", "<none>",
                  "<none>", "king_title", "[王城]Kings(精英)", kKept, 0},
        TitleCase{"highplay of an ordinary player", "highplay_14", "Other", 300, 0, "<none>", "<none>", "<none>",
                  "boss10", "Other(副帮主)", kCyan, 0},
        TitleCase{"rank 101 has no guild line", "", "Other", 101, 0, "<none>", "<none>", "<none>", "<none>", "", kCyan,
                  0},
        TitleCase{"another rank of 102 or more has no suffix", "", "Other", 150, 0, "<none>", "<none>", "<none>",
                  "<none>", "Other", kCyan, 0},
        TitleCase{"indexes outside the tables", "ggggggg_9|juewei_11|highplay_99", "", 0, 0, "<none>", "<none>",
                  "<none>", "<none>", "", kCyan, 0},
        TitleCase{"numbers that are no digits", "guanwei_x|juewei_-2", "", 0, 0, "<none>", "<none>", "<none>",
                  "<none>", "", kCyan, 0},
        TitleCase{"a huge kill count saturates", "guanwei_99999999999999", "", 0, 0, "[斩杀：2147483647人]",
                  "<none>", "<none>", "<none>", "", kCyan, 0}),
    [](const auto& info) {
        std::string n;
        // GoogleTest takes only letters, digits and underscores in a case name, so "king guild
        // leader" becomes king_guild_leader. The cast is needed because isalnum is undefined for a
        // negative char.
        for (char ch : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST_F(PlatesTest, RepeatedCallsKeepOneSetOfChildrenAndTheSecondPlayerGetsNoMark) {
    // Three tokens at once, so that the count of children covers the kingdom title, the army rank
    // and the countdown together.
    auto first = show(7, Const::GHOST_PLAYER, "a", {{Const::net_name_pre, Value("ggggggg_6|ganjie_4|shiwangTime_1")}});
    auto second = show(8, Const::GHOST_PLAYER, "b", {{Const::net_name_pre, Value("ggggggg_6")}});
    show_player_title(7, first);
    size_t children = first->getChildrenCount();
    for (int i = 0; i < 5; ++i) show_player_title(7, first);
    EXPECT_EQ(first->getChildrenCount(), children);
    show_player_title(8, second);
    // The second player has the kingdom token but no ganjie token, so neither the rank label nor
    // the shu mark may appear.
    EXPECT_EQ(text(second, "mJueweiTitle"), "<none>");
    EXPECT_EQ(effect(8, "shu"), 0);
    EXPECT_EQ(effect(7, "shu"), 76402);
}

TEST_F(PlatesTest, TheBossTitleKeepsTheColourItWasCreatedWith) {
    auto plate = show(7, Const::GHOST_PLAYER, "a", {{Const::net_name_pre, Value("ggggggg_5")}});
    show_player_title(7, plate);
    setAttr(7, Const::net_name_pre, Value("ggggggg_7"));
    show_player_title(7, plate);
    EXPECT_EQ(text(plate, "mBossTitle"), "[吴国]");
    // The text has changed to the new kingdom, but the label is reused and its colour is set only
    // on creation, so 0xFF8C00 from kingdom 5 remains.
    EXPECT_EQ(color(plate, "mBossTitle"), 0xFF8C00u);
    setAttr(7, Const::net_name_pre, Value("guanwei_3"));
    show_player_title(7, plate);
    EXPECT_EQ(text(plate, "mBossTitle"), "<none>");
    EXPECT_EQ(effect(7, "wu"), 0);
}

TEST_F(PlatesTest, TheCorpseKingCountdownRunsOnTheWallClockThenHides) {
    // The token carries the start time in wall seconds, and the countdown lasts 180 seconds from
    // it. Started at kNow it reads 03:00.
    auto plate = show(7, Const::GHOST_PLAYER, "a", {{Const::net_name_pre, Value("shiwangTime_" + std::to_string(kNow))}});
    show_player_title(7, plate);
    auto count = label(plate, "mCountDown");
    auto icon = plate->getChildByName("icon_book");
    ASSERT_TRUE(count && icon);
    EXPECT_EQ(count->getString(), "03:00");
    EXPECT_TRUE(count->isVisible() && icon->isVisible());
    advance(1.5);
    EXPECT_EQ(count->getString(), "02:59");
    // 179.5 seconds have now passed, which leaves the last second on show; the next step goes to
    // 180.5 and hides both nodes.
    advance(178.0);
    EXPECT_EQ(count->getString(), "00:01");
    EXPECT_TRUE(count->isVisible());
    advance(1.0);
    EXPECT_FALSE(count->isVisible());
    EXPECT_FALSE(icon->isVisible());
    // A later call without the token removes the countdown; the icon stays hidden.
    setAttr(7, Const::net_name_pre, Value(""));
    show_player_title(7, plate);
    EXPECT_EQ(plate->getChildByName("mCountDown"), nullptr);
    EXPECT_FALSE(plate->getChildByName("icon_book")->isVisible());
}

TEST_F(PlatesTest, ACorpseKingTimeFromFarAwayNeitherLoopsNorBreaks) {
    // One start lies far in the future, the other far in the past. The label exists for both, but
    // after two seconds it is visible only for the future one.
    for (std::string t : {"99999999999", "1"}) {
        auto plate = show(7, Const::GHOST_PLAYER, "a", {{Const::net_name_pre, Value("shiwangTime_" + t)}});
        show_player_title(7, plate);
        advance(2.0);
        auto count = label(plate, "mCountDown");
        ASSERT_TRUE(count);
        EXPECT_EQ(count->isVisible(), t != "1") << t;
        world->leave(7);
    }
}

TEST_F(PlatesTest, TheTitleSpriteHidesWhileThePlayerIsDead) {
    NetClient->mKingGuild = "K";
    auto plate = show(7, Const::GHOST_PLAYER, "a", {{Const::net_guild_name, Value("K")}, {Const::net_guild_title, 1000}});
    show_player_title(7, plate);
    EXPECT_TRUE(plate->getChildByName("mTitleSprite")->isVisible());
    setAttr(7, Const::net_hp, 0);
    // Death hides the sprite and leaves it on the plate, unlike ShieldTitle, which removes it.
    show_player_title(7, plate);
    EXPECT_FALSE(plate->getChildByName("mTitleSprite")->isVisible());
}

TEST_F(PlatesTest, TheCandidateGuildCountsAsRuling) {
    // Only the candidate is set here; its guild still gets the [王城] prefix and the king_title
    // frame.
    NetClient->KHcandidate = "C";
    auto plate = show(7, Const::GHOST_PLAYER, "a", {{Const::net_guild_name, Value("C")}, {Const::net_guild_title, 200}});
    show_player_title(7, plate);
    EXPECT_EQ(text(plate, "mGuildLabel"), "[王城]C(长老)");
    EXPECT_EQ(frame(plate, "mTitleSprite"), "king_title");
}

// One row for updateNameColor. team is given to the own character as well as to the other one,
// while guild, pkState and the second entity are used only when kind is not GHOST_THIS.
struct ColorCase {
    const char* what;
    int mode;
    int kind;
    int pk, pkState, team;
    std::string guild, ownGuild;
    unsigned expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.what; }

class NameColour : public PlatesTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(NameColour, PkAndAttackModeChooseTheColour) {
    const ColorCase& c = GetParam();
    NetClient->mAttackMode = c.mode;
    // The own character is entered in each case, because guild mode compares the other player's
    // guild with its guild.
    show(1, Const::GHOST_THIS, "me", {{Const::net_guild_name, Value(c.ownGuild)}, {Const::net_teamid, c.team}});
    // The entity whose colour is checked: 1 for the own character, 9 for another.
    int id = c.kind == Const::GHOST_THIS ? 1 : 9;
    if (id == 9)
        show(9, c.kind, "other",
             {{Const::net_pkvalue, c.pk}, {Const::net_pkstate, c.pkState}, {Const::net_guild_name, Value(c.guild)},
              {Const::net_teamid, c.team}});
    else
        setAttr(1, Const::net_pkvalue, c.pk);
    updateNameColor(id);
    EXPECT_EQ(color(avatar(id)->getNameSprite(), "mNameLabel"), c.expected);
}

// In mode 101 the pk value decides: 400 is red and 100 yellow, or grey when the pk state is set.
// Mode 103 overrides this for players, with orange for another guild and blue for the same one;
// two empty guild names count as the same, and a monster keeps its pk colour. Mode 105 paints by
// camp, and camp 7, which it doesn't know, falls back to the pk colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameColour,
    ::testing::Values(ColorCase{"white", 101, Const::GHOST_PLAYER, 0, 0, 0, "", "", 0xFFFFFF},
                      ColorCase{"red pk", 101, Const::GHOST_PLAYER, 400, 0, 0, "", "", 0xF50428},
                      ColorCase{"grey pk state", 101, Const::GHOST_PLAYER, 100, 1, 0, "", "", 0x7E5D48},
                      ColorCase{"yellow pk", 101, Const::GHOST_PLAYER, 100, 0, 0, "", "", 0xE4ED50},
                      ColorCase{"guild mode other guild over pk", 103, Const::GHOST_PLAYER, 450, 0, 0, "A", "B",
                                0xFF9C00},
                      ColorCase{"guild mode same guild", 103, Const::GHOST_PLAYER, 0, 0, 0, "A", "A", 0x0000FF},
                      ColorCase{"guild mode without guilds", 103, Const::GHOST_PLAYER, 0, 0, 0, "", "", 0x0000FF},
                      ColorCase{"guild mode own character", 103, Const::GHOST_THIS, 450, 0, 0, "", "", 0x0000FF},
                      ColorCase{"guild mode keeps a monster's pk colour", 103, Const::GHOST_MONSTER, 450, 0, 0, "",
                                "", 0xF50428},
                      ColorCase{"team mode stranger", 102, Const::GHOST_PLAYER, 0, 0, 0, "", "", 0xFFFFFF},
                      ColorCase{"camp 2", 105, Const::GHOST_PLAYER, 0, 0, 2, "", "", 0xB22222},
                      ColorCase{"camp own character", 105, Const::GHOST_THIS, 0, 0, 3, "", "", 0x1E90FF},
                      ColorCase{"camp unknown keeps pk", 105, Const::GHOST_PLAYER, 400, 0, 7, "", "", 0xF50428}),
    [](const auto& info) {
        std::string n;
        for (char ch : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// The model in slot 5 of the player's entry is used when there is one, otherwise net_state. Either
// number is added to 90000: model 8 gives 90008 and state 3 gives 90003. State 0 still draws
// 90000, but a text draws nothing.
TEST_F(PlatesTest, TheVipMarkByModelOrState) {
    struct Case {
        int model;
        Value state;
        int effectId;
        plat::Vec2 at;
    };
    for (const Case& c : {Case{7, Value(), 90007, {-30, 97}}, Case{8, Value(), 90008, {-20, 75}},
                          Case{0, Value(3), 90003, {-30, 97}}, Case{0, Value(0), 90000, {-30, 97}},
                          Case{0, Value("vip"), 0, {}}}) {
        // A model left from the round before would hide the state that the next case tests.
        NetClient->mModels.clear();
        if (c.model) NetClient->mModels[7][5] = c.model;
        show(7, Const::GHOST_PLAYER, "a", {{Const::net_state, c.state}});
        show_player_vip(7);
        EXPECT_EQ(effect(7, "dengji"), c.effectId) << c.model;
        if (c.effectId) {
            auto e = avatar(7)->getEffect("dengji");
            EXPECT_EQ(e->getPosition(), c.at);
            EXPECT_EQ(e->getProp("group").asInt(), 4);
            EXPECT_EQ(e->getLocalZOrder(), 10);
        }
        world->leave(7);
    }
}

TEST_F(PlatesTest, KingdomMarksKeepOtherFamilies) {
    show(7, Const::GHOST_PLAYER, "a");
    auto& hooks = plat::NativeHooks::instance();
    hooks.call("show_player_wei9", {7});
    hooks.call("show_player_shu1", {7});
    // A second mark of the same family replaces the first, so shu3 wins over shu1, while the wei
    // mark stays beside it.
    hooks.call("show_player_shu3", {7});
    EXPECT_EQ(effect(7, "wei"), 76901);
    EXPECT_EQ(effect(7, "shu"), 76302);
    auto wei = avatar(7)->getEffect("wei");
    EXPECT_EQ(wei->getPosition(), plat::Vec2(35, 0));
    // A negative order draws the mark behind the avatar's children of order 0 and above.
    EXPECT_EQ(wei->getLocalZOrder(), -10);
    EXPECT_EQ(avatar(7)->getEffect("shu")->getPosition(), plat::Vec2(35, -10));
    hooks.call("show_player_wu2", {123});  // no avatar: nothing
}

TEST_F(PlatesTest, GoneOrMissingNodesChangeNothing) {
    auto plate = show(7, Const::GHOST_PLAYER, "a", {{Const::net_name_pre, Value("guanwei_1")}});
    auto& hooks = plat::NativeHooks::instance();
    hooks.call("show_player_title", {7, Value()});
    // The plate is real but id 999 has no ghost, so the guanwei token of player 7 must not be
    // drawn on it.
    hooks.call("show_player_title", {999, Value(plate)});
    EXPECT_EQ(text(plate, "mOfficialTitle"), "<none>");
    // Without a name label the colour call has nothing to paint, and the VIP mark is not drawn
    // either.
    plate->removeChildByName("mNameLabel");
    hooks.call("updateNameColor", {7});
    hooks.call("show_player_vip", {7});
    EXPECT_EQ(effect(7, "dengji"), 0);
    hooks.call("show_player_title", {});
}

TEST_F(PlatesTest, EveryHookIsRegisteredByName) {
    // Adding or removing a hook means changing this number. The fixture also uses the list to
    // unregister the hooks, so a name missing from it would stay registered after the test.
    EXPECT_EQ(plateHookNames().size(), 38u);
    for (const auto& name : plateHookNames()) EXPECT_TRUE(plat::NativeHooks::instance().has(name)) << name;
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST_F(PlatesTest, APlateWithoutTheWorldsLabelsGetsItsOwn) {
    // Enters the ghost directly and not through show(), which would clear the plate and add the
    // labels itself. The labels found here were made by the hooks while the ghost entered.
    world->enterGhost(9, Const::GHOST_PLAYER, "Bob", 9, 9, {{Const::net_guild_name, plat::Value("G")}, {Const::net_guild_title, 102}});
    auto plate = avatar(9)->getNameSprite();
    EXPECT_EQ(text(plate, "mNameLabel"), "Bob");
    EXPECT_EQ(text(plate, "mGuildLabel"), "G(精英)");
    world->enterGhost(10, Const::GHOST_NPC, "合成师", 10, 9);
    EXPECT_EQ(text(avatar(10)->getNameSprite(), "mNameLabel"), "合成师");
}

}  // namespace
}  // namespace app
