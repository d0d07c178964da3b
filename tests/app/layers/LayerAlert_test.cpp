/*
 * Raises alerts through EVENT_PANEL_ON_ALERT and checks which boxes show, what their buttons run
 * and which events follow. The fixture puts the alert tree into the scene and records the
 * background and guide events for the cases to compare. Boxes keep their widgets and some of their
 * contents between alerts, so several cases raise the same box twice to see what is reset and what
 * stays. The later cases cover the checkbox that stores its key in the settings, and the lifetime
 * of callbacks once their owner or scene has gone.
 */
#include "src/app/layers/LayerAlert.h"

#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/AlertCheckbox.h"
#include "src/app/user_config.h"
#include "tests/support/app_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::Value;

class LayerAlertTest : public test::AppFixture {
protected:
    // The client has to exist before listeners can be added to it, and LayerAlert::init() comes
    // last so that the resource path and both recorders are already in place.
    void SetUp() override {
        AppFixture::SetUp();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        createNetClient();
        NetClient->addEventListener(EVENT_HANDLE_ALL_TRANSLUCENTBG,
                                    [this](const Value& e) { translucent.push_back(e["visible"].asBool()); });
        NetClient->addEventListener(EVENT_SHOW_GUIDE, [this](const Value& e) { guides.push_back(e["lv"].asInt()); });
        scene()->addChild(LayerAlert::init(), 110);
    }
    void alert(plat::ValueMap fields) { NetClient->dispatchEvent(EVENT_PANEL_ON_ALERT, std::move(fields)); }
    // Adapts a plain function to the callback type that alert fields carry, answering with an
    // empty Value. The callbacks passed in mostly capture locals of the test by reference, so they
    // must not run after its body ends.
    Value callback(std::function<void(const plat::ValueList&)> fn) {
        return Value(plat::Callback([fn](const plat::ValueList& args) {
            fn(args);
            return Value();
        }));
    }
    bool tap(const std::string& name) { return plat::testing::tapWidget(*scene(), name); }
    void tapBackground() { plat::testing::tapAt({20, 20}); }
    // Tips counts as shown by its box alone; the other kinds need the dim background visible as
    // well.
    bool shown(const std::string& kind) {
        auto b = LayerAlert::box(kind);
        return b && b->isVisible() && (kind == "Tips" || LayerAlert::background()->isVisible());
    }
    // The box is dereferenced unchecked, so a box of that kind must already exist.
    template <class T>
    std::shared_ptr<T> find(const std::string& kind, const std::string& name) {
        return plat::widgetCast<T>(LayerAlert::box(kind)->findByName(name));
    }
    // One entry per event, in order: opening the hint adds false, closing it adds true.
    std::vector<bool> translucent;
    std::vector<int> guides;
};

TEST_F(LayerAlertTest, HintRunsItsCallbackOnlyFromItsButton) {
    int started = 0;
    alert({{"panel", "hint"}, {"visible", true}, {"lblAlert1", "标题"}, {"lblAlert2", "<font color=#ff0000>一行</font>"},
           {"startCallBack", callback([&](const plat::ValueList&) { ++started; })}});
    ASSERT_TRUE(shown("Hint"));
    EXPECT_EQ(translucent, (std::vector<bool>{false}));
    // The alert gave no alertTitle, so the button carries its default text.
    EXPECT_EQ(find<plat::Button>("Hint", "btnAlert")->getTitleText(), "朕知道了");
    EXPECT_EQ(find<plat::Text>("Hint", "lblAlert1")->getString(), "标题");
    auto list = find<plat::ListView>("Hint", "listAlert2");
    // A single string makes a single line; the list given further down makes one line per entry.
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItem(0)->getName(), "hintMsg1");

    // A tap outside the box closes it as a dismissal, without running the callback.
    tapBackground();
    EXPECT_FALSE(shown("Hint"));
    EXPECT_EQ(started, 0);
    EXPECT_EQ(translucent, (std::vector<bool>{false, true}));

    alert({{"panel", "hint"}, {"visible", true}, {"alertTitle", "好"}, {"lblAlert2", Value(plat::ValueList{"a", "b"})},
           {"startCallBack", callback([&](const plat::ValueList&) { ++started; })}});
    // Two and not three: the line from the first alert was cleared before the new ones were added.
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(find<plat::Button>("Hint", "btnAlert")->getTitleText(), "好");
    EXPECT_EQ(find<plat::Text>("Hint", "lblAlert1")->getString(), "标题");  // no title given: the last stays
    ASSERT_TRUE(tap("btnAlert"));
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(shown("Hint"));
}

