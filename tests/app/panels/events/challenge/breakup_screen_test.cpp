// The chapter challenge end to end through the fake game server: the pages a "fresh"
// binds, the stages and boxes drawn on a page, the locked notice, the stage and box
// cards, the bottom bar's sink and the way to the star ranking; the rules alone below.
#include "src/app/panels/events/challenge/PanelBreakUp.h"

#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/events/challenge/breakup_rules.h"
#include "src/app/ui/UIAsyncPageView.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/app/panels/events/event_fixture.h"

namespace eventtest {
namespace {

using app::PanelBreakUp;
namespace bu = app::breakup;

// A chapter: stars, the box texts and six stages, each passed `passed` times.
std::string chapter(int stars, const std::string& boxCon = "000", const std::string& firstCon = "000000") {
    std::string conf = "[";
    // Stage j costs j scrolls and reports j % 4 stars, so stages 1 to 6 report 1, 2, 3, 0, 1 and
    // 2. Stage 6 is the boss and the only one with a `bosslv`.
    for (int j = 1; j <= 6; ++j)
        conf += std::string(j > 1 ? "," : "") + R"({"name":")" + (j == 6 ? "boss" : "normal") + R"(","bossname":"守卫)" +
                std::to_string(j) + R"(","ticket":)" + std::to_string(j) + (j == 6 ? R"(,"bosslv":40)" : "") +
                R"(,"challengeTimes":3,"con":{"passtimes":1,"stars":)" + std::to_string(j % 4) + "}}";
    // `boxCon` has one digit for each of the three star boxes and `firstCon` one for each stage; a
    // 1 marks a box already taken.
    return R"({"stars":)" + std::to_string(stars) + R"(,"maxStar":18,"boxCon":")" + boxCon + R"(","firstCon":")" +
           firstCon + R"(","conf":)" + conf + "]}";
}

// `curSection` is the last stage passed, not the one to play: 1/2 makes stage 3 of chapter 1 the
// next. A chapter's number is its place in `chapters` counted from 1.
std::string fresh(int curChapter, int curSection, const std::vector<std::string>& chapters) {
    std::string data = "[";
    for (size_t i = 0; i < chapters.size(); ++i) data += (i ? "," : "") + chapters[i];
    return R"({"cmd":"fresh","ticket":5,"curChapter":)" + std::to_string(curChapter) + R"(,"curSection":)" +
           std::to_string(curSection) + R"(,"data":)" + data + "]}";
}

class ChapterScreen : public EventScreens {
protected:
    // Reading also empties the record, so an expectation sees just what was sent since the
    // previous call.
    std::vector<std::string> sent() { return sentTo(PanelBreakUp::kScript); }
    std::shared_ptr<app::UIAsyncPageView> pages() {
        return std::dynamic_pointer_cast<app::UIAsyncPageView>(find("PageView"));
    }
    // The raw pointer does not keep the module alive; fetch it again after a close instead of
    // holding on to it.
    PanelBreakUp* screen() { return dynamic_cast<PanelBreakUp*>(panels().module(PanelBreakUp::kOpen).get()); }
    // Pages count from 1 like the chapters. Null comes back when there is no page view, so lookups
    // on a missing page fail softly.
    plat::WidgetPtr page(int c) { return pages() ? pages()->getRealPage(c) : nullptr; }
    // Names such as `taskItem1` occur on more than one page, so the search starts from the
    // chapter's own page and not from the whole panel.
    plat::WidgetPtr onPage(int c, const std::string& name) {
        auto p = page(c);
        return p ? std::dynamic_pointer_cast<plat::Widget>(p->findByName(name)) : nullptr;
    }
    std::string frameOf(const plat::WidgetPtr& w) {
        auto b = std::dynamic_pointer_cast<plat::Button>(w);
        return b ? b->getRendererNormal()->getImage().name : "<none>";
    }
    // The closing sent() throws away the opening "fresh" request, so a test that starts here
    // compares only the requests its own presses cause.
    void openWith(const std::string& reply) {
        open(PanelBreakUp::kOpen);
        push("PanelBreakUp", reply);
        sent();
    }
    // Unlike sent(), this does not clear what it reads: notices pile up over a test, so a caller
    // that loops has to compare counts before and after.
    std::vector<std::string> alerts() {
        std::vector<std::string> out;
        for (const auto& e : events(app::EVENT_ADD_ALERT)) out.push_back(e["msg"].toString());
        return out;
    }
    // The touch goes to `modelbtn`, the part of a stage that takes presses. ASSERT_TRUE leaves
    // this helper but not the calling test, which runs on after a missing stage.
    void touchStage(int c, int j) {
        auto item = onPage(c, "taskItem" + std::to_string(j));
        ASSERT_TRUE(item);
        pressButton(std::dynamic_pointer_cast<plat::Widget>(item->findByName("modelbtn")));
    }
};

