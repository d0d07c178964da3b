/*
 * Checks a screen for covered buttons by asking the touch dispatcher who would take a tap, and
 * finds the screen in front. unreachedButtons gathers candidates, drops those that are no fair
 * target and compares the takers with the button's own subtree. topScreen walks the running scene
 * in draw order instead. Both this search and placeName recognise a screen by its string property
 * "screen".
 */
#include "tests/support/tap_reach.h"

#include <cstdio>

#include "platform/core/director.h"
#include "platform/ui/touch_dispatcher.h"
#include "platform/ui/widget.h"

namespace test {

namespace {

bool isScreenRoot(const plat::Node& n) { return n.getProp("screen").isString(); }

// The kind is matched exactly, and collectButtons relies on it: its static_cast to Widget is done
// on the strength of these two names.
bool isButton(const plat::Node& n) {
    const std::string kind = n.kindName();
    return kind == "Button" || kind == "CheckBox";
}

// The walk starts at `n` itself, so a node counts as inside itself.
bool inside(const plat::Node* n, const plat::Node* ancestor) {
    for (; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// The low edges belong to the window and the high edges do not: with origin 0 and width 100, x = 0
// is in and x = 100 is out.
bool onWindow(plat::Vec2 p) {
    auto& d = plat::Director::instance();
    const plat::Vec2 o = d.getVisibleOrigin();
    const plat::Size s = d.getVisibleSize();
    return p.x >= o.x && p.y >= o.y && p.x < o.x + s.width && p.y < o.y + s.height;
}

plat::Vec2 middleOf(const plat::Widget& w) {
    const plat::Size s = w.getContentSize();
    return w.convertToWorldSpace({s.width / 2, s.height / 2});
}

// Shown as the player sees it: not hidden and not faded out, with its ancestors.
bool shown(const plat::Node& n) {
    // The walk goes to the top of the tree, so it also catches a hidden ancestor above the root
    // that collectButtons started from.
    for (const plat::Node* p = &n; p; p = p->getParent())
        if (!p->isVisible()) return false;
    return n.getDisplayedOpacity() > 0;
}

void collectButtons(const plat::Node& n, std::vector<plat::Widget*>& out) {
    // A hidden node rules out its whole subtree. Opacity is left to `shown`.
    if (!n.isVisible()) return;
    if (isButton(n)) out.push_back(const_cast<plat::Widget*>(static_cast<const plat::Widget*>(&n)));
    for (const auto& c : n.getChildren()) collectButtons(*c, out);
}

// Draw order: children below 0, the node, the children at 0 and above.
void lastScreenDrawn(plat::Node& n, plat::Node*& last) {
    if (!n.isVisible()) return;
    const auto& kids = n.getChildren();
    size_t i = 0;
    // Both loops share `i` and need the children sorted by z-order. With children at -1, 0 and 2,
    // the first is visited before the node and the others after it. Each match overwrites `last`,
    // so the one drawn latest remains.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) lastScreenDrawn(*kids[i], last);
    // A boolean screenIsHud excludes the node whatever its value, false included.
    if (isScreenRoot(n) && !n.getProp("screenIsHud").isBool()) last = &n;
    for (; i < kids.size(); ++i) lastScreenDrawn(*kids[i], last);
}

}  // namespace

std::string UnreachedButton::line() const {
    char at[48];
    std::snprintf(at, sizeof at, " at %.0f,%.0f", double(this->at.x), double(this->at.y));
    return button + " is covered by " + taker + at;
}

// The nearest marked node gives the screen name, starting with the node itself. An unnamed Button
// under "row" on the screen "bag" reads "bag:row/<Button>".
std::string placeName(const plat::Node& node) {
    std::string screen;
    for (const plat::Node* p = &node; p; p = p->getParent())
        if (isScreenRoot(*p)) {
            screen = p->getProp("screen").asString();
            break;
        }
    const plat::Node* parent = node.getParent();
    std::string path = parent && !parent->getName().empty() ? parent->getName() + "/" : "";
    // A list's rows are copies without a name of their own.
    const std::string name = node.getName().empty() ? std::string("<") + node.kindName() + ">" : node.getName();
    return (screen.empty() ? "scene" : screen) + ":" + path + name;
}

std::vector<UnreachedButton> unreachedButtons(const plat::Node& root) {
    std::vector<plat::Widget*> buttons;
    collectButtons(root, buttons);
    std::vector<UnreachedButton> out;
    for (plat::Widget* b : buttons) {
        const plat::Vec2 at = middleOf(*b);
        // A button its own rules refuse (disabled, cut off by its list) is not a target.
        if (!shown(*b) || !onWindow(at) || !b->takesTouchAt(at)) continue;
        const auto takers = plat::TouchDispatcher::instance().takersAt(at);
        bool reached = false;
        // A taker inside the button, such as a child widget, counts as the button being reached.
        for (const plat::Widget* t : takers) reached = reached || inside(t, b);
        // With no takers there is no covering widget to name, so the button is not reported. This
        // also keeps back() below off an empty list.
        if (reached || takers.empty()) continue;
        out.push_back({placeName(*b), placeName(*takers.back()), at});
    }
    return out;
}

plat::Node* topScreen() {
    auto scene = plat::Director::instance().getRunningScene();
    plat::Node* last = nullptr;
    if (scene) lastScreenDrawn(*scene, last);
    // A screen's pages are marked too: the screen is the outermost mark.
    plat::Node* top = last;
    // The climb keeps the last mark it meets: from a page "gems" inside a screen "bag" it ends at
    // "bag". With no screen found, `last` is null and so is the result.
    for (plat::Node* n = last; n; n = n->getParent())
        if (isScreenRoot(*n)) top = n;
    return top;
}

}  // namespace test