TEST_F(LayerAlertTest, InputConfirmRunsAfterTheCloseWithTheText) {
    std::vector<std::string> entered;
    auto confirm = callback([&](const plat::ValueList& args) {
        // The "?" marks a call without arguments, which keeps it apart from a call with empty
        // text.
        entered.push_back(args.empty() ? "?" : args[0].asString());
        alert({{"panel", "hint"}, {"visible", true}});  // raised from the callback: stays up
    });
    alert({{"panel", "editbox"}, {"visible", true}, {"placehold", "输入名字"}, {"lblConfirm", "改名"},
           {"confirmCallBack", confirm}});
    ASSERT_TRUE(shown("Editbox"));
    auto field = find<plat::EditBox>("Editbox", "editInput");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->getPosition(), plat::Vec2(60, 120));
    EXPECT_EQ(find<plat::Button>("Editbox", "btnConfirm")->getTitleText(), "是");
    EXPECT_EQ(find<plat::Button>("Editbox", "btnCancel")->getTitleText(), "否");
    EXPECT_EQ(find<plat::Text>("Editbox", "lblConfirm")->getString(), "改名");
    field->setText("阿强");
    ASSERT_TRUE(tap("btnConfirm"));
    EXPECT_EQ(entered, (std::vector<std::string>{"阿强"}));
    EXPECT_FALSE(LayerAlert::box("Editbox")->isVisible());
    // The hint raised inside the callback is still up, which holds only if the edit box closes
    // before the callback runs; closing afterwards could take the hint down too.
    EXPECT_TRUE(shown("Hint"));

    // Closes the hint that the callback raised, so the edit box opens again from a clean state.
    LayerAlert::handleAlertClose();
    alert({{"panel", "editbox"}, {"visible", true}, {"placehold", "另一个"}, {"confirmCallBack", confirm}});
    EXPECT_EQ(field->getText(), "");
    // The second alert gave another placeholder, but the field keeps the one from its first
    // opening; only the typed text is cleared.
    EXPECT_EQ(field->getPlaceHolder(), "输入名字");
    ASSERT_TRUE(tap("btnConfirm"));
    // Confirming an empty field still runs the callback, with an empty string as its argument.
    EXPECT_EQ(entered.back(), "");
}

TEST_F(LayerAlertTest, InformationBoxWithoutDimBackground) {
    alert({{"panel", "tips"}, {"visible", true}, {"infoTable", Value(plat::ValueList{"一", "二", "三"})}});
    auto box = LayerAlert::box("Tips");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(LayerAlert::background()->isVisible());
    // Unlike the hint, this box leaves the dim background hidden and raises no background event.
    EXPECT_TRUE(translucent.empty());
    auto list = find<plat::ListView>("Tips", "tipsList");
    EXPECT_EQ(list->getItems().size(), 3u);
    float lines = 0;
    // Each line counts with one margin, the last included. Three lines thus give three heights and
    // three margins, to which the list adds 10 and the box background 50.
    for (const auto& item : list->getItems()) lines += item->getContentSize().height + list->getItemsMargin();
    EXPECT_FLOAT_EQ(list->getContentSize().height, lines + 10);
    EXPECT_FLOAT_EQ(find<plat::Widget>("Tips", "tipsInfoBg")->getContentSize().height, lines + 50);

    // The panel name "all" closes a box without naming its kind.
    alert({{"panel", "all"}, {"visible", false}});
    EXPECT_FALSE(box->isVisible());

    // A push of many entries shows the first lines only, in both boxes.
    plat::ValueList many(5000, Value("行"));
    alert({{"panel", "tips"}, {"visible", true}, {"infoTable", Value(many)}});
    EXPECT_EQ(list->getItems().size(), LayerAlert::kMaxLines);
    alert({{"panel", "hint"}, {"visible", true}, {"lblAlert2", Value(many)}});
    EXPECT_EQ(find<plat::ListView>("Hint", "listAlert2")->getItems().size(), LayerAlert::kMaxLines);
}

TEST_F(LayerAlertTest, WelcomeStartsTheGuideAfterThreeSeconds) {
    alert({{"panel", "welcome"}, {"visible", true}});
    ASSERT_TRUE(shown("Welcome"));
    advance(2);
    LayerAlert::handleAlertClose();
    // Four seconds have passed since the welcome opened, beyond the three it waits, so an empty
    // list shows that closing it cancelled the guide.
    advance(2);
    EXPECT_TRUE(guides.empty());

    alert({{"panel", "welcome"}, {"visible", true}});
    // The wait starts afresh with the second opening, and 3.1 seconds goes just past its end.
    advance(3.1);
    EXPECT_EQ(guides, (std::vector<int>{1}));
}

