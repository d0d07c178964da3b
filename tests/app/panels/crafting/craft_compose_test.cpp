// The equipment synthesis screen and its card: the opening requests, the category list
// asking for its page, the recipe rows, the notice mask, the luck options with the
// confirmation, and the card raised at touch-down.
#include "src/app/panels/crafting/PanelCompose.h"

#include "src/app/net/net_client.h"
#include "tests/app/panels/crafting/craft_fixture.h"

namespace crafttest {
namespace {

// Plays the server for the synthesis screen: a test opens it, pushes replies and compares the
// exact JSON texts sent to this path. One command, getComposeData, brings both lists, so the
// effect of a reply depends on whether it holds leftData, rightData or a notice. The row chosen on
// the left goes out as `page` in later requests. sentTo() empties the whole wire and returns the
// texts for its path, so a call whose result is ignored clears earlier requests. The card is fed
// by the tips event, raised either by a touch on a material or directly by a test.
constexpr const char* kPath = "gui.PanelCompose.handlePanelData";

// Row numbers, counted from 1, are the page numbers. Row 2 has equipType 11, which has a level
// hint, while 21 and 22 on the other rows have none; the typeId of row 3 is a text, for the case
// without a picture.
const char* const kCategories =
    R"({"cmd":"getComposeData","serverDay":3,"leftData":[{"str":"90级装备合成","typeId":4101,"equipType":21},)"
    R"({"str":"16转龍装","typeId":4102,"equipType":11},{"str":"95级装备合成","typeId":"x","equipType":22}]})";

// `more` follows the closing bracket of the list, so it has to begin with a comma when it is
// given.
std::string recipes(const std::string& rows, const std::string& more = "") {
    return R"({"cmd":"getComposeData","rightData":[)" + rows + "]" + more + "}";
}

class Compose : public Crafting {
protected:
    void SetUp() override {
        Crafting::SetUp();
        // Recipe rows name their result through typeId 30001, so the definition has to be cached
        // before the first reply is drawn.
        cache({itemscreens::equipment(30001, 1, [](app::ItemDef& d) { d.mName = "神龍战刃"; })});
    }
    void openScreen() {
        open("main_compose");
        sentTo(kPath);
    }
    void reply(const std::string& body) { push("PanelCompose", body); }
    // The id is pasted in as raw JSON: 7 stays a number, and a text must bring its own quotes, as
    // "\"r7\"" does. This lets a test check that the start request returns the id in the type it
    // came in.
    void oneRecipe(const std::string& id = "7") {
        reply(recipes(R"({"id":)" + id + R"(,"info":"龍装X2","needNum":2,"num":2,"typeId":30001})"));
    }
    // The search starts at the k-th row because the row copies use the same widget names.
    plat::NodePtr recipeWidget(const char* name, int k = 1) { return below<plat::Widget>(row("listhecheng", k), name); }
};

// The exchange has two steps: the opening asks for the tab, and the category list then makes the
// screen ask for page 1 without any press.
TEST_F(Compose, OpeningAsksForTheTabAndTheFirstCategoryAsksForItsPage) {
    open("main_compose");
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"reqTabView","tab":1,"page":1})"});
    reply(kCategories);
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"reqPageData","tab":1,"page":1})"});
    EXPECT_EQ(rows("tabhecheng"), 3);
    EXPECT_TRUE(below(row("tabhecheng", 1), "model_sel")->isVisible());
    EXPECT_FALSE(below(row("tabhecheng", 2), "model_sel")->isVisible());
    EXPECT_EQ(textOf(below(row("tabhecheng", 2), "model_lvstr")), "16转龍装");
    EXPECT_EQ(below<plat::Button>(row("tabhecheng", 1), "model_icon")->getRendererNormal()->getImage().name,
              "picicon/4101.png");
    // A type that is no number names no picture.
    EXPECT_EQ(below<plat::Button>(row("tabhecheng", 3), "model_icon")->getRendererNormal()->getImage().name, "");
    EXPECT_FALSE(shown("Image_25"));
}

TEST_F(Compose, ACategoryListAfterAPageChoiceAsksForThatPageAgain) {
    openScreen();
    reply(kCategories);
    sentTo(kPath);
    ASSERT_TRUE(press(row("tabhecheng", 3)));
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"reqPageData","tab":1,"page":3})"});
    EXPECT_FALSE(below(row("tabhecheng", 1), "model_sel")->isVisible());
    EXPECT_TRUE(below(row("tabhecheng", 3), "model_sel")->isVisible());
    // The choice outlives a new category list: the second request names page 3 again, not page 1.
    reply(kCategories);
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"reqPageData","tab":1,"page":3})"});
}

