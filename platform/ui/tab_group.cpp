#include "platform/ui/tab_group.h"

#include <cctype>

namespace plat {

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

ButtonPtr GuiTabGroup::getSelectedTab() const {
    auto tabs = getTabs();
    return mIndex >= 0 && size_t(mIndex) < tabs.size() ? tabs[size_t(mIndex)] : nullptr;
}

void GuiTabGroup::setSelectedIndex(int index) {
    auto tabs = getTabs();
    mIndex = index >= 0 && size_t(index) < tabs.size() ? index : -1;
    applyColors();
}

void GuiTabGroup::applyColors() {
    auto tabs = getTabs();
    for (size_t i = 0; i < tabs.size(); ++i) tabs[i]->setTitleColor(int(i) == mIndex ? mSelected : mNormal);
}

void GuiTabGroup::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    forwardToParent(type, sender, touch);
    if (type != TouchEventType::ENDED || !sender || sender->getParent() != this) return;
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || !button->hitTest(touch.location) || !button->isEnabled()) return;
    auto tabs = getTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].get() == button) setSelectedIndex(int(i));
    NodePtr keep = self();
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
    mIndex = m.mIndex;
}

}  // namespace plat
