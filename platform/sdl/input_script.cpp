/*
 * Parses a text script of timed input and checks, then plays it against the live scene one step
 * per frame. Parsing gives events sorted by frame plus a list of errors, and the player splits the
 * events into input to inject and checks to test. Each step lifts the last step's taps, then
 * either holds the script's own frame clock, for a wait, an unsteady tap target or a failing
 * check, or advances it and fires what is due. Widgets are looked up in the scene tree by name at
 * each attempt, so no node pointer is kept between steps. Failures gather in one list, and finish
 * must be called at the end to add the checks that were not reached.
 */
#include "platform/sdl/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/sdl/readability.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/label.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace plat::sdl {

namespace {

// The carriage return goes only from the end, which lets scripts with Windows line ends parse.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The next space-separated word; `s` keeps what follows it.
std::string_view word(std::string_view& s) {
    s = trim(s);
    size_t end = s.find_first_of(" \t");
    std::string_view w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view() : trim(s.substr(end));
    return w;
}

// The whole word must be a number: "12a", "+5", an empty word and a value too large for int are
// all refused.
bool toInt(std::string_view w, int* out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
    return ec == std::errc() && p == w.data() + w.size();
}

bool toFloat(std::string_view w, float* out) {
    if (w.empty()) return false;
    // strtof needs a terminated string, which a view into the script does not give. Words such as
    // "nan", "inf" or "1e99" parse but fail the finite test.
    std::string s(w);
    char* end = nullptr;
    *out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(*out);
}

bool toKey(std::string_view w, ScriptKey* out) {
    static const std::pair<std::string_view, ScriptKey> kKeys[] = {
        {"back", ScriptKey::Back}, {"menu", ScriptKey::Menu},
        {"backspace", ScriptKey::Backspace}, {"return", ScriptKey::Return}, {"clear", ScriptKey::Clear}};
    for (auto& [name, key] : kKeys)
        if (w == name) {
            *out = key;
            return true;
        }
    return false;
}

// One non-empty, non-comment line; the error text when it is bad.
std::string parseLine(std::string_view rest, ScriptEvent& e) {
    std::string_view frame = word(rest);
    if (!toInt(frame, &e.frame) || e.frame < 1) return "a frame number of at least 1 comes first, not '" + std::string(frame) + "'";
    std::string_view verb = word(rest);
    if (verb == "tap") {
        e.action = ScriptAction::Tap;
        // The two declarations run left to right, so x takes the first word and y the second.
        // Anything left in rest afterwards makes the line an error.
        std::string_view x = word(rest), y = word(rest);
        if (!toFloat(x, &e.point.x) || !toFloat(y, &e.point.y) || !rest.empty()) return "tap needs X Y";
    } else if (verb == "tapname") {
        e.action = ScriptAction::TapName;
        e.text = std::string(word(rest));
        if (e.text.empty() || !rest.empty()) return "tapname needs one widget name";
    } else if (verb == "text") {
        e.action = ScriptAction::Text;
        // Takes the whole remainder, so spaces between words are typed; those at either end were
        // trimmed away.
        e.text = std::string(rest);
        if (e.text.empty()) return "text needs something to type";
    } else if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel") {
        e.action = ScriptAction::Finger;
        e.phase = verb == "down"   ? TouchPhase::Began
                  : verb == "move" ? TouchPhase::Moved
                  : verb == "up"   ? TouchPhase::Ended
                                   : TouchPhase::Cancelled;
        std::string_view id = word(rest), x = word(rest), y = word(rest);
        if (!toInt(id, &e.finger) || e.finger < 0 || e.finger > kMaxScriptFinger || !toFloat(x, &e.point.x) ||
            !toFloat(y, &e.point.y) || !rest.empty())
            return std::string(verb) + " needs a finger 0 to 9, X and Y";
    } else if (verb == "key") {
        e.action = ScriptAction::Key;
        std::string_view k = word(rest);
        if (!toKey(k, &e.key) || !rest.empty()) return "key needs back, menu, backspace, return or clear";
    } else if (verb == "expect") {
        std::string_view what = word(rest);
        // Read before the kind is known, since each kind of expect names its widget in the same
        // place.
        e.text = std::string(word(rest));
        if (what == "visible") {
            e.action = ScriptAction::ExpectVisible;
            if (e.text.empty() || !rest.empty()) return "expect visible needs one widget name";
        } else if (what == "text") {
            e.action = ScriptAction::ExpectText;
            // The wanted text may hold spaces, so it is the remainder of the line and not one
            // word.
            e.wanted = std::string(rest);
            if (e.text.empty() || e.wanted.empty()) return "expect text needs a widget name and a text";
        } else if (what == "readable") {
            e.action = ScriptAction::ExpectReadable;
            if (e.text.empty() || !rest.empty()) return "expect readable needs one widget name";
        } else {
            return "expect needs visible, text or readable, not '" + std::string(what) + "'";
        }
    } else if (verb == "wait") {
        std::string_view what = word(rest);
        e.text = std::string(word(rest));
        e.action = ScriptAction::WaitVisible;
        if (what != "visible" || e.text.empty() || !rest.empty()) return "wait needs visible and one widget name";
    } else {
        return verb.empty() ? "an action follows the frame" : "unknown action '" + std::string(verb) + "'";
    }
    return {};
}

