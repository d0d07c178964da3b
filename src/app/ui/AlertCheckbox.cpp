/*
 * Builds a check box with a label beside it and mirrors each tick the player makes into the
 * "AlertCheckbox" list of the settings. `create` makes the parts and connects the box to
 * `onTicked`, which adds or removes the widget's key. A clone takes another path: it starts bare,
 * gets its key and children copied, and is then connected again.
 */
#include "src/app/ui/AlertCheckbox.h"

#include <algorithm>

#include "src/app/const.h"
#include "src/app/user_config.h"
#include "src/app/ui/widget_clone.h"

namespace app {

namespace {
const plat::Size kArtSize{32, 32};
}  // namespace

std::shared_ptr<AlertCheckbox> AlertCheckbox::create(const std::string& key) {
    auto w = std::make_shared<AlertCheckbox>();
    w->mKey = key;
    w->mBox = plat::CheckBox::create("btn_checkbox", "btn_checkbox_sel", plat::TextureResType::PLIST);
    // Without its art the box still takes its room, so the label starts beside it.
    if (w->mBox->getContentSize().width <= 0) w->mBox->setContentSize(kArtSize);
    w->mBox->setScale(0.7f);
    w->mBox->setPosition(0, 0);
    w->mBox->setSelected(false);
    w->mBox->setTouchEnabled(true);
    w->listenToBox();
    w->addChild(w->mBox);

    w->mLabel = plat::Text::create("本次不再提示！", "", 18);
    w->mLabel->setName("showtext");
    plat::Color3B c = Const::color(1).value_or(plat::Color3B(255, 255, 240));
    w->mLabel->setTextColor(plat::Color4B(c.r, c.g, c.b, 255));
    w->mLabel->setAnchorPoint({0, 0.5f});
    // The box is drawn at 0.7 of its size around its centre, so the label starts half the scaled
    // width plus a gap of 4 to the right: for 32 wide art, 11.2 + 4 = 15.2.
    float boxWidth = w->mBox->getContentSize().width * 0.7f;
    w->mLabel->setPosition(boxWidth / 2 + 4, 0);
    w->addChild(w->mLabel);
    return w;
}

void AlertCheckbox::listenToBox() {
    // The box is a child of this widget, so a strong pointer in its listener would form a cycle
    // and keep both alive. `self()` also needs a shared owner, which is why this runs after
    // `make_shared` and not in a constructor.
    std::weak_ptr<AlertCheckbox> weak = std::static_pointer_cast<AlertCheckbox>(self());
    mBox->addEventListener([weak](plat::Widget*, plat::CheckBox::EventType type) {
        if (auto self = weak.lock()) self->onTicked(type == plat::CheckBox::EventType::SELECTED);
    });
}

// Bare on purpose: `create` would add a box and label of its own beside the copied ones.
plat::WidgetPtr AlertCheckbox::createCloneInstance() const { return std::make_shared<AlertCheckbox>(); }

void AlertCheckbox::copyKindProperties(const plat::Widget& model) {
    mKey = static_cast<const AlertCheckbox&>(model).mKey;
}

void AlertCheckbox::copyClonedWidgetChildren(const plat::Widget& model) {
    plat::Widget::copyClonedWidgetChildren(model);
    const auto& box = static_cast<const AlertCheckbox&>(model);
    // The base call must come first, since the parts are looked up among the children it copied.
    // The listener is then set anew, bound to the clone and its key.
    mBox = clonedPartAs(model, *this, box.mBox);
    mLabel = clonedPartAs(model, *this, box.mLabel);
    if (mBox) listenToBox();
}

AlertCheckbox& AlertCheckbox::setString(const std::string& text) {
    mLabel->setString(text);
    return *this;
}

AlertCheckbox& AlertCheckbox::setSelected(bool flag) {
    mBox->setSelected(flag);
    return *this;
}

void AlertCheckbox::onTicked(bool ticked) {
    if (!UserConfig) return;
    plat::Value list = UserConfig->getConf("AlertCheckbox");
    plat::ValueList keys = list.isList() ? list.asList() : plat::ValueList{};
    auto it = std::find_if(keys.begin(), keys.end(), [&](const plat::Value& v) { return v.toString() == mKey; });
    // The list already agrees with the tick. This keeps a key from being added twice and makes
    // sure `erase` below has a real element.
    if (ticked == (it != keys.end())) return;
    if (ticked) keys.push_back(mKey);
    else keys.erase(it);
    UserConfig->setConf("AlertCheckbox", plat::Value(std::move(keys)));
}

}  // namespace app
