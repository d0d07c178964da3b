// The input script parser: each good line becomes one event, bad lines are reported
// with their line number and skipped, and events come out in frame order.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "platform/core/director.h"
#include "platform/sdl/input_script.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace plat::sdl {
namespace {

struct GoodLine {
    const char* line;
    int frame;
    ScriptAction action;
    Vec2 point;
    const char* text;
    ScriptKey key;
};

TEST(InputScriptParse, GoodLinesBecomeEvents) {
    const GoodLine cases[] = {
        {"40 tap 750 600", 40, ScriptAction::Tap, {750, 600}, "", ScriptKey::Back},
        {"  41\ttap  -2.5 1e2 \r", 41, ScriptAction::Tap, {-2.5f, 100}, "", ScriptKey::Back},
        {"42 tapname btnTestLogin", 42, ScriptAction::TapName, {}, "btnTestLogin", ScriptKey::Back},
        // Text keeps its inner spaces and characters outside ASCII.
        {"45 text 中文 and #hash", 45, ScriptAction::Text, {}, "中文 and #hash", ScriptKey::Back},
        {"50 key back", 50, ScriptAction::Key, {}, "", ScriptKey::Back},
        {"51 key menu", 51, ScriptAction::Key, {}, "", ScriptKey::Menu},
        {"52 key backspace", 52, ScriptAction::Key, {}, "", ScriptKey::Backspace},
        {"53 key return", 53, ScriptAction::Key, {}, "", ScriptKey::Return},
        {"54 key clear", 54, ScriptAction::Key, {}, "", ScriptKey::Clear},
    };
    for (const auto& c : cases) {
        InputScript s = parseInputScript(c.line);
        ASSERT_TRUE(s.errors.empty()) << c.line << ": " << s.errors[0].message;
        ASSERT_EQ(s.events.size(), 1u) << c.line;
        const ScriptEvent& e = s.events[0];
        EXPECT_EQ(e.frame, c.frame) << c.line;
        EXPECT_EQ(e.action, c.action) << c.line;
        EXPECT_FLOAT_EQ(e.point.x, c.point.x) << c.line;
        EXPECT_FLOAT_EQ(e.point.y, c.point.y) << c.line;
        EXPECT_EQ(e.text, c.text) << c.line;
        if (c.action == ScriptAction::Key) {
            EXPECT_EQ(e.key, c.key) << c.line;
        }
    }
}

TEST(InputScriptParse, BadLinesAreReportedAndSkipped) {
    const char* bad[] = {
        "tap 1 2",           // no frame
        "0 tap 1 2",         // frames count from 1
        "-3 tap 1 2",
        "12x tap 1 2",
        "10",                // no action
        "10 click 1 2",      // unknown action
        "10 tap 1",          // missing Y
        "10 tap 1 2 3",      // extra word
        "10 tap one 2",
        "10 tap nan 2",
        "10 tapname",
        "10 tapname two words",
        "10 text",
        "10 text   ",
        "10 key",
        "10 key escape",
        "99999999999 tap 1 2",  // frame out of range
        "10 down 1 2",          // finger lines need an id, X and Y
        "10 move 10 1 2",       // fingers 0 to 9
        "10 up -1 1 2",
        "10 cancel 1 2 3 4",
        "10 expect",            // checks need a kind, a name and for text a text
        "10 expect visible",
        "10 expect visible two words",
        "10 expect text lblName",
        "10 expect shown lblName",
        "10 expect readable",
        "10 expect readable two words",
        "10 wait",              // waits need visible and one name
        "10 wait shown lblName",
        "10 wait visible two words",
    };
    for (const char* line : bad) {
        InputScript s = parseInputScript(line);
        EXPECT_TRUE(s.events.empty()) << line;
        ASSERT_EQ(s.errors.size(), 1u) << line;
        EXPECT_EQ(s.errors[0].line, 1) << line;
        EXPECT_FALSE(s.errors[0].message.empty()) << line;
    }
}

TEST(InputScriptParse, WholeFileKeepsGoodLinesInFrameOrder) {
    InputScript s = parseInputScript(
        "# login road\n"
        "\n"
        "30 tapname btnTestLogin\n"
        "20 tap 1 2\n"
        "bogus\n"
        "20 text a\n"
        "   # indented comment\n"
        "25 key back");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, 5);
    ASSERT_EQ(s.events.size(), 4u);
    // Sorted by frame; lines of one frame keep the order they were written in.
    EXPECT_EQ(s.events[0].line, 4);
    EXPECT_EQ(s.events[1].line, 6);
    EXPECT_EQ(s.events[2].line, 8);
    EXPECT_EQ(s.events[3].line, 3);
}