// The opacity a node is drawn with, as the renderer cascades it.
bool fadedOut(const Node& n) {
    // A zero anywhere up the chain hides the node, but the walk stops below a parent that does not
    // cascade. A node at 255 under such a parent at 0 therefore counts as shown.
    for (const Node* p = &n; p; p = p->getParent()) {
        if (p->getOpacity() == 0) return true;
        if (p->getParent() && !p->getParent()->isCascadeOpacityEnabled()) return false;
    }
    return false;
}

// Depth first, a node before its children. An invisible node rules out its whole subtree, while a
// match that is faded or off screen does not end the search, so a later node of the same name can
// still be found.
Node* shownWidget(Node* n, const std::string& name, Rect screen) {
    if (!n->isVisible()) return nullptr;
    if (n->getName() == name && !fadedOut(*n)) {
        Size s = n->getContentSize();
        // Sides are raised to at least 1, so a node without a size of its own, such as a bare
        // container, can still intersect the screen.
        Rect box = n->nodeToWorldTransform().applyRect(Rect(0, 0, std::max(s.width, 1.0f), std::max(s.height, 1.0f)));
        if (box.intersects(screen)) return n;
    }
    for (auto& c : n->getChildren())
        if (Node* found = shownWidget(c.get(), name, screen)) return found;
    return nullptr;
}

// The upright box around the node in world space; for a rotated node it is larger than the node
// itself.
Rect worldBox(const Node& n) {
    Size s = n.getContentSize();
    return n.nodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
}

// A tap reaches a widget where it shows: on the window and inside every clipping widget
// above it. It lands in the middle of that part, on a widget enabled with those above it.
bool tappableAt(Widget& w, Rect screen, Vec2* at) {
    if (!w.isEnabled() || !w.isAncestorsEnabled()) return false;
    Rect seen = worldBox(w);
    if (!seen.intersects(screen)) return false;
    seen = seen.intersection(screen);
    for (Node* p = w.getParent(); p; p = p->getParent())
        if (auto* clip = dynamic_cast<Widget*>(p); clip && clip->clipsChildren()) {
            Rect r = worldBox(*clip);
            if (!seen.intersects(r)) return false;
            seen = seen.intersection(r);
        }
    Vec2 c(seen.origin.x + seen.size.width / 2, seen.origin.y + seen.size.height / 2);
    // The middle comes from upright boxes, so the widget itself has the last word on whether the
    // point hits it.
    if (!w.hitTest(c)) return false;
    *at = c;
    return true;
}

// Searches in the order of shownWidget, but a match that cannot be tapped is passed over and the
// search goes on. The point is written only when a widget is returned.
Widget* tappableWidget(Node* n, const std::string& name, Rect screen, Vec2* at) {
    if (!n->isVisible()) return nullptr;
    if (n->getName() == name && !fadedOut(*n))
        if (auto* w = dynamic_cast<Widget*>(n); w && tappableAt(*w, screen, at)) return w;
    for (auto& c : n->getChildren())
        if (Widget* found = tappableWidget(c.get(), name, screen, at)) return found;
    return nullptr;
}

