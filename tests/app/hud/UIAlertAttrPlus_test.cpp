// Stacked fading lines and the attribute flyers on a host widget, on the virtual clock.
#include "src/app/hud/UIAlertAttrPlus.h"

#include <gtest/gtest.h>

#include "platform/core/director.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/text.h"
#include "src/app/layers/LayerAlert.h"
#include "tests/app/hud/notice_fixture.h"

namespace app::notice_test {
namespace {

using plat::Value;

// Covers two kinds of notice drawn on one host widget: stacked lines through handleAttrPlus and
// attribute flyers through handleValueChange. A test pushes a text onto a list and passes the
// whole list, from which the newest entry is drawn. The list is shared with the code under test,
// so its size afterwards shows what was consumed: lines only read it, flyers take entries out.
// Flyers are found by tag, counted up from 1 for each text, and the host's movingHintTags property
// lists those on show. Picture frames are made up here, so that sizes are known without any art.
void addFrame(const std::string& name, plat::Size size) {
    auto f = std::make_shared<plat::SpriteFrame>();
    f->name = name;
    f->rect = plat::Rect(0, 0, size.width, size.height);
    f->originalSize = size;
    plat::SpriteFrameCache::instance().addSpriteFrame(f, name);
}

Value texts(std::initializer_list<const char*> items) {
    plat::ValueList l;
    for (const char* t : items) l.push_back(Value(t));
    return Value(l);
}

class AttrPlusTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        host = plat::Widget::create();
        scene()->addChild(host);
    }
    void line(const Value& table, plat::ValueMap extra = {}) {
        extra["msgTable"] = table;
        // Rich text is the default here; a test that passes its own value keeps it.
        if (!extra.count("richlabel")) extra["richlabel"] = true;
        UIAlertAttrPlus::handleAttrPlus(*host, Value(std::move(extra)));
    }
    // Flyers on show: the host's tags still listed.
    size_t flyersListed() { return host->getProp("movingHintTags").size(); }
    // Pass first as true to open a new batch, which clears the one before; otherwise the text
    // joins the running batch.
    void flyer(Value& table, const char* text, bool first = false) {
        table.push(Value(text));
        UIAlertAttrPlus::handleValueChange(*host, Value(plat::ValueMap{{"msgTable", table}, {"firstInQueue", first}}));
    }
    plat::NodePtr flyerNode(int tag) { return host->getChildByTag(tag); }
    plat::WidgetPtr host;
};

TEST_F(AttrPlusTest, StackedLinesStackNewestLowestAndTheFourthPushesTheOldestOutAtOnce) {
    Value table = texts({"一"});
    line(table, {{"richlabel", false}});
    // With richlabel false nothing is drawn and the text stays in the list.
    EXPECT_TRUE(UIAlertAttrPlus::movingHints(*host).empty());
    EXPECT_EQ(table.size(), 1u);
    for (const char* t : {"二", "三", "四", "五"}) {
        table.push(Value(t));
        line(table);
    }
    auto lines = UIAlertAttrPlus::movingHints(*host);
    ASSERT_EQ(lines.size(), 3u);
    // Of the four lines drawn, 二 was pushed out. The rest stand 40 apart from the bottom: 五 at 0,
    // 四 at 40 and 三 at 80.
    const std::vector<std::string> expected = {"五", "四", "三"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(textOf(*lines[i]), expected[i]);
        EXPECT_FLOAT_EQ(lines[i]->getPositionY(), 40.f * float(i));
        EXPECT_EQ(lines[i]->getAnchorPoint(), plat::Vec2(0.5f, 0));
    }
    EXPECT_EQ(table.size(), 5u);  // only read
    advance(3 + 1 + 0.1);         // life, then the fade
    EXPECT_TRUE(UIAlertAttrPlus::movingHints(*host).empty());
}