TEST_F(LayerAlertTest, UnknownAndBuyKindsShowNothing) {
    alert({{"panel", "shop"}, {"visible", true}});
    EXPECT_EQ(translucent, (std::vector<bool>{false}));
    alert({{"panel", "buy"}, {"visible", true}});
    // The count stays at one: the unknown kind raised a background event, the buy kind raises
    // none.
    EXPECT_EQ(translucent.size(), 1u);
    EXPECT_FALSE(LayerAlert::background()->isVisible());
}

TEST_F(LayerAlertTest, CheckboxKeepsItsKeyOnceInTheSettings) {
    auto a = AlertCheckbox::create("confirm_buy");
    // Both checkboxes share one key, so they act on the same settings entry.
    auto b = AlertCheckbox::create("confirm_buy");
    a->setPosition(300, 300);
    b->setPosition(300, 500);
    scene()->addChild(a);
    scene()->addChild(b);
    auto keys = [] {
        std::vector<std::string> out;
        for (const auto& v : UserConfig->getConf("AlertCheckbox").asList()) out.push_back(v.asString());
        return out;
    };
    EXPECT_EQ(a->getLabel()->getString(), "本次不再提示！");
    // The label starts right of the box, with or without the box's art.
    const auto& box = *a->getCheckBox();
    // The part of the scaled width right of the anchor is added to the position: a box 40 wide at
    // scale 0.5 with anchor 0.5 ends 10 right of its position.
    const float boxRight = box.getPositionX() + box.getContentSize().width * box.getScaleX() * (1 - box.getAnchorPoint().x);
    EXPECT_GT(box.getContentSize().width, 0);
    EXPECT_GE(a->getLabel()->getPositionX(), boxRight);
    plat::testing::tapAt(plat::testing::centreOf(*a->getCheckBox()));
    plat::testing::tapAt(plat::testing::centreOf(*b->getCheckBox()));
    EXPECT_TRUE(a->isSelected());
    // Both boxes were ticked, yet the shared key is stored once.
    EXPECT_EQ(keys(), (std::vector<std::string>{"confirm_buy"}));
    plat::testing::tapAt(plat::testing::centreOf(*b->getCheckBox()));
    // Unticking one box removes the key although the other is still ticked.
    EXPECT_TRUE(keys().empty());
    a->setSelected(false);  // by code: the list stays as it is
    EXPECT_TRUE(keys().empty());
}

TEST_F(LayerAlertTest, AnswersToAScreenThatIsGoneAreDropped) {
    struct Case {
        const char* panel;
        const char* callbackField;
        const char* button;
    };
    const Case cases[] = {
        {"editbox", "confirmCallBack", "btnConfirm"},
        {"editbox", "cancelCallBack", "btnCancel"},
        {"hint", "startCallBack", "btnAlert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.button);
        int called = 0;
        auto screen = plat::Widget::create();
        scene()->addChild(screen);
        // The alert names the screen as its owner, which ties the callback to that screen's life.
        alert({{"panel", c.panel}, {"visible", true}, {"owner", Value(plat::NodePtr(screen))},
               {c.callbackField, callback([&](const plat::ValueList&) { ++called; })}});
        // Both steps are needed: this drops the scene's reference and the reset below drops the
        // test's own.
        screen->removeFromParent();
        screen.reset();  // the screen closed before the player answered
        // The button still closes the alert; only the callback is skipped.
        ASSERT_TRUE(tap(c.button));
        EXPECT_EQ(called, 0);
        EXPECT_FALSE(LayerAlert::background()->isVisible());
    }
}

TEST_F(LayerAlertTest, TheAlertTreeAndItsCallbacksGoWithTheirScene) {
    // The alert tree is built again in a scene of its own, so the test can let that scene go while
    // the app keeps running.
    auto game = plat::Scene::create();
    game->addChild(LayerAlert::init(), 110);
    plat::Director::instance().replaceScene(game);
    step();
    auto token = std::make_shared<int>(0);
    // The callback captures a copy of the token, so this weak pointer tells whether the callback
    // is still held anywhere.
    std::weak_ptr<int> held = token;
    alert({{"panel", "hint"}, {"visible", true},
           {"startCallBack", callback([token](const plat::ValueList&) {})}});
    // From here on only copies inside the callback keep the token alive.
    token.reset();
    ASSERT_TRUE(LayerAlert::box("Hint"));
    EXPECT_FALSE(held.expired());  // the hint's button holds it while the scene lives

    plat::Director::instance().replaceScene(plat::Scene::create());
    // The test's own reference has to go as well, or the old scene would live on with its hint and
    // callback.
    game.reset();
    step(2);
    EXPECT_TRUE(held.expired());
    // The layer's lookups answer null once the scene is gone, rather than returning widgets of the
    // old tree.
    EXPECT_EQ(LayerAlert::root(), nullptr);
    EXPECT_EQ(LayerAlert::box("Hint"), nullptr);
}

}  // namespace
}  // namespace app