TEST(InputScriptParse, ChecksNameAWidgetAndTheWholeRestAsText) {
    InputScript s = parseInputScript("9 expect visible btnBag\n9 expect text lblTitle 背包 已满");
    ASSERT_TRUE(s.errors.empty());
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_EQ(s.events[0].action, ScriptAction::ExpectVisible);
    EXPECT_EQ(s.events[0].text, "btnBag");
    EXPECT_EQ(s.events[1].action, ScriptAction::ExpectText);
    EXPECT_EQ(s.events[1].text, "lblTitle");
    EXPECT_EQ(s.events[1].wanted, "背包 已满");
}

// Checks look at the frame as drawn: a widget counts as shown only when it and all
// above it are visible, it is not faded out and its box lies on the screen. A check that
// fails holds the script up to the bound, then it is one line naming the script line,
// the check and what was found.
TEST(InputScriptPlayer, ChecksFailTheRunWithWhatTheyFound) {
    Director::instance().reset();
    Director::instance().setDesignResolutionSize(1500, 1200, ResolutionPolicy::FIXED_WIDTH);
    auto root = Widget::create();
    auto place = [&](const std::string& name, Vec2 at, const NodePtr& parent) {
        auto w = Text::create("背包已满，请及时清理", "", 20);
        w->setName(name);
        w->setPosition(at);
        parent->addChild(w);
        return w;
    };
    place("shown", {300, 300}, root);
    place("hidden", {300, 300}, root)->setVisible(false);
    auto box = Widget::create();
    box->setVisible(false);
    root->addChild(box);
    place("underHidden", {300, 300}, box);
    place("faded", {300, 300}, root)->setOpacity(0);
    place("offScreen", {3000, 300}, root);
    struct Case {
        const char* line;
        const char* failure;  // empty: the check passes
    } cases[] = {
        {"1 expect visible shown", ""},
        {"1 expect text shown 请及时清理", ""},
        {"1 expect visible hidden", "nothing named hidden is shown at frame 1 and in the 600 frames after"},
        {"1 expect visible underHidden", "nothing named underHidden is shown"},
        {"1 expect visible faded", "nothing named faded is shown"},
        {"1 expect visible offScreen", "nothing named offScreen is shown"},
        {"1 expect text shown 仓库", "shown shows \"背包已满，请及时清理\" at frame 1"},
        {"5000 expect visible shown", "before this check's frame 5000"},
    };
    for (const auto& c : cases) {
        InputScriptPlayer player(parseInputScript(c.line), {}, [&] { return root.get(); });
        for (int i = 0; i < kMaxScriptWait + 3; ++i) player.step();
        player.finish();
        if (!*c.failure) {
            EXPECT_TRUE(player.failures().empty()) << c.line << ": " << player.failures().front();
            EXPECT_EQ(player.held(), 0) << c.line;
            continue;
        }
        ASSERT_EQ(player.failures().size(), 1u) << c.line;
        EXPECT_NE(player.failures()[0].find("input script line 1: "), std::string::npos) << player.failures()[0];
        EXPECT_NE(player.failures()[0].find(c.failure), std::string::npos) << player.failures()[0];
    }
    Director::instance().reset();
}

