#include "src/app/ui/UILuaLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <unordered_map>
#include <optional>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/image_view.h"
#include "platform/ui/layout.h"
#include "platform/ui/list_view.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/page_view.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/tab_group.h"
#include "platform/ui/text.h"
#include "src/app/number_text.h"
#include "src/app/ui/layout_directives.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/UIAsyncPageView.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/config.h"

namespace app::UILuaLoader {

namespace {

// Layout numbers as geometry: a number out of any sane range (or not a number) would make
// the conversion to float undefined, so it is clamped to the design space's scale.
[[gnu::always_inline]] inline float layoutFloat(double v) {
    constexpr double kLimit = 1e6;
    if (std::isnan(v)) return 0;
    return static_cast<float>(std::clamp(v, -kLimit, kLimit));
}

// Layout numbers as counts, kinds and sizes: saturated as the value reader saturates,
// never an undefined cast (and no Value built for each of the thousands a pass reads).
int layoutInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Ids and parents the same way, in the range of the value reader's 64-bit integers.
long long layoutInt64(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

using plat::TextureResType;
const TextureResType kFrame = TextureResType::PLIST;

using K = LayoutKey;

// "null" and "" name no image.
// A layout file may come with a hot update: its picture names follow the rule for names
// from outside, and a refused one draws nothing.
std::string_view imageName(const WidgetRecord& r, LayoutKey key) {
    std::string_view s = r.view(key);
    if (s == "null" || !plat::acceptOutsideFileName(s, "layout picture")) return {};
    return s;
}

// "253|245|234"; any other number of components leaves the colour as it was.
std::optional<plat::Color3B> barColor(const WidgetRecord& r, LayoutKey key) {
    const LayoutField* f = r.find(key);
    if (!WidgetRecord::isKind(f, LayoutField::Kind::String)) return std::nullopt;
    return numtext::readRgb(f->text, '|');
}

// "0,0,0,255": the fourth component is not used.
plat::Color4B commaColor(std::string_view s) {
    int c[3] = {0, 0, 0};
    size_t p = 0;
    for (int i = 0; i < 3 && p <= s.size(); ++i) {
        size_t q = s.find(',', p);
        auto part = numtext::readLeadingInteger(s.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
        c[i] = static_cast<int>(std::clamp(part.value_or(0), 0LL, 255LL));
        if (q == std::string_view::npos) break;
        p = q + 1;
    }
    return plat::Color4B(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), 255);
}

const plat::Color4B kTitleOutline(24, 19, 11, 200);

[[gnu::always_inline]] inline float layoutFloat(const LayoutField* f) {
    if (f && f->kind == LayoutField::Kind::Number) return layoutFloat(f->number);
    return layoutFloat(WidgetRecord::numberOf(f, 0));
}

std::optional<plat::Rect> capInsets(const WidgetRecord& r) {
    const LayoutField *x = r.find(K::sx), *y = r.find(K::sy), *w = r.find(K::sw), *h = r.find(K::sh);
    if (!x || !y || !w || !h) return std::nullopt;
    return plat::Rect(layoutFloat(x), layoutFloat(y), layoutFloat(w), layoutFloat(h));
}

void common(plat::Widget& w, const WidgetRecord& r) {
    // A name is nearly always a string, set from the file's bytes without a copy between.
    if (const LayoutField* n = r.find(K::n); WidgetRecord::isKind(n, LayoutField::Kind::String)) w.setName(n->text);
    else w.setName(r.str(K::n));
    w.setPosition(layoutFloat(r.find(K::x)), layoutFloat(r.find(K::y)));
    w.setContentSize({layoutFloat(r.find(K::w)), layoutFloat(r.find(K::h))});
    w.setVisible(r.flag(K::v, false));
    w.setAnchorPoint({layoutFloat(r.find(K::ax)), layoutFloat(r.find(K::ay))});
    w.setRotation(layoutFloat(r.find(K::r)));
}

// The outline of a title or text, when the record names all of it.
std::optional<std::pair<plat::Color4B, int>> fontOutline(const WidgetRecord& r) {
    const LayoutField* olc = r.find(K::olc);
    const LayoutField* ols = r.find(K::ols);
    if (!r.has(K::fr) || !olc || !ols) return std::nullopt;
    return std::pair{commaColor(WidgetRecord::strOf(olc, {})), layoutInt(WidgetRecord::numberOf(ols, 0))};
}

plat::WidgetPtr buildPanel(const WidgetRecord& r) {
    const LayoutField* c = r.find(K::c);
    const LayoutField* res = r.find(K::res);
    if (!c && !res) {
        auto w = plat::Widget::create();
        common(*w, r);
        return w;
    }
    auto layout = plat::Layout::create();
    layout->setClippingEnabled(WidgetRecord::flagOf(c, false));
    if (std::string_view image = imageName(r, K::res); !image.empty()) {
        layout->setBackGroundImageScale9Enabled(true);
        layout->setBackGroundImage(std::string(image), kFrame);
    }
    common(*layout, r);
    return layout;
}

plat::WidgetPtr buildImage(const WidgetRecord& r) {
    auto image = plat::ImageView::create();
    if (std::string_view res = imageName(r, K::res); !res.empty()) image->loadTexture(std::string(res), kFrame);
    if (r.flag(K::ss)) image->setScale9Enabled(true);
    if (auto insets = capInsets(r)) image->setCapInsets(*insets);
    common(*image, r);
    return image;
}

plat::WidgetPtr buildButton(const WidgetRecord& r) {
    auto b = plat::Button::create();
    // The title's look is set on it directly: the button fits itself to its title once,
    // when the text is set below.
    plat::Label& title = *b->getTitleRenderer();
    title.setFontName(config::FONT_NAME);
    title.enableOutline(kTitleOutline, 1);
    title.setAdditionalKerning(2);
    b->loadTextures(std::string(imageName(r, K::res)), std::string(imageName(r, K::sel)),
                    std::string(imageName(r, K::dis)), kFrame);
    if (const LayoutField* fs = r.find(K::fs)) title.setFontSize(layoutFloat(fs));
    if (auto c = barColor(r, K::tcolor)) b->setTitleColor(*c);
    if (r.flag(K::ss)) b->setScale9Enabled(true);
    if (auto insets = capInsets(r)) b->setCapInsets(*insets);
    common(*b, r);
    if (auto outline = fontOutline(r)) title.enableOutline(outline->first, outline->second);
    // The title last, with every setting of its look already made: a button of a given
    // size does not measure it until it is drawn, and one that fits its title measures
    // it once.
    if (r.has(K::text)) b->setTitleText(r.str(K::text));
    return b;
}

plat::WidgetPtr buildText(const WidgetRecord& r) {
    // The record's font size at once: the text is not refitted to a size it never shows.
    const LayoutField* fs = r.find(K::fs);
    auto t = plat::Text::create("", config::FONT_NAME, fs ? layoutFloat(fs) : 20);
    common(*t, r);
    t->enableOutline(kTitleOutline, 1);
    // A fixed area is set before the text: the text is then measured once, wrapped in
    // it, when first drawn, and not first at its unbroken width as well.
    const LayoutField* w = r.find(K::w);
    const LayoutField* h = r.find(K::h);
    const bool area = w && h;
    if (area) {
        t->ignoreContentAdaptWithSize(false);
        t->setTextAreaSize({layoutFloat(w), layoutFloat(h)});
    }
    if (const LayoutField* text = r.find(K::text)) {
        if (WidgetRecord::isKind(text, LayoutField::Kind::String)) t->setString(text->text);
        else t->setString(WidgetRecord::strOf(text, {}));
        t->setVisible(true);  // a record with a text shows whatever `v` says
    }
    if (auto c = barColor(r, K::color)) t->setTextColor(plat::Color4B(c->r, c->g, c->b, 255));
    if (!area) t->ignoreContentAdaptWithSize(true);
    int ht = layoutInt(r.num(K::ht)), vt = layoutInt(r.num(K::vt));
    t->setTextHorizontalAlignment(ht == 1 ? plat::TextHAlignment::CENTER
                                  : ht == 2 ? plat::TextHAlignment::RIGHT : plat::TextHAlignment::LEFT);
    t->setTextVerticalAlignment(vt == 1 ? plat::TextVAlignment::CENTER
                                : vt == 2 ? plat::TextVAlignment::BOTTOM : plat::TextVAlignment::TOP);
    if (auto outline = fontOutline(r)) t->enableOutline(outline->first, outline->second);
    return t;
}

plat::WidgetPtr buildCheckBox(const WidgetRecord& r) {
    auto box = plat::CheckBox::create();
    std::string_view background = imageName(r, K::nbf), tick = imageName(r, K::nnf);
    if (!background.empty() && !tick.empty()) box->loadTextures(std::string(background), std::string(tick), kFrame);
    box->setSelected(r.flag(K::selstate));
    box->setTouchEnabled(true);
    common(*box, r);
    return box;
}

plat::WidgetPtr buildLoadingBar(const WidgetRecord& r) {
    auto bar = plat::LoadingBar::create();
    if (std::string_view res = imageName(r, K::res); !res.empty()) bar->loadTexture(std::string(res), kFrame);
    if (r.flag(K::ss)) bar->setScale9Enabled(true);
    if (auto insets = capInsets(r)) bar->setCapInsets(*insets);
    common(*bar, r);
    return bar;
}

void scrollDirection(plat::ScrollView& v, const WidgetRecord& r) {
    int d = layoutInt(r.num(K::d));
    if (d == 1) v.setDirection(plat::ScrollView::Direction::VERTICAL);
    if (d == 2) v.setDirection(plat::ScrollView::Direction::HORIZONTAL);
    v.setScrollBarEnabled(false);
}

plat::WidgetPtr buildScrollView(const WidgetRecord& r) {
    auto v = plat::ScrollView::create();
    scrollDirection(*v, r);
    common(*v, r);
    return v;
}

// The directive text of a record: a string as it is; a number's text form names no
// directive and no grid, and other values read as "".
std::string_view directiveText(const WidgetRecord& r, std::string& numeric) {
    const LayoutField* f = r.find(K::ud);
    if (WidgetRecord::isKind(f, LayoutField::Kind::Number)) return numeric = WidgetRecord::strOf(f, {});
    return WidgetRecord::viewOf(f, {});
}

plat::WidgetPtr buildListView(const WidgetRecord& r) {
    if (!r.has(K::ud)) {
        auto list = plat::ListView::create();
        scrollDirection(*list, r);
        common(*list, r);
        return list;
    }
    std::string numeric;
    auto grid = readGridForm(directiveText(r, numeric));
    if (!grid) return nullptr;
    UITableView::Params p;
    p.direction = layoutInt(r.num(K::d)) == 2 ? 0 : 1;
    if (p.direction == 1) {
        p.listlen = grid->repeatY, p.listspace = grid->spaceY, p.celllen = grid->repeatX, p.cellspace = grid->spaceX;
    } else {
        p.listlen = grid->repeatX, p.listspace = grid->spaceX, p.celllen = grid->repeatY, p.cellspace = grid->spaceY;
    }
    auto table = UITableView::create(p, false);
    common(*table, r);
    table->reloadData(0, [](plat::Widget&) {});
    return table;
}

plat::WidgetPtr buildPageView(const WidgetRecord& r) {
    plat::PageViewPtr view;
    std::string numeric;
    if (directiveText(r, numeric).find("asyncPageview") != std::string_view::npos) view = UIAsyncPageView::create();
    else view = plat::PageView::create();
    common(*view, r);
    view->setCustomScrollThreshold(view->getContentSize().width / 6);
    return view;
}

plat::WidgetPtr buildRichLabel(const WidgetRecord& r) {
    const LayoutField* w = r.find(K::w);
    float width = w ? layoutFloat(w) : 100;
    UIRichLabelParams p;
    p.size = {width, 0};
    std::string numeric;
    p.space = readVerticalSpace(directiveText(r, numeric));
    auto label = UIRichLabel::create(p);
    common(*label, r);
    if (r.has(K::text)) {
        const LayoutField* fs = r.find(K::fs);
        label->setRichLabel(r.str(K::text), plat::Value("label"), fs ? layoutFloat(fs) : 20);
    }
    return label;
}

plat::WidgetPtr buildByType(const WidgetRecord& r) {
    const int type = layoutInt(r.num(K::type, -1));
    // The four common kinds by tests the processor learns in order, before a jump table it
    // guesses wrong at each change of kind.
    if (type == 1) return buildImage(r);
    if (type == 3) return buildText(r);
    if (type == 2) return buildButton(r);
    if (type == 0) return buildPanel(r);
    switch (type) {
    case 5: return buildCheckBox(r);
    case 6: return buildLoadingBar(r);
    case 7: {
        auto group = plat::GuiTabGroup::create();
        common(*group, r);
        return group;
    }
    case 8: return buildScrollView(r);
    case 9: return buildListView(r);
    case 10: return buildPageView(r);
    case 13: return buildRichLabel(r);
    default: return nullptr;  // 4, 11, 12 and unknown types build nothing
    }
}

void addTabStrip(plat::Widget& w, const LayoutDirective& d) {
    static const std::map<LayoutDirective::Kind, std::pair<const char*, const char*>> kStyles = {
        {LayoutDirective::Kind::TabH, {"horizon", "tabh"}},
        {LayoutDirective::Kind::TabV, {"vertical", "tabv"}},
        {LayoutDirective::Kind::TabC, {"hecheng", "tabc"}},
    };
    const auto& [style, hostName] = kStyles.at(d.kind);
    UITabParams p;
    p.size = w.getContentSize();
    p.style = style;
    p.titles = d.titles;
    auto strip = UITab::create(p);
    if (d.kind != LayoutDirective::Kind::TabH) strip->setPositionY(w.getContentSize().height);
    strip->setName(w.getName());
    w.addChild(strip);
    w.setName(hostName);
    w.setTouchEnabled(true);
    w.setSwallowTouches(true);
}

void addUnderLine(plat::Widget& w, uint32_t rgb, float width) {
    auto line = plat::DrawNode::create();
    line->setName("underline");
    float len = w.getContentSize().width;
    line->drawSegment({1, 0}, {len, 0}, width / 2,
                      plat::Color4B(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255));
    w.addChild(line);
}

plat::WidgetPtr applyDirective(const plat::WidgetPtr& w, const LayoutDirective& d) {
    using K = LayoutDirective::Kind;
    switch (d.kind) {
    case K::TabH:
    case K::TabV:
    case K::TabC: addTabStrip(*w, d); return w;
    case K::LoadingBar: return UILoadingBar::create(w);
    case K::Outline:
        if (auto b = plat::widgetCast<plat::Button>(w))
            b->getTitleRenderer()->enableOutline(
                plat::Color4B(uint8_t(d.color >> 16), uint8_t(d.color >> 8), uint8_t(d.color), 255), layoutInt(d.size));
        return w;
    case K::ZoomScale:
        if (auto b = plat::widgetCast<plat::Button>(w)) {
            b->setPressedActionEnabled(true);
            b->setZoomScale(d.size);
        }
        return w;
    case K::Underline: addUnderLine(*w, d.color, d.size); return w;
    }
    return w;
}

// The children of a list view are its items and those of a plain page view its pages,
// as the views lay them out; a table takes a child named "render" as its model; every
// other parent (a scroll view routes them into its inner container) takes them as
// children.
// Own: a panel, picture, button or text, which keeps its children itself; Plain: any other
// kind that takes children through addChild (a scroll view routes them inside).
enum class Holder : uint8_t { Unknown, Own, Plain, List, Pages, Table };

Holder holderKind(const plat::Widget& w) {
    // Most parents are panels, pictures, buttons or texts, whose kind alone tells: none of
    // them is a list, pages or a table, so no casts through the hierarchy.
    if (std::string_view kind = w.kindName();
        kind == "Layout" || kind == "Widget" || kind == "ImageView" || kind == "Button" || kind == "Text")
        return Holder::Own;
    if (dynamic_cast<const plat::ListView*>(&w)) return Holder::List;
    if (dynamic_cast<const plat::PageView*>(&w) && !dynamic_cast<const UIAsyncPageView*>(&w)) return Holder::Pages;
    if (dynamic_cast<const UITableView*>(&w)) return Holder::Table;
    return Holder::Plain;
}

// A holder that keeps its children itself takes the child's hold whole, without
// the count updates of a copy (a locked instruction each, thousands a screen).
void attachChild(plat::Widget& parent, Holder kind, plat::WidgetPtr&& child) {
    switch (kind) {
    case Holder::List: static_cast<plat::ListView&>(parent).pushBackCustomItem(child); return;
    case Holder::Pages: static_cast<plat::PageView&>(parent).addPage(child); return;
    case Holder::Own: {
        int z = child->getLocalZOrder();
        parent.adoptChild(std::move(child), z);
        return;
    }
    default: parent.addChild(child); return;
    }
}

plat::WidgetPtr applyDirectives(const plat::WidgetPtr& node, std::string_view ud) {
    plat::WidgetPtr w = node;
    if (!w || ud.empty()) return w;
    for (const auto& d : readDirectives(ud)) w = applyDirective(w, d);
    return w;
}

}  // namespace

plat::WidgetPtr attachEffect(const plat::WidgetPtr& node, const std::string& ud) {
    return applyDirectives(node, ud);
}

namespace {

// A built record that has an id. Ids are small integers, mostly in file order.
struct Entry {
    long long id;
    plat::Widget* widget;  // stays valid once the hold passed to a parent
    plat::WidgetPtr hold;
    std::optional<long long> parent;
    Holder holder = Holder::Unknown;  // found once, when it first takes a child
    bool heldRecords = false;         // another record was attached under it (or as its model)
};

// The entries in ascending id; of records sharing an id the first in the file stays.
void sortAndDropRepeatedIds(std::vector<Entry>& entries) {
    auto byId = [](const Entry& a, const Entry& b) { return a.id < b.id; };
    auto unsorted = std::is_sorted_until(entries.begin(), entries.end(), byId);
    if (unsorted == entries.end()) {
        // in order already
    } else if (unsorted + 1 == entries.end() && byId(entries.back(), entries.front())) {
        // Many layouts list their root last, below every other id: it moves to the front.
        std::rotate(entries.begin(), unsorted, entries.end());
    } else {
        std::stable_sort(entries.begin(), entries.end(), byId);
    }
    auto sameId = [](const Entry& a, const Entry& b) { return a.id == b.id; };
    entries.erase(std::unique(entries.begin(), entries.end(), sameId), entries.end());
}

Entry* findEntry(std::vector<Entry>& entries, long long id) {
    // Ids usually count up from the first without gaps: try where it would be so.
    if (!entries.empty()) {
        unsigned long long at = static_cast<unsigned long long>(id) - static_cast<unsigned long long>(entries[0].id);
        if (at < entries.size() && entries[at].id == id) return &entries[at];
    }
    auto it = std::lower_bound(entries.begin(), entries.end(), id, [](const Entry& e, long long v) { return e.id < v; });
    return it != entries.end() && it->id == id ? &*it : nullptr;
}

std::optional<long long> idOf(const LayoutField* f) {
    if (!WidgetRecord::isKind(f, LayoutField::Kind::Number)) return std::nullopt;
    return layoutInt64(f->number);
}

// Attaches every entry to its parent entry in ascending id.
void attachEntries(std::vector<Entry>& entries) {
    // A table holds its model, so the model counts as inside the table for the loop check.
    std::unordered_map<const plat::Node*, const plat::Node*> modelTable;
    auto holds = [&modelTable](const plat::Node* inner, const plat::Node* outer) {
        for (const plat::Node* n = inner; n;) {
            if (n == outer) return true;
            auto owner = modelTable.empty() ? modelTable.end() : modelTable.find(n);
            n = owner != modelTable.end() ? owner->second : n->getParent();
        }
        return false;
    };
    for (Entry& e : entries) {
        if (!e.parent || *e.parent == 0) continue;
        Entry* parent = findEntry(entries, *e.parent);
        if (!parent) continue;
        // A record listed as its own ancestor would close a loop that nothing frees. Only
        // a record that already holds others can be one: most are attached before any
        // record is attached under them (ids count up from parents), so most need no walk.
        if (parent == &e || (e.heldRecords && holds(parent->widget, e.widget))) {
            plat::log::error("layout: record " + std::to_string(e.id) + " would hold itself; left out");
            continue;
        }
        if (parent->holder == Holder::Unknown) parent->holder = holderKind(*parent->widget);
        if (parent->holder == Holder::Table && e.widget->getName() == "render") {
            auto& table = static_cast<UITableView&>(*parent->widget);
            table.setModel(e.hold);
            modelTable[e.widget] = &table;
            parent->heldRecords = true;
            continue;
        }
        if (e.widget->getParent()) e.widget->removeFromParent(false);
        attachChild(*parent->widget, parent->holder, std::move(e.hold));
        parent->heldRecords = true;
    }
}

// Screens open one after another: a thread keeps one room of each kind for the next
// screen, so a load makes no large allocation. A load started while another builds (a
// widget that loads a layout of its own) takes a room of its own. `Done` lets go of what
// the kept room should not keep.
template <class T, void (*Done)(T&)>
class KeptRoom {
public:
    KeptRoom() : mShared(!busy()) {
        if (mShared) busy() = true;
    }
    ~KeptRoom() {
        if (!mShared) return;
        Done(kept());
        busy() = false;
    }
    KeptRoom(const KeptRoom&) = delete;
    KeptRoom& operator=(const KeptRoom&) = delete;
    T& get() { return mShared ? kept() : mOwn; }

private:
    static T& kept() {
        thread_local T room;
        return room;
    }
    static bool& busy() {
        thread_local bool on = false;
        return on;
    }
    const bool mShared;
    T mOwn;
};

void trimRecords(LayoutRecords& records) { records.trimRoom(); }

void dropEntries(std::vector<Entry>& entries) {
    entries.clear();  // lets go of the records left out of the tree
    // One huge file does not keep its room: no shipped screen has a thousand records.
    if (entries.capacity() > 4096) std::vector<Entry>().swap(entries);
}

}  // namespace

plat::WidgetPtr build(const LayoutRecords& records) {
    KeptRoom<std::vector<Entry>, dropEntries> room;
    std::vector<Entry>& entries = room.get();
    entries.reserve(records.size());
    plat::WidgetPtr root;
    for (const auto& r : records) {
        plat::WidgetPtr w = buildByType(r);
        if (!w) continue;
        const LayoutField* parentField = r.find(K::parent);
        std::optional<long long> parent = idOf(parentField);
        bool isRoot = parent && parentField->number == 0;
        if (isRoot) w->setVisible(true);
        // Directives name no number, so only a string can change the widget.
        if (std::string_view ud = r.view(K::ud); !ud.empty()) w = applyDirectives(w, ud);
        if (isRoot) root = w;
        if (auto id = idOf(r.find(K::id))) entries.push_back({*id, w.get(), std::move(w), parent});
    }
    sortAndDropRepeatedIds(entries);
    attachEntries(entries);
    return root;
}

plat::WidgetPtr load(const std::string& file) {
    const std::string& name = file;
    // Each file is read and parsed into the room the last one left.
    KeptRoom<LayoutRecords, trimRecords> room;
    LayoutRecords& records = room.get();
    LayoutRead result = LayoutRead::Failed;
    using Opened = plat::FileUtils::Opened;
    bool found = plat::FileUtils::instance().readFirstCandidate(name, [&](int fd, const std::string& path) {
        result = readLayoutFrom(fd, path, records);
        return result == LayoutRead::NotAFile ? Opened::NotAFile : Opened::File;
    });
    if (!found) {
        plat::log::error("layout " + name + ": file not found");
        return nullptr;
    }
    if (result != LayoutRead::Parsed) return nullptr;
    auto root = build(records);
    if (!root) plat::log::error("layout " + name + ": no root record");
    return root;
}

}  // namespace app::UILuaLoader
