// The left HUD layouts and the dungeon cards: every record the left parts' code looks up,
// with its kind, its parent and whether it shows at start.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/file_utils.h"
#include "platform/ui/image_view.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/util_widget.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

// One row is one look-up: the parent is searched for from the layout's root, then the name from
// that parent. A name may therefore have several rows with different parents, as lbl_model has
// under btn_intimevoice1 and btn_intimevoice3.
struct Record {
    const char* name;
    const char* kind;    // the widget's kind name
    // Taking the first match is what makes the row lblactivity1 under lblactivity1 work: the outer
    // text is found first, and the inner one is looked up from there.
    const char* parent;  // its parent's name (the first of that name in the tree)
    std::optional<bool> shown;
};

// Both convert to an optional that holds a value, so N demands a hidden widget and is not the same
// as any, which demands nothing.
constexpr bool Y = true, N = false;
const std::optional<bool> any;  // left to the part's code

// Visibility here is the widget's own flag, not the combined state of its ancestors: exp_bar is
// listed as shown although its parent exp_bg starts hidden. Of the four btn_voice buttons only the
// first starts shown, and likewise of the three btn_intimevoice buttons.
const std::vector<Record> kLeftBottom = {
    {"chat_bg", "Button", "LBPart", Y},          {"list_chat", "ListView", "chat_bg", Y},
    {"doubleclick", "Text", "chat_bg", Y},       {"btn_chatarrow", "Button", "chat_bg", Y},
    {"btn_voice1", "Button", "chat_bg", Y},      {"btn_voice2", "Button", "chat_bg", N},
    {"btn_voice3", "Button", "chat_bg", N},      {"btn_voice4", "Button", "chat_bg", N},
    {"word_chat_channel", "ImageView", "btn_voice1", Y}, {"word_chat_channel", "ImageView", "btn_voice4", Y},
    {"box_switch_chat", "Layout", "chat_bg", any},       {"btn_intimevoice1", "Button", "box_switch_chat", Y},
    {"btn_intimevoice2", "Button", "box_switch_chat", N}, {"btn_intimevoice3", "Button", "box_switch_chat", N},
    {"lbl_model", "Text", "btn_intimevoice1", Y},  {"lbl_model", "Text", "btn_intimevoice3", Y},
    {"img_chat_flag", "ImageView", "btn_intimevoice1", Y}, {"btn_voice_switch", "Button", "box_switch_chat", Y},
    {"img_voice_switch", "ImageView", "btn_voice_switch", Y}, {"btn_short_mail", "Button", "chat_bg", Y},
    {"btn_short_activity", "Button", "chat_bg", Y}, {"btn_short_rank", "Button", "chat_bg", Y},
    {"btn_short_shehui", "Button", "chat_bg", Y},   {"btn_short_zhanchong", "Button", "chat_bg", Y},
    {"rolemain_pic1", "ImageView", "LBPart", Y},    {"zuoxiajiao", "Button", "rolemain_pic1", Y},
    {"btn_show", "Button", "LBPart", N},            {"exp_bg", "ImageView", "LBPart", N},
    {"exp_bar", "UILoadingBar", "exp_bg", Y},       {"bar_seperate", "ImageView", "LBPart", N},
    {"img_exp_side_rein", "ImageView", "LBPart", N}, {"post_centerEXP_bg", "ImageView", "LBPart", Y},
    {"post_centerMoney_bg", "ImageView", "LBPart", Y}, {"post_centerInnerPower_bg", "ImageView", "LBPart", Y},
    {"post_right_bg", "ImageView", "LBPart", Y},    {"news_bg", "ImageView", "LBPart", Y},
};

// Parents need no row of their own: box_news, contentGroup and box_maintask stand only in the
// parent column, yet the test fails if one is missing. btn_jing starts shown and btn_huan hidden,
// the state from which the guardian taps swap them.
const std::vector<Record> kLeftCentre = {
    {"img_task_bg", "ImageView", "box_main", Y},     {"box_task", "Layout", "box_main", N},
    {"list_task", "ListView", "box_task", Y},        {"item_task_desp", "Layout", "box_task", N},
    {"img_task_selected_bg", "ImageView", "item_task_desp", N}, {"img_task_line", "ImageView", "item_task_desp", Y},
    {"box_task2", "Layout", "box_main", Y},          {"lblactivity1", "Text", "box_task2", Y},
    {"lblactivity1", "Text", "lblactivity1", Y},     {"extend_mars2", "Button", "box_task2", Y},
    {"btn_jing", "Button", "box_task2", Y},          {"btn_huan", "Button", "box_task2", N},
    {"btnCreatGroup", "Button", "contentGroup", Y},  {"labCreatGroup", "Text", "btnCreatGroup", Y},
    {"renderBg", "ImageView", "box_news", N},        {"box_main", "Layout", "box_maintask", Y},
    {"img_left_flag", "ImageView", "btnLeft", any},  {"listGroup", "UITableView", "contentGroup", any},
    {"box_dart", "Layout", "box_maintask", N},       {"dart_info", "Layout", "box_maintask", N},
    {"img_left_flag", "ImageView", "btnLeftDart", any}, {"btn_model", "Button", "box_equip_get", N},
    {"list_equip_get", "ListView", "box_equip_get", any}, {"customPass", "Layout", "LCPart", N},
    {"activityLayer", "Layout", "LCPart", N},        {"yxbiqiLayer", "Layout", "LCPart", N},
    {"box_equip_get", "Layout", "LCPart", N},
};

