/*
 * Checks help that stays open only while a finger holds its button. The tests bind the help with
 * bindHeldHelp, feed touches through the real dispatcher, and compare both the visible Tips box
 * and the alert requests recorded by the panel host. One test covers the ways a touch can end
 * under each closing form, the other covers lines computed on demand and the callback that reports
 * holding.
 */
#include "src/app/panels/kit/held_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/touch_dispatcher.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/net/net_client.h"
#include "tests/support/panel_host.h"

namespace app {
namespace {

using plat::TouchPhase;
using plat::Value;
using plat::ValueList;

class HeldHelp : public test::PanelHost {
protected:
    plat::WidgetPtr helpButton() {
        auto b = plat::Widget::create();
        b->setName("btn_help");
        b->setContentSize({60, 60});
        b->setPosition({100, 100});
        scene()->addChild(b, 200);
        return b;
    }
    // A queued touch takes effect only when the host steps, so each one is followed by a step
    // before anything is checked. One finger id is used throughout, which ties the phases into a
    // single touch.
    void touch(TouchPhase phase, plat::Vec2 at) {
        plat::TouchDispatcher::instance().queueTouch(phase, 1, at);
        step();
    }
    // The alert requests raised so far, as "panel/visible".
    std::vector<std::string> alerts() const {
        std::vector<std::string> out;
        for (const auto& e : events(EVENT_PANEL_ON_ALERT))
            out.push_back(e["panel"].toString() + "/" + (e["visible"].truthy() ? "shown" : "hidden"));
        return out;
    }
    bool tipsShown() {
        // No box by that name counts as not shown.
        auto box = LayerAlert::box("Tips");
        return box && box->isVisible();
    }
};

TEST_F(HeldHelp, ShownWhileHeldAndClosedInTheFormAsked) {
    const plat::Vec2 on{130, 130}, off{600, 600};
    struct Path {
        const char* name;
        // The last entry ends the touch and must close the help; those before it must leave it
        // open.
        std::vector<std::pair<TouchPhase, plat::Vec2>> after;  // after the touch began on the button
    };
    const Path paths[] = {
        {"released", {{TouchPhase::Ended, on}}},
        {"cancelled", {{TouchPhase::Cancelled, on}}},
        {"moved on it, released", {{TouchPhase::Moved, {135, 125}}, {TouchPhase::Ended, {135, 125}}}},
        {"moved off, released there", {{TouchPhase::Moved, off}, {TouchPhase::Ended, off}}},
    };
    // All closes by raising a second request, while AlertLayer raises just the opening one, so the
    // recorded lists tell the two forms apart.
    const std::pair<HelpClose, std::vector<std::string>> forms[] = {
        {HelpClose::All, {"tips/shown", "all/hidden"}},
        {HelpClose::AlertLayer, {"tips/shown"}},  // the layer closes without a request
    };
    const Value lines(ValueList{"<font color='#E7BA52'>说明：</font>", "1、第一条"});
    auto button = helpButton();
    for (const auto& [form, raised] : forms) {
        // Binds the same button again for the second form. The exact request lists below would
        // show extra entries if the earlier binding still answered.
        bindHeldHelp(button, lines, form);
        for (const auto& p : paths) {
            // The recorded events pile up over all paths, so only those after this mark belong to
            // the current one.
            const size_t before = events(EVENT_PANEL_ON_ALERT).size();
            touch(TouchPhase::Began, on);
            EXPECT_TRUE(tipsShown()) << p.name;
            EXPECT_EQ(events(EVENT_PANEL_ON_ALERT).back()["infoTable"], lines) << p.name;
            for (size_t i = 0; i + 1 < p.after.size(); ++i) {
                touch(p.after[i].first, p.after[i].second);
                EXPECT_TRUE(tipsShown()) << p.name << ": a moved finger keeps the help";
            }
            touch(p.after.back().first, p.after.back().second);
            EXPECT_FALSE(tipsShown()) << p.name;
            auto all = alerts();
            EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), raised) << p.name;
        }
    }
    EXPECT_TRUE(audio().calls().empty());  // held help plays no click sound
}

TEST_F(HeldHelp, ComputedLinesAreAskedForAtEachTouch) {
    // Counts calls to the line function and puts the count in the text, so each page number tells
    // which call produced it. Binding must not call it: the count is still 0 before the first
    // touch.
    int asked = 0;
    std::vector<bool> held;
    auto button = helpButton();
    bindHeldHelp(button, std::function<Value()>([&] { return Value("第" + std::to_string(++asked) + "页"); }),
                 HelpClose::All, [&](bool on) { held.push_back(on); });
    EXPECT_EQ(asked, 0);
    for (const char* expected : {"第1页", "第2页"}) {
        touch(TouchPhase::Began, {130, 130});
        touch(TouchPhase::Moved, {131, 131});
        touch(TouchPhase::Ended, {131, 131});
        const auto shown = events(EVENT_PANEL_ON_ALERT);
        ASSERT_GE(shown.size(), 2u);
        // Closing with All adds a hide request after the show request, so the one carrying the
        // lines is second from the end.
        EXPECT_EQ(shown[shown.size() - 2]["infoTable"], Value(expected));
    }
    // Two touches of three phases each give two calls, so neither moving nor releasing asks for
    // the lines again.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(held, (std::vector<bool>{true, false, true, false}));  // not told of the moves
}

}  // namespace
}  // namespace app
