/*
 * Checks the UITab strip: selection and its callback, the placing of tabs, and the titles' colours
 * and positions in both styles. Tabs are counted from 1, and that number is also the button's tag
 * and the end of its name. The fixture registers sprite frames of known sizes first, because tab
 * size, spacing and title centre are all worked out from the picture. Each selection that calls
 * back adds its tag to one shared list, so the tests can tell a silent change from an announced
 * one.
 */
#include "src/app/ui/UITab.h"

#include <gtest/gtest.h>

#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/text.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

// Registers a frame with a size but no texture, which is enough for layout.
void addFrame(const std::string& name, plat::Size size) {
    auto f = std::make_shared<plat::SpriteFrame>();
    f->name = name;
    f->rect = plat::Rect(0, 0, size.width, size.height);
    f->originalSize = size;
    plat::SpriteFrameCache::instance().addSpriteFrame(f, name);
}

class UITabTest : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        addFrame("btn_new1", {100, 40});
        addFrame("btn_new2", {100, 40});
        addFrame("tab_v1", {40, 120});
        addFrame("tab_v2", {40, 120});
    }
    UITabPtr make(const std::string& style, std::vector<std::string> titles) {
        UITabParams p;
        p.size = {500, 300};
        p.style = style;
        p.titles = std::move(titles);
        auto strip = UITab::create(p);
        scene()->addChild(strip);
        // Attached after creation, so the list holds only what the test itself causes.
        strip->addTabEventListener([this](plat::Button* b) { heard.push_back(b->getTag()); });
        return strip;
    }
    static plat::TextPtr title(const UITabPtr& s, int i) {
        return plat::widgetCast<plat::Text>(s->getItemByIndex(i)->getChildByName("lblTitle"));
    }
    std::vector<int> heard;
};

TEST_F(UITabTest, SelectionCallsBackOnceAndTheSelectedTabIsNotTappable) {
    auto strip = make("horizon", {"综合", "世界", "帮会"});
    strip->setSelectedTab(2);
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(strip->getCurIndex(), 2);
    EXPECT_TRUE(strip->getItemByIndex(2)->isHighlighted());
    EXPECT_EQ(title(strip, 2)->getTextColor(), plat::Color4B(0xf1, 0xe8, 0xd0, 255));
    EXPECT_EQ(title(strip, 1)->getTextColor(), plat::Color4B(0xff, 0x45, 0x00, 255));
    plat::testing::tapWidget(*scene(), "tab2");
    EXPECT_EQ(heard.size(), 1u);
    plat::testing::tapWidget(*scene(), "tab3");
    EXPECT_EQ(heard, (std::vector<int>{2, 3}));

    // setTabSelected moves the highlight and the current index without a callback, unlike
    // setSelectedTab.
    strip->setTabSelected(1);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(strip->getItemByIndex(1)->isHighlighted());
    EXPECT_FALSE(strip->getItemByIndex(3)->isHighlighted());

    // There is no ninth tab, so the index, the highlight and the list of callbacks stay as they
    // were.
    strip->setSelectedTab(9);
    EXPECT_EQ(strip->getCurIndex(), 1);
    EXPECT_EQ(heard.size(), 2u);

    strip->setTouchEnabled(true);  // the selected tab takes taps again
    plat::testing::tapWidget(*scene(), "tab1");
    EXPECT_EQ(heard, (std::vector<int>{2, 3, 1}));
}

TEST_F(UITabTest, HiddenTabsCloseUp) {
    auto strip = make("horizon", {"a", "b", "c", "d"});
    // Tabs start at 4 and follow each other every 105, which is the picture's 100 plus a margin of
    // 5.
    EXPECT_EQ(strip->getItemByIndex(2)->getPositionX(), 4 + 105);
    strip->hideTab({2});
    EXPECT_FALSE(strip->getItemByIndex(2)->isVisible());
    // Tab 3 moves into the place of the hidden tab 2, and tab 4 into that of tab 3.
    EXPECT_EQ(strip->getItemByIndex(3)->getPositionX(), 4 + 105);
    EXPECT_EQ(strip->getItemByIndex(4)->getPositionX(), 4 + 210);
    strip->setItemMargin(10);
    // A new margin lays the strip out afresh with a step of 110. Tab 3 then stands two steps
    // along, at 224, and the gap left by the hidden tab is back.
    EXPECT_EQ(strip->getItemByIndex(3)->getPositionX(), 4 + 220);  // by its own index again
}

