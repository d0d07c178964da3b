/*
 * Loads layout files, or parses records written inline, and compares the widget trees that
 * UILuaLoader makes of them. Records are flat and name their parent by id; the loader links them
 * into a tree, picks a widget class by type and then applies directives that may restyle a widget
 * or put another in its place. Tests find widgets by name and cast them to the class they expect.
 * Records that cannot be used are left out while the rest is still built, and a file that gives no
 * tree answers null with a log line.
 */
#include "src/app/ui/UILuaLoader.h"

#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/layout.h"
#include "platform/ui/list_view.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/page_view.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/tab_group.h"
#include "platform/ui/text.h"
#include "src/app/ui/UIAsyncPageView.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/config.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

// Redirects the log into `logged` for the length of each test, so that refusals can be checked by
// their text as well as by what is missing from the tree.
class UILuaLoaderTest : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        // The base set-up comes first and the base tear-down last, so the search path and the log
        // sink are handled while the app is up.
        HeadlessApp::SetUp();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/tests/data/");
        // The sink gets a view of the line, so the text is copied into a string of its own before
        // the call returns.
        plat::log::setSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds `this`, so it must be taken out before the fixture is destroyed; a later
        // log line would otherwise call into a dead object.
        plat::log::setSink({});
        HeadlessApp::TearDown();
    }
    plat::WidgetPtr load(const std::string& name) { return UILuaLoader::load("uilayout/" + name + ".uif"); }
    template <class T>
    std::shared_ptr<T> find(const plat::WidgetPtr& root, const std::string& name) {
        return plat::widgetCast<T>(root->findByName(name));
    }
    std::vector<std::string> logged;
};

// Names, kinds and positions of a subtree, children in draw order.
std::string shape(const plat::Node& n) {
    std::string s = n.getName() + ":" + n.kindName() + "@" + std::to_string(int(n.getPositionX())) + "," +
                    std::to_string(int(n.getPositionY()));
    std::string kids;
    for (const auto& c : n.getChildren())
        if (dynamic_cast<const plat::Widget*>(c.get())) kids += shape(*c) + ";";
    return kids.empty() ? s : s + "(" + kids + ")";
}

TEST_F(UILuaLoaderTest, RecordOrderDoesNotChangeTheTree) {
    auto a = load("TreeParentFirst");
    auto b = load("TreeRootInMiddle");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // Checking for equality alone would also pass for two trees that both lost the same widgets,
    // hence the extra look for a known name.
    EXPECT_EQ(shape(*a), shape(*b));
    EXPECT_NE(shape(*a).find("btnOk"), std::string::npos);
}

// Names of a subtree, children in draw order.
std::string names(const plat::Node& n) {
    std::string kids;
    for (const auto& c : n.getChildren()) kids += (kids.empty() ? "" : ",") + names(*c);
    return kids.empty() ? n.getName() : n.getName() + "(" + kids + ")";
}

// Children attach in ascending id whatever the file order; ids need not be dense or
// positive, read as integers, and of records sharing an id the first in the file stays.
TEST_F(UILuaLoaderTest, ChildrenAttachInAscendingIdOfTheirRecords) {
    // Fractions are cut off: id 2.7 becomes 2 and parent 1.9 becomes 1, so `a` hangs under `r` and
    // `b`, with id 2 again, is dropped. The root's id is taken in the same way. A record whose
    // type builds no widget does not hold its id, so `kept` may use the id of `gone`.
    const struct {
        const char* records;
        const char* tree;
    } cases[] = {
        {"{n='r',id=1,parent=0,type=0},{n='c',id=3,parent=1,type=0},{n='b',id=2,parent=1,type=0}", "r(b,c)"},
        {"{n='c',id=100,parent=1,type=0},{n='r',id=1,parent=0,type=0},{n='a',id=-5,parent=1,type=0},"
         "{n='b',id=40,parent=1,type=0}",
         "r(a,b,c)"},
        {"{n='r',id=1,parent=0,type=0},{n='x',id=5,parent=1,type=0},{n='y',id=3,parent=1,type=0},"
         "{n='z',id=5,parent=1,type=0}",
         "r(y,x)"},
        {"{n='r',id=1,parent=0,type=0},{n='a',id=2.7,parent=1.9,type=0},{n='b',id=2,parent=1,type=0}", "r(a)"},
        {"{n='leaf',id=3,parent=2,type=0},{n='mid',id=2,parent=1,type=0},{n='r',id=1,parent=0,type=0}", "r(mid(leaf))"},
        {"{n='b',id=2,parent=1,type=0},{n='c',id=3,parent=1,type=0},{n='r',id=1,parent=0,type=0}", "r(b,c)"},
        {"{n='r',id=2,parent=0,type=0},{n='a',id=3,parent=2,type=0},{n='b',id=2,parent=2,type=0}", "r(a)"},
        {"{n='r',id=1,parent=0,type=0},{n='gone',id=2,parent=1,type=4},{n='kept',id=2,parent=1,type=0}", "r(kept)"},
    };
    for (const auto& c : cases) {
        auto records = parseLayoutText(std::string("LUA_RET={") + c.records + "}");
        ASSERT_TRUE(records) << c.records;
        auto root = UILuaLoader::build(*records);
        ASSERT_TRUE(root) << c.records;
        EXPECT_EQ(names(*root), c.tree) << c.records;
    }
}

