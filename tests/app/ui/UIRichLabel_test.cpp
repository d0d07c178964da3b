/*
 * Checks how UIRichLabel turns markup into elements, sizes itself and passes on taps on links. A
 * test creates a label in the scene, sets its text, finds an element by the words it shows, and
 * then taps it or reads its data. The link handler and the item resolver are static and shared by
 * all labels, so they are installed before use and cleared after each test.
 */
#include "src/app/ui/UIRichLabel.h"

#include <gtest/gtest.h>

#include "src/app/util_richtext.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

// Only the width is given; the height of 0 leaves it to the text, and setRichLabel returns the
// size that results.
UIRichLabelParams params(float width, float space = 0, bool ignoreSize = false) {
    UIRichLabelParams p;
    p.size = {width, 0};
    p.space = space;
    p.ignoreSize = ignoreSize;
    return p;
}

class UIRichLabelTest : public plat::test::HeadlessApp {
protected:
    void TearDown() override {
        UIRichLabel::setLinkHandler({});
        UIRichLabel::setItemResolver({});
        HeadlessApp::TearDown();
    }
    UIRichLabelPtr make(UIRichLabelParams p = params(300)) {
        auto label = UIRichLabel::create(p);
        label->setPosition(100, 500);
        scene()->addChild(label);
        return label;
    }
    // The clickable element that shows `text`.
    plat::WidgetPtr linkShowing(const UIRichLabelPtr& label, const std::string& text) {
        for (const auto& e : label->richlabel->getElements()) {
            auto t = plat::widgetCast<plat::Text>(e.node);
            if (t && t->getString() == text) return t;
        }
        return nullptr;
    }
};

TEST_F(UIRichLabelTest, TapOnALinkDeliversItsTextAndContext) {
    std::vector<std::string> taps;
    UIRichLabel::setLinkHandler([&](plat::Widget& element, const plat::Value& parent, plat::RichText* rich) {
        // Joins the three things a tap delivers: the element's user data, which holds the href,
        // the context value passed to setRichLabel, and the rich text itself.
        taps.push_back(element.getUserData().toString() + "|" + parent.toString() + "|" + (rich ? "rich" : "none"));
    });
    auto label = make();
    label->setRichLabel("去<a href=event:open_panel_bag color=#00ff00>背包</a>看看", plat::Value("menu_bag"));
    auto link = linkShowing(label, "背包");
    ASSERT_TRUE(link);
    EXPECT_FALSE(link->isSwallowTouches());  // a list under the label still scrolls
    plat::testing::tapAt(plat::testing::centreOf(*link));
    EXPECT_EQ(taps, (std::vector<std::string>{"event:open_panel_bag|menu_bag|rich"}));
}

TEST_F(UIRichLabelTest, WithoutAnOverrideATapGoesToTheApplicationsLinkHandler) {
    std::vector<std::string> taps;
    // This hook takes the context as a string, so the number 7 given below arrives as "7".
    utilapp::touchlinkHook() = [&](plat::Widget* element, const std::string& parent, plat::RichText* rich) {
        taps.push_back(element->getUserData().toString() + "|" + parent + "|" + (rich ? "rich" : "none"));
    };
    auto label = make();
    label->setRichLabel("<a href=event:open_panel_bag>背包</a>", plat::Value(7));
    auto link = linkShowing(label, "背包");
    ASSERT_TRUE(link);
    plat::testing::tapAt(plat::testing::centreOf(*link));
    // The hook refers to the local list of taps and TearDown does not reset it, so it has to be
    // emptied before the test returns.
    utilapp::touchlinkHook() = {};
    EXPECT_EQ(taps, (std::vector<std::string>{"event:open_panel_bag|7|rich"}));
}

TEST_F(UIRichLabelTest, ItemNamesComeFromTheResolver) {
    UIRichLabel::setItemResolver([](const std::string& key, bool byId) -> std::optional<MarkupItem> {
        // The text between the ## marks arrives as the key, with byId set. The name returned is
        // what the label shows, while the link keeps the id: 1001 becomes
        // "event:local_itemid_1001".
        if (byId && key == "1001") return MarkupItem{"屠龙", 4};
        return std::nullopt;
    });
    auto label = make();
    label->setRichLabel("<p>##1001##</p>");
    auto link = linkShowing(label, "屠龙");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->getUserData().toString(), "event:local_itemid_1001");
}

TEST_F(UIRichLabelTest, SizeAndMarkerFollowTheLastText) {
    auto label = make(params(300, 4));
    plat::Size one = label->setRichLabel("one line");
    plat::Size two = label->setRichLabel("one<br>two");
    EXPECT_EQ(label->getContentSize(), two);
    EXPECT_GT(two.height, one.height);
    plat::Size gap = label->setRichLabel("one<br><br>two");
    // The empty line between two breaks must take up room of its own, at least 10 more in height.
    EXPECT_GE(gap.height, two.height + 10);

    // A link with this text is a marker and not something to read: the label hides its element and
    // keeps it in param together with the text. The next text without a marker has to clear param,
    // or callers would see a stale one.
    label->setRichLabel("<a href=x>ui_done_task</a>");
    ASSERT_TRUE(label->param);
    EXPECT_EQ(label->param->first, "ui_done_task");
    EXPECT_FALSE(label->param->second->isVisible());
    label->setRichLabel("plain");
    EXPECT_FALSE(label->param);

    // With ignoreSize the width of 300 no longer limits the line, so it may come out wider.
    auto wide = make(params(300, 0, true));
    plat::Size line = wide->setRichLabel("a long line that would wrap at three hundred pixels wide, but does not");
    EXPECT_GT(line.width, 300);
}

TEST_F(UIRichLabelTest, DefaultColourMayBeGivenAsText) {
    auto label = make();
    label->setRichLabel("x", plat::Value("label"), 24, plat::Value("0x00ff00"));
    const auto& e = label->richlabel->getElements().at(0);
    EXPECT_EQ(e.color, plat::Color3B(0, 255, 0));
    EXPECT_EQ(e.fontSize, 24);
}

}  // namespace
}  // namespace app