// A check waits for what a slow server sends: it holds the script's clock until it
// passes, so a later tap and the run's end move back. The checks of one frame pass
// together: one that passed while another still failed is looked at again.
TEST(InputScriptPlayer, ChecksHoldTheScriptUntilTheyPassTogether) {
    Director::instance().reset();
    Director::instance().setDesignResolutionSize(1500, 1200, ResolutionPolicy::FIXED_WIDTH);
    auto root = Widget::create();
    auto make = [&](const char* name) {
        auto w = Text::create("交易", "", 20);
        w->setName(name);
        w->setPosition({300, 300});
        root->addChild(w);
        return w;
    };
    auto notice = make("notice"), panel = make("panel");
    panel->setVisible(false);
    std::vector<int> tappedAt;
    InputScriptPlayer* running = nullptr;
    InputInjector inject;
    inject.touch = [&](TouchPhase p, Vec2) {
        if (p == TouchPhase::Began) tappedAt.push_back(running->frame());
    };
    InputScriptPlayer player(parseInputScript("2 expect visible notice\n2 expect visible panel\n3 tap 1 1"), inject,
                             [&] { return root.get(); });
    running = &player;
    for (int i = 0; i < 14; ++i) {
        if (i == 5) panel->setVisible(true);    // the panel comes, the notice has gone
        if (i == 5) notice->setVisible(false);
        if (i == 8) notice->setVisible(true);   // both shown from the ninth step on
        player.step();
    }
    player.finish();
    EXPECT_TRUE(player.failures().empty()) << player.failures().front();
    EXPECT_EQ(tappedAt, std::vector<int>{3});
    EXPECT_EQ(player.held(), 6);  // steps 3 to 8 found one of the two not shown
    EXPECT_TRUE(player.finished());
    Director::instance().reset();
}

// A wait holds the script's clock until its widget is shown: later taps and checks keep
// their distance to it, and the run's end moves back as many frames; a widget that
// never comes fails the run once the wait's limit passes.
TEST(InputScriptPlayer, WaitsHoldLaterLinesUntilTheirWidgetShows) {
    Director::instance().reset();
    Director::instance().setDesignResolutionSize(1500, 1200, ResolutionPolicy::FIXED_WIDTH);
    auto root = Widget::create();
    auto late = Text::create("交易", "", 20);
    late->setName("late");
    late->setPosition({300, 300});
    late->setVisible(false);
    root->addChild(late);
    std::vector<int> tappedAt;
    InputScriptPlayer* running = nullptr;
    InputInjector inject;
    inject.touch = [&](TouchPhase p, Vec2) {
        if (p == TouchPhase::Began) tappedAt.push_back(running->frame());
    };
    InputScriptPlayer player(parseInputScript("2 wait visible late\n3 tap 1 1\n4 expect visible late"), inject,
                             [&] { return root.get(); });
    running = &player;
    for (int i = 0; i < 12; ++i) {
        if (i == 8) late->setVisible(true);  // the server's answer comes with frame 9
        player.step();
    }
    player.finish();
    EXPECT_TRUE(player.failures().empty()) << player.failures().front();
    EXPECT_EQ(tappedAt, std::vector<int>{3});
    EXPECT_EQ(player.held(), 6);  // steps 3 to 8 found it hidden

    late->setVisible(false);
    InputScriptPlayer never(parseInputScript("1 wait visible late\n2 tap 1 1"), {}, [&] { return root.get(); });
    for (int i = 0; i < kMaxScriptWait + 3; ++i) never.step();
    never.finish();
    ASSERT_EQ(never.failures().size(), 1u);
    EXPECT_NE(never.failures()[0].find("input script line 1: wait visible late failed: nothing named late was shown"),
              std::string::npos)
        << never.failures()[0];
    EXPECT_EQ(never.held(), kMaxScriptWait);
    EXPECT_TRUE(never.finished());
    Director::instance().reset();
}

