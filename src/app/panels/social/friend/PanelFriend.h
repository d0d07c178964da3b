// The friends screen: recent contacts, friends, enemies and the blacklist on four tabs,
// the private conversation beside the list (pages 1, 2 and 4), the enemy card with the
// deaths to that enemy (page 3), and player search with the server's recommendations
// (page 5, "添加好友"). Built anew at every opening; always opens on page 1.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/net/social_records.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/social/friend/friend_chat.h"

namespace app {

class PanelFriend : public PanelModule {
public:
    static constexpr int kFindPage = 5;
    static constexpr size_t kMaxResults = 50;
    static constexpr char kScript[] = "gui.PanelFriend.onPanelData";
    static const std::vector<const char*>& widgets();
    // The relation code of a page (99 for the recent contacts); 0 for page 5.
    static int pageCode(int page);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;
    std::optional<bool> checkPanelClose() override;

    void switchPage(int page);
    void rebuildList();
    // A tap on contact row `index` (1-based); `head`: the tap was on its head.
    void selectContact(int index, bool head = false);
    void fillEnemyCard(const std::string& name);
    void clearEnemyCard();
    void onFind();
    void onRecommend();
    void onAdd(const std::string& name);

    int pageIndex() const { return mPage; }
    const std::string& chatTarget() const { return mChatTarget; }
    const std::vector<FriendInfo>& contacts() const { return mContacts; }
    const std::vector<FriendInfo>& results() const { return mResults; }
    bool recommendMode() const { return mRecommend; }
    int selectedRow() const { return mSelected; }
    friend_chat::Conversation& conversation() { return mChat; }
    plat::WidgetPtr root() const { return mRoot.lock(); }

private:
    void bindButtons();
    void listen(const plat::WidgetPtr& root);
    void onReply(const Reply& r);
    void applyVisibility();
    void fillRow(plat::Widget& cell);
    void fillResult(plat::Widget& cell);
    void showResults(std::vector<FriendInfo> rows, bool recommend);
    void highlight(int index);
    void openOperations(const FriendInfo& contact) const;
    void enterFindPage();

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<plat::EditBox> mFindBox;
    int mPage = 1;
    std::string mChatTarget;
    int mSelected = 0;
    std::vector<FriendInfo> mContacts;
    std::vector<FriendInfo> mResults;
    bool mRecommend = true;
    friend_chat::Conversation mChat;
};

}  // namespace app