TEST_F(AttrPlusTest, TheBackgroundStretchesOnlyForALineWiderThanItsPicture) {
    addFrame("img_line_bg", {200, 40});
    struct Case {
        const char* text;
        bool stretched;
    };
    for (const Case c : {Case{"短", false}, Case{"这是一行比背景图还要宽得多的提示文字", true}}) {
        line(texts({c.text}), {{"resBg", "img_line_bg"}, {"fontSize", 20}});
        // The short line is still up during the second case, so the newest has to be taken from
        // the front.
        auto newest = UIAlertAttrPlus::movingHints(*host).front();
        plat::Scale9Sprite* bg = nullptr;
        for (const auto& child : newest->getChildren())
            if (auto s = dynamic_cast<plat::Scale9Sprite*>(child.get()); s && s->getImage().name == "img_line_bg") bg = s;
        ASSERT_TRUE(bg) << c.text;
        EXPECT_EQ(bg->isScale9Enabled(), c.stretched) << c.text;
        const float declared = newest->getContentSize().width;
        // A short line leaves the picture at its own 200; a wider one stretches it to the line's
        // width plus 20. The height stays 40 either way.
        EXPECT_FLOAT_EQ(bg->getContentSize().width, c.stretched ? declared + 20 : 200) << c.text;
        EXPECT_FLOAT_EQ(bg->getContentSize().height, 40) << c.text;
    }
}

TEST_F(AttrPlusTest, AFlyerShowsItsSignTitleAndDigits) {
    struct Case {
        const char* text;
        const char* sign;
        const char* title;
        const char* name;  // what the title says without its art
        std::string digits;
    };
    const std::vector<Case> cases = {
        {"+mAC:5:10", "img_attribute_green_plus", "img_mAC_green_plus", "mAC", "5:10"},
        {"-mHp:120", "img_attribute_red_sub", "img_mHp_green_plus", "mHp", "120"},
        {"+critProb:1a2", "img_attribute_green_plus", "img_critProb_green_plus", "critProb", "12"},
    };
    int tag = 0;
    for (const auto& c : cases) {
        Value table = Value::list();
        // Each case opens a batch of its own, so its flyer is drawn at once instead of waiting
        // behind the earlier ones. The tags still count on, hence ++tag.
        flyer(table, c.text, true);
        auto box = flyerNode(++tag);
        ASSERT_TRUE(box) << c.text;
        std::vector<std::string> images;
        const plat::TextAtlas* digits = nullptr;
        for (const auto& part : box->getChildren()) {
            if (auto s = dynamic_cast<plat::Sprite*>(part.get())) {
                images.push_back(s->getImage().name);
                if (s->getImage().name == c.title) EXPECT_EQ(s->getProp("standInLabel").toString(), c.name);
            }
            if (auto a = dynamic_cast<plat::TextAtlas*>(part.get())) digits = a;
        }
        EXPECT_EQ(images, (std::vector<std::string>{"valuebg", c.sign, c.title})) << c.text;  // the picture behind first
        ASSERT_TRUE(digits);
        EXPECT_EQ(digits->getString(), c.digits);
        // The digits' font follows the sign's picture, so a loss gets a different font from a
        // gain.
        EXPECT_EQ(digits->getCharMapFile(), std::string("fonts/") + c.sign + "_Num.png");
        EXPECT_EQ(box->getOpacity(), 0);  // fades in after 0.1 s
        // Without the art the sign and the title still take their room: nothing of the
        // three lies over the next one.
        float right = 0;
        for (const auto& part : box->getChildren()) {
            auto sprite = dynamic_cast<plat::Sprite*>(part.get());
            if (sprite && sprite->getImage().name == "valuebg") continue;  // behind the rest
            EXPECT_GT(part->getContentSize().width, 0) << c.text;
            // Each part must start at or after the right edge of the one before it, beginning at
            // 0.
            EXPECT_GE(part->getPositionX(), right) << c.text;
            right = part->getPositionX() + part->getContentSize().width;
        }
    }
    // Unreadable texts keep their place in the list but draw nothing.
    Value table = Value::list();
    const size_t listed = flyersListed();
    // The first text has no value and the second an unknown name. With the flyer left from the
    // last case they make three, as many as are shown at once, so neither has to wait.
    flyer(table, "+mAC");
    flyer(table, "+nosuch:5");
    // Each of the two used up a tag although no node carries it.
    EXPECT_FALSE(flyerNode(++tag));
    EXPECT_FALSE(flyerNode(++tag));
    EXPECT_EQ(flyersListed(), listed + 2);
}