bool isCheck(const ScriptEvent& e) {
    return e.action == ScriptAction::ExpectVisible || e.action == ScriptAction::ExpectText ||
           e.action == ScriptAction::ExpectReadable;
}

// Joins the strings in tree order with nothing between them: labels "Level " and "5" read as
// "Level 5".
void collectLabels(Node& n, std::string& out) {
    if (auto* l = dynamic_cast<Label*>(&n)) out += l->getString();
    for (auto& c : n.getChildren()) collectLabels(*c, out);
}

}  // namespace

Node* findShownWidget(Node* root, const std::string& name, Rect screen) {
    return root ? shownWidget(root, name, screen) : nullptr;
}

Widget* findTappableWidget(Node* root, const std::string& name, Rect screen, Vec2* at) {
    return root ? tappableWidget(root, name, screen, at) : nullptr;
}

std::string shownText(Node& w) {
    // A picture of words (a level, a title) says them through its stand-in's words.
    if (const Value& said = w.getProp("standInLabel"); said.isString()) return said.asString();
    // The first kind that fits supplies the words; gathering labels is the last resort for widgets
    // that are none of these.
    if (auto* t = dynamic_cast<Text*>(&w)) return t->getString();
    if (auto* l = dynamic_cast<Label*>(&w)) return l->getString();
    if (auto* b = dynamic_cast<Button*>(&w)) return b->getTitleText();
    if (auto* a = dynamic_cast<TextAtlas*>(&w)) return a->getString();
    if (auto* f = dynamic_cast<TextBMFont*>(&w)) return f->getString();
    if (auto* e = dynamic_cast<EditBox*>(&w)) return e->getText();
    // Rich text and composite widgets: the words of the labels they hold.
    if (auto* r = dynamic_cast<RichText*>(&w)) r->formatText();
    std::string out;
    collectLabels(w, out);
    return out;
}