TEST_F(ChapterScreen, FreshBindsTheChaptersAndHighlightsTheNextStage) {
    open(PanelBreakUp::kOpen);
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"fresh","params":[]})"});
    // `bound` is the last page the view may build, `shown` the page it opens on and `section` the
    // stage highlighted there.
    struct Case {
        int curChapter, curSection;
        size_t bound;
        int shown, section;
        const char* cost;
    };
    // The third chapter's sixth stage is a boss of level 40.
    for (const Case& c : {Case{2, 6, 3, 3, 1, ":1"}, Case{2, 3, 2, 2, 4, ":4"}, Case{3, 5, 3, 3, 6, "等级:40 :6"}}) {
        // Progress 2/6 has finished chapter 2, so the next stage is 1 of chapter 3 and three pages
        // are bound. Progress 2/3 leads to stage 4 of the same chapter, and chapter 3 stays
        // unbound although its data was sent.
        push("PanelBreakUp", fresh(c.curChapter, c.curSection, {chapter(18), chapter(12), chapter(0)}));
        const std::string name = std::to_string(c.curChapter) + "/" + std::to_string(c.curSection);
        // The last bound page may not be built yet, so being able to build it now counts as well.
        // The page after it must be refused.
        EXPECT_TRUE(pages()->isBuilt(static_cast<int>(c.bound)) || pages()->addPageByIndex(static_cast<int>(c.bound))) << name;
        EXPECT_FALSE(pages()->addPageByIndex(static_cast<int>(c.bound) + 1)) << name;
        EXPECT_EQ(pages()->getCurPageIdx(), c.shown) << name;
        EXPECT_EQ(screen()->chosenChapter(), c.shown) << name;
        EXPECT_EQ(screen()->chosenSection(), c.section) << name;
        EXPECT_EQ(text("lbl_section_info"), c.cost) << name;
        auto next = onPage(c.shown, "taskItem" + std::to_string(c.section));
        ASSERT_TRUE(next) << name;
        // Stages with even numbers light up through a different widget from the odd ones: stages 4
        // and 6 use `img_dragon_light`, stage 1 uses `imgLight`.
        const bool even = c.section % 2 == 0;
        EXPECT_EQ(next->findByName(even ? "img_dragon_light" : "imgLight")->isVisible(), true) << name;
    }
    // The progress is held to the chapters sent.
    push("PanelBreakUp", fresh(9, 2, {chapter(0), chapter(0)}));
    // Chapter 9 with two chapters sent ends on page 2, the last one there is.
    EXPECT_EQ(pages()->getCurPageIdx(), 2);
}