// Four widgets start hidden here: bossnamebg, btnLingQu1, btnLingQu2 and Img_pass. Nearly
// everything hangs on zhenMo_bg, so moving a widget out of it fails its row even when the name is
// unchanged.
const std::vector<Record> kCaiLiao = {
    {"zhenMo_bg", "Layout", "CaiLiaoTip", Y},       {"Image_1", "ImageView", "zhenMo_bg", Y},
    {"object0", "ImageView", "zhenMo_bg", Y},       {"lbl_title", "Text", "zhenMo_bg", Y},
    {"btnHide", "Button", "zhenMo_bg", Y},          {"bossnamebg", "ImageView", "zhenMo_bg", N},
    {"lbltitlename", "Text", "bossnamebg", Y},      {"object2", "Text", "zhenMo_bg", Y},
    {"labMo1", "Text", "zhenMo_bg", Y},             {"object5", "Text", "zhenMo_bg", Y},
    {"labMo2", "Text", "zhenMo_bg", Y},             {"Text_1", "Text", "zhenMo_bg", Y},
    {"item1", "ImageView", "zhenMo_bg", Y},         {"item2", "ImageView", "zhenMo_bg", Y},
    {"object10", "Text", "zhenMo_bg", Y},           {"labMo5", "Text", "zhenMo_bg", Y},
    {"btnLingQu1", "Button", "zhenMo_bg", N},       {"btnLingQu2", "Button", "zhenMo_bg", N},
    {"txt_doublevcion", "Text", "zhenMo_bg", Y},    {"btn_back", "Button", "zhenMo_bg", Y},
    {"Img_pass", "ImageView", "zhenMo_bg", N},      {"txt_txdy", "Text", "zhenMo_bg", Y},
    // A text record shows when built, whatever it says: the arena tracker hides these two.
    {"lbl_pk", "Text", "CaiLiaoTip", any},          {"lbl_time", "Text", "CaiLiaoTip", any},
};

// Every row starts shown. The statue's bar and its background are siblings in box_statue_hp,
// unlike exp_bar, which sits inside exp_bg.
const std::vector<Record> kDefend = {
    {"box_defend_info", "Layout", "DefendTip", Y},  {"img_tip_bg", "ImageView", "box_defend_info", Y},
    {"img_tip_title_bg", "ImageView", "box_defend_info", Y}, {"lbl_tip_title", "Text", "box_defend_info", Y},
    {"btn_switch", "Button", "box_defend_info", Y}, {"img_defend_award_got", "ImageView", "box_defend_info", Y},
    {"award_icon1", "ImageView", "box_defend_info", Y}, {"award_icon2", "ImageView", "box_defend_info", Y},
    {"award_icon3", "ImageView", "box_defend_info", Y}, {"lbl_time_remain", "Text", "box_defend_info", Y},
    {"lbl_remain_time", "Text", "box_defend_info", Y}, {"btn_exit", "Button", "box_defend_info", Y},
    {"box_defend_gain", "Layout", "DefendTip", Y},  {"btn_defend_power", "Button", "box_defend_gain", Y},
    {"btn_defend_slave", "Button", "box_defend_gain", Y}, {"box_statue_hp", "Layout", "DefendTip", Y},
    {"img_statue_name_bg", "ImageView", "box_statue_hp", Y}, {"lbl_statue_name", "Text", "box_statue_hp", Y},
    {"img_statue_hp_bar_bg", "ImageView", "box_statue_hp", Y}, {"img_statue_hp_bar", "UILoadingBar", "box_statue_hp", Y},
    {"tips_defend_tip", "ImageView", "DefendTip", Y},
};