InputScript parseInputScript(std::string_view text) {
    InputScript script;
    int lineNo = 0;
    // The line number test lets an empty script pass through once; after that the loop ends when
    // the text is used up, so a final newline adds no extra line.
    while (!text.empty() || lineNo == 0) {
        size_t nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        ScriptEvent e;
        e.line = lineNo;
        std::string error = parseLine(line, e);
        // A bad line does not stop the parse, so one run reports every error with its line.
        if (error.empty()) script.events.push_back(std::move(e));
        else script.errors.push_back({lineNo, std::move(error)});
    }
    // Lines may come in any order of frames. The sort is stable, so a down and an up on the same
    // frame still fire in the order written.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

InputScriptPlayer::InputScriptPlayer(InputScript script, InputInjector injector, std::function<Node*()> scene)
    : mScript(std::move(script)), mInject(std::move(injector)), mScene(std::move(scene)) {
    // The checks are copied out before they are erased from the input list. From then on that list
    // must not change, because mWait and mSighted point into it.
    for (auto& e : mScript.events)
        if (isCheck(e)) mChecks.push_back(e);
    auto& ev = mScript.events;
    ev.erase(std::remove_if(ev.begin(), ev.end(), isCheck), ev.end());
}

Rect InputScriptPlayer::window() const {
    Size screen = Director::instance().getVisibleSize();
    Vec2 origin = Director::instance().getVisibleOrigin();
    return Rect(origin.x, origin.y, screen.width, screen.height);
}

// Call once per frame. The input of frame N fires on one step, and the checks of frame N run at
// the start of the next, once that frame has been drawn.
void InputScriptPlayer::step() {
    // Lifts go out even when the clock is held, so a tap lasts one step however long the script
    // waits.
    for (Vec2 p : mLifts)
        if (mInject.touch) mInject.touch(TouchPhase::Ended, p);
    mLifts.clear();
    // The frame that was just drawn is checked before the next one's input, once the
    // wait or tap before the checks is over.
    if (waitHolds() || checksHold()) {
        // The script's frame stays put while holding; held steps are counted apart from it.
        ++mHeld;
    } else {
        ++mFrame;
        fireDue();
    }
    // The next step's tap is looked at now, so that it finds its widget steady.
    if (!mWait && mNext < mScript.events.size() && mScript.events[mNext].action == ScriptAction::TapName &&
        mScript.events[mNext].frame <= mFrame + 1) {
        Vec2 unused;
        // Only the remembered box matters here. With it, a widget that stands still is tapped on
        // its due frame, where a first look then would cost one held step.
        steadyTarget(mScript.events[mNext], &unused);
    }
}

// A widget that slides or grows in moves from under the finger between the press and the
// lift, so a tap waits until its widget stands where it stood on the step before.
bool InputScriptPlayer::steadyTarget(const ScriptEvent& e, Vec2* at) {
    Widget* w = findTappableWidget(mScene ? mScene() : nullptr, e.text, window(), at);
    const Rect box = w ? worldBox(*w) : Rect();
    const Rect& was = mSightedBox;
    // Comparing the event, not just the name, keeps one tap's sighting from serving another. With
    // x at 10, 14 and 14 on three looks, only the third is steady.
    const bool steady = w && mSighted == &e && box.origin.x == was.origin.x && box.origin.y == was.origin.y &&
                        box.size.width == was.size.width && box.size.height == was.size.height;
    // A widget that is lost from view clears the sighting, so it needs two fresh looks when it
    // returns.
    mSighted = w ? &e : nullptr;
    mSightedBox = box;
    return steady;
}

void InputScriptPlayer::fireDue() {
    while (!mWait && mNext < mScript.events.size() && mScript.events[mNext].frame <= mFrame) {
        // The index moves on before firing, so an event that has to wait is left to waitHolds and
        // is not fired twice from here.
        const ScriptEvent& e = mScript.events[mNext++];
        if (!fire(e)) {
            // Setting the wait ends the loop, and later events stay queued even when they are due
            // on this same frame.
            mWait = &e;
            mWaited = 0;
        }
    }
}

// The checks of one frame pass together, on one drawn frame.
bool InputScriptPlayer::checksHold() {
    // The due checks form the range from mNextCheck up to end.
    size_t end = mNextCheck;
    while (end < mChecks.size() && mChecks[end].frame <= mFrame) ++end;
    if (end == mNextCheck) return false;
    std::vector<std::pair<size_t, std::string>> failed;
    // All due checks run again on each held step, so one that passed earlier must still pass on
    // the frame where the others do.
    for (size_t i = mNextCheck; i < end; ++i)
        if (std::string why = check(mChecks[i]); !why.empty()) failed.emplace_back(i, std::move(why));
    // A failing check is given up to kMaxScriptWait more steps before it is reported, which gives
    // slow screens time to settle.
    if (!failed.empty() && mChecksWaited < kMaxScriptWait) {
        ++mChecksWaited;
        return true;
    }
    const std::string waited = mChecksWaited > 0 ? " and in the " + std::to_string(mChecksWaited) + " frames after" : "";
    for (const auto& [i, why] : failed) fail(mChecks[i], why + waited);
    // Moves past passed and failed checks alike, so a failure is reported once and the script goes
    // on.
    mNextCheck = end;
    mChecksWaited = 0;
    return false;
}

// A wait or a tap holds the script's clock, so every later line keeps its distance to it.
bool InputScriptPlayer::waitHolds() {
    if (!mWait) return false;
    const ScriptEvent& e = *mWait;
    const bool tap = e.action == ScriptAction::TapName;
    // A tap that finds its widget goes on the frame the hold ends; the rest of its
    // frame follows on the same step.
    if (tap ? fire(e) : findShownWidget(mScene ? mScene() : nullptr, e.text, window()) != nullptr) {
        // Cleared before fireDue, whose loop runs only while nothing waits and which may set a new
        // wait of its own.
        mWait = nullptr;
        // A finished wait lets the same step go on to the checks and, if they pass, to the next
        // frame.
        if (!tap) return false;
        fireDue();
        // Counts as a held step, so the checks of this frame wait until the tap's effect has been
        // drawn.
        return true;
    }
    if (mWaited >= kMaxScriptWait) {
        fail(e, (tap ? "nothing named " + e.text + " could be tapped in " : "nothing named " + e.text + " was shown in ") +
                    std::to_string(kMaxScriptWait) + " frames");
        // Giving up drops only this event; the clock runs again and later lines still play.
        mWait = nullptr;
        return false;
    }
    ++mWaited;
    return true;
}

void InputScriptPlayer::finish() {
    // The newest frame's checks belong to a step that did not come, so the message names the frame
    // before it: with mFrame at 5 it says 4.
    for (; mNextCheck < mChecks.size(); ++mNextCheck)
        fail(mChecks[mNextCheck], "the run ended at frame " + std::to_string(std::max(0, mFrame - 1)) +
                                      " before this check's frame " + std::to_string(mChecks[mNextCheck].frame));
}

void InputScriptPlayer::fail(const ScriptEvent& e, const std::string& why) {
    // Rebuilds the script line for the message; only checks, waits and named taps come here, so
    // the last branch stands for expect visible.
    std::string what = e.action == ScriptAction::ExpectText       ? "expect text " + e.text + " " + e.wanted
                       : e.action == ScriptAction::ExpectReadable ? "expect readable " + e.text
                       : e.action == ScriptAction::WaitVisible    ? "wait visible " + e.text
                       : e.action == ScriptAction::TapName        ? "tapname " + e.text
                                                                  : "expect visible " + e.text;
    mFailures.push_back("input script line " + std::to_string(e.line) + ": " + what + " failed: " + why);
    log::error(mFailures.back());
}

std::string InputScriptPlayer::check(const ScriptEvent& e) {
    Rect screen = window();
    Node* w = findShownWidget(mScene ? mScene() : nullptr, e.text, screen);
    if (!w) return "nothing named " + e.text + " is shown at frame " + std::to_string(e.frame);
    if (e.action == ScriptAction::ExpectReadable) return checkReadable(w, screen);
    // Being found is all that expect visible asks.
    if (e.action != ScriptAction::ExpectText) return {};
    std::string shown = shownText(*w);
    // Part of the text is enough: "Level" matches "Level 5".
    if (shown.find(e.wanted) == std::string::npos)
        return e.text + " shows \"" + shown + "\" at frame " + std::to_string(e.frame);
    return {};
}

std::string InputScriptPlayer::checkReadable(Node* widget, Rect screen) {
    // Without draw records the check fails, so a run that draws nothing cannot pass it.
    if (!mInject.draws) return "nothing draws the frames of this run";
    std::vector<DrawRecord> draws = mInject.draws();
    auto found = findUnreadable(draws, widget, screenUnderTest(draws), screen);
    std::string why;
    for (const auto& f : found) why += (why.empty() ? "" : "; ") + f.line();
    return why;
}

// False means the event must be waited for: a wait, or a tap whose widget is not yet steady. An
// injector callback that is not set is skipped and the event counts as done.
bool InputScriptPlayer::fire(const ScriptEvent& e) {
    switch (e.action) {
    case ScriptAction::TapName: {
        Vec2 at;
        if (!steadyTarget(e, &at)) return false;
        if (mInject.touch) mInject.touch(TouchPhase::Began, at);
        // The lift goes out at the start of the next step, at the same point, so the scene has a
        // frame between press and release.
        mLifts.push_back(at);
        return true;
    }
    case ScriptAction::Tap:
        if (mInject.touch) mInject.touch(TouchPhase::Began, e.point);
        mLifts.push_back(e.point);
        return true;
    case ScriptAction::Text:
        if (mInject.text) mInject.text(e.text);
        return true;
    case ScriptAction::Key:
        if (mInject.key) mInject.key(e.key);
        return true;
    case ScriptAction::Finger:
        // Without a finger callback the event goes out as a plain touch and its finger number is
        // dropped.
        if (mInject.finger) mInject.finger(e.phase, e.finger, e.point);
        else if (mInject.touch) mInject.touch(e.phase, e.point);
        return true;
    case ScriptAction::WaitVisible:
        // Looked at from the next step on, on the frame this one draws.
        return false;
    case ScriptAction::ExpectVisible:
    case ScriptAction::ExpectText:
    case ScriptAction::ExpectReadable: return true;  // checks run from their own list
    }
    return true;
}

}  // namespace plat::sdl
