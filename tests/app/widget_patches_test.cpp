/*
 * Checks the app's wrappers around toolkit widgets: click sounds, lookup by name, the red point,
 * and setters that tolerate bad arguments. Tests set up G_ and the image caches, call a wrapper,
 * then compare the widget's state, the recorded audio calls or the captured log lines. Settings,
 * audio, caches and log handlers are process-wide, so the fixture rebuilds or clears them around a
 * test. Many setters return the widget they were given, and the tests check that too.
 */
#include "src/app/widget_patches.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/texture_cache.h"
#include "platform/ui/touch_dispatcher.h"
#include "src/app/play_audio.h"
#include "src/app/user_config.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::TextureResType;
using plat::Value;

class WidgetPatches : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        plat::TextureCache::instance().reset();
        plat::SpriteFrameCache::instance().reset();
        plat::TouchDispatcher::instance().reset();
        plat::TextureCache::instance().addSearchRoot(writablePath());
        // Settings such as SwitchEffect outlive a test, so a mute set by one would silence the
        // next.
        G_.clear();
        PlayAudio = std::make_unique<PlayAudioImpl>();
    }
    void TearDown() override {
        // The player is dropped before the base class shuts the app down, in the reverse order of
        // SetUp.
        PlayAudio.reset();
        // A test may install a handler that captures its own local variables by reference; it must
        // not stay behind once they are gone.
        plat::log::setErrorHandler(nullptr);
        plat::TextureCache::instance().reset();
        plat::SpriteFrameCache::instance().reset();
        plat::TouchDispatcher::instance().reset();
        HeadlessApp::TearDown();
    }
    // Writes a 4 x 4 picture and returns its name, so that the call can be nested in a loader
    // call.
    std::string image(const std::string& name) {
        plat::testing::writePng(writablePath() + name, 4, 4);
        return name;
    }
    // Registers the frame without the suffix: frame("icon_a") writes icon_a.png but adds a frame
    // called icon_a. File names and frame names therefore stay distinct in the tests below.
    void frame(const std::string& name) {
        auto tex = plat::TextureCache::instance().addImage(image(name + ".png"));
        plat::SpriteFrameCache::instance().addSpriteFrame(plat::SpriteFrame::fromTexture(tex), name);
    }
};

TEST_F(WidgetPatches, NameOfADeadNodeIsEmpty) {
    auto node = plat::Node::create();
    node->setName("btn_ok");
    plat::NodeRef ref = node;
    // The name comes through a weak reference, which works while node still holds the object.
    EXPECT_EQ(getName(ref), "btn_ok");
    node.reset();
    EXPECT_EQ(getName(ref), "");
}

TEST_F(WidgetPatches, ClickSoundDependsOnTheKindAndName) {
    struct Case {
        const char* name;
        bool button;
        double mute;
        std::vector<std::string> played;
    };
    // The rows vary one thing at a time: the name picks the sound, a plain widget is silent, and
    // SwitchEffect at 1 mutes the button.
    const Case cases[] = {
        {"panel_close", true, 0, {"sound/btnclose.mp3"}},
        {"btn_ok", true, 0, {"sound/click.mp3"}},
        {"img_bg", false, 0, {}},
        {"btn_ok", true, 1, {}},
    };
    for (const auto& c : cases) {
        G_.set("SwitchEffect", c.mute);
        // The recorded calls add up over the loop, so they are cleared before the tap that is
        // measured.
        audio().clearCalls();
        plat::WidgetPtr w = c.button ? plat::WidgetPtr(plat::Button::create()) : plat::Widget::create();
        w->setName(c.name);
        w->setTouchEnabled(true);
        w->setContentSize({100, 50});
        scene()->addChild(w);
        int clicks = 0;
        EXPECT_EQ(addClickEventListener(w, [&](plat::Widget*) { ++clicks; }), w);
        ASSERT_TRUE(plat::testing::tapWidget(*scene(), c.name));
        // The listener must run in the silent cases as well; muting affects the sound and not the
        // click.
        EXPECT_EQ(clicks, 1) << c.name;
        EXPECT_EQ(audio().effectsPlayed(), c.played) << c.name << " mute " << c.mute;
        // calls().back() needs at least one recorded call, which the silent cases do not have.
        if (!c.played.empty()) {
            EXPECT_FLOAT_EQ(audio().calls().back().volume, 1.0f);
        }
        // The name btn_ok occurs twice in the table. A widget left in the scene could be the one
        // that the next tapWidget finds.
        w->removeFromParent();
    }
}