// A button's title takes the record's look whatever order it is set in; a button given a
// size keeps it, one without a size or a picture is as large as its title.
TEST_F(UILuaLoaderTest, ButtonTitlesTakeTheRecordsLookAndFitOnlyWithoutASize) {
    // The three records differ in whether a size is given and whether `ss` is set. Both sized ones
    // must stay 120 by 40, and just the one without a size shrinks to its title.
    const struct {
        const char* record;
        bool fitsTitle;
    } cases[] = {
        {"{n='b',id=2,parent=1,type=2,w=120,h=40,text='出发',fs=24,tcolor='10|20|30'}", false},
        {"{n='b',id=2,parent=1,type=2,text='出发',fs=24,tcolor='10|20|30'}", true},
        {"{n='b',id=2,parent=1,type=2,ss=true,w=120,h=40,text='出发',fs=24,tcolor='10|20|30'}", false},
    };
    for (const auto& c : cases) {
        auto records = parseLayoutText(std::string("LUA_RET={{n='r',id=1,parent=0,type=0},") + c.record + "}");
        ASSERT_TRUE(records) << c.record;
        auto root = UILuaLoader::build(*records);
        // Guards against a null root, so that a failed build is reported by the check below with
        // its record instead of crashing in find().
        auto b = root ? find<plat::Button>(root, "b") : nullptr;
        ASSERT_TRUE(b) << c.record;
        auto title = b->getTitleRenderer();
        EXPECT_EQ(b->getTitleText(), "出发") << c.record;
        EXPECT_EQ(title->getFontSize(), 24) << c.record;
        // Font name and kerning are not in the record: the loader adds them to each title. They
        // are checked next to the record's own size and colour because setting one must not reset
        // another.
        EXPECT_EQ(title->getFontName(), config::FONT_NAME) << c.record;
        EXPECT_EQ(title->getAdditionalKerning(), 2) << c.record;
        EXPECT_EQ(b->getTitleColor(), plat::Color3B(10, 20, 30)) << c.record;
        plat::Size titleSize = title->getContentSize();
        // Without this, a title that was not laid out would make the size check pass by comparing
        // two empty sizes.
        EXPECT_GT(titleSize.width, 0) << c.record;
        EXPECT_EQ(b->getContentSize(), c.fitsTitle ? titleSize : plat::Size(120, 40)) << c.record;
    }
}

TEST_F(UILuaLoaderTest, RecordQuirksAsTheFormatDefinesThem) {
    auto root = load("Quirks");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isVisible());  // the root has no `v` and is shown
    // A record can be left out of the tree altogether, or be in it but hidden. `visible` is
    // compared just for names that are found, so its value means nothing where inTree is false.
    struct Case {
        const char* name;
        bool inTree;
        bool visible;
    } cases[] = {
        {"noV", true, false},          {"shownText", true, true},   {"hiddenText", true, false},
        {"dup", true, true},           {"dupSecond", false, false}, {"orphan", false, false},
        {"field", false, false},       {"underField", false, false}, {"badList", false, false},
        {"unknownType", false, false}, {"noType", false, false},    {"noId", false, false},
        {"self", false, false},        {"loopA", false, false},     {"loopB", false, false},
    };
    for (const auto& c : cases) {
        auto w = root->findByName(c.name);
        EXPECT_EQ(w != nullptr, c.inTree) << c.name;
        if (w) {
            EXPECT_EQ(w->isVisible(), c.visible) << c.name;
        }
    }
    auto noV = root->findByName("noV");
    ASSERT_TRUE(noV);
    // A record that gives no anchor gets the corner (0, 0) set explicitly. Relying on the widget's
    // default would shift each such widget by half its size.
    EXPECT_EQ(noV->getAnchorPoint(), plat::Vec2(0, 0));  // not the kind's centre
    auto anchored = root->findByName("anchored");
    ASSERT_TRUE(anchored);
    EXPECT_EQ(anchored->getAnchorPoint(), plat::Vec2(0.5f, 1));
    EXPECT_EQ(anchored->getPosition(), plat::Vec2(-20.5f, 30));
    EXPECT_EQ(anchored->getRotation(), 90);
}

