// Every application widget kind clones as itself, with its settings, and its parts are
// the clone's own children (a template copied into grid and table cells must show).
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/sprite_frame_cache.h"
#include "src/app/ui/AlertCheckbox.h"
#include "src/app/ui/UIAsyncPageView.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/user_config.h"
#include "tests/support/app_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

// True when `part` lies inside `root` (the clone's parts must not be the model's).
bool inside(const plat::Node* part, const plat::Node& root) {
    // The walk starts at part itself, so a node counts as inside itself, and a null part gives
    // false.
    for (const plat::Node* n = part; n; n = n->getParent())
        if (n == &root) return true;
    return false;
}

class WidgetCloneTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The frame is registered by hand before a test builds its widgets, so a lookup of
        // btn_new1 finds a known size of 100 by 40.
        auto f = std::make_shared<plat::SpriteFrame>();
        f->name = "btn_new1";
        f->rect = plat::Rect(0, 0, 100, 40);
        f->originalSize = {100, 40};
        plat::SpriteFrameCache::instance().addSpriteFrame(f, "btn_new1");
    }
};

// One row of the clone test. make builds a new model on each call, name must equal the clone's
// kindName, and check gets both widgets once they are in the scene.
struct Kind {
    const char* name;
    std::function<plat::WidgetPtr()> make;
    // Checks the clone against its model.
    std::function<void(plat::Widget& model, plat::Widget& copy)> check;
};

UILoadingBarPtr loadingBar() {
    auto image = plat::ImageView::create();
    image->setContentSize({200, 20});
    auto bar = UILoadingBar::create(image);
    // The format and the numbers together make the label read "30 of 60", the text that the bar
    // and table tests look for in their copies.
    bar->setFormatString("%d of %d");
    bar->setPercent(30, 60);
    return bar;
}

const Kind kKinds[] = {
    {"UILoadingBar", [] { return loadingBar(); },
     [](plat::Widget& m, plat::Widget& c) {
         auto& bar = dynamic_cast<UILoadingBar&>(c);
         EXPECT_EQ(bar.getValue(), 30);
         EXPECT_EQ(bar.getMaxValue(), 60);
         // ASSERT_TRUE returns only from this lambda, so a missing part ends the check of this
         // kind and the loop goes on to the next.
         ASSERT_TRUE(bar.getLabel() && bar.getClip() && bar.getImage());
         EXPECT_TRUE(inside(bar.getLabel().get(), c) && inside(bar.getImage().get(), c));
         // Filling the clone must not reach the model: with a shared label the model would read
         // "60 of 60" as well.
         bar.setPercent(60, 60);
         EXPECT_EQ(bar.getLabel()->getString(), "60 of 60");
         EXPECT_EQ(dynamic_cast<UILoadingBar&>(m).getLabel()->getString(), "30 of 60");
     }},
    {"UITab",
     [] {
         UITabParams p;
         p.size = {400, 60};
         p.titles = {"一", "二", "三"};
         // The model starts on tab 2, so the clone has to carry over a chosen tab, and the later
         // tap on tab 3 is a real change.
         p.defaultTab = 2;
         return plat::WidgetPtr(UITab::create(p));
     },
     [](plat::Widget&, plat::Widget& c) {
         auto& tab = dynamic_cast<UITab&>(c);
         EXPECT_EQ(tab.tabCount(), 3u);
         EXPECT_EQ(tab.getCurIndex(), 2);
         ASSERT_TRUE(tab.getItemByIndex(3));
         EXPECT_TRUE(inside(tab.getItemByIndex(3).get(), c));
         int heard = 0;
         // The listener is added to the clone after copying. Tabs count from one, so tab 3 is the
         // last of the three, and the button's tag carries the same number.
         tab.addTabEventListener([&heard](plat::Button* b) { heard = b->getTag(); });
         plat::testing::tapAt(plat::testing::centreOf(*tab.getItemByIndex(3)));
         EXPECT_EQ(tab.getCurIndex(), 3);
         EXPECT_EQ(heard, 3);
     }},
    {"UIRichLabel",
     [] {
         UIRichLabelParams p;
         p.size = {300, 40};
         auto label = UIRichLabel::create(p);
         label->setRichLabel("去<a href=event:open_panel_bag color=#00ff00>背包</a>看看");
         return plat::WidgetPtr(label);
     },
     [](plat::Widget& m, plat::Widget& c) {
         auto& label = dynamic_cast<UIRichLabel&>(c);
         ASSERT_TRUE(label.richlabel);
         EXPECT_TRUE(inside(label.richlabel.get(), c));
         // The link is a node of its own with a listener: a plain copy would leave it out.
         EXPECT_EQ(label.richlabel->getElements().size(), dynamic_cast<UIRichLabel&>(m).richlabel->getElements().size());
     }},
    {"AlertCheckbox", [] { return plat::WidgetPtr(AlertCheckbox::create("confirm_buy")); },
     [](plat::Widget&, plat::Widget& c) {
         auto& box = dynamic_cast<AlertCheckbox&>(c);
         EXPECT_EQ(box.key(), "confirm_buy");
         ASSERT_TRUE(box.getCheckBox() && box.getLabel());
         EXPECT_TRUE(inside(box.getCheckBox().get(), c));
         // The box is moved before its centre is taken, so the tap lands where it now lies. That
         // one tap must both select the box and leave one entry in the settings.
         box.getCheckBox()->setPosition(300, 300);
         plat::testing::tapAt(plat::testing::centreOf(*box.getCheckBox()));
         EXPECT_TRUE(box.isSelected());
         EXPECT_EQ(UserConfig->getConf("AlertCheckbox").asList().size(), 1u);  // its listener is its own
     }},
    {"UITableView",
     [] {
         UITableView::Params p;
         p.listlen = 3;
         p.celllen = 2;
         auto t = UITableView::create(p);
         t->setViewSize({300, 200});
         t->setModel(loadingBar());
         return plat::WidgetPtr(t);
     },
     [](plat::Widget& m, plat::Widget& c) {
         auto& t = dynamic_cast<UITableView&>(c);
         EXPECT_EQ(t.listlen(), 3);
         ASSERT_TRUE(t.getModel());
         // The cell template is cloned along with the table: the two tables must hold different
         // objects, and the copy must still be a loading bar.
         EXPECT_NE(t.getModel(), dynamic_cast<UITableView&>(m).getModel());
         EXPECT_STREQ(t.getModel()->kindName(), "UILoadingBar");
     }},
    {"UIAsyncPageView", [] { return plat::WidgetPtr(UIAsyncPageView::create()); },
     [](plat::Widget&, plat::Widget& c) { EXPECT_NE(dynamic_cast<UIAsyncPageView*>(&c), nullptr); }},
};