// The scroll count is a figure of the server: a tag in it shows as written.
TEST_F(ChapterScreen, TheScrollCountShowsTheServersTextAsWritten) {
    std::string reply = fresh(1, 1, {chapter(0)});
    // The ten characters replaced are `"ticket":5`. Stage 5 of the chapter contains the same text,
    // but find() stops at the first match, and the scroll count is written ahead of `data`.
    reply.replace(reply.find(R"("ticket":5)"), 10, R"("ticket":"<font color=#ff0000>9</font>")");
    openWith(reply);
    auto label = std::dynamic_pointer_cast<app::UIRichLabel>(find("lbl_scrolls"));
    ASSERT_TRUE(label && label->richlabel);
    std::string shown;
    for (const auto& e : label->richlabel->getElements()) shown += e.text;
    // The angle brackets come out full-width, so the label does not read them as markup. Had the
    // tag been parsed, the joined text would hold a bare 9.
    EXPECT_EQ(shown, "拥有副本卷轴:＜font color=#ff0000＞9＜/font＞");
}

// Progress 1/3 puts three kinds of stage on one page: 1 to 3 are passed and show stars, 4 is next
// and shows neither stars nor grey, 5 and 6 are locked and grey.
TEST_F(ChapterScreen, StagesOfAPage) {
    openWith(fresh(1, 3, {chapter(7), chapter(0)}));
    struct Case {
        int j;
        bool starsShown, grey;
    };
    for (const Case& c : {Case{1, true, false}, Case{3, true, false}, Case{4, false, false}, Case{5, false, true}}) {
        auto item = onPage(1, "taskItem" + std::to_string(c.j));
        ASSERT_TRUE(item) << c.j;
        EXPECT_EQ(item->findByName("star1")->isVisible(), c.starsShown) << c.j;
        auto task = std::dynamic_pointer_cast<plat::Button>(item->findByName("btntask"));
        EXPECT_EQ(task->getRendererNormal()->isGrey(), c.grey) << c.j;
        // The picture button ignores touches because the stage is pressed through `modelbtn`,
        // whose fixed size gives the touch area.
        EXPECT_FALSE(task->isTouchEnabled());
        EXPECT_EQ(item->findByName("modelbtn")->getContentSize(), (plat::Size{160, 180}));
    }
    // Stars: stage 3 earned three of them, stage 1 one.
    auto star = [this](int j, int s) {
        // Grey is a star not earned, so false from this helper means earned. The lookups are not
        // checked for null: call it only for stages the page has.
        return std::dynamic_pointer_cast<plat::ImageView>(onPage(1, "taskItem" + std::to_string(j))->findByName(
                   "star" + std::to_string(s)))->getRenderer()->isGrey();
    };
    EXPECT_FALSE(star(1, 1));
    EXPECT_TRUE(star(1, 2));
    EXPECT_FALSE(star(3, 3));
    auto stage1 = onPage(1, "taskItem1");
    EXPECT_EQ(stage1->getPosition(), (plat::Vec2{-20, 200}));
    // One pass of three allowed, from the stage's `passtimes` and `challengeTimes`.
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Text>(stage1->findByName("lbltask"))->getString(), "挑战次数:1/3");
    EXPECT_FALSE(stage1->findByName("boss_name_bg")->isVisible());
    EXPECT_TRUE(onPage(1, "taskItem6")->findByName("boss_name_bg")->isVisible());
    EXPECT_EQ(frameOf(std::dynamic_pointer_cast<plat::Widget>(onPage(1, "taskItem6")->findByName("btntask"))),
              "needload/breakup_1_6.png");
    // Page 2 is not bound at progress 1/3. Passing stage 6 of chapter 1 opens chapter 2, and only
    // then can its stages be looked up.
    push("PanelBreakUp", fresh(1, 6, {chapter(7), chapter(0)}));
    ASSERT_TRUE(onPage(2, "taskItem1"));
    // The first stage sits at another place than on page 1, where it is at (-20, 200): positions
    // depend on the chapter as well as on the stage.
    EXPECT_EQ(onPage(2, "taskItem1")->getPosition(), (plat::Vec2{-30, 130}));
}

