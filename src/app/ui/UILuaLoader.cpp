#include "src/app/ui/UILuaLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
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
float layoutFloat(double v) {
    constexpr double kLimit = 1e6;
    if (std::isnan(v)) return 0;
    return static_cast<float>(std::clamp(v, -kLimit, kLimit));
}

// Layout numbers as counts, kinds and sizes: saturated, never an undefined cast.
int layoutInt(double v) { return plat::Value(v).asInt(); }

using plat::TextureResType;
const TextureResType kFrame = TextureResType::PLIST;

// "null" and "" name no image.
bool hasImage(const WidgetRecord& r, const std::string& key) {
    if (!r.isString(key)) return false;
    const std::string s = r.str(key);
    return !s.empty() && s != "null";
}

// "253|245|234"; any other number of components leaves the colour as it was.
std::optional<plat::Color3B> barColor(const WidgetRecord& r, const std::string& key) {
    if (!r.isString(key)) return std::nullopt;
    return numtext::readRgb(r.str(key), '|');
}

// "0,0,0,255": the fourth component is not used.
plat::Color4B commaColor(const std::string& s) {
    int c[3] = {0, 0, 0};
    size_t p = 0;
    for (int i = 0; i < 3 && p <= s.size(); ++i) {
        size_t q = s.find(',', p);
        auto part = numtext::readLeadingInteger(std::string_view(s).substr(p, q == std::string::npos ? std::string::npos : q - p));
        c[i] = static_cast<int>(std::clamp(part.value_or(0), 0LL, 255LL));
        if (q == std::string::npos) break;
        p = q + 1;
    }
    return plat::Color4B(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), 255);
}

const plat::Color4B kTitleOutline(24, 19, 11, 200);

std::optional<plat::Rect> capInsets(const WidgetRecord& r) {
    if (!r.has("sx") || !r.has("sy") || !r.has("sw") || !r.has("sh")) return std::nullopt;
    return plat::Rect(layoutFloat(r.num("sx")), layoutFloat(r.num("sy")), layoutFloat(r.num("sw")), layoutFloat(r.num("sh")));
}

void common(plat::Widget& w, const WidgetRecord& r) {
    w.setName(r.str("n"));
    w.setPosition(layoutFloat(r.num("x")), layoutFloat(r.num("y")));
    w.setContentSize({layoutFloat(r.num("w")), layoutFloat(r.num("h"))});
    w.setVisible(r.flag("v", false));
    w.setAnchorPoint({layoutFloat(r.num("ax")), layoutFloat(r.num("ay"))});
    w.setRotation(layoutFloat(r.num("r")));
}

bool fontOutline(const WidgetRecord& r) { return r.has("fr") && r.has("olc") && r.has("ols"); }

plat::WidgetPtr buildPanel(const WidgetRecord& r) {
    if (!r.has("c") && !r.has("res")) {
        auto w = plat::Widget::create();
        common(*w, r);
        return w;
    }
    auto layout = plat::Layout::create();
    layout->setClippingEnabled(r.flag("c"));
    if (hasImage(r, "res")) {
        layout->setBackGroundImageScale9Enabled(true);
        layout->setBackGroundImage(r.str("res"), kFrame);
    }
    common(*layout, r);
    return layout;
}

plat::WidgetPtr buildImage(const WidgetRecord& r) {
    auto image = plat::ImageView::create();
    if (hasImage(r, "res")) image->loadTexture(r.str("res"), kFrame);
    if (r.flag("ss")) image->setScale9Enabled(true);
    if (auto insets = capInsets(r)) image->setCapInsets(*insets);
    common(*image, r);
    return image;
}

plat::WidgetPtr buildButton(const WidgetRecord& r) {
    auto b = plat::Button::create();
    b->setTitleFontName(config::FONT_NAME);
    b->getTitleRenderer()->enableOutline(kTitleOutline, 1);
    b->loadTextures(hasImage(r, "res") ? r.str("res") : "", hasImage(r, "sel") ? r.str("sel") : "",
                    hasImage(r, "dis") ? r.str("dis") : "", kFrame);
    if (r.has("fs")) b->setTitleFontSize(layoutFloat(r.num("fs")));
    if (auto c = barColor(r, "tcolor")) b->setTitleColor(*c);
    if (r.has("text")) b->setTitleText(r.str("text"));
    if (r.flag("ss")) b->setScale9Enabled(true);
    if (auto insets = capInsets(r)) b->setCapInsets(*insets);
    common(*b, r);
    if (fontOutline(r)) b->getTitleRenderer()->enableOutline(commaColor(r.str("olc")), layoutInt(r.num("ols")));
    b->getTitleRenderer()->setAdditionalKerning(2);
    return b;
}