// The spelling box_shzozhu_info must match the layout exactly. Names such as btnHide, Image_1 and
// object0 also stand in the CaiLiaoTip table, which is no clash, because each run loads a single
// file.
const std::vector<Record> kShaozhu = {
    {"box_shzozhu_info", "Layout", "ShaozhuTip", Y}, {"Image_1", "ImageView", "box_shzozhu_info", Y},
    {"object0", "ImageView", "box_shzozhu_info", Y}, {"Text_1", "Text", "box_shzozhu_info", Y},
    {"btnHide", "Button", "box_shzozhu_info", Y},    {"mapnamebg", "ImageView", "box_shzozhu_info", Y},
    {"mapname", "Text", "mapnamebg", Y},             {"lbl_0", "Text", "box_shzozhu_info", Y},
    {"lbl_wave", "Text", "box_shzozhu_info", Y},     {"lbl_1", "Text", "box_shzozhu_info", Y},
    {"lbl_mon_count", "Text", "box_shzozhu_info", Y}, {"lbl_2", "Text", "box_shzozhu_info", Y},
    {"item_pride0", "ImageView", "box_shzozhu_info", Y}, {"object10", "Text", "box_shzozhu_info", Y},
    {"lbl_time", "Text", "box_shzozhu_info", Y},     {"btn_exit", "Button", "box_shzozhu_info", Y},
    {"box_op", "Layout", "ShaozhuTip", Y},           {"btn_shaozhu_start", "Button", "box_op", Y},
    {"box_next_wave_tick", "Layout", "box_op", Y},   {"lbl_next_wave_tick", "Text", "box_next_wave_tick", Y},
    {"lbl_tick", "Text", "box_next_wave_tick", Y},   {"btn_leiting", "Button", "box_op", Y},
    {"btn_haoyue", "Button", "box_op", Y},           {"btn_add_leiting_count", "Button", "box_op", Y},
    {"btn_add_haoyue_count", "Button", "box_op", Y}, {"Image_2", "ImageView", "box_op", Y},
    {"Image_2_0", "ImageView", "box_op", Y},         {"Image_3", "ImageView", "Image_2", Y},
    {"Image_3_0", "ImageView", "Image_2_0", Y},
};

// The string parameter is a layout name without folder or extension; it selects both the file to
// load and the table to check it against.
class LeftLayouts : public plat::test::HeadlessApp, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        // Lets the loader resolve paths such as uilayout/LBPart.uif against the source tree's res
        // folder. SOURCE_ROOT has to be a string defined by the build.
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    }
    static const std::vector<Record>& recordsOf(const std::string& layout) {
        static const std::map<std::string, const std::vector<Record>*> all = {
            {"LBPart", &kLeftBottom}, {"LCPart", &kLeftCentre}, {"CaiLiaoTip", &kCaiLiao},
            {"DefendTip", &kDefend},  {"ShaozhuTip", &kShaozhu}};
        // An unknown name makes at() throw, which fails the test. A new layout therefore needs an
        // entry in this map as well as in the Values list below.
        return *all.at(layout);
    }
};

TEST_P(LeftLayouts, HoldEveryRecordWithItsKindParentAndStartVisibility) {
    auto root = UILuaLoader::load("uilayout/" + GetParam() + ".uif");
    ASSERT_TRUE(root);
    for (const Record& r : recordsOf(GetParam())) {
        auto parent = util::getChildFromNode(root, r.parent);
        // A missing parent or widget ends the run for this layout, since the lines after it
        // dereference the pointer. A wrong kind or visibility is only recorded, and the loop goes
        // on to the next row.
        ASSERT_TRUE(parent) << r.parent;
        auto node = parent->getChildByName(r.name);
        ASSERT_TRUE(node) << r.name << " in " << r.parent;
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(node->kindName(), r.kind) << r.name;
        // Asks whether the row states an expectation, not whether it expects a shown widget: an N
        // row passes this condition and then requires isVisible() to be false.
        if (r.shown) { EXPECT_EQ(node->isVisible(), *r.shown) << r.name; }
    }
}

// Runs the check once for each of the five layouts, so a failure in one does not keep the others
// from being checked.
INSTANTIATE_TEST_SUITE_P(Files, LeftLayouts,
                         ::testing::Values("LBPart", "LCPart", "CaiLiaoTip", "DefendTip", "ShaozhuTip"));

// Takes over the set-up with its search path. Its test is not parameterised, so GetParam() must
// not be called there.
class CardNames : public LeftLayouts {};

// The guide finds the cards' buttons through the left-centre root, so no card name may
// also stand in the left-centre layout.
TEST_F(CardNames, TheGuideTargetsOfTheCardsAreUniqueInTheLeftCentreTree) {
    auto lc = UILuaLoader::load("uilayout/LCPart.uif");
    ASSERT_TRUE(lc);
    // The layout comes straight from its file and no card has been attached, so a hit here could
    // only be a widget of LCPart itself.
    for (const char* name : {"btn_leiting", "btn_shaozhu_start"}) EXPECT_FALSE(util::getChildFromNode(lc, name)) << name;
    auto card = UILuaLoader::load("uilayout/ShaozhuTip.uif");
    ASSERT_TRUE(card);
    for (const char* title : {"btn_add_leiting_count", "btn_add_haoyue_count"}) ASSERT_TRUE(util::getChildFromNode(card, title));
}

}  // namespace
}  // namespace app