TEST_F(ChapterScreen, StarBoxesAndFirstPassBoxes) {
    // `pictures` and `glows` run in box order; a box glows when its stars are reached and it has
    // not been taken.
    struct Star {
        const char* boxCon;
        int stars;
        const char* pictures[3];
        bool glows[3];
    };
    const Star stars[] = {
        {"000", 12, {"img_box_1", "img_box_2", "img_box_3"}, {true, true, false}},
        {"100", 12, {"img_box_open", "img_box_2", "img_box_3"}, {false, true, false}},
        {"0", 18, {"img_box_1", "img_box_open", "img_box_open"}, {true, false, false}},  // short: taken
    };
    for (const Star& s : stars) {
        openWith(fresh(1, 2, {chapter(s.stars, s.boxCon)}));
        for (int i = 0; i < 3; ++i) {
            // A star box is named after the stars it needs, 6, 12 or 18. With 12 stars the first
            // two are reached and the third is not, hence the glows of the first row.
            auto box = onPage(1, std::string("box_") + std::to_string(6 * (i + 1)));
            ASSERT_TRUE(box) << s.boxCon;
            EXPECT_EQ(frameOf(box), s.pictures[i]) << s.boxCon << " box " << i + 1;
            EXPECT_EQ(box->getChildByName("img_bln") != nullptr, s.glows[i]) << s.boxCon << " box " << i + 1;
            // After a "fresh" even an opened box still takes touches; compare the "freshBoxData"
            // reply further down, which switches a taken box off.
            EXPECT_TRUE(box->isTouchEnabled());
        }
        // Closing makes the next row start from a newly opened panel, with nothing left over from
        // this one.
        close(PanelBreakUp::kOpen);
    }
    // First-pass boxes with the progress at chapter 1 section 2: stage 2 passed, stage 4
    // next, stage 6 locked.
    struct First {
        const char* firstCon;
        int j;
        const char* picture;
        bool pressable;
        const char* sends;  // "" for the locked notice
    };
    const First firsts[] = {
        {"000000", 2, "img_box_color", true, R"({"actionid":"box","first":true,"params":[2,1]})"},
        {"010000", 2, "img_box_grey_open", false, ""},
        {"000000", 4, "img_box_grey", true, ""},
        {"000000", 6, "img_box_grey", true, ""},
    };
    for (const First& f : firsts) {
        openWith(fresh(1, 2, {chapter(0, "000", f.firstCon)}));
        auto box = onPage(1, "boxfirst" + std::to_string(f.j));
        ASSERT_TRUE(box) << f.j;
        EXPECT_EQ(frameOf(box), f.picture) << f.firstCon << " " << f.j;
        EXPECT_EQ(box->isTouchEnabled(), f.pressable) << f.firstCon << " " << f.j;
        // Notices from earlier rows are still in the list, so the check is that this press adds
        // exactly one.
        const size_t before = alerts().size();
        if (f.pressable) {
            pressButton(box);
            step(2);
            // Stage 4 is the next to play but not yet passed, so its box answers with the notice
            // just like that of locked stage 6. The passed stage 2 asks the server, with the stage
            // first and the chapter second.
            if (*f.sends) EXPECT_EQ(sent(), std::vector<std::string>{f.sends});
            else EXPECT_EQ(alerts().size(), before + 1) << f.j;
        }
        close(PanelBreakUp::kOpen);
    }
    EXPECT_FALSE(onPage(1, "boxfirst1") || onPage(1, "boxfirst3"));
    // A star box asks for its card with the chosen chapter.
    openWith(fresh(1, 2, {chapter(12)}));
    pressButton(onPage(1, "box_12"));
    // `box_12` is the second star box, hence 2, followed by chapter 1. That is the reverse of
    // "getTaskInfo", which sends the chapter first. A star box also leaves out the `first` flag.
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"box","params":[2,1]})"});
}

TEST_F(ChapterScreen, ALockedStageOnlyChangesTheCostLine) {
    openWith(fresh(1, 2, {chapter(0)}));
    EXPECT_EQ(screen()->chosenSection(), 3);
    touchStage(1, 5);  // two beyond the progress
    step(2);
    // The cost line follows the touch even though the stage is refused; the choice and the
    // highlight checked below stay on stage 3.
    EXPECT_EQ(text("lbl_section_info"), ":5");
    EXPECT_EQ(alerts(), std::vector<std::string>{PanelBreakUp::kLocked});
    EXPECT_EQ(screen()->chosenSection(), 3);
    EXPECT_TRUE(onPage(1, "taskItem3")->findByName("imgLight")->isVisible());
    touchStage(1, 1);  // a passed stage takes the highlight
    EXPECT_EQ(screen()->chosenSection(), 1);
    EXPECT_TRUE(onPage(1, "taskItem1")->findByName("imgLight")->isVisible());
    EXPECT_FALSE(onPage(1, "taskItem3")->findByName("imgLight")->isVisible());
    ASSERT_TRUE(tap("btn_challenge"));
    // The challenge button sends the chosen stage, now 1, and not the next stage 3 that the
    // progress points to.
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"getTaskInfo","params":[1,1]})"});
}

