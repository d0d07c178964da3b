/*
 * Builds a row or column of buttons from a style and switches the selection between them. place
 * gives a button its position, and a size when its picture has none; fitTitle fits the title to
 * that size, so place has to run first. Taps, setSelectedTab and setTabSelected meet in select,
 * which updates the looks, the touch state and mCurIndex, and calls the listener for the first
 * two. Tabs are numbered from 1, in their tags and in the methods that take an index.
 */
#include "src/app/ui/UITab.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text.h"
#include "src/app/ui/widget_clone.h"

namespace app {

namespace {

plat::Color4B rgba(uint32_t c) { return plat::Color4B(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255); }

// Titles are found by the name that build gives them; the result is null when a tab has no text of
// that name.
plat::TextPtr titleOf(const plat::ButtonPtr& tab) {
    return plat::widgetCast<plat::Text>(tab->getChildByName("lblTitle"));
}

plat::Vec2 centreOf(const plat::ButtonPtr& tab) {
    auto s = tab->getContentSize();
    return {s.width / 2, s.height / 2};
}

// The property of a tab whose picture is missing: its stand-in is the whole face.
constexpr const char* kStandInFace = "tabStandInFace";

// Titles of vertical tabs are written one character under the other (three bytes a
// character, as for Chinese text).
float charCount(const std::string& text) { return std::ceil(text.size() / 3.0f); }

}  // namespace

UITabStyle defStyle(const std::string& style) {
    // The values below follow the order of the fields in UITabStyle, so a field added in the
    // middle of it would shift them.
    UITabStyle s;
    if (style == "vertical") {
        s = {"tab_v1", "tab_v2", 0xFF4500, 0xfddfae, true, 0, 0, 1, 20, {-35, 7}};
    } else if (style == "hecheng") {
        s = {"btm_fl_1", "btm_fl_2", 0xB0C4DE, 0x1E90FF, false, 4, 0, 15, 20, {0, 0}};
    } else {
        s = {"btn_new1", "btn_new2", 0xFF4500, 0xf1e8d0, false, 4, 0, 5, 20, {0, 0}};
    }
    return s;
}

std::shared_ptr<UITab> UITab::create(const UITabParams& params) {
    auto tab = std::make_shared<UITab>();
    tab->mStyle = defStyle(params.style);
    if (params.normal) tab->mStyle.normal = *params.normal;
    if (params.select) tab->mStyle.select = *params.select;
    if (params.itemsMargin) tab->mStyle.itemsMargin = *params.itemsMargin;
    // Only recorded: no tab is highlighted until one is selected, which leaves time to add the
    // listener first.
    tab->mCurIndex = params.defaultTab.value_or(1);
    tab->setAnchorPoint({0, 0});
    // Comes before build, because place reads the strip's size.
    tab->setContentSize(params.size);
    tab->build(params.titles);
    return tab;
}

void UITab::build(const std::vector<std::string>& titles) {
    for (const auto& t : titles) mLongestTitle = std::max(mLongestTitle, charCount(t));
    for (size_t i = 0; i < titles.size(); ++i) {
        int index = static_cast<int>(i) + 1;
        auto button = plat::Button::create(mStyle.normal, mStyle.select, "", plat::TextureResType::PLIST);
        button->setTouchEnabled(true);
        button->setTag(index);
        button->setName("tab" + std::to_string(index));
        addChild(button);
        mTabs.push_back(button);
        place(button, index);

        auto title = plat::Text::create(titles[i], "", mStyle.fontSize);
        title->setName("lblTitle");
        title->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
        title->setTextColor(rgba(mStyle.ncolor));
        button->addChild(title);
        fitTitle(button, false);

        listenTo(button);
    }
}

void UITab::listenTo(const plat::ButtonPtr& tab) {
    // The button holds this listener, so a shared pointer to the button in it would be a cycle
    // that is never freed.
    std::weak_ptr<plat::Button> weak = tab;
    tab->addClickEventListener([this, weak](plat::Widget*) {
        auto b = weak.lock();
        if (!b) return;
        select(b->getTag(), true);
    });
}

plat::WidgetPtr UITab::createCloneInstance() const { return std::make_shared<UITab>(); }

// The listener is not copied: a clone reports no selection until it is given one of its own.
void UITab::copyKindProperties(const plat::Widget& model) {
    const auto& tab = static_cast<const UITab&>(model);
    mStyle = tab.mStyle;
    mCurIndex = tab.mCurIndex;
    mLongestTitle = tab.mLongestTitle;
}

// The tab buttons are the clone's own, and tapping them selects in the clone.
void UITab::copyClonedWidgetChildren(const plat::Widget& model) {
    plat::Widget::copyClonedWidgetChildren(model);
    mTabs.clear();
    for (const auto& t : static_cast<const UITab&>(model).mTabs) {
        auto button = clonedPartAs(model, *this, t);
        // Left out rather than stored as null, as other methods use the entries unchecked.
        if (!button) continue;
        mTabs.push_back(button);
        listenTo(button);
    }
}

void UITab::fitTitle(const plat::ButtonPtr& tab, bool dropOffset) {
    auto title = titleOf(tab);
    if (!title) return;
    title->setFontSize(mStyle.fontSize);
    plat::Size b = tab->getContentSize();
    if (mStyle.vertical) {
        // For nine bytes, counted as three characters, at size 20: a narrow tab gets an area of 20
        // by 72, so the title runs downward, and a wide one 66 by 20 for a single line.
        const float n = charCount(title->getString());
        if (b.width < b.height) {
            title->setTextAreaSize({mStyle.fontSize, n * (mStyle.fontSize + 4)});
        } else if (dropOffset) {
            title->setTextAreaSize({n * (mStyle.fontSize + 2), mStyle.fontSize});
        }
    }
    title->setAnchorPoint({0.5f, 0.5f});
    // build keeps the style's offset; a later change of font size or pictures centres the title.
    const bool centred = dropOffset || tab->getProp(kStandInFace).truthy();
    title->setPosition(centreOf(tab) + (centred ? plat::Vec2() : mStyle.titleOffset));
}

void UITab::place(const plat::ButtonPtr& tab, int slot) {
    plat::Size b = tab->getContentSize();
    if (b.width <= 0 || b.height <= 0) {
        // A tab whose picture is missing has no size: give it one so it can be seen and tapped.
        // The style's title offset places the title on the art's face; the stand-in is the
        // face, so its title is centred (fitTitle) and it keeps to the strip's width. A narrow
        // one is kept higher than wide and than the longest title, so titles run downward.
        float titleWidth = 2 * (std::abs(mStyle.titleOffset.x) + mStyle.fontSize / 2);
        float width = getContentSize().width;
        if (!mStyle.vertical) b = {120, getContentSize().height};
        else if (width >= titleWidth) b = {width, 100};
        else b = {std::max(width, mStyle.fontSize + 8), std::max(titleWidth + 2, mLongestTitle * (mStyle.fontSize + 4) + 2 * std::abs(mStyle.titleOffset.y))};
        tab->setContentSize(b);
        tab->setProp(kStandInFace, true);
    }
    // Slots count from 1. In a column with height 100 and margin 1, the first three centres lie
    // 50, 151 and 252 below startY; in a row with width 120, startX 4 and margin 5, the tabs begin
    // at 4, 129 and 254.
    if (mStyle.vertical) {
        tab->setAnchorPoint({1, 0.5f});
        tab->setPosition(getContentSize().width,
                         mStyle.startY - 0.5f * b.height - (b.height + mStyle.itemsMargin) * (slot - 1));
    } else {
        tab->setAnchorPoint({0, 0});
        tab->setPosition(mStyle.startX + (b.width + mStyle.itemsMargin) * (slot - 1), 0);
    }
}

void UITab::select(int index, bool notify) {
    // An index out of range changes nothing and calls nobody.
    if (index < 1 || index > static_cast<int>(mTabs.size())) return;
    for (size_t i = 0; i < mTabs.size(); ++i) {
        auto& tab = mTabs[i];
        bool selected = static_cast<int>(i) + 1 == index;
        tab->setHighlighted(selected);
        // This also turns touches back on for the other tabs after a setTouchEnabled(false).
        tab->setTouchEnabled(!selected);
        if (auto title = titleOf(tab)) title->setTextColor(rgba(selected ? mStyle.scolor : mStyle.ncolor));
    }
    // Set before the call, so that the listener reads the new index from getCurIndex. Selecting
    // the current tab again still notifies.
    mCurIndex = index;
    if (notify && mListener) mListener(mTabs[index - 1].get());
}

UITab& UITab::addTabEventListener(Listener fn) {
    mListener = std::move(fn);
    return *this;
}

UITab& UITab::setSelectedTab(int index) {
    select(index, true);
    return *this;
}

UITab& UITab::setTabSelected(int index) {
    select(index, false);
    return *this;
}

plat::ButtonPtr UITab::getItemByIndex(int index) const {
    if (index < 1 || index > static_cast<int>(mTabs.size())) return nullptr;
    return mTabs[index - 1];
}

// The shown tabs close up: hiding 2 of four tabs gives the slots 1, 1, 2 and 3, the hidden one
// sharing its neighbour's. Earlier calls are not added to, so an empty list shows all tabs;
// indexes and the selection stay as they are.
UITab& UITab::hideTab(const std::vector<int>& indexes) {
    int shown = 0;
    for (size_t i = 0; i < mTabs.size(); ++i) {
        bool hide = std::find(indexes.begin(), indexes.end(), static_cast<int>(i) + 1) != indexes.end();
        mTabs[i]->setVisible(!hide);
        if (!hide) ++shown;
        place(mTabs[i], hide ? std::max(shown, 1) : shown);
    }
    return *this;
}

// Unlike hideTab, this moves no tab, so a hidden one leaves a gap.
UITab& UITab::setTabVisible(int index, bool flag) {
    if (auto tab = getItemByIndex(index)) tab->setVisible(flag);
    return *this;
}

UITab& UITab::setTabRes(const std::string& normal, const std::string& selected, plat::TextureResType type) {
    for (size_t i = 0; i < mTabs.size(); ++i) {
        mTabs[i]->loadTextureNormal(normal, type);
        mTabs[i]->loadTexturePressed(selected, type);
        // The new picture may have another size. Slots follow the index here, so gaps that hideTab
        // closed open again.
        place(mTabs[i], static_cast<int>(i) + 1);
    }
    // The font size stays the same; the call fits the titles to the new pictures.
    return setFontSize(mStyle.fontSize);
}

UITab& UITab::setTabColor(uint32_t ncolor, uint32_t scolor) {
    mStyle.ncolor = ncolor;
    mStyle.scolor = scolor;
    for (size_t i = 0; i < mTabs.size(); ++i) {
        if (auto title = titleOf(mTabs[i]))
            title->setTextColor(rgba(static_cast<int>(i) + 1 == mCurIndex ? scolor : ncolor));
    }
    return *this;
}

UITab& UITab::setFontSize(float size) {
    mStyle.fontSize = size;
    for (auto& tab : mTabs) fitTitle(tab, true);
    return *this;
}

// The offset is not kept in the style: the next setFontSize or setTabRes centres the titles again.
void UITab::setOffsetPosition(std::optional<plat::Vec2> pos) {
    if (!pos) return;
    for (auto& tab : mTabs) {
        if (auto title = titleOf(tab)) title->setPosition(centreOf(tab) + *pos);
    }
}

UITab& UITab::setItemMargin(float margin) {
    if (margin == mStyle.itemsMargin) return *this;
    mStyle.itemsMargin = margin;
    // Later tabs depend on the margin through their slot, so the strip is placed anew; as in
    // setTabRes, hidden tabs get their own slots back.
    for (size_t i = 0; i < mTabs.size(); ++i) place(mTabs[i], static_cast<int>(i) + 1);
    return *this;
}

UITab& UITab::setScaleEnabled(bool) {
    // Tabs keep scale 1 in every state; the switch is accepted for callers that set it.
    for (auto& tab : mTabs) tab->setScale(1);
    return *this;
}

UITab& UITab::setTouchEnabled(bool flag) {
    for (auto& tab : mTabs) tab->setTouchEnabled(flag);
    // The qualified name reaches the platform's method; the plain one would call this method again
    // without end.
    plat::Widget::setTouchEnabled(flag);
    return *this;
}

}  // namespace app