plat::WidgetPtr buildText(const WidgetRecord& r) {
    auto t = plat::Text::create("", config::FONT_NAME, 20);
    common(*t, r);
    t->enableOutline(kTitleOutline, 1);
    if (r.has("fs")) t->setFontSize(layoutFloat(r.num("fs")));
    if (r.has("text")) {
        t->setString(r.str("text"));
        t->setVisible(true);  // a record with a text shows whatever `v` says
    }
    if (auto c = barColor(r, "color")) t->setTextColor(plat::Color4B(c->r, c->g, c->b, 255));
    if (r.has("w") && r.has("h")) {
        t->ignoreContentAdaptWithSize(false);
        t->setTextAreaSize({layoutFloat(r.num("w")), layoutFloat(r.num("h"))});
    } else {
        t->ignoreContentAdaptWithSize(true);
    }
    int ht = layoutInt(r.num("ht")), vt = layoutInt(r.num("vt"));
    t->setTextHorizontalAlignment(ht == 1 ? plat::TextHAlignment::CENTER
                                  : ht == 2 ? plat::TextHAlignment::RIGHT : plat::TextHAlignment::LEFT);
    t->setTextVerticalAlignment(vt == 1 ? plat::TextVAlignment::CENTER
                                : vt == 2 ? plat::TextVAlignment::BOTTOM : plat::TextVAlignment::TOP);
    if (fontOutline(r)) t->enableOutline(commaColor(r.str("olc")), layoutInt(r.num("ols")));
    return t;
}

plat::WidgetPtr buildCheckBox(const WidgetRecord& r) {
    auto box = plat::CheckBox::create();
    if (hasImage(r, "nbf") && hasImage(r, "nnf")) box->loadTextures(r.str("nbf"), r.str("nnf"), kFrame);
    box->setSelected(r.flag("selstate"));
    box->setTouchEnabled(true);
    common(*box, r);
    return box;
}

plat::WidgetPtr buildLoadingBar(const WidgetRecord& r) {
    auto bar = plat::LoadingBar::create();
    if (hasImage(r, "res")) bar->loadTexture(r.str("res"), kFrame);
    if (r.flag("ss")) bar->setScale9Enabled(true);
    if (auto insets = capInsets(r)) bar->setCapInsets(*insets);
    common(*bar, r);
    return bar;
}

