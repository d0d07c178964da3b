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

bool toInt(std::string_view w, int* out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
    return ec == std::errc() && p == w.data() + w.size();
}

bool toFloat(std::string_view w, float* out) {
    if (w.empty()) return false;
    std::string s(w);
    char* end = nullptr;
    *out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(*out);
}

bool toKey(std::string_view w, ScriptKey* out) {
    static const std::pair<std::string_view, ScriptKey> kKeys[] = {
        {"back", ScriptKey::Back}, {"menu", ScriptKey::Menu},
        {"backspace", ScriptKey::Backspace}, {"return", ScriptKey::Return}};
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
        std::string_view x = word(rest), y = word(rest);
        if (!toFloat(x, &e.point.x) || !toFloat(y, &e.point.y) || !rest.empty()) return "tap needs X Y";
    } else if (verb == "tapname") {
        e.action = ScriptAction::TapName;
        e.text = std::string(word(rest));
        if (e.text.empty() || !rest.empty()) return "tapname needs one widget name";
    } else if (verb == "text") {
        e.action = ScriptAction::Text;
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
        if (!toKey(k, &e.key) || !rest.empty()) return "key needs back, menu, backspace or return";
    } else if (verb == "expect") {
        std::string_view what = word(rest);
        e.text = std::string(word(rest));
        if (what == "visible") {
            e.action = ScriptAction::ExpectVisible;
            if (e.text.empty() || !rest.empty()) return "expect visible needs one widget name";
        } else if (what == "text") {
            e.action = ScriptAction::ExpectText;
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

bool visibleWidgetCentre(Node* n, const std::string& name, Vec2* centre) {
    if (!n->isVisible()) return false;
    if (n->getName() == name && dynamic_cast<Widget*>(n)) {
        Size s = n->getContentSize();
        *centre = n->nodeToWorldTransform().apply({s.width / 2, s.height / 2});
        return true;
    }
    for (auto& c : n->getChildren())
        if (visibleWidgetCentre(c.get(), name, centre)) return true;
    return false;
}

// The opacity a node is drawn with, as the renderer cascades it.
bool fadedOut(const Node& n) {
    for (const Node* p = &n; p; p = p->getParent()) {
        if (p->getOpacity() == 0) return true;
        if (p->getParent() && !p->getParent()->isCascadeOpacityEnabled()) return false;
    }
    return false;
}

Node* shownWidget(Node* n, const std::string& name, Rect screen) {
    if (!n->isVisible()) return nullptr;
    if (n->getName() == name && !fadedOut(*n)) {
        Size s = n->getContentSize();
        Rect box = n->nodeToWorldTransform().applyRect(Rect(0, 0, std::max(s.width, 1.0f), std::max(s.height, 1.0f)));
        if (box.intersects(screen)) return n;
    }
    for (auto& c : n->getChildren())
        if (Node* found = shownWidget(c.get(), name, screen)) return found;
    return nullptr;
}

void collectLabels(Node& n, std::string& out) {
    if (auto* l = dynamic_cast<Label*>(&n)) out += l->getString();
    for (auto& c : n.getChildren()) collectLabels(*c, out);
}

}  // namespace

Node* findShownWidget(Node* root, const std::string& name, Rect screen) {
    return root ? shownWidget(root, name, screen) : nullptr;
}

std::string shownText(Node& w) {
    // A picture of words (a level, a title) says them through its stand-in's words.
    if (const Value& said = w.getProp("standInLabel"); said.isString()) return said.asString();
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
    while (!text.empty() || lineNo == 0) {
        size_t nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        ScriptEvent e;
        e.line = lineNo;
        std::string error = parseLine(line, e);
        if (error.empty()) script.events.push_back(std::move(e));
        else script.errors.push_back({lineNo, std::move(error)});
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

bool findWidgetCentre(Node* root, const std::string& name, Vec2* centre) {
    return root && visibleWidgetCentre(root, name, centre);
}

InputScriptPlayer::InputScriptPlayer(InputScript script, InputInjector injector, std::function<Node*()> scene)
    : mScript(std::move(script)), mInject(std::move(injector)), mScene(std::move(scene)) {
    auto isCheck = [](const ScriptEvent& e) {
        return e.action == ScriptAction::ExpectVisible || e.action == ScriptAction::ExpectText ||
               e.action == ScriptAction::ExpectReadable;
    };
    for (auto& e : mScript.events)
        if (isCheck(e)) mChecks.push_back(e);
    auto& ev = mScript.events;
    ev.erase(std::remove_if(ev.begin(), ev.end(), isCheck), ev.end());
}

void InputScriptPlayer::step() {
    // The frame that was just drawn is checked before the next one's input.
    while (mNextCheck < mChecks.size() && mChecks[mNextCheck].frame <= mFrame) check(mChecks[mNextCheck++]);
    for (Vec2 p : mLifts)
        if (mInject.touch) mInject.touch(TouchPhase::Ended, p);
    mLifts.clear();
    if (holding()) return;
    ++mFrame;
    while (mNext < mScript.events.size() && mScript.events[mNext].frame <= mFrame && !mWait)
        fire(mScript.events[mNext++]);
}

// A wait holds the script's clock, so every later line keeps its distance to it.
bool InputScriptPlayer::holding() {
    if (!mWait) return false;
    Size screen = Director::instance().getVisibleSize();
    Vec2 origin = Director::instance().getVisibleOrigin();
    if (findShownWidget(mScene ? mScene() : nullptr, mWait->text, Rect(origin.x, origin.y, screen.width, screen.height))) {
        mWait = nullptr;
        return false;
    }
    if (mWaited >= kMaxScriptWait) {
        fail(*mWait, "nothing named " + mWait->text + " was shown in " + std::to_string(kMaxScriptWait) + " frames");
        mWait = nullptr;
        return false;
    }
    ++mWaited;
    ++mHeld;
    return true;
}

void InputScriptPlayer::finish() {
    for (; mNextCheck < mChecks.size(); ++mNextCheck)
        fail(mChecks[mNextCheck], "the run ended at frame " + std::to_string(std::max(0, mFrame - 1)) +
                                      " before this check's frame " + std::to_string(mChecks[mNextCheck].frame));
}

void InputScriptPlayer::fail(const ScriptEvent& e, const std::string& why) {
    std::string what = e.action == ScriptAction::ExpectText       ? "expect text " + e.text + " " + e.wanted
                       : e.action == ScriptAction::ExpectReadable ? "expect readable " + e.text
                       : e.action == ScriptAction::WaitVisible    ? "wait visible " + e.text
                                                                  : "expect visible " + e.text;
    mFailures.push_back("input script line " + std::to_string(e.line) + ": " + what + " failed: " + why);
    log::error(mFailures.back());
}

void InputScriptPlayer::check(const ScriptEvent& e) {
    Size screen = Director::instance().getVisibleSize();
    Vec2 origin = Director::instance().getVisibleOrigin();
    Rect window(origin.x, origin.y, screen.width, screen.height);
    Node* w = findShownWidget(mScene ? mScene() : nullptr, e.text, window);
    if (!w) return fail(e, "nothing named " + e.text + " is shown at frame " + std::to_string(e.frame));
    if (e.action == ScriptAction::ExpectReadable) return checkReadable(e, w, window);
    if (e.action != ScriptAction::ExpectText) return;
    std::string shown = shownText(*w);
    if (shown.find(e.wanted) == std::string::npos)
        fail(e, e.text + " shows \"" + shown + "\" at frame " + std::to_string(e.frame));
}

void InputScriptPlayer::checkReadable(const ScriptEvent& e, Node* widget, Rect window) {
    if (!mInject.draws) return fail(e, "nothing draws the frames of this run");
    std::vector<DrawRecord> draws = mInject.draws();
    auto found = findUnreadable(draws, widget, screenUnderTest(draws), window);
    if (found.empty()) return;
    std::string why;
    for (const auto& f : found) why += (why.empty() ? "" : "; ") + f.line();
    fail(e, why + " at frame " + std::to_string(e.frame));
}

void InputScriptPlayer::fire(const ScriptEvent& e) {
    switch (e.action) {
    case ScriptAction::TapName: {
        Vec2 at;
        if (!findWidgetCentre(mScene ? mScene() : nullptr, e.text, &at)) {
            log::error("input script line " + std::to_string(e.line) + ": no visible widget named " + e.text +
                       " at frame " + std::to_string(mFrame));
            return;
        }
        if (mInject.touch) mInject.touch(TouchPhase::Began, at);
        mLifts.push_back(at);
        return;
    }
    case ScriptAction::Tap:
        if (mInject.touch) mInject.touch(TouchPhase::Began, e.point);
        mLifts.push_back(e.point);
        return;
    case ScriptAction::Text:
        if (mInject.text) mInject.text(e.text);
        return;
    case ScriptAction::Key:
        if (mInject.key) mInject.key(e.key);
        return;
    case ScriptAction::Finger:
        if (mInject.finger) mInject.finger(e.phase, e.finger, e.point);
        else if (mInject.touch) mInject.touch(e.phase, e.point);
        return;
    case ScriptAction::WaitVisible:
        // Checked from the next step on, on the frame this one draws.
        mWait = &e;
        mWaited = 0;
        return;
    case ScriptAction::ExpectVisible:
    case ScriptAction::ExpectText:
    case ScriptAction::ExpectReadable: return;  // checks run from their own list
    }
}

}  // namespace plat::sdl