TEST_F(UILuaLoaderTest, FilesThatYieldNoTreeAnswerNullWithALogLine) {
    struct Case {
        const char* name;
        const char* logPart;
    } cases[] = {{"Broken", "does not parse"}, {"NoRoot", "no root"}, {"Missing", "not found"}};
    for (const auto& c : cases) {
        // The log gathers over the whole test, so it is emptied before each load; the check for
        // exactly one line depends on it.
        logged.clear();
        EXPECT_FALSE(load(c.name)) << c.name;
        ASSERT_EQ(logged.size(), 1u) << c.name;
        // The line must name the path as it was passed in, so that a bad layout can be traced from
        // the log alone.
        EXPECT_NE(logged[0].find(std::string("uilayout/") + c.name + ".uif"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(c.logPart), std::string::npos) << logged[0];
    }
}

TEST_F(UILuaLoaderTest, GridRecordsBecomeTableViewsWithTheirRenderModel) {
    auto root = load("Widgets");
    ASSERT_TRUE(root);
    auto grid = find<UITableView>(root, "grid");
    ASSERT_TRUE(grid);
    // params() is what the record asked for, while listlen() is the number of lines at present.
    // The grid therefore reports 4 in one and 0 in the other until data is loaded.
    EXPECT_EQ(grid->params().direction, 1);
    EXPECT_EQ(grid->params().listlen, 4);
    EXPECT_EQ(grid->params().celllen, 1);
    EXPECT_EQ(grid->listlen(), 0);  // no lines until its screen loads data
    ASSERT_TRUE(grid->getModel());
    EXPECT_EQ(grid->getModel()->getName(), "render");
    // The child named "render" is handed to the table as its model and taken out of the normal
    // tree. It has no parent, so the table's own reference is what keeps it alive.
    EXPECT_FALSE(grid->getModel()->getParent());  // the model is not drawn as a child
    EXPECT_EQ(grid->getViewSize(), plat::Size(300, 400));

    auto hgrid = find<UITableView>(root, "hgrid");
    ASSERT_TRUE(hgrid);
    // With direction 0 a line is a column, so the line count comes from repeatX and the cells per
    // line from repeatY. The gaps follow the same split. Mixing them up would give a grid of 5 by
    // 4 instead of 4 by 5.
    EXPECT_EQ(hgrid->params().direction, 0);
    EXPECT_EQ(hgrid->params().listlen, 4);    // repeatX
    EXPECT_EQ(hgrid->params().celllen, 5);    // repeatY
    EXPECT_EQ(hgrid->params().listspace, 5);  // spaceX
    EXPECT_EQ(hgrid->params().cellspace, 6);  // spaceY
    EXPECT_FALSE(hgrid->getModel());
    // "render" under anything else is an ordinary child
    EXPECT_EQ(root->getChildByName("render")->getName(), "render");
}

TEST_F(UILuaLoaderTest, EachRecordTypeBuildsItsWidget) {
    auto root = load("Widgets");
    ASSERT_TRUE(root);
    auto pages = find<UIAsyncPageView>(root, "pages");
    ASSERT_TRUE(pages);
    EXPECT_FLOAT_EQ(pages->getCustomScrollThreshold(), 100);
    auto plain = find<plat::PageView>(root, "plainPages");
    ASSERT_TRUE(plain);
    // The plain record must not get the asynchronous class, and the two also differ in how far a
    // drag has to go before the page turns: 100 against 20.
    EXPECT_FALSE(plat::widgetCast<UIAsyncPageView>(plain));
    EXPECT_FLOAT_EQ(plain->getCustomScrollThreshold(), 20);
    auto list = find<plat::ListView>(root, "list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getDirection(), plat::ScrollView::Direction::HORIZONTAL);
    EXPECT_FALSE(list->isScrollBarEnabled());
    auto scroll = find<plat::ScrollView>(root, "scroll");
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->getDirection(), plat::ScrollView::Direction::VERTICAL);
    EXPECT_TRUE(find<plat::GuiTabGroup>(root, "tabs"));
    EXPECT_TRUE(find<plat::LoadingBar>(root, "bar"));
    auto clip = find<plat::Layout>(root, "clip");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->isClippingEnabled());
    auto check = find<plat::CheckBox>(root, "check");
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isSelected());
    EXPECT_TRUE(check->isTouchEnabled());

    auto color = find<plat::Text>(root, "lblColor");
    ASSERT_TRUE(color);
    EXPECT_EQ(color->getTextColor(), plat::Color4B(253, 245, 234, 255));
    EXPECT_EQ(color->getTextAreaSize(), plat::Size(100, 30));
    EXPECT_EQ(color->getTextHorizontalAlignment(), plat::TextHAlignment::CENTER);
    EXPECT_EQ(color->getTextVerticalAlignment(), plat::TextVAlignment::BOTTOM);
    auto badColor = find<plat::Text>(root, "lblBadColor");
    // Compared with a freshly made text instead of a fixed colour: an unreadable colour leaves the
    // default alone, whatever that default is.
    EXPECT_EQ(badColor->getTextColor(), plat::Text::create()->getTextColor());

    auto desc = find<UIRichLabel>(root, "desc");
    ASSERT_TRUE(desc);
    // The label wraps an inner rich text, where the spacing and the parsed pieces are found; two
    // elements show that the text was split.
    EXPECT_EQ(desc->richlabel->getVerticalSpace(), 5);
    EXPECT_EQ(desc->richlabel->getElements().size(), 2u);
}