TEST_F(ChapterScreen, TheStageCardShowsPowerLevelAndDanger) {
    openWith(fresh(1, 2, {chapter(0)}));
    // The role's own power is what the card's power is measured against: 1200 is above 500 and
    // warns, while an equal 500 does not.
    app::NetClient->mCharacter.mFightPoint = 500;
    ASSERT_TRUE(tap("btn_challenge"));
    // No reply has been pushed yet, so it is the tap itself that brings up the card's background;
    // the figures arrive with the "getTaskInfo" reply.
    EXPECT_TRUE(visible("layerinfobg"));
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"getTaskInfo","params":[1,3]})"});
    struct Case {
        int power, limitlv;
        bool danger;
        float dangerX;
        const char* digits;
        plat::Color4B level;
    };
    // The own role is at level 50.
    for (const Case& c : {Case{1200, 51, true, 76, "12009600", {255, 0, 0, 255}},
                          Case{500, 50, false, 57, "5004000", {0, 255, 0, 255}}}) {
        push("PanelBreakUp", R"({"cmd":"getTaskInfo","config":{"power":)" + std::to_string(c.power) + R"(,"limitlv":)" +
                                 std::to_string(c.limitlv) + R"(,"ticket":2,"name":"n1","award":[{"id":10001,"num":2}]}})");
        EXPECT_TRUE(visible("layerInfo"));
        auto digits = std::dynamic_pointer_cast<plat::TextAtlas>(find("recommendPower"));
        ASSERT_TRUE(digits);
        // In both rows the string is the power followed directly by eight times the power: 1200
        // and 9600, then 500 and 4000.
        EXPECT_EQ(digits->getString(), c.digits);
        EXPECT_EQ(visible("lblinfo_danger"), c.danger) << c.power;
        // The warning moves with the length of the power, 19 for each digit: 4 x 19 = 76 for 1200
        // and 3 x 19 = 57 for 500. The position is set even while the warning is hidden.
        EXPECT_EQ(find("lblinfo_danger")->getPositionX(), c.dangerX) << c.power;
        // A limit equal to the role's level counts as met: 50 is green and 51 is red.
        EXPECT_EQ(colour("lblinfo_level"), c.level) << c.power;
    }
    EXPECT_EQ(text("lblinfo_num"), "2");
    // The picture's name is `img_bu_` with the config's `name` behind it.
    EXPECT_EQ(image("imgtaskinfo"), "img_bu_n1");
    ASSERT_TRUE(tap("btn_enter"));
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"enterMap","params":[1,3]})"});
    // The card's own close button hides the overlay.
    auto closeButton = std::dynamic_pointer_cast<plat::Widget>(find("layerinfobg")->getChildByName("panel_close"));
    ASSERT_TRUE(closeButton);
    pressButton(closeButton);
    EXPECT_FALSE(visible("layerInfo"));
}

TEST_F(ChapterScreen, TheBoxCardClaimsOrOnlyCloses) {
    openWith(fresh(1, 2, {chapter(12)}));
    // `listX` centres the rewards: every extra one moves the list 40 to the left, so one starts at
    // 167, two at 127 and four at 47.
    struct Case {
        const char* reply;
        const char* caption;
        const char* title;
        float listX;
        const char* sends;  // "" for nothing
    };
    const Case cases[] = {
        {R"({"cmd":"boxData","index":2,"first":false,"chapter":1,"btnState":1,"award":[{"id":10001,"num":1},{"id":10002,"num":1}]})",
         "领取", "img_star_bu2", 127, R"({"actionid":"getbox","params":[2,1]})"},
        {R"({"cmd":"boxData","index":4,"first":true,"chapter":1,"btnState":true,"taskName":"守卫4","firstAward":[{"id":10001,"num":1}]})",
         "领取", "img_first_pass_breakup", 167, R"({"actionid":"getfirstbox","params":[4,1]})"},
        {R"({"cmd":"boxData","index":1,"first":false,"chapter":1,"award":[{"id":1,"num":1},{"id":2,"num":1},{"id":3,"num":1},{"id":4,"num":1}]})",
         "确定", "img_star_bu1", 47, ""},
    };
    for (const Case& c : cases) {
        // The reply alone raises the card, with no box pressed first. `btnState` may be 1 or true
        // for a box that can be claimed; without it the button merely closes.
        push("PanelBreakUp", c.reply);
        EXPECT_TRUE(visible("layerInfo") && visible("layerFirstPass")) << c.title;
        // Stage card and box card share the overlay `layerInfo`, so showing one has to leave the
        // other hidden.
        EXPECT_FALSE(visible("layerinfobg"));
        EXPECT_EQ(std::dynamic_pointer_cast<plat::Button>(find("btn_first_sure"))->getTitleText(), c.caption);
        EXPECT_EQ(image("img_firstpass_title"), c.title);
        EXPECT_EQ(find("firstList")->getPositionX(), c.listX);
        ASSERT_TRUE(tap("btn_first_sure"));
        const auto got = sent();
        if (*c.sends) EXPECT_EQ(got, std::vector<std::string>{c.sends});
        else EXPECT_TRUE(got.empty());
        EXPECT_FALSE(visible("layerInfo") || visible("layerFirstPass"));
    }
    // The last card was a star box without a `taskName`, so the name from the first-pass card
    // before it must be gone.
    EXPECT_EQ(text("lbl_first_task_name"), "");
    // A refresh of the star boxes: taken boxes open and no longer press.
    push("PanelBreakUp", R"({"cmd":"freshBoxData","first":false,"chapter":1,"boxCon":"110","stars":12})");
    EXPECT_EQ(frameOf(onPage(1, "box_6")), "img_box_open");
    EXPECT_FALSE(onPage(1, "box_6")->isTouchEnabled());
    EXPECT_EQ(frameOf(onPage(1, "box_18")), "img_box_3");
    // Box 3 is neither reached nor taken: it keeps its closed picture and can still be pressed.
    EXPECT_TRUE(onPage(1, "box_18")->isTouchEnabled());
    push("PanelBreakUp", R"({"cmd":"freshBoxData","first":true,"chapter":1,"index":2,"firstCon":"010000"})");
    EXPECT_EQ(frameOf(onPage(1, "boxfirst2")), "img_box_grey_open");
    push("PanelBreakUp", R"({"cmd":"freshBoxData","first":true,"chapter":7,"index":2,"firstCon":"000000"})");  // no page
    // Chapter 7 has no page, so the reply is dropped. Applied to page 1 by mistake, its "000000"
    // would have closed this box again.
    EXPECT_EQ(frameOf(onPage(1, "boxfirst2")), "img_box_grey_open");
}