// The player: a tap presses on its frame and lifts on the next; tapname finds the
// first widget of that name a tap can reach.
TEST(InputScriptPlayer, TapsPressThenLiftAndFindVisibleWidgets) {
    Director::instance().reset();
    Director::instance().setDesignResolutionSize(1500, 1200, ResolutionPolicy::FIXED_WIDTH);
    auto root = Widget::create();
    auto hidden = Widget::create();
    hidden->setName("ok");
    hidden->setVisible(false);
    auto shown = Widget::create();
    shown->setName("ok");
    shown->setContentSize({100, 40});
    shown->setAnchorPoint({0, 0});
    shown->setPosition(200, 300);
    root->addChild(hidden);
    root->addChild(shown);
    // Half below the window's bottom edge: a finger reaches the half above it.
    auto low = Widget::create();
    low->setName("low");
    low->setContentSize({100, 40});
    low->setAnchorPoint({0, 0});
    low->setPosition(200, -20);
    root->addChild(low);

    std::vector<std::pair<TouchPhase, Vec2>> touches;
    std::vector<std::string> typed;
    InputInjector inject;
    inject.touch = [&](TouchPhase p, Vec2 at) { touches.emplace_back(p, at); };
    inject.text = [&](const std::string& t) { typed.push_back(t); };
    InputScriptPlayer player(parseInputScript("2 tapname ok\n3 text hi\n4 tap 5 6\n6 tapname low"), inject,
                             [&] { return root.get(); });
    for (int i = 0; i < 7; ++i) player.step();

    ASSERT_EQ(touches.size(), 6u);
    // The hidden widget comes first depth-first but is skipped; the centre of its
    // content box is where the tap lands (anchor at the bottom-left).
    EXPECT_EQ(touches[0].first, TouchPhase::Began);
    EXPECT_FLOAT_EQ(touches[0].second.x, 250);
    EXPECT_FLOAT_EQ(touches[0].second.y, 320);
    EXPECT_EQ(touches[1].first, TouchPhase::Ended);
    EXPECT_EQ(touches[2].first, TouchPhase::Began);
    EXPECT_FLOAT_EQ(touches[2].second.x, 5);
    EXPECT_EQ(touches[3].first, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(touches[4].second.x, 250);
    EXPECT_FLOAT_EQ(touches[4].second.y, 10);
    EXPECT_EQ(typed, std::vector<std::string>{"hi"});
    EXPECT_EQ(player.held(), 0);
    EXPECT_TRUE(player.finished());
    Director::instance().reset();
}

// A widget a tap cannot reach yet holds the script until it can, as a wait does: the tap
// lands once it is shown, on the window, inside its clip, enabled and has stood still for
// a step, and the lines after it keep their distance; one that never can fails the run at
// the bound.
TEST(InputScriptPlayer, TapnameHoldsUntilItsWidgetCanBeTapped) {
    Director::instance().reset();
    Director::instance().setDesignResolutionSize(1500, 1200, ResolutionPolicy::FIXED_WIDTH);
    struct Case {
        const char* name;
        std::function<void(Widget& button, Layout& clip)> block, unblock;
    } cases[] = {
        {"hidden", [](Widget& b, Layout&) { b.setVisible(false); }, [](Widget& b, Layout&) { b.setVisible(true); }},
        {"faded", [](Widget& b, Layout&) { b.setOpacity(0); }, [](Widget& b, Layout&) { b.setOpacity(255); }},
        {"disabled", [](Widget& b, Layout&) { b.setEnabled(false); }, [](Widget& b, Layout&) { b.setEnabled(true); }},
        {"parent disabled", [](Widget&, Layout& c) { c.setEnabled(false); }, [](Widget&, Layout& c) { c.setEnabled(true); }},
        // A bar that comes in from beyond the window's left edge.
        {"off the window", [](Widget&, Layout& c) { c.setPositionX(-900); }, [](Widget&, Layout& c) { c.setPositionX(0); }},
        // A list row scrolled out of its list's clip.
        {"clipped out", [](Widget& b, Layout&) { b.setPositionY(500); }, [](Widget& b, Layout&) { b.setPositionY(50); }},
        // A bar that sways: on every step it stands elsewhere, until it stops.
        {"moving", [](Widget&, Layout& c) { c.setPositionX(c.getPositionX() == 100 ? 104 : 100); },
         [](Widget&, Layout& c) { c.setPositionX(100); }},
    };
    for (const auto& c : cases) {
        auto root = Widget::create();
        auto clip = Layout::create();
        clip->setClippingEnabled(true);
        clip->setContentSize({400, 100});
        clip->setPosition({100, 100});
        root->addChild(clip);
        auto button = Widget::create();
        button->setName("btn");
        button->setContentSize({100, 40});
        button->setPosition({100, 50});
        clip->addChild(button);
        const bool moves = std::string(c.name) == "moving";
        c.block(*button, *clip);

        std::vector<std::pair<int, Vec2>> pressed;
        InputScriptPlayer* running = nullptr;
        InputInjector inject;
        inject.touch = [&](TouchPhase p, Vec2 at) {
            if (p == TouchPhase::Began) pressed.emplace_back(running->frame(), at);
        };
        InputScriptPlayer player(parseInputScript("2 tapname btn\n3 tap 1 1"), inject, [&] { return root.get(); });
        running = &player;
        for (int i = 0; i < 10; ++i) {
            if (moves && i < 6) c.block(*button, *clip);
            if (i == 6) c.unblock(*button, *clip);
            player.step();
        }
        EXPECT_TRUE(player.failures().empty()) << c.name << ": " << player.failures().front();
        ASSERT_EQ(pressed.size(), 2u) << c.name;
        EXPECT_EQ(pressed[0].first, 2) << c.name;
        EXPECT_EQ(pressed[0].second, button->nodeToWorldTransform().apply({50, 20})) << c.name;
        EXPECT_EQ(pressed[1].first, 3) << c.name;
        EXPECT_EQ(player.held(), 6) << c.name;  // steps 3 to 7 found nothing to tap, 8 found it still

        c.block(*button, *clip);
        pressed.clear();
        InputScriptPlayer never(parseInputScript("1 tapname btn\n2 tap 1 1"), inject, [&] { return root.get(); });
        running = &never;
        for (int i = 0; i < kMaxScriptWait + 3; ++i) {
            if (moves) c.block(*button, *clip);
            never.step();
        }
        ASSERT_EQ(never.failures().size(), 1u) << c.name;
        EXPECT_NE(never.failures()[0].find("input script line 1: tapname btn failed: nothing named btn could be tapped"),
                  std::string::npos)
            << never.failures()[0];
        EXPECT_EQ(pressed.size(), 1u) << c.name;  // the later tap still goes
        EXPECT_TRUE(never.finished()) << c.name;
    }
    Director::instance().reset();
}

// Finger lines keep their finger and phase, so a pinch can be scripted with two ids.
TEST(InputScriptPlayer, FingerLinesCarryTheirIdAndPhase) {
    std::vector<std::tuple<TouchPhase, int, Vec2>> fingers;
    InputInjector inject;
    inject.finger = [&](TouchPhase p, int id, Vec2 at) { fingers.emplace_back(p, id, at); };
    InputScriptPlayer player(parseInputScript("1 down 1 500 500\n1 down 2 700 500\n2 move 2 800.5 500\n"
                                              "3 up 1 500 500\n3 cancel 2 800 500"),
                             inject, [] { return nullptr; });
    for (int i = 0; i < 3; ++i) player.step();
    using F = std::tuple<TouchPhase, int, Vec2>;
    ASSERT_EQ(fingers.size(), 5u);
    EXPECT_EQ(fingers[1], (F{TouchPhase::Began, 2, {700, 500}}));
    EXPECT_EQ(fingers[2], (F{TouchPhase::Moved, 2, {800.5f, 500}}));
    EXPECT_EQ(fingers[3], (F{TouchPhase::Ended, 1, {500, 500}}));
    EXPECT_EQ(fingers[4], (F{TouchPhase::Cancelled, 2, {800, 500}}));
    EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace plat::sdl