TEST_F(UITabTest, VerticalTitlesAndColours) {
    auto strip = make("vertical", {"技能", "展示"});
    EXPECT_EQ(strip->getItemByIndex(1)->getName(), "tab1");
    EXPECT_EQ(title(strip, 1)->getTextAreaSize(), plat::Size(20, 2 * 24));  // one character a line
    // The picture is 40 by 120, so its centre is (20, 60); the vertical style shifts the title
    // from there by -35 and 7.
    EXPECT_EQ(title(strip, 1)->getPosition(), plat::Vec2(20 - 35, 60 + 7));
    // Vertical tabs hang at the strip's width of 500 and go downward: the first centre is 60 below
    // the top, and the next is 121 lower, the height of 120 plus 1.
    EXPECT_EQ(strip->getItemByIndex(2)->getPosition(), plat::Vec2(500, -60 - 121));
    strip->setFontSize(20);
    EXPECT_EQ(title(strip, 1)->getPosition(), plat::Vec2(20, 60));  // the offset is dropped

    // before any selection the current index (1) takes the selected colour
    strip->setTabColor(0x111111, 0x222222);
    EXPECT_EQ(title(strip, 1)->getTextColor(), plat::Color4B(0x22, 0x22, 0x22, 255));
    EXPECT_EQ(title(strip, 2)->getTextColor(), plat::Color4B(0x11, 0x11, 0x11, 255));
    // Only the title's colour follows the current index; the button is not highlighted until
    // something is selected.
    EXPECT_FALSE(strip->getItemByIndex(1)->isHighlighted());
}

// Without its picture a vertical tab gets a stand-in: the style's offset places a title on
// the art's face, so on the stand-in the title is centred, wholly on it and running
// downward on strips as narrow as the layouts' 70 and 80; the stand-in keeps to the strip.
TEST_F(UITabTest, VerticalStandInCentresItsTitle) {
    struct Case {
        float stripWidth;
        std::string title;
        plat::Size tab;
    };
    for (const Case& c : {Case{70, "角色", {70, 92}}, Case{80, "角色", {80, 92}}, Case{80, "生肖之力", {80, 110}},
                          Case{180, "角色", {180, 100}}}) {
        SCOPED_TRACE(c.stripWidth);
        UITabParams p;
        p.size = {c.stripWidth, 400};
        p.style = "vertical";
        p.normal = "no_such_tab";
        p.titles = {c.title, "护体"};
        auto strip = UITab::create(p);
        auto tab = strip->getItemByIndex(1);
        EXPECT_EQ(tab->getContentSize(), c.tab);
        plat::Rect face(0, 0, c.tab.width, c.tab.height);
        auto t = title(strip, 1);
        // The title's position is its middle, so half its size is taken off to get the lower left
        // corner of the area it covers.
        plat::Rect words(t->getPositionX() - t->getContentSize().width / 2,
                         t->getPositionY() - t->getContentSize().height / 2, t->getContentSize().width,
                         t->getContentSize().height);
        EXPECT_FLOAT_EQ(t->getPositionX(), c.tab.width / 2);
        EXPECT_FLOAT_EQ(t->getPositionY(), c.tab.height / 2);
        EXPECT_GE(words.minX(), face.minX());
        EXPECT_LE(words.maxX(), face.maxX());
        EXPECT_GE(words.minY(), face.minY());
        EXPECT_LE(words.maxY(), face.maxY());
        if (c.stripWidth < 100) {
            EXPECT_EQ(t->getTextAreaSize().width, 20);  // one character a line
        }
    }
}

}  // namespace
}  // namespace app