TEST_F(WidgetPatches, EveryButtonClickSoundsOnceWhoeverListens) {
    // The listener below is added on the button itself and bypasses app::addClickEventListener, so
    // the sound has to come from what is installed here.
    installWidgetPatches();
    G_.set("SwitchEffect", 0);
    audio().clearCalls();
    auto b = plat::Button::create();
    b->setName("btn_direct");
    b->setTouchEnabled(true);
    b->setContentSize({100, 50});
    scene()->addChild(b);
    int clicks = 0;
    b->addClickEventListener([&](plat::Widget*) { ++clicks; });  // the toolkit's own listener
    ASSERT_TRUE(plat::testing::tapWidget(*scene(), "btn_direct"));
    EXPECT_EQ(clicks, 1);
    // Comparing the whole list also catches a sound that is played twice.
    EXPECT_EQ(audio().effectsPlayed(), (std::vector<std::string>{"sound/click.mp3"}));
}

TEST_F(WidgetPatches, LookupThroughADeadWidgetAnswersNullAndReports) {
    std::vector<std::string> reports;
    plat::log::setErrorHandler([&](std::string_view what, std::string_view where) {
        reports.push_back(std::string(what) + "|" + std::string(where));
    });
    auto root = plat::Widget::create();
    auto deep = plat::Widget::create();
    auto target = plat::Button::create();
    target->setName("btn_buy");
    deep->addChild(target);
    root->addChild(deep);
    plat::NodeRef ref = root;
    EXPECT_EQ(getWidgetByName(ref, "btn_buy"), target);
    EXPECT_EQ(getWidgetByName(ref, "btn_none"), nullptr);
    // A name that is not found in a live tree is an ordinary answer and is not reported.
    EXPECT_TRUE(reports.empty());
    // The root was never added to the scene, so this destroys it. The target is still held by its
    // local pointer, yet it can no longer be reached through ref.
    root.reset();
    EXPECT_EQ(getWidgetByName(ref, "btn_buy"), nullptr);
    EXPECT_EQ(reports, std::vector<std::string>{"parent widget is null|getWidgetByName:btn_buy"});
}

TEST_F(WidgetPatches, RedPointIsDrawnOnceThenShownOrHidden) {
    frame("tip_show");
    auto w = plat::Widget::create();
    w->setContentSize({100, 60});
    setRedPointVisible(w, false);  // nothing to hide, nothing drawn
    EXPECT_EQ(w->getChildByName("redPoint"), nullptr);
    setRedPointVisible(w, true);
    // The repeated call must find the existing dot by its name; a second child would fail the
    // count below.
    setRedPointVisible(w, true);
    ASSERT_EQ(w->getChildrenCount(), 1u);
    auto dot = w->getChildByName("redPoint");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(dot->getPosition(), plat::Vec2(30, 38));
    setRedPointVisible(w, false);
    // Hiding keeps the node and just switches its visibility, so dot remains the same object when
    // it is shown again.
    EXPECT_FALSE(dot->isVisible());
    setRedPointVisible(w, true);
    EXPECT_TRUE(dot->isVisible());
    // A null widget is accepted and ignored.
    setRedPointVisible(nullptr, true);
}