void scrollDirection(plat::ScrollView& v, const WidgetRecord& r) {
    int d = layoutInt(r.num("d"));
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

plat::WidgetPtr buildListView(const WidgetRecord& r) {
    if (!r.has("ud")) {
        auto list = plat::ListView::create();
        scrollDirection(*list, r);
        common(*list, r);
        return list;
    }
    auto grid = readGridForm(r.str("ud"));
    if (!grid) return nullptr;
    UITableView::Params p;
    p.direction = layoutInt(r.num("d")) == 2 ? 0 : 1;
    if (p.direction == 1) {
        p.listlen = grid->repeatY, p.listspace = grid->spaceY, p.celllen = grid->repeatX, p.cellspace = grid->spaceX;
    } else {
        p.listlen = grid->repeatX, p.listspace = grid->spaceX, p.celllen = grid->repeatY, p.cellspace = grid->spaceY;
    }
    auto table = UITableView::create(p);
    common(*table, r);
    table->reloadData(0, [](plat::Widget&) {});
    return table;
}

plat::WidgetPtr buildPageView(const WidgetRecord& r) {
    plat::PageViewPtr view;
    if (r.str("ud").find("asyncPageview") != std::string::npos) view = UIAsyncPageView::create();
    else view = plat::PageView::create();
    common(*view, r);
    view->setCustomScrollThreshold(view->getContentSize().width / 6);
    return view;
}

plat::WidgetPtr buildRichLabel(const WidgetRecord& r) {
    float width = r.has("w") ? layoutFloat(r.num("w")) : 100;
    UIRichLabelParams p;
    p.size = {width, 0};
    p.space = readVerticalSpace(r.str("ud"));
    auto label = UIRichLabel::create(p);
    common(*label, r);
    if (r.has("text")) label->setRichLabel(r.str("text"), plat::Value("label"), r.has("fs") ? layoutFloat(r.num("fs")) : 20);
    return label;
}

plat::WidgetPtr buildByType(const WidgetRecord& r) {
    switch (layoutInt(r.num("type", -1))) {
    case 0: return buildPanel(r);
    case 1: return buildImage(r);
    case 2: return buildButton(r);
    case 3: return buildText(r);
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
// as the views lay them out; every other parent (a scroll view routes them into its
// inner container) takes them as children.
void attachChild(const plat::WidgetPtr& parent, const plat::WidgetPtr& child) {
    if (auto list = plat::widgetCast<plat::ListView>(parent)) {
        list->pushBackCustomItem(child);
        return;
    }
    auto pages = plat::widgetCast<plat::PageView>(parent);
    if (pages && !plat::widgetCast<UIAsyncPageView>(parent)) {
        pages->addPage(child);
        return;
    }
    parent->addChild(child);
}

}  // namespace

plat::WidgetPtr attachEffect(const plat::WidgetPtr& node, const std::string& ud) {
    plat::WidgetPtr w = node;
    if (!w || ud.empty()) return w;
    for (const auto& d : readDirectives(ud)) w = applyDirective(w, d);
    return w;
}

plat::WidgetPtr build(const std::vector<WidgetRecord>& records) {
    struct Entry {
        plat::WidgetPtr widget;
        std::optional<long long> parent;
    };
    std::map<long long, Entry> entries;  // ascending id, the order of attaching
    plat::WidgetPtr root;
    for (const auto& r : records) {
        plat::WidgetPtr w = buildByType(r);
        if (!w) continue;
        bool isRoot = r.isNumber("parent") && r.num("parent") == 0;
        if (isRoot) {
            w->setVisible(true);
            root = w;
        }
        std::optional<long long> id;
        if (r.isNumber("id")) id = plat::Value(r.num("id")).asInt64();
        bool entered = id && !entries.count(*id);
        if (entered) {
            std::optional<long long> parent;
            if (r.isNumber("parent")) parent = plat::Value(r.num("parent")).asInt64();
            entries[*id] = {w, parent};
        }
        if (r.has("ud")) {
            plat::WidgetPtr final = attachEffect(w, r.str("ud"));
            if (entered) entries[*id].widget = final;
            if (isRoot) root = final;
        }
    }
    // A table holds its model, so the model counts as inside the table for the loop check.
    std::map<const plat::Node*, const plat::Node*> modelTable;
    auto holds = [&modelTable](const plat::Node* inner, const plat::Node* outer) {
        for (const plat::Node* n = inner; n;) {
            if (n == outer) return true;
            auto owner = modelTable.find(n);
            n = owner != modelTable.end() ? owner->second : n->getParent();
        }
        return false;
    };
    for (auto& [id, e] : entries) {
        if (!e.parent || *e.parent == 0) continue;
        auto parent = entries.find(*e.parent);
        if (parent == entries.end()) continue;
        // A record listed as its own ancestor would close a loop that nothing frees.
        if (holds(parent->second.widget.get(), e.widget.get())) {
            plat::log::error("layout: record " + std::to_string(id) + " would hold itself; left out");
            continue;
        }
        auto table = plat::widgetCast<UITableView>(parent->second.widget);
        if (table && e.widget->getName() == "render") {
            table->setModel(e.widget);
            modelTable[e.widget.get()] = table.get();
            continue;
        }
        if (e.widget->getParent()) e.widget->removeFromParent(false);
        attachChild(parent->second.widget, e.widget);
    }
    return root;
}

plat::WidgetPtr load(const std::string& file) {
    const std::string& name = file;
    const std::string path = plat::FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        plat::log::error("layout " + name + ": file not found");
        return nullptr;
    }
    auto records = readLayoutFile(path);
    if (!records) return nullptr;
    auto root = build(*records);
    if (!root) plat::log::error("layout " + name + ": no root record");
    return root;
}

}  // namespace app::UILuaLoader
