#include "platform/sdl/readability.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/stand_ins.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace plat::sdl {

namespace {

// Overlaps and overhangs up to this many design pixels are anti-aliasing, not faults.
constexpr float kSlack = 3;

bool hasArea(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

bool overlaps(const Rect& a, const Rect& b) {
    if (!hasArea(a) || !hasArea(b)) return false;
    Rect i = a.intersection(b);
    return i.size.width > kSlack && i.size.height > kSlack;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

// True when `r` sticks out of `frame` by more than the slack on some side.
bool overhangs(const Rect& r, const Rect& frame) {
    return r.minX() < frame.minX() - kSlack || r.maxX() > frame.maxX() + kSlack || r.minY() < frame.minY() - kSlack ||
           r.maxY() > frame.maxY() + kSlack;
}

bool isUnder(const Node* n, const Node* top) {
    for (; n; n = n->getParent())
        if (n == top) return true;
    return false;
}

bool marked(const Node* n) { return n->getProp("screen").isString(); }

// The words a text node draws; empty for any other node.
std::string_view wordsOf(const Node* n) {
    if (auto* l = dynamic_cast<const Label*>(n)) return l->getString();
    if (auto* t = dynamic_cast<const Text*>(n)) return t->getString();
    if (auto* b = dynamic_cast<const TextBMFont*>(n)) return b->getString();
    if (auto* a = dynamic_cast<const TextAtlas*>(n)) return a->getString();
    return {};
}

bool inRichText(const Node* n) {
    for (; n; n = n->getParent())
        if (std::string_view(n->kindName()) == "RichText") return true;
    return false;
}

// A caption is a one-line label naming the value written after it: "护体等级：". A line of
// running text ("亲爱的玩家：" opening a letter) is none.
bool isCaption(const Node* n) {
    std::string_view words = wordsOf(n);
    if (words.find('\n') != std::string_view::npos || inRichText(n)) return false;
    while (!words.empty() && words.back() == ' ') words.remove_suffix(1);
    constexpr std::string_view kWide = "：";
    return words.size() > 1 && (words.back() == ':' || (words.size() > kWide.size() && words.ends_with(kWide)));
}

bool hudAbove(const Node* n) {
    for (; n; n = n->getParent())
        if (n->getProp("screenIsHud").isBool()) return true;
    return false;
}

const Node* dialogAbove(const Node* n) {
    for (; n; n = n->getParent())
        if (n->getProp("screenIsDialog").isBool()) return n;
    return nullptr;
}

// Names from the screen (its screen name) or a few levels up when outside it, down to
// the node; an unnamed part (a text's label, a button's face) goes by its widget's name.
std::string pathOf(const Node* n, const Node* screen) {
    auto nameOf = [](const Node* p) { return marked(p) ? p->getProp("screen").asString() : p->getName(); };
    const char* kind = n->kindName();
    while (nameOf(n).empty() && n->getParent()) n = n->getParent();
    std::string path = nameOf(n).empty() ? std::string(kind) : nameOf(n);
    int outside = 0;
    for (const Node* p = n->getParent(); p && n != screen && !marked(n); n = p, p = p->getParent()) {
        if (!nameOf(p).empty()) path = nameOf(p) + "/" + path;
        if (!isUnder(p, screen) && ++outside >= 3) break;
    }
    return path;
}

class Checker {
public:
    Checker(const std::vector<DrawRecord>& draws, const Node* subject, const Node* screen, Rect window)
        : mDraws(draws), mSubject(subject), mScreen(screen), mWindow(window) {
        for (size_t i = 0; i < draws.size(); ++i) {
            mIndex[draws[i].node] = i;
            if (hasArea(draws[i].cover)) mCovers.push_back(i);
        }
        if (screen) mFrame = boxOf(screen);
    }

    std::vector<ReadabilityFinding> run() {
        if (!mSubject) return {};
        for (size_t i = 0; i < mDraws.size(); ++i) {
            const DrawRecord& r = mDraws[i];
            bool mine = isUnder(r.node, mSubject);
            // A list draws nothing of its own, only its cells.
            if (mine && dynamic_cast<const ScrollView*>(r.node)) blankCells(r);
            // A widget parked off the window (a page not in use) is seen by nobody.
            if (!overlaps(drawnArea(r), mWindow)) continue;
            if (hasArea(r.text)) textOverText(i, mine);
            if (!mine) continue;
            if (hasArea(r.text)) covered(i, r.text, r.node);
            else if (const Node* cell = itemCell(r.node); cell && hasArea(r.cover.intersection(r.clip))) {
                covered(i, r.cover.intersection(r.clip), cell);  // what its clip hides nobody sees
                cellCutAtStart(r, cell);
            } else if (std::string_view(r.node->kindName()) == "Button" && hasArea(r.cover)) {
                faceCutByPage(i, r.cover.intersection(r.clip));
            }
            if (hasArea(r.textFull)) cutOrPastEdge(r);
            if (hasArea(r.text) && isCaption(r.node)) captionWithoutValue(i);
            outsideFrame(r);
        }
        if (mSubject == mScreen) noBody();
        return std::move(mOut);
    }

private:
    static Rect boxOf(const Node* n) {
        Size s = n->getContentSize();
        return n->nodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
    }

    // A card of its own inside the screen (the compare card beside an item card) is
    // placed beside its holder on purpose: its parts keep to its own frame.
    Rect frameOf(const Node* n) const {
        for (; n && n != mScreen; n = n->getParent())
            if (marked(n)) return boxOf(n);
        return mFrame;
    }

    void add(const std::string& kind, const Node* widget, const Node* other, Rect at) {
        ReadabilityFinding f{kind, pathOf(widget, mScreen), other ? pathOf(other, mScreen) : std::string(), at};
        if (mSeen.emplace(f.key(), mOut.size()).second) mOut.push_back(std::move(f));
    }

    // Text j drawn over an earlier text i that no surface between them hides. The HUD's
    // notices lie over every screen on purpose.
    void textOverText(size_t j, bool jMine) {
        const DrawRecord& b = mDraws[j];
        if (!jMine && hudAbove(b.node)) return;
        for (size_t i = 0; i < j; ++i) {
            const DrawRecord& a = mDraws[i];
            if (a.node == b.node || !overlaps(a.text, b.text)) continue;
            if (!jMine && !isUnder(a.node, mSubject)) continue;
            Rect both = a.text.intersection(b.text);
            if (hiddenBetween(i, j, both)) continue;
            add("text-over-text", b.node, a.node, both);
        }
    }

    // Only a surface nothing shows through hides the earlier text (a dialog's body).
    bool hiddenBetween(size_t i, size_t j, Rect what) const {
        for (size_t k : mCovers)
            if (k > i && k < j && contains(mDraws[k].solid.intersection(mDraws[k].clip), what)) return true;
        return false;
    }

    // The widget a surface belongs to: an image view for the sprite that draws its picture.
    static const Node* bodyOf(const DrawRecord& d) {
        return isWidgetImagePart(*d.node) ? d.node->getParent() : d.node;
    }

    // The opaque body of a panel laid over the page (a drawer slid up over it): it fills a
    // panel that holds parts of its own and takes a good share of the screen, unlike a
    // button's face or a cell's frame.
    bool isPanelBody(const DrawRecord& d) const {
        const Node* body = bodyOf(d);
        const Node* panel = body->getParent();
        if (!panel || std::string_view(body->kindName()) == "Button") return false;
        bool holdsParts = false;
        for (const auto& c : panel->getChildren()) holdsParts = holdsParts || (c.get() != body && c->isVisible());
        Rect box = boxOf(panel);
        Rect screen = hasArea(mFrame) ? mFrame : mWindow;
        constexpr float kFills = 0.9f;
        return holdsParts && d.solid.size.width >= box.size.width * kFills &&
               d.solid.size.height >= box.size.height * kFills &&
               4 * d.solid.size.width * d.solid.size.height >= screen.size.width * screen.size.height;
    }

    // What lies wholly under a later panel's body is seen by nobody, nor are the panel's
    // own parts over it in the way. A body drawn over its own panel's parts is no such
    // panel: it is a background attached after what it should lie under.
    bool hiddenByPanel(size_t i, Rect what, const Node* owner) const {
        for (size_t k : mCovers)
            if (k > i && !isUnder(mDraws[k].node, owner) && !isUnder(owner, bodyOf(mDraws[k])->getParent()) &&
                contains(mDraws[k].solid.intersection(mDraws[k].clip), what) && isPanelBody(mDraws[k]))
                return true;
        return false;
    }

    // A later opaque surface of a widget that is not part of `owner` lies over `what`;
    // a dialog of its own (marked) over the screen hides what is under it on purpose, and
    // so does a panel's body over what lies wholly under it.
    void covered(size_t i, Rect what, const Node* owner) {
        if (hiddenByPanel(i, what, owner)) return;
        for (size_t k : mCovers) {
            if (k <= i || isUnder(mDraws[k].node, owner)) continue;
            const Node* dialog = dialogAbove(mDraws[k].node);
            if (dialog && !isUnder(owner, dialog) && !cutByPage(what, dialog)) continue;
            Rect cover = mDraws[k].cover.intersection(mDraws[k].clip);
            if (overlaps(what, cover)) add("covered", owner, mDraws[k].node, what.intersection(cover));
        }
    }

    // A page of the screen (a dialog that fills most of the screen's frame, as a tab's
    // page does) is laid out beside the screen's own parts, its title and its tabs: words
    // its edge cuts are a fault, unlike words a popup lays itself over.
    bool cutByPage(Rect what, const Node* dialog) const {
        if (!hasArea(mFrame)) return false;
        Rect box = boxOf(dialog);
        const bool fills = 2 * box.size.width * box.size.height >= mFrame.size.width * mFrame.size.height;
        if (!fills || overhangs(box, mFrame) || !overhangs(what, box)) return false;
        // Cut on a side where only the frame's margin lies beyond the page (a popup
        // centred over the screen has the screen's own parts there).
        constexpr float kMargin = 100;
        return (what.minX() < box.minX() - kSlack && box.minX() - mFrame.minX() <= kMargin) ||
               (what.maxX() > box.maxX() + kSlack && mFrame.maxX() - box.maxX() <= kMargin) ||
               (what.minY() < box.minY() - kSlack && box.minY() - mFrame.minY() <= kMargin) ||
               (what.maxY() > box.maxY() + kSlack && mFrame.maxY() - box.maxY() <= kMargin);
    }

    // A button half under a page of the screen (a tab the page is laid over) is cut by it.
    void faceCutByPage(size_t i, Rect face) {
        const Node* button = mDraws[i].node;
        for (size_t k : mCovers) {
            if (k <= i || isUnder(mDraws[k].node, button)) continue;
            const Node* dialog = dialogAbove(mDraws[k].node);
            Rect cover = mDraws[k].cover.intersection(mDraws[k].clip);
            if (dialog && !isUnder(button, dialog) && cutByPage(face, dialog) && overlaps(face, cover))
                add("covered", button, mDraws[k].node, face.intersection(cover));
        }
    }

    static const Node* itemCell(const Node* n) {
        for (; n; n = n->getParent())
            if (std::string_view(n->kindName()) == "ItemCell") return n;
        return nullptr;
    }

    // A list at rest shows its first row and column whole, so a cell its clip cuts at the
    // top or the left is laid out past the list's start; at the far sides the next rows
    // come in by scrolling.
    void cellCutAtStart(const DrawRecord& r, const Node* cell) {
        if (r.cover.maxY() > r.clip.maxY() + kSlack || r.cover.minX() < r.clip.minX() - kSlack)
            add("cut-off", cell, nullptr, r.cover);
    }

    void cutOrPastEdge(const DrawRecord& r) {
        if (overhangs(r.textFull, r.clip) && hasArea(r.text)) add("cut-off", r.node, nullptr, r.textFull);
        if (overhangs(r.textFull, mWindow)) add("off-window", r.node, nullptr, r.textFull);
        // Its panel: the nearest surface drawn under it, else the screen's frame.
        for (const Node* p = r.node->getParent(); p; p = p->getParent()) {
            auto it = mIndex.find(p);
            if (it != mIndex.end() && hasArea(mDraws[it->second].cover)) {
                if (overhangs(r.textFull, mDraws[it->second].cover)) add("past-edge", r.node, p, r.textFull);
                return;
            }
            if (p == mScreen || marked(p)) break;
        }
        Rect frame = frameOf(r.node);
        if (hasArea(frame) && overhangs(r.textFull, frame)) add("past-edge", r.node, mScreen, r.textFull);
    }

    // A caption's value stands right after it on its line, or starts just under it (a
    // heading over its cells); written elsewhere (a figure placed by its own coordinates)
    // it names nothing the player can match.
    void captionWithoutValue(size_t i) {
        const Rect caption = mDraws[i].text;
        const float line = caption.size.height;
        const float reach = std::max(80.f, 4 * line);
        for (size_t j = 0; j < mDraws.size(); ++j) {
            Rect other = drawnArea(mDraws[j]);
            if (j == i || !hasArea(other)) continue;
            const float middle = other.minY() + other.size.height / 2;
            const bool after = middle >= caption.minY() && middle <= caption.maxY() &&
                               other.minX() >= caption.maxX() - kSlack && other.minX() <= caption.maxX() + reach;
            const bool under = other.maxY() <= caption.minY() + kSlack && other.maxY() >= caption.minY() - 2 * line &&
                               std::abs(other.minX() - caption.minX()) <= line;
            if (after || under) return;
        }
        add("lone-caption", mDraws[i].node, nullptr, caption);
    }

    // A list of cells lays them out for the player to see: cells of which none draws a
    // frame, a face or a word leave a blank where the screen shows its grid.
    void blankCells(const DrawRecord& list) {
        const auto* view = static_cast<const ScrollView*>(list.node);
        const Node* inner = view->getInnerContainer().get();
        if (!inner) return;
        int cells = 0;
        for (const auto& c : inner->getChildren()) cells += c->isVisible() ? 1 : 0;
        const Rect shown = list.box.intersection(list.clip);
        if (cells < 2 || !overlaps(shown, mWindow)) return;
        for (const DrawRecord& d : mDraws)
            if (d.node != list.node && isUnder(d.node, list.node) && overlaps(drawnArea(d), shown)) return;
        add("blank-cells", list.node, nullptr, shown);
    }

    static Rect drawnArea(const DrawRecord& r) {
        Rect drawn = hasArea(r.cover) ? r.cover : Rect();
        if (hasArea(r.text)) drawn = hasArea(drawn) ? drawn.unite(r.text) : r.text;
        return drawn.intersection(r.clip);
    }

    void outsideFrame(const DrawRecord& r) {
        if (r.node == mScreen) return;
        Rect drawn = drawnArea(r);
        if (!hasArea(drawn)) return;
        Rect frame = frameOf(r.node);
        if (hasArea(frame) && overhangs(drawn, frame)) add("outside-frame", r.node, mScreen, drawn);
        if (overhangs(drawn, mWindow)) add("off-window", r.node, nullptr, drawn);
    }

    // A screen (not a HUD part, nor a scene that is the whole window) lies on a body: an
    // opaque surface of its own, or of the frame its holder draws around it, under at
    // least half of its frame. Without one its parts float over the world.
    void noBody() {
        if (!mScreen || hudAbove(mScreen) || !hasArea(mFrame)) return;
        if (mFrame.size.width >= mWindow.size.width * 0.95f && mFrame.size.height >= mWindow.size.height * 0.95f)
            return;
        const Node* holder = mScreen->getParent();
        const float half = mFrame.size.width * mFrame.size.height / 2;
        for (size_t k : mCovers) {
            const DrawRecord& d = mDraws[k];
            if (!isUnder(d.node, mScreen) && !(holder && d.node->getParent() == holder)) continue;
            Rect under = d.cover.intersection(d.clip).intersection(mFrame);
            if (hasArea(under) && under.size.width * under.size.height >= half) return;
        }
        add("no-body", mScreen, nullptr, mFrame);
    }

    const std::vector<DrawRecord>& mDraws;
    const Node* mSubject;
    const Node* mScreen;
    Rect mWindow;
    Rect mFrame;
    std::unordered_map<const Node*, size_t> mIndex;
    std::vector<size_t> mCovers;
    std::vector<ReadabilityFinding> mOut;
    std::unordered_map<std::string, size_t> mSeen;
};

}  // namespace

std::string ReadabilityFinding::key() const { return other.empty() ? kind + " " + widget : kind + " " + widget + " " + other; }

std::string ReadabilityFinding::line() const {
    auto i = [](float v) { return std::to_string(int(std::lround(v))); };
    return key() + " at " + i(at.minX()) + "," + i(at.minY()) + " " + i(at.size.width) + "x" + i(at.size.height);
}

const Node* screenUnderTest(const std::vector<DrawRecord>& draws) {
    // A HUD part (the notice strip) draws over the panels; it is under test only alone.
    const Node* hud = nullptr;
    for (auto it = draws.rbegin(); it != draws.rend(); ++it) {
        const Node* top = nullptr;
        for (const Node* n = it->node; n; n = n->getParent())
            if (marked(n)) top = n;
        if (!top) continue;
        if (!top->getProp("screenIsHud").isBool()) return top;
        if (!hud) hud = top;
    }
    return hud;
}

std::vector<ReadabilityFinding> findUnreadable(const std::vector<DrawRecord>& draws, const Node* subject,
                                               const Node* screen, Rect window) {
    return Checker(draws, subject, screen, window).run();
}

}  // namespace plat::sdl