TEST_F(UILuaLoaderTest, ContainerChildrenBecomeItemsAndPages) {
    auto root = load("Containers");
    ASSERT_TRUE(root);
    auto list = find<plat::ListView>(root, "list");
    ASSERT_TRUE(list);
    // Items in ascending record id, whatever the file order.
    ASSERT_EQ(list->getItems().size(), 2u);
    // Children of a list must arrive as items and those of a page view as pages, as the containers
    // lay out and count just these. Attached as bare children they would be in the tree but
    // missing here.
    EXPECT_EQ(list->getItem(0)->getName(), "rowA");
    EXPECT_EQ(list->getItem(1)->getName(), "rowB");
    auto pages = find<plat::PageView>(root, "pages");
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->getPages().size(), 2u);
    EXPECT_EQ(pages->getPage(1)->getName(), "page2");
    EXPECT_FLOAT_EQ(pages->getPage(1)->getPositionX(), 120);
    auto scroll = find<plat::ScrollView>(root, "scroll");
    ASSERT_TRUE(scroll);
    // Scrolled content lives in the inner container, so a child is looked up there and not on the
    // scroll view itself.
    EXPECT_TRUE(scroll->getInnerContainer()->getChildByName("inside"));
}

TEST_F(UILuaLoaderTest, WidgetsWithoutTheirArtKeepTheLayoutSizeAndStayTappable) {
    auto root = load("Containers");
    ASSERT_TRUE(root);
    // Tapping goes through the scene, so the loaded tree has to be part of it first.
    scene()->addChild(root);
    // Missing pictures must not change the size given in the record. A button that shrank to
    // nothing would have no area left to tap, which the clicks further down confirm.
    const std::pair<const char*, plat::Size> cases[] = {
        {"btnMissing", {120, 50}}, {"btnBare", {80, 40}}, {"imgMissing", {64, 32}}};
    for (const auto& [name, size] : cases) {
        auto w = find<plat::Widget>(root, name);
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->getContentSize(), size) << name;
    }
    int clicks = 0;
    for (const char* name : {"btnMissing", "btnBare"}) {
        find<plat::Widget>(root, name)->addClickEventListener([&](plat::Widget*) { ++clicks; });
        ASSERT_TRUE(plat::testing::tapWidget(*scene(), name));
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(UILuaLoaderTest, DirectivesOfRecords) {
    auto root = load("Widgets");
    ASSERT_TRUE(root);
    // the tab strip takes the record's name; its host becomes "tabv"
    auto strip = find<UITab>(root, "skills");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->getParent()->getName(), "tabv");
    EXPECT_EQ(strip->tabCount(), 2u);
    // Tabs count from 1, so index 2 is the last of the two.
    EXPECT_TRUE(strip->getItemByIndex(2));
    EXPECT_EQ(strip->getPositionY(), 300);

    auto bar = find<UILoadingBar>(root, "expBar");
    ASSERT_TRUE(bar);
    // The bar sits directly under the root, where the image was, and the image is now inside it
    // under the name "imageui".
    EXPECT_EQ(bar->getParent(), root.get());
    EXPECT_EQ(bar->getImage()->getName(), "imageui");
    EXPECT_EQ(bar->getPosition(), plat::Vec2(100, 10));

    auto go = find<plat::Button>(root, "btnGo");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->getTitleRenderer()->getOutlineColor(), plat::Color4B(0, 0, 0, 255));
    EXPECT_TRUE(go->isPressedActionEnabled());
    // The zoom scale is negative, so a pressed button shrinks. The amount comes from the
    // directive, as the -0.2 of the next button shows.
    EXPECT_FLOAT_EQ(go->getZoomScale(), -0.12f);
    EXPECT_EQ(go->getTitleText(), "出发");
    auto colon = find<plat::Button>(root, "btnColon");
    EXPECT_TRUE(colon->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(colon->getZoomScale(), -0.2f);
    auto img = find<plat::Widget>(root, "imgZoom");
    // The press effect needs a button; on another kind of widget the directive has no effect and
    // the widget is still built.
    EXPECT_FALSE(img->isPressedActionEnabled());
}

