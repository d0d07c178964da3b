#include "platform/ui/check_box.h"

namespace plat {

CheckBox::CheckBox() : mBackground(makeNode<Scale9Sprite>()), mTick(makeNode<Scale9Sprite>()) {
    mTouchEnabled = true;
    mIgnoreSize = true;
    Node::addChild(mBackground, -100);
    Node::addChild(mTick, -99);
    mTick->setVisible(false);
}

std::shared_ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& tick,
                                           TextureResType type) {
    auto c = std::make_shared<CheckBox>();
    c->loadTextures(background, tick, type);
    return c;
}

void CheckBox::loadTextures(const std::string& background, const std::string& tick, TextureResType type) {
    if (!background.empty()) mBackground->setImage(background, type);
    if (!tick.empty()) mTick->setImage(tick, type);
    if (mIgnoreSize) Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

void CheckBox::setSelected(bool on) {
    mSelected = on;
    mTick->setVisible(on);
}

void CheckBox::onSizeChanged() {
    Size s = getContentSize();
    for (auto& r : {mBackground, mTick}) {
        r->setPosition(s.width / 2, s.height / 2);
        r->setContentSize(s);
    }
}

void CheckBox::onTouchEnded(Touch& touch) {
    bool inside = !mPressCancelled && hitTest(touch.location) && mEnabled;
    NodePtr keep = self();
    Widget::onTouchEnded(touch);
    if (!inside) return;
    setSelected(!mSelected);
    if (mCheckCallback) mCheckCallback(this, mSelected ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::copyKindProperties(const Widget& model) {
    auto& m = static_cast<const CheckBox&>(model);
    auto& b = m.mBackground->getImage();
    auto& t = m.mTick->getImage();
    if (!b.empty()) mBackground->setImage(b.name, b.type);
    if (!t.empty()) mTick->setImage(t.name, t.type);
    setSelected(m.mSelected);
    onSizeChanged();
}

}  // namespace plat
