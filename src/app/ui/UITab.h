// A tab strip: a row or column of image buttons with a title each; the selected tab
// shows its selected image and colour and cannot be tapped again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/widget.h"

namespace app {

struct UITabStyle {
    std::string normal, select;
    uint32_t ncolor = 0, scolor = 0;
    bool vertical = false;  // a column growing down from the top, at the right edge
    float startX = 0, startY = 0;
    float itemsMargin = 0;
    float fontSize = 20;
    plat::Vec2 titleOffset;
};

// "horizon", "vertical" or "hecheng"; any other name gives "horizon".
UITabStyle defStyle(const std::string& style);

struct UITabParams {
    plat::Size size;
    std::string style = "horizon";
    std::vector<std::string> titles;
    std::optional<int> defaultTab;
    std::optional<std::string> normal, select;
    std::optional<float> itemsMargin;
};

class UITab : public plat::Widget {
public:
    using Listener = std::function<void(plat::Button* button)>;

    static std::shared_ptr<UITab> create(const UITabParams& params);
    const char* kindName() const override { return "UITab"; }

    UITab& addTabEventListener(Listener fn);
    UITab& setSelectedTab(int index);
    UITab& setTabSelected(int index);
    int getCurIndex() const { return mCurIndex; }
    plat::ButtonPtr getItemByIndex(int index) const;
    UITab& hideTab(const std::vector<int>& indexes);
    UITab& setTabVisible(int index, bool flag);
    UITab& setTabRes(const std::string& normal, const std::string& selected,
                     plat::TextureResType type = plat::TextureResType::PLIST);
    UITab& setTabColor(uint32_t ncolor, uint32_t scolor);
    UITab& setFontSize(float size);
    void setOffsetPosition(std::optional<plat::Vec2> pos);
    UITab& setItemMargin(float margin);
    UITab& setScaleEnabled(bool flag);
    UITab& setTouchEnabled(bool flag);
    std::string getDescription() const { return "UITab"; }
    size_t tabCount() const { return mTabs.size(); }

protected:
    // Clones as itself, with its settings; its parts are the clone's own children.
    plat::WidgetPtr createCloneInstance() const override;
    void copyKindProperties(const plat::Widget& model) override;
    void copyClonedWidgetChildren(const plat::Widget& model) override;

private:
    void listenTo(const plat::ButtonPtr& tab);
    void build(const std::vector<std::string>& titles);
    void place(const plat::ButtonPtr& tab, int slot);
    void select(int index, bool notify);
    void fitTitle(const plat::ButtonPtr& tab, bool dropOffset);

    UITabStyle mStyle;
    std::vector<plat::ButtonPtr> mTabs;
    int mCurIndex = 1;
    float mLongestTitle = 0;  // in characters, for the size of a tab without its picture
    Listener mListener;
};

using UITabPtr = std::shared_ptr<UITab>;

}  // namespace app
