// A tab group: its child buttons act as tabs. A tap on one selects it, colours the
// titles (normal and selected) and reports the pressed button to the listener.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/layout.h"

namespace plat {

class GuiTabGroup : public Layout {
public:
    using TabHandler = std::function<void(Button* pressed)>;

    GuiTabGroup();
    static std::shared_ptr<GuiTabGroup> create() { return std::make_shared<GuiTabGroup>(); }
    const char* kindName() const override { return "GuiTabGroup"; }

    void addTabEventListener(TabHandler h) { mHandler = std::move(h); }
    // Colours as texts like "0xEADDBF" (also "#EADDBF" or "EADDBF"); a text that does
    // not read as a colour leaves that colour as it was.
    void setTextColor(const std::string& normal, const std::string& selected);
    Color3B getNormalTextColor() const { return mNormal; }
    Color3B getSelectedTextColor() const { return mSelected; }

    // The tabs in child order.
    std::vector<ButtonPtr> getTabs() const;
    // -1 when nothing is selected. The selection follows its button when tabs are
    // added or removed around it.
    int getSelectedIndex() const;
    ButtonPtr getSelectedTab() const;
    // Selects without reporting; out of range clears the selection.
    void setSelectedIndex(int index);

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;
    // A tab added later takes the title colours at once.
    using Layout::addChild;
    void addChild(const NodePtr& child, int zOrder) override;

protected:
    WidgetPtr createCloneInstance() const override { return std::make_shared<GuiTabGroup>(); }
    void copyKindProperties(const Widget& model) override;
    void copyClonedWidgetChildren(const Widget& model) override;
    void applyColors();

    TabHandler mHandler;
    Color3B mNormal{255, 255, 255}, mSelected{255, 255, 255};
    std::weak_ptr<Button> mSelectedTab;
    int mCloneIndex = -1;
};

// Reads "0xRRGGBB", "#RRGGBB" or "RRGGBB"; false for anything else.
bool parseHexColor(const std::string& text, Color3B& out);

}  // namespace plat
