/*
 * Keeps one selected tab among the child buttons and colours the titles from it. Taps arrive
 * through interceptTouchEvent, code selects through setSelectedIndex; both store the button and
 * recolour, but only a tap calls the handler. The selection is a weak pointer to the button, not
 * an index, so it neither shifts with its neighbours nor keeps a removed tab alive.
 */
#include "platform/ui/tab_group.h"

#include <cctype>

namespace plat {

// Digits are checked first because stoul alone would accept a sign or stop early at a bad
// character. On failure `out` is untouched, which setTextColor relies on.
bool parseHexColor(const std::string& text, Color3B& out) {
    std::string s = text;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s = s.substr(2);
    else if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    out = Color3B::fromRGB(uint32_t(std::stoul(s, nullptr, 16)));
    return true;
}

GuiTabGroup::GuiTabGroup() { mTouchEnabled = false; }

void GuiTabGroup::setTextColor(const std::string& normal, const std::string& selected) {
    parseHexColor(normal, mNormal);
    parseHexColor(selected, mSelected);
    applyColors();
}

std::vector<ButtonPtr> GuiTabGroup::getTabs() const {
    std::vector<ButtonPtr> out;
    for (auto& c : getChildren())
        if (auto b = std::dynamic_pointer_cast<Button>(c)) out.push_back(b);
    return out;
}

// A button that was moved out of the group but still lives elsewhere does not count as selected.
ButtonPtr GuiTabGroup::getSelectedTab() const {
    auto tab = mSelectedTab.lock();
    return tab && tab->getParent() == this ? tab : nullptr;
}

// Counts buttons only: with children label, button A, button B, selecting B gives 1.
int GuiTabGroup::getSelectedIndex() const {
    auto selected = getSelectedTab();
    auto tabs = getTabs();
    for (size_t i = 0; selected && i < tabs.size(); ++i)
        if (tabs[i] == selected) return int(i);
    return -1;
}

void GuiTabGroup::setSelectedIndex(int index) {
    auto tabs = getTabs();
    mSelectedTab = index >= 0 && size_t(index) < tabs.size() ? tabs[size_t(index)] : nullptr;
    applyColors();
}

void GuiTabGroup::applyColors() {
    auto selected = getSelectedTab();
    for (auto& tab : getTabs()) tab->setTitleColor(tab == selected ? mSelected : mNormal);
}

void GuiTabGroup::addChild(const NodePtr& child, int zOrder) {
    Layout::addChild(child, zOrder);
    if (auto tab = std::dynamic_pointer_cast<Button>(child); tab && tab->getParent() == this)
        tab->setTitleColor(tab == getSelectedTab() ? mSelected : mNormal);
}

// The parent hears of every event first. A release outside the button, or on a disabled one,
// selects nothing.
void GuiTabGroup::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    forwardToParent(type, sender, touch);
    if (type != TouchEventType::ENDED || !sender || sender->getParent() != this) return;
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || !button->hitTest(touch.location) || !button->isEnabled()) return;
    // The handler may drop the last reference to this group or replace mHandler, so the group is
    // held and the handler copied before the call.
    NodePtr keep = self();
    mSelectedTab = std::static_pointer_cast<Button>(button->self());
    applyColors();
    if (mHandler) {
        auto h = mHandler;
        h(button);
    }
}

void GuiTabGroup::copyKindProperties(const Widget& model) {
    Layout::copyKindProperties(model);
    auto& m = static_cast<const GuiTabGroup&>(model);
    mNormal = m.mNormal;
    mSelected = m.mSelected;
    // The clone's tabs are new buttons: its selection is set again from the model's index.
    mCloneIndex = m.getSelectedIndex();
}

// The index can be turned into a button only once the children have been copied.
void GuiTabGroup::copyClonedWidgetChildren(const Widget& model) {
    Layout::copyClonedWidgetChildren(model);
    setSelectedIndex(mCloneIndex);
}

}  // namespace plat
