// A single text entry: placeholder, maximum length, input mode, password display and
// began/changed/ended/return events. Text arrives from the desktop backend or tests
// through the focused box (insertText, deleteBackward, submit).
#pragma once

#include <functional>

#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace plat {

class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { INITIAL_CAPS_ALL_CHARACTERS, PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE };
    enum class EventType { BEGAN, CHANGED, ENDED, RETURN };
    using Handler = std::function<void(EventType type, EditBox* box)>;

    EditBox();
    static std::shared_ptr<EditBox> create(Size size, const std::string& background = "",
                                           TextureResType type = TextureResType::LOCAL);
    const char* kindName() const override { return "EditBox"; }

    void setText(const std::string& text);
    const std::string& getText() const { return mText; }
    // What is drawn: the text, dots for a password, or the placeholder when empty.
    std::string getDisplayedText() const;
    bool isShowingPlaceholder() const { return mText.empty(); }
    void setPlaceHolder(const std::string& text) { mPlaceholder = text; refresh(); }
    const std::string& getPlaceHolder() const { return mPlaceholder; }
    void setPlaceholderFontColor(Color3B c) { mPlaceholderColor = c; }
    Color3B getPlaceholderFontColor() const { return mPlaceholderColor; }
    void setFontName(const std::string& f) { mLabel->setFontName(f); }
    void setFontSize(float s) { mLabel->setFontSize(s); }
    void setFontColor(Color3B c) { mLabel->setTextColor(Color4B(c.r, c.g, c.b, 255)); }
    // In UTF-8 characters; 0 or less means no limit.
    void setMaxLength(int n) { mMaxLength = n; }
    int getMaxLength() const { return mMaxLength; }
    void setInputMode(InputMode m) { mMode = m; }
    InputMode getInputMode() const { return mMode; }
    void setInputFlag(InputFlag f) { mPassword = f == InputFlag::PASSWORD; }
    bool isPassword() const { return mPassword; }
    void registerScriptEditBoxHandler(Handler h) { mHandler = std::move(h); }
    void setDelegate(Handler h) { mHandler = std::move(h); }
    LabelPtr getLabel() const { return mLabel; }
    Scale9SpritePtr getBackground() const { return mBackground; }

    // Keyboard: opening focuses this box (and closes any other).
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;
    static std::shared_ptr<EditBox> focused();
    // Typing into the focused box. Characters the mode does not allow are dropped.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // The return key: ends editing, then reports return.
    void submit();

    void onTouchEnded(Touch& touch) override;

protected:
    WidgetPtr createCloneInstance() const override { return std::make_shared<EditBox>(); }
    void copyKindProperties(const Widget& model) override;
    void onSizeChanged() override;
    void onExit() override;
    void refresh();
    void fire(EventType t);
    bool accepts(char32_t cp) const;

    Scale9SpritePtr mBackground;
    LabelPtr mLabel;
    std::string mText, mPlaceholder;
    Color3B mPlaceholderColor{128, 128, 128};
    int mMaxLength = 0;
    InputMode mMode = InputMode::ANY;
    bool mPassword = false;
    Handler mHandler;
};
using EditBoxPtr = std::shared_ptr<EditBox>;

}  // namespace plat