TEST_F(ChapterScreen, ArrowsChapterNumberAndRedDots) {
    // Every box is marked as taken, so no chapter has anything to claim and no red dot can come
    // from these.
    std::vector<std::string> chapters(10, chapter(0, "111", "111111"));
    chapters[2] = chapter(6, "011", "111111");  // chapter 3: star box 1 to claim
    openWith(fresh(10, 6, chapters));
    auto digits = [this] { return std::dynamic_pointer_cast<plat::TextAtlas>(find("lbl_chapter_name"))->getString(); };
    // Progress 10/6 would lead on to chapter 11, but ten were sent, so page 10 stays the last and
    // has no right arrow. Chapter 10 is drawn with the single character "0".
    EXPECT_EQ(digits(), "0");
    EXPECT_FALSE(visible("btn_right"));
    EXPECT_TRUE(visible("btn_left"));
    struct Case {
        int chapter;
        const char* digits;
        bool right, leftDot, rightDot;
    };
    // A dot looks at the neighbouring chapter alone. Chapter 3 has the box to claim, so it shows
    // on the left at 4 and on the right at 2, but not at 5, two pages away. The right arrow is
    // also hidden at 5.
    for (const Case& c : {Case{4, "4", true, true, false}, Case{2, "2", true, false, true}, Case{5, "5", false, false, false},
                          Case{1, "1", true, false, false}}) {
        pages()->setCurPageIndex(c.chapter);
        EXPECT_EQ(digits(), c.digits);
        EXPECT_EQ(visible("btn_right"), c.right) << c.chapter;
        EXPECT_EQ(visible("btn_left"), c.chapter > 1) << c.chapter;
        EXPECT_EQ(find("btn_left")->getChildByName("redPoint")->isVisible(), c.leftDot) << c.chapter;
        EXPECT_EQ(find("btn_right")->getChildByName("redPoint")->isVisible(), c.rightDot) << c.chapter;
        // Turning the page is enough to change the chosen chapter; no stage has to be touched.
        EXPECT_EQ(screen()->chosenChapter(), c.chapter);
    }
    // Below the progress the right arrow is enabled; at it (section not 6) it is not.
    close(PanelBreakUp::kOpen);
    openWith(fresh(2, 3, {chapter(0), chapter(0)}));
    EXPECT_FALSE(std::dynamic_pointer_cast<plat::Widget>(find("btn_right"))->isTouchEnabled());
    pages()->setCurPageIndex(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<plat::Widget>(find("btn_right"))->isTouchEnabled());
    ASSERT_TRUE(tap("btn_right"));
    // The tap scrolls to the page, so time has to pass before the index is read.
    advance(0.5);
    EXPECT_EQ(pages()->getCurPageIdx(), 2);
}

