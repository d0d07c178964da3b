// The chat composer: the input line with its edit box, the send button and the drawer of
// emoticons, own items and the position. It turns the item placeholders and the pending
// position into markup before sending; what it sends and where is its owner's (the chat
// screen sends on its tab's channel, the friends screen's private page to its partner).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/edit_box.h"
#include "platform/ui/widget.h"

namespace app::chat {

inline constexpr float kDrawerHeight = 330;
inline constexpr float kDrawerSeconds = 0.2f;
inline constexpr int kMaxItemLinks = 3;
inline constexpr int kEmoticonButtons = 20;

// The 20 worn positions the bag page lists first, in order.
const std::vector<int>& wornPositions();

// execItemString: "##name,position##" groups become item markup (at most three per text)
// or the plain name; a group of fewer than two fields, or naming no known item, goes.
std::string execItemString(const std::string& text);
// "<item src=\"name,level,zlevel\"/>".
std::string itemMarkup(const std::string& name, int level, int zlevel);
// The bag page's placeholder of an item: "##name,position##,".
std::string itemPlaceholder(const std::string& name, int position);

// The pending position: "map name x,y" and its link.
struct Position {
    std::string text;
    std::string link;
};
// From the current map and the avatar's cell; nothing without an avatar or a map.
std::optional<Position> currentPosition();
// Every occurrence of `from`, matched character for character.
std::string replaceLiteral(std::string text, const std::string& from, const std::string& to);

// What differs between the composers of the chat screen and of the private page.
struct ComposerOptions {
    std::string editName = "mSendText";
    bool trimOnReturn = true;                 // blanks dropped when the keyboard returns
    std::vector<int> worn = wornPositions();  // worn positions the bag page lists first
    std::function<float()> drawerMove;        // how far the drawer moves its root; none: its height
};

class ChatComposer {
public:
    // What the owner does with a text: (raw text, converted text) → false when it refused
    // the text and the pending position must stay.
    using Send = std::function<bool(const std::string& raw, const std::string& converted)>;

    using Options = ComposerOptions;

    // Binds the composer's widgets below `root` (the widget the drawer moves); false when
    // one is missing.
    bool bind(const plat::WidgetPtr& root, Send send, Options options = {});

    // sendMsg and the drawer's operations.
    void sendMsg();
    void setEmojVisible();
    void insertPosition();
    void showEmoticons();
    void showBag();
    void addEmoticon(int id);
    void clickItem(int position);
    void onItemChange();
    void forgetPosition() { mPosition.reset(); }

    // The input line (hidden on tabs that cannot speak).
    void setInputVisible(bool on);
    void setText(const std::string& text);
    std::string text() const;
    plat::EditBoxPtr editBox() const { return mSendText.lock(); }
    const std::optional<Position>& pending() const { return mPosition; }
    bool isShow() const;
    // The positions the bag page lists, in order.
    const std::vector<int>& bagPositions() const { return mBagPositions; }

private:
    void initContainer();
    void initBottomToolKit();
    void initEditbox();
    plat::WidgetPtr find(const std::string& name) const;

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<plat::EditBox> mSendText;
    std::optional<Position> mPosition;
    std::vector<int> mBagPositions;
    Send mSend;
    Options mOptions;
};

}  // namespace app::chat