TEST_F(AttrPlusTest, ABatchOfFiveShowsThreeThenScrollsAndClearsThreeSecondsAfterTheLast) {
    Value table = Value::list();
    flyer(table, "+mHp:1", true);
    for (const char* t : {"+mHp:2", "+mHp:3", "+mHp:4", "+mHp:5"}) flyer(table, t);
    // The fourth and fifth texts wait; one enters every half second.
    EXPECT_EQ(flyersListed(), 3u);
    const float h = plat::Director::instance().getWinSize().height;
    advance(0.7);  // the first three have risen
    EXPECT_FLOAT_EQ(flyerNode(1)->getPositionY(), 0.75f * h);
    EXPECT_FLOAT_EQ(flyerNode(1)->getPositionX(), 830);
    EXPECT_TRUE(flyerNode(4));  // entered at 0.5 s
    EXPECT_FALSE(flyerNode(5));
    // This makes 1.1 s since the start, and the fifth entered at 1.0 s.
    advance(0.4);
    EXPECT_TRUE(flyerNode(5));  // 0.5 s later
    EXPECT_EQ(flyersListed(), 3u);
    // The two oldest of the five texts left the list as the fourth and fifth flyers came in.
    EXPECT_EQ(table.size(), 3u);
    advance(1.8);  // 2.9 s after the last text
    EXPECT_EQ(flyersListed(), 3u);
    // Now 3.1 s have passed since the last text, so the list of tags and the texts are both
    // emptied.
    advance(0.2);
    EXPECT_EQ(flyersListed(), 0u);
    EXPECT_EQ(table.size(), 0u);
    // The tags are dropped at once but the nodes are given a little longer to leave, so they are
    // checked later.
    advance(0.6);
    for (int tag = 1; tag <= 5; ++tag) EXPECT_FALSE(flyerNode(tag)) << tag;
}

TEST_F(AttrPlusTest, ANewBatchClearsTheOldOneAtOnce) {
    Value table = Value::list();
    flyer(table, "+mDC:1:2", true);
    flyer(table, "+mMC:3:4");
    advance(1);
    flyer(table, "-mSC:5:6", true);
    // The new text was pushed as the third entry before the call; opening the batch removed the
    // two old ones and kept it.
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(flyersListed(), 1u);
    advance(0.6);
    EXPECT_FALSE(flyerNode(1));
    EXPECT_FALSE(flyerNode(2));
    // Tags are not reset by a new batch, so the new flyer cannot be mistaken for an old one still
    // on its way out.
    EXPECT_TRUE(flyerNode(3));
}

TEST_F(AttrPlusTest, TheAlertLayersAttributeEventsReachTheFlyersOnceInstalled) {
    auto alert = LayerAlert::init();
    scene()->addChild(alert, 110);
    NetClient->msgMid = texts({"+mLuck:2"});
    NetClient->dispatchEvent(EVENT_MAIN_ATTR_PLUS, {{"firstInQueue", true}});
    // Without a handler the event draws nothing, and the text stays in msgMid for the second
    // dispatch.
    EXPECT_EQ(LayerAlert::floaterLayer()->getChildrenCount(), 0u);
    UIAlertAttrPlus::install();
    NetClient->dispatchEvent(EVENT_MAIN_ATTR_PLUS, {{"firstInQueue", true}});
    EXPECT_TRUE(LayerAlert::floaterLayer()->getChildByTag(1));
    // install() set a handler that is not tied to this test's layer, so it is taken out again
    // before the next test.
    LayerAlert::setAttrPlusHandler(nullptr);
}

}  // namespace
}  // namespace app::notice_test