TEST_F(ChapterScreen, TheBottomBarSinksWhilePagesMove) {
    struct Case {
        float x, sink;
    };
    // The sink grows with the distance to the nearest page edge, up to 80 halfway. At -1200 the
    // view is 240 beyond the second page, a quarter of 960, which gives 40; 120 gives 20, pulled
    // past the first page.
    for (const Case& c : {Case{0, 0}, Case{-960, 0}, Case{-480, 80}, Case{-240, 40}, Case{-1200, 40}, Case{120, 20}})
        EXPECT_FLOAT_EQ(PanelBreakUp::sinkFor(c.x, 960), c.sink) << c.x;
    openWith(fresh(1, 6, {chapter(0), chapter(0)}));
    // The resting height is read before anything moves, as the sink is measured from it.
    const float rest = find("bottomLayout")->getPositionY();
    advance(0.1);
    EXPECT_FLOAT_EQ(find("bottomLayout")->getPositionY(), rest);
    pages()->getInnerContainer()->setPositionX(-480);  // halfway between the pages
    // Setting the container moves the pages without a touch; the bar follows once time passes.
    advance(0.1);
    EXPECT_FLOAT_EQ(find("bottomLayout")->getPositionY(), rest - 80);
}

TEST_F(ChapterScreen, TheRankingButtonOpensTheStarRanking) {
    openWith(fresh(1, 2, {chapter(0)}));
    ASSERT_TRUE(tap("btn_chart"));
    step(3);
    EXPECT_EQ(closes(), std::vector<std::string>{PanelBreakUp::kOpen});
    // Searches the open events for a match, so others before or after it do not matter.
    bool asked = false;
    for (const auto& e : events(app::EVENT_OPEN_PANEL))
        asked |= e["str"].toString() == "btn_main_rank" && e["tab"].asInt() == 6;
    EXPECT_TRUE(asked);
    EXPECT_TRUE(isOpen("btn_main_rank"));
    // Kept in a local because find() needs both ends from the same container.
    const auto sentWire = wire();
    EXPECT_NE(std::find(sentWire.begin(), sentWire.end(), "chart 112 1"), sentWire.end());
}

TEST(ChapterRules, ProgressBoxesAndCostLines) {
    auto read = [](const std::string& text) { return bu::readFresh(npctest::json(text)); };
    const auto p = read(fresh(2, 3, {chapter(12, "100", "000000"), chapter(6, "000", "010101")}));
    // Six stages to a chapter: (2 - 1) x 6 + 3 = 9.
    EXPECT_EQ(bu::progressNumber(p), 9);
    EXPECT_TRUE(bu::hasUnclaimedBox(p, 1));   // star box 2
    EXPECT_TRUE(bu::hasUnclaimedBox(p, 2));   // star box 1 (6 stars)
    EXPECT_FALSE(bu::hasUnclaimedBox(p, 3));  // not sent
    const auto none = read(fresh(2, 3, {chapter(0, "111", "000000"), chapter(0, "111", "111111")}));
    // Chapter 1 lies behind the progress, so its stages are passed and their first-pass boxes
    // wait, although the star boxes are taken.
    EXPECT_TRUE(bu::hasUnclaimedBox(none, 1));   // passed even stages' boxes
    EXPECT_FALSE(bu::hasUnclaimedBox(none, 2));  // stage 2 of chapter 2 passed, box taken
    // Values of the wrong type fall back and numbers out of range are clamped: the chapter sent as
    // text becomes 1, section 99 becomes 6 and a list as ticket becomes 0.
    const auto bad = read(R"({"curChapter":"2","curSection":99,"data":[1,{"conf":"x"}],"ticket":[1]})");
    EXPECT_EQ(bad.curChapter, 1);
    EXPECT_EQ(bad.curSection, 6);
    // The entry that is no object still takes a place, so the chapter after it keeps its number.
    EXPECT_EQ(bad.chapters.size(), 2u);
    EXPECT_TRUE(bad.chapters[1].stages.empty());
    EXPECT_EQ(bad.ticket.toString(), "0");
    std::string many = R"({"data":[)";
    for (int i = 0; i < 150; ++i) many += std::string(i ? "," : "") + "{}";
    // 150 entries are cut to the limit instead of being refused as a whole.
    EXPECT_EQ(read(many + "]}").chapters.size(), bu::kMaxChapters);
    EXPECT_EQ(bu::chapterDigits(10), "0");
    EXPECT_EQ(bu::chapterDigits(11), "11");
}

}  // namespace
}  // namespace eventtest
