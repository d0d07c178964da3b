// Creating, configuring and destroying the widget mix of the shipped layouts through the
// platform API alone, set up call by call as the layout loader sets them up: per 20
// widgets 9 images, 5 texts, 3 buttons and 3 panels (1 000 widgets at size 1). Half the
// image names resolve to sprite frames, as on a screen whose sheets are partly loaded.
// The size argument multiplies the widget count; the time should grow with it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

constexpr int kWidgetsAtSize1 = 1000;
constexpr int kImageNames = 64;
const char* const kFont = "fonts/main.ttf";
const Color4B kOutline(24, 19, 11, 200);

// The texts a layout's records hold: widget names and image names, made before the
// timing as the parser makes them before the build.
struct Names {
    explicit Names(int widgets) {
        for (int i = 0; i < widgets; ++i) widget.push_back("w" + std::to_string(i));
        for (int i = 0; i < kImageNames; ++i) image.push_back("img_" + std::to_string(i));
    }
    const std::string& imageOf(int i) const { return image[size_t(i % kImageNames)]; }
    std::vector<std::string> widget, image;
};

// Frames for the even image names; the odd ones stay missing.
void registerFrames(const Names& names) {
    for (int i = 0; i < kImageNames; i += 2) {
        auto f = std::make_shared<SpriteFrame>();
        f->name = names.imageOf(i);
        f->rect = Rect(0, 0, 64, 48);
        f->originalSize = Size(64, 48);
        SpriteFrameCache::instance().addSpriteFrame(f, f->name);
    }
}

void common(Widget& w, const Names& names, int i, float width, float height) {
    w.setName(names.widget[size_t(i)]);
    w.setPosition(float(i % 300), float(i % 200));
    w.setContentSize({width, height});
    w.setVisible(i % 4 != 0);
    w.setAnchorPoint({0.5f, 0.5f});
    w.setRotation(0);
}

WidgetPtr image(const Names& names, int i) {
    auto v = ImageView::create();
    v->loadTexture(names.imageOf(i), TextureResType::PLIST);
    if (i % 12 == 0) v->setScale9Enabled(true);
    common(*v, names, i, 64, 48);
    return v;
}

WidgetPtr text(const Names& names, int i) {
    auto t = Text::create("", kFont, 20);
    common(*t, names, i, 200, 28);
    t->enableOutline(kOutline, 1);
    t->setFontSize(18 + float(i % 3) * 2);
    if (i % 5 < 3) {
        t->setString(i % 2 ? "物品名称" : "Level 12 / 99");
        t->setVisible(true);
    }
    t->setTextColor(Color4B(253, 245, 234, 255));
    if (i % 10 < 7) {
        t->ignoreContentAdaptWithSize(false);
        t->setTextAreaSize({200, 28});
    } else {
        t->ignoreContentAdaptWithSize(true);
    }
    t->setTextHorizontalAlignment(TextHAlignment::CENTER);
    t->setTextVerticalAlignment(TextVAlignment::CENTER);
    return t;
}

WidgetPtr button(const Names& names, int i) {
    auto b = Button::create();
    b->setTitleFontName(kFont);
    b->getTitleRenderer()->enableOutline(kOutline, 1);
    b->loadTextures(names.imageOf(i), names.imageOf(i + 1), "", TextureResType::PLIST);
    b->setTitleFontSize(20);
    b->setTitleColor(Color3B(255, 255, 255));
    if (i % 5 < 2) b->setTitleText("确定");
    common(*b, names, i, 110, 40);
    b->getTitleRenderer()->setAdditionalKerning(2);
    return b;
}

WidgetPtr panel(const Names& names, int i) {
    if (i % 3) {
        auto w = Widget::create();
        common(*w, names, i, 400, 300);
        return w;
    }
    auto l = Layout::create();
    l->setClippingEnabled(true);
    common(*l, names, i, 400, 300);
    return l;
}

// Slot of each widget within a group of 20: 9 images, 5 texts, 3 buttons, 3 panels.
WidgetPtr makeWidget(const Names& names, int i) {
    int slot = i % 20;
    if (slot < 9) return image(names, i);
    if (slot < 14) return text(names, i);
    if (slot < 17) return button(names, i);
    return panel(names, i);
}

// Panels hang under the root; every other widget under the newest panel.
WidgetPtr buildTree(const Names& names) {
    auto root = Widget::create();
    WidgetPtr holder = root;
    for (int i = 0; i < int(names.widget.size()); ++i) {
        auto w = makeWidget(names, i);
        if (i % 20 >= 17) {
            root->addChild(w);
            holder = w;
        } else {
            holder->addChild(w);
        }
    }
    return root;
}

// Out of line, so that a profile shows the widgets' cost apart from the set-up.
[[gnu::noinline]] void buildAndDestroy(const Names& names) {
    auto root = buildTree(names);
    benchmark::DoNotOptimize(root.get());
}

void BM_BuildAndDestroyWidgetMix(benchmark::State& state) {
    test::HeadlessEnv env;
    int widgets = kWidgetsAtSize1 * int(state.range(0));
    Names names(widgets);
    registerFrames(names);
    for (auto _ : state) buildAndDestroy(names);
    state.SetItemsProcessed(state.iterations() * widgets);
}
BENCHMARK(BM_BuildAndDestroyWidgetMix)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