TEST_F(WidgetPatches, AnchorPointArgumentForms) {
    std::vector<std::string> lines;
    plat::log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    auto node = plat::Node::create();
    node->setName("img_icon");
    struct Case {
        const char* what;
        std::function<plat::Node*()> call;
        plat::Vec2 expected;
        bool error;
    };
    // The cases share one node, so their order matters. The point record leaves the anchor at (0,
    // 1), and the three failing forms after it still expect (0, 1).
    const Case cases[] = {
        {"two numbers", [&] { return setAnchorPoint(node.get(), 0.5f, 1.0f); }, {0.5f, 1.0f}, false},
        {"a point", [&] { return setAnchorPoint(node.get(), plat::Vec2(1, 0)); }, {1, 0}, false},
        {"values", [&] { return setAnchorPoint(node.get(), Value(0.25), Value(0.75)); }, {0.25f, 0.75f}, false},
        {"point record", [&] { return setAnchorPoint(node.get(), Value(plat::ValueMap{{"x", 0}, {"y", 1}})); },
         {0, 1},
         false},
        {"nothing", [&] { return setAnchorPoint(node.get()); }, {0, 1}, true},
        {"nil values", [&] { return setAnchorPoint(node.get(), Value(), Value()); }, {0, 1}, true},
        {"text", [&] { return setAnchorPoint(node.get(), Value("0.5"), Value(0.5)); }, {0, 1}, true},
    };
    for (const auto& c : cases) {
        lines.clear();
        // The node comes back even after an error, so chained calls go on working.
        EXPECT_EQ(c.call(), node.get()) << c.what;
        EXPECT_EQ(node->getAnchorPoint(), c.expected) << c.what;
        if (c.error) {
            // One line per bad call, and it carries the node's name so that the caller can be
            // found.
            ASSERT_EQ(lines.size(), 1u) << c.what;
            EXPECT_NE(lines[0].find("node setAnchorPoint params error img_icon"), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << c.what;
        }
    }
    // The sink captures the local list of lines, and TearDown clears the error handler but not the
    // sink.
    plat::log::setSink(nullptr);
}

TEST_F(WidgetPatches, TextTakesOnlyNumbersAndStrings) {
    // A boolean is not taken for a number, so true leaves the old text, as do nil, maps and lists.
    // Whole numbers are written without a fraction: 12 gives 12, not 12.0.
    const std::pair<Value, std::string> cases[] = {
        {Value(), "old"},     {Value::map(), "old"}, {Value::list(), "old"}, {true, "old"},
        {12, "12"},           {12.5, "12.5"},        {"新的", "新的"},       {"", ""},
    };
    for (const auto& [value, shown] : cases) {
        // A fresh text for each case, so that old can just mean that nothing was written.
        auto text = plat::Text::create("old");
        EXPECT_EQ(setString(text.get(), value), text.get());
        EXPECT_EQ(text->getString(), shown) << value.toString();
    }
}

TEST_F(WidgetPatches, ImageLoaderKeepsThePictureWhenTheImageIsMissing) {
    frame("icon_a");
    image("pic/b.png");
    auto img = plat::ImageView::create("icon_a", TextureResType::PLIST);
    struct Case {
        std::string name;
        TextureResType type;
        std::string shown;
    };
    const Case cases[] = {
        {"icon_missing", TextureResType::PLIST, "icon_a"},
        {"pic/missing.png", TextureResType::LOCAL, "icon_a"},
        {"pic/b.png", TextureResType::PLIST, "icon_a"},  // a file is not a frame
        {"pic/b.png", TextureResType::LOCAL, "pic/b.png"},
        {"", TextureResType::LOCAL, "pic/b.png"},
        {"icon_a", TextureResType::PLIST, "icon_a"},
    };
    // The same view passes through all the rows, so a row that loads nothing must show the picture
    // of the row before. That is why pic/b.png is still expected after the nameless load.
    for (const auto& c : cases) {
        EXPECT_EQ(loadTexture(img.get(), c.name, c.type), img.get());
        EXPECT_EQ(img->getImage().name, c.shown) << c.name;
    }
    EXPECT_EQ(loadTexture(nullptr, "pic/b.png"), nullptr);
}

TEST_F(WidgetPatches, ButtonLoadersSkipMissingAndEmptyNames) {
    frame("btn_n");
    frame("btn_p");
    frame("btn_d");
    frame("btn_n2");
    auto b = plat::Button::create("btn_n", "btn_p", "btn_d", TextureResType::PLIST);
    auto names = [&] {
        return std::vector<std::string>{b->getRendererNormal()->getImage().name, b->getRendererClicked()->getImage().name,
                                        b->getRendererDisabled()->getImage().name};
    };
    // One call mixes three outcomes: the normal picture changes, while the empty and the unknown
    // name leave the other two as they were. A bad name does not stop the good one.
    EXPECT_EQ(loadTextures(b.get(), "btn_n2", "", "nope", TextureResType::PLIST), b.get());
    EXPECT_EQ(names(), (std::vector<std::string>{"btn_n2", "btn_p", "btn_d"}));
    loadTextureNormal(b.get(), "nope", TextureResType::PLIST);
    loadTexturePressed(b.get(), "btn_n", TextureResType::PLIST);
    loadTextureDisabled(b.get(), "missing.png");
    // Of the three single loaders just the pressed one had a known name, so btn_p became btn_n and
    // the other two are unchanged.
    EXPECT_EQ(names(), (std::vector<std::string>{"btn_n2", "btn_n", "btn_d"}));
}

}  // namespace
}  // namespace app