// The material's name is the part of `info` before the X, so "龍装X16转" gives "龍装", and a text
// without an X is taken whole. The owned count is green from the need upwards: 2 of 2 is green, 1
// of 2 is red. A needNum sent as the text "3" is not used as a number, so even 9 owned stays red.
TEST_F(Compose, RecipeRowsShowTheMaterialTheCountsAndTheResult) {
    struct Case {
        const char* row;
        const char* material, *owned, *need;
        uint32_t colour;
    };
    const Case cases[] = {
        {R"({"id":1,"info":"龍装X16转","needNum":2,"num":2,"typeId":30001})", "龍装", "2", "2", 0x00ff00},
        {R"({"id":1,"info":"龍装X16转","needNum":2,"num":1,"typeId":30001})", "龍装", "1", "2", 0xff0000},
        {R"({"id":1,"info":"无标记材料","needNum":3,"num":9,"typeId":30001})", "无标记材料", "9", "3", 0x00ff00},
        {R"({"id":1,"info":5,"needNum":"3","num":9,"typeId":30001})", "", "9", "", 0xff0000},
    };
    openScreen();
    for (const Case& c : cases) {
        // Every pass refills the same first row, so a value left over from the case before would
        // show up here.
        reply(recipes(c.row));
        EXPECT_EQ(textOf(recipeWidget("model_lbl1")), c.material) << c.row;
        EXPECT_EQ(textOf(recipeWidget("model_lbl2")), c.owned) << c.row;
        EXPECT_EQ(rgb(recipeWidget("model_lbl2")), c.colour) << c.row;
        EXPECT_EQ(below<plat::TextBMFont>(row("listhecheng", 1), "lbl_beishu")->getString(), c.need) << c.row;
        EXPECT_EQ(textOf(recipeWidget("model_lbl3")), "神龍战刃") << c.row;
        EXPECT_EQ(image(recipeWidget("model_icon1")), "picicon/4107.png") << c.row;
    }
    // The count label is made once per row, however often the row is filled.
    int counts = 0;
    // Adds 1 for each direct child of that name; a label added on every fill would give 4 after
    // the four cases.
    for (const auto& c : row("listhecheng", 1)->getChildren()) counts += c->getName() == "lbl_beishu";
    EXPECT_EQ(counts, 1);
    reply(recipes(""));
    EXPECT_EQ(rows("listhecheng"), 0);
}

// The mask is decided anew by replies that hold rightData: with a notice it is shown, without one
// it is hidden.
TEST_F(Compose, TheNoticeMaskFollowsEachRecipeList) {
    openScreen();
    oneRecipe();
    EXPECT_FALSE(shown("img_mask"));
    reply(recipes(R"({"id":1})", R"(,"notice":"")"));
    ASSERT_TRUE(shown("img_mask"));
    EXPECT_EQ(text("lbl_5z"), "");
    EXPECT_EQ(find("img_mask")->getOpacity(), 200);
    // With touch enabled the mask can take the press itself instead of leaving it to the rows
    // beneath.
    EXPECT_TRUE(widget("img_mask")->isTouchEnabled());
    // A notice without recipes changes nothing; the next list without one hides it.
    reply(R"({"cmd":"getComposeData","notice":"转生等级达到5级开启功能"})");
    EXPECT_TRUE(shown("img_mask"));
    EXPECT_EQ(text("lbl_5z"), "");
    reply(recipes(R"({"id":1})", R"(,"notice":"转生等级达到5级开启功能")"));
    EXPECT_EQ(text("lbl_5z"), "转生等级达到5级开启功能");
    oneRecipe();
    EXPECT_FALSE(shown("img_mask"));
}

// The second option alone decides: with btnOneKey1 on, the start goes out at once, and with it off
// the question comes first, whatever btnOneKey says.
TEST_F(Compose, TheConfirmationStandsBeforeEveryStartWithoutTheLuckyStone) {
    struct Case {
        bool first, second;
        bool confirmation;
        const char* flags;
    };
    const Case cases[] = {
        {false, false, true, R"("flag1":false,"flag2":false)"},
        {true, false, true, R"("flag1":true,"flag2":false)"},
        {false, true, false, R"("flag1":false,"flag2":true)"},
        {true, true, false, R"("flag1":true,"flag2":true)"},
    };
    for (const Case& c : cases) {
        // Opening again has to switch both options off, since the second case leaves btnOneKey on
        // and the third expects it off.
        openScreen();
        oneRecipe("\"r7\"");
        if (c.first) press("btnOneKey");
        if (c.second) press("btnOneKey1");
        EXPECT_EQ(widget("btnOneKey")->isHighlighted(), c.first);
        EXPECT_EQ(widget("btnOneKey1")->isHighlighted(), c.second);
        // The event record keeps the questions of earlier passes, so without this mark
        // tips("confirm") would find an old one in the cases that expect none.
        forgetTips();
        sentTo(kPath);
        ASSERT_TRUE(press(recipeWidget("btn_hecheng")));
        const std::string start = std::string(R"({"actionid":"startCom","id":"r7","tab":1,"page":1,)") + c.flags + "}";
        const Value confirm = tips("confirm");
        EXPECT_EQ(!confirm.isNil(), c.confirmation);
        if (!c.confirmation) {
            EXPECT_EQ(sentTo(kPath), std::vector<std::string>{start});
            continue;
        }
        EXPECT_EQ(confirm["lblConfirm"].toString(),
                  "您确定不使用高级幸运石合成吗？合成失败将扣除所有材料！是否继续合成？");
        EXPECT_TRUE(sentTo(kPath).empty()) << "nothing before the answer";
        ASSERT_TRUE(tap("btnConfirm"));
        // After a yes, the text is the same as the one sent directly when no question is asked.
        EXPECT_EQ(sentTo(kPath), std::vector<std::string>{start});
    }
}