TEST_F(UILuaLoaderTest, AttachEffectOnWidgetsMadeByCode) {
    auto button = plat::Button::create();
    // Callers must go on with the widget that is returned. It is mostly the one passed in, and
    // null for null, but a directive that wraps the widget answers with a new one.
    EXPECT_EQ(UILuaLoader::attachEffect(button, ""), button);
    EXPECT_EQ(UILuaLoader::attachEffect(nullptr, "outline(000000,1)"), nullptr);
    EXPECT_EQ(UILuaLoader::attachEffect(button, "outline(0e0600,1)"), button);
    // The colour is read as three pairs of hex digits, red, green, blue: 0e0600 gives 14, 6, 0.
    // Alpha is not part of it and is set to 255.
    EXPECT_EQ(button->getTitleRenderer()->getOutlineColor(), plat::Color4B(0x0e, 0x06, 0x00, 255));
    // A button is no host for a tab strip, so it comes back unchanged.
    EXPECT_EQ(UILuaLoader::attachEffect(button, "tab"), button);

    auto parent = plat::Widget::create();
    auto image = plat::Widget::create();
    image->setName("hp");
    // The image needs a parent here, since the bar takes over its place as well as its name.
    parent->addChild(image);
    auto bar = UILuaLoader::attachEffect(image, "UILoadingBar");
    EXPECT_NE(bar, image);
    EXPECT_EQ(parent->getChildByName("hp"), bar);
}

// Layouts can be replaced by a hot update: numbers far out of range and a table whose
// model holds the table are refused or clamped, never undefined or leaked.
TEST_F(UILuaLoaderTest, HostileNumbersAndAModelHoldingItsTableAreRefused) {
    auto root = load("HostileNumbers");
    ASSERT_TRUE(root);
    auto big = find<UITableView>(root, "bigGrid");
    ASSERT_TRUE(big);
    // The product is worked out in 64 bits, because lines times cells could overflow an int and
    // slip under the limit.
    EXPECT_LE(static_cast<long long>(big->listlen()) * big->celllen(), UITableView::kMaxItems);
    EXPECT_GE(big->listlen(), 0);
    EXPECT_LE(big->celllen(), UITableView::kMaxCellsPerLine);
    // A count far past the limit is cut down to kMaxItems and not refused, so the table still
    // works with the entries it can hold.
    big->reloadData(1e12, [](plat::Widget&) {});
    EXPECT_EQ(big->total(), UITableView::kMaxItems);

    // The model of loopGrid was named as its parent: the grid is left out of the tree.
    EXPECT_FALSE(root->findByName("loopGrid"));
    // Other records of this layout may log as well, so the lines are searched for the refusal
    // instead of being counted.
    bool refused = false;
    for (const auto& l : logged) refused |= l.find("would hold itself") != std::string::npos;
    EXPECT_TRUE(refused);
    // Leaving out one grid must not cost the rest of the layout.
    EXPECT_TRUE(root->findByName("plain"));
}

// Needs no running app, so it uses no fixture. The table holds its model and a parent holds its
// children, so a model containing the table would form a ring of shared pointers that is never
// freed.
TEST(UITableViewModel, AModelThatHoldsItsTableIsRefused) {
    UITableView::Params p;
    p.listlen = 2;
    auto table = UITableView::create(p);
    auto holder = plat::Widget::create();
    holder->addChild(table);
    table->setModel(holder);
    // A refused model leaves the table without one, and it still accepts a proper model
    // afterwards.
    EXPECT_EQ(table->getModel(), nullptr);
    auto model = plat::Widget::create();
    table->setModel(model);
    EXPECT_EQ(table->getModel(), model);
}

}  // namespace
}  // namespace app
