// A button: normal, pressed and disabled images (frames or files, nine-slice when asked)
// and a title label. Touch is on by default; the pressed image shows while held.
#pragma once

#include <array>

#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace plat {

class Button : public Widget {
public:
    Button();
    ~Button() override;
    static std::shared_ptr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                                          const std::string& disabled = "",
                                          TextureResType type = TextureResType::LOCAL);
    const char* kindName() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    Scale9SpritePtr getRendererNormal() const { return mNormal; }
    Scale9SpritePtr getRendererClicked() const { return mPressed; }
    Scale9SpritePtr getRendererDisabled() const { return mDisabled; }
    // The image shown now: disabled when not bright (or disabled), pressed while held.
    Scale9SpritePtr getCurrentRenderer() const;

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return mScale9; }
    void setCapInsets(Rect insets);
    Rect getCapInsets() const { return mInsets; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const { return mTitle->getString(); }
    void setTitleFontName(const std::string& font);
    std::string getTitleFontName() const { return mTitle->getFontName(); }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return mTitle->getFontSize(); }
    void setTitleColor(Color3B c) { mTitle->setTextColor(Color4B(c.r, c.g, c.b, 255)); }
    Color3B getTitleColor() const;
    LabelPtr getTitleRenderer() const { return mTitle; }
    LabelPtr getTitleLabel() const { return mTitle; }

    Size getVirtualRendererSize() const override;
    void setEnabled(bool on) override;

protected:
    WidgetPtr createCloneInstance() const override { return makeNode<Button>(); }
    void copyKindProperties(const Widget& model) override;
    void onPressStateChanged() override;
    void onSizeChanged() override;
    void setImageOf(Scale9Sprite& r, const std::string& name, TextureResType type);
    // Refits the size and the shown image after an image changed.
    void imagesChanged();
    void refitToTitle();
    const Scale9SpritePtr& currentImage() const;
    std::array<Scale9Sprite*, 3> renderers() const { return {mNormal.get(), mPressed.get(), mDisabled.get()}; }

    Scale9SpritePtr mNormal, mPressed, mDisabled;
    LabelPtr mTitle;
    bool mScale9 = false;
    Rect mInsets;
};
using ButtonPtr = std::shared_ptr<Button>;

}  // namespace plat
