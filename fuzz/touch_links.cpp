// Link taps in other players' text: a chat line's markup is laid out in a rich label as
// untrusted text, and every link in it is tapped; or a bare link of the link grammar is
// run in a screen's context. Any text must be refused or run without a crash, and a link
// of untrusted text may only show something: it never walks, opens a screen, answers a
// dialog or runs a server script for the player (the target aborts when one does).
//   byte 0: the context screen (low bits) and whether the text is trusted (0x80)
//   byte 1: the form: a bare link, or markup in either rich-label builder
//   rest:   link fields from the grammar's vocabulary, or markup tokens, or raw text
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_env.h"
#include "platform/ui/widget.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_richtext.h"
#include "src/app/world/util_links.h"
#include "src/app/world/world_seams.h"
#include "tests/support/platform/widget_helpers.h"

namespace {

const char* const kParents[] = {"", "panel_chat", "panel_npctalk", "panel_playertalk",
                                "panel_itemtalk", "label", "menu_bag", "panel_friend"};
const char* const kFields[] = {"talk", "local", "voice", "sell", "panel", "guild", "chat", "goto", "walkto",
                               "itemname", "itemid", "OpenPanel", "SeverOpen", "FlyTo", "act1", "act24", "v001",
                               "menu", "bag", "3", "-4", "2001", "28000012", "1e300", "2147483648", "", "_",
                               "event:", "火焰剑", "x"};
const char* const kMarkup[] = {"<a href=\"", "\">", "</a>", "<font color=#ff0000>", "</font>", "<pic src=\"",
                               "\" href=\"", "\"/>", "<u>", "</u>", "<br>", "<p>", "</p>", "<item id=\"2001\"/>",
                               "event:", "_", "local", "itemid", "2001", "goto", "panel", "menu", "bag", "sell",
                               "voice", "guild", "talk", "1", "2", "3", "4", "5", "x", " ", "\"", "="};

bool untrusted = false;

[[noreturn]] void acted(const char* what) {
    std::fprintf(stderr, "an untrusted link acted: %s\n", what);
    std::abort();
}

template <size_t N>
std::string tokens(const char* const (&table)[N], const uint8_t* data, size_t size, const char* sep) {
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        if (i && sep) text += sep;
        text += table[data[i] % N];
    }
    return text;
}

// What a link may do for the player, each an abort while the text is untrusted.
void guard() {
    auto& walks = app::util::linkWalks();
    walks.startAutoMoveToPos = [](int, int, int) {
        if (untrusted) acted("walk");
        return false;
    };
    walks.startAutoMoveToMap = [](const std::string&, int, int, int) {
        if (untrusted) acted("walk to a map");
    };
    walks.setTargetNPCName = [](const std::string&) {
        if (untrusted) acted("target");
    };
    walks.startAutoFight = [] {
        if (untrusted) acted("auto-fight");
    };
    auto& seams = app::worldSeams();
    seams.NpcTalk = seams.PlayerTalk = [](int, const std::string&) {
        if (untrusted) acted("dialog answer");
    };
    seams.ItemTalk = [](int, int, const std::string&) {
        if (untrusted) acted("item dialog answer");
    };
    seams.ServerScript = [](const std::string&) {
        if (untrusted) acted("server script");
    };
    for (const app::EventName* e : {&app::EVENT_OPEN_PANEL, &app::EVENT_TALK_PANEL, &app::EVENT_SHOW_GUIDE,
                                    &app::EVENT_TASK_GET_EQUIP})
        app::NetClient->addEventListener(*e, [](const plat::Value& ev) {
            if (untrusted) acted(ev["name"].toString().c_str());
        });
}

void tapLinks(const plat::Node& node, int& budget) {
    for (const auto& child : node.getChildren()) {
        if (budget <= 0) return;
        auto* w = dynamic_cast<plat::Widget*>(child.get());
        if (w && w->isTouchEnabled() && w->isVisible()) {
            --budget;
            plat::testing::tapAt(plat::testing::centreOf(*w));
        }
        tapLinks(*child, budget);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::test::HeadlessEnv& env = [] () -> plat::test::HeadlessEnv& {
        auto& e = fuzzenv::quietEnv();
        app::createNetClient();
        app::utilapp::touchlinkHook() = [](plat::Widget* sender, const std::string& parent, plat::RichText*) {
            app::util::touchlink(sender, parent);
        };
        guard();
        return e;
    }();
    if (size < 2 || size > 2048) return 0;
    const std::string parent = kParents[data[0] % (sizeof kParents / sizeof kParents[0])];
    untrusted = !(data[0] & 0x80);
    const uint8_t form = data[1] % 4;
    const uint8_t* rest = data + 2;
    const size_t n = size - 2;

    if (form == 0) {
        auto link = plat::Widget::create();
        const std::string text = "event:" + tokens(kFields, rest, n, "_");
        link->setProp("user_data", text);
        if (untrusted) link->setProp(app::utilapp::kUntrustedLink, true);
        app::util::touchlink(link.get(), parent);
        return 0;
    }
    const std::string text = form == 3 ? std::string(reinterpret_cast<const char*>(rest), n)
                                       : tokens(kMarkup, rest, n, nullptr);
    plat::NodePtr label;
    if (form == 1) {
        auto rich = app::utilapp::newRichLabel(plat::Size(600, 200));
        app::utilapp::setRichLabel(rich, text, parent, 20, {}, untrusted);
        label = rich;
    } else {
        app::UIRichLabelParams p;
        p.size = {600, 0};
        auto rich = app::UIRichLabel::create(p);
        rich->setRichLabel(text, plat::Value(parent), {}, {}, untrusted);
        label = rich;
    }
    env.scene->addChild(label);
    env.step();
    int budget = 6;
    tapLinks(*label, budget);
    label->removeFromParent();
    return 0;
}