TEST_F(WidgetCloneTest, EveryKindClonesAsItselfWithItsSettingsAndOwnParts) {
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto model = k.make();
        model->setName("templ");
        model->setPosition(12, 34);
        auto copy = model->clone();
        ASSERT_TRUE(copy);
        EXPECT_STREQ(copy->kindName(), k.name);
        EXPECT_EQ(copy->getName(), "templ");
        EXPECT_EQ(copy->getContentSize(), model->getContentSize());
        scene()->addChild(model);
        scene()->addChild(copy);
        copy->setPosition(700, 700);  // apart from the model, for taps
        // This comes last because the checks change the clone by tapping it, moving its parts or
        // setting values; name and size are compared while it is still as copied.
        k.check(*model, *copy);
    }
}

TEST_F(WidgetCloneTest, TableCellsBuiltFromATemplateShowItsWidgets) {
    UITableView::Params p;
    p.listlen = 2;
    p.celllen = 2;
    auto t = UITableView::create(p);
    t->setViewSize({400, 200});
    t->setModel(loadingBar());
    scene()->addChild(t);
    std::vector<std::string> labels;
    // The callback gets a cell's copy as a plain Widget reference. A copy that lost its kind fails
    // the cast and is noted as "plain widget", so the comparison shows a readable text instead of
    // a null access.
    t->reloadData(3, [&labels](plat::Widget& copy) {
        auto* bar = dynamic_cast<UILoadingBar*>(&copy);
        labels.push_back(bar ? bar->getLabel()->getString() : "plain widget");
    });
    // Three items go into a table with listlen 2 and celllen 2. The comparison after these frames
    // wants exactly three texts, so a call for an unused fourth place would fail it.
    step(3);
    EXPECT_EQ(labels, (std::vector<std::string>(3, "30 of 60")));
}

}  // namespace
}  // namespace app