TEST_F(Compose, AReopenedScreenStartsWithBothOptionsOff) {
    openScreen();
    press("btnOneKey");
    press("btnOneKey1");
    close("main_compose");
    openScreen();
    oneRecipe();
    EXPECT_FALSE(widget("btnOneKey")->isHighlighted());
    // This press leads to the question, which shows that the second option is off again, and the
    // request below confirms it for both.
    ASSERT_TRUE(press(recipeWidget("btn_hecheng")));
    ASSERT_TRUE(tap("btnConfirm"));
    EXPECT_EQ(sentTo(kPath),
              std::vector<std::string>{R"({"actionid":"startCom","id":7,"tab":1,"page":1,"flag1":false,"flag2":false})"});
}

TEST_F(Compose, TheNoAnswerSendsNothing) {
    openScreen();
    oneRecipe();
    ASSERT_TRUE(press(recipeWidget("btn_hecheng")));
    ASSERT_TRUE(tap("btnCancel"));
    EXPECT_TRUE(sentTo(kPath).empty());
}

// The level on the card comes from the equipType of the chosen category, not from the recipe,
// which is the same in all three cases.
TEST_F(Compose, TheCardComesUpAtTouchDownWithTheCategoryHint) {
    struct Case {
        int page;  // the category chosen first
        const char* level;
        bool lines;
    };
    const Case cases[] = {{1, "", true}, {2, "16转", true}, {3, "", true}};
    openScreen();
    for (const Case& c : cases) {
        reply(kCategories);
        press(row("tabhecheng", c.page));
        oneRecipe();
        forgetTips();
        auto material = recipeWidget("model_icon1");
        touchDown(material);
        // Read while the finger is still down; after the lift the test could not tell a card
        // raised by the touch from one raised by the release.
        const Value card = tips("compose");
        ASSERT_FALSE(card.isNil()) << "the card comes before the finger lifts";
        EXPECT_EQ(card["tipsdata"]["name"].toString(), "龍装");
        EXPECT_EQ(card["tipsdata"]["icon"].toString(), "picicon/4107.png");
        // A category without a level leaves the field nil, which prints as "nil", while the label
        // on the card shows an empty text.
        EXPECT_EQ(card["tipsdata"]["level"].toString(), c.level[0] ? c.level : "nil") << c.page;
        EXPECT_EQ(text("lbl_type"), "装备");
        EXPECT_EQ(text("lbl_level"), c.level) << c.page;
        EXPECT_EQ(rows("list"), 1) << c.page;
        // The finger is lifted and the card hidden so that the next pass starts with neither left
        // over.
        lift(material);
        raise(app::EVENT_HIDE_TIPS, {{"str", "compose"}});
    }
}

// The samples are the edges of two groups: 11 and 15 with their neighbours 10 and 16, and 21 and
// 32 with 20 and 33. An entry may exist without a level, as 26 does, so callers must check both
// pointers.
TEST_F(Compose, TheHintTableHoldsOnlyItsTypes) {
    for (int type : {11, 15, 21, 32}) EXPECT_NE(app::PanelCompose::equipTypeDesp(type), nullptr) << type;
    for (int type : {10, 16, 20, 33}) EXPECT_EQ(app::PanelCompose::equipTypeDesp(type), nullptr) << type;
    // Wrapped in std::string because comparing two const char pointers would compare addresses,
    // not characters.
    EXPECT_EQ(app::PanelCompose::equipTypeDesp(15)->level, std::string("20转"));
    EXPECT_EQ(app::PanelCompose::equipTypeDesp(26)->level, nullptr);
}

// A list gives one row per entry and a single text gives one row, while a missing `desp` or an
// object gives none. Without a `type` the card says "装备".
TEST_F(Compose, CardLinesComeFromATextOrAList) {
    struct Case {
        const char* tipsdata;
        int lines;
        const char* type;
    };
    const Case cases[] = {
        {R"({"name":"a","desp":["一","二","三"]})", 3, "装备"},
        {R"({"name":"a","desp":"一"})", 1, "装备"},
        {R"({"name":"a","type":"材料"})", 0, "材料"},
        {R"({"desp":{"a":1},"icon":"../x.png"})", 0, "装备"},
    };
    for (const Case& c : cases) {
        // The event is raised directly, so the card is tested without opening the synthesis
        // screen.
        raise(app::EVENT_SHOW_TIPS, {{"str", "compose"}, {"tipsdata", npctest::json(c.tipsdata)}});
        step(2);
        EXPECT_EQ(rows("list"), c.lines) << c.tipsdata;
        EXPECT_EQ(text("lbl_type"), c.type) << c.tipsdata;
        if (c.lines == 3) { EXPECT_NE(below(row("list", 3), "richLabel"), nullptr); }
        raise(app::EVENT_HIDE_TIPS, {{"str", "compose"}});
    }
}

}  // namespace
}  // namespace crafttest
