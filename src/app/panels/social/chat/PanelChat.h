// The chat screen: three tabs over the chat history (all, world, guild), the list that
// shows new lines as they come, the composer on the world and guild tabs, and the taps
// on names and links. Built anew at every opening; a later opening without a tab shows
// the first tab.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/social/chat/chat_composer.h"
#include "src/app/panels/social/chat/chat_list.h"

namespace app {

class PanelChat : public PanelModule {
public:
    static constexpr float kRootWidth = 522;
    static constexpr float kPollSeconds = 1.0f / 60;
    static const std::vector<const char*>& widgets();

    PanelChat();
    ~PanelChat() override;

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    void pushTabsButton(int tab);
    // The history lines the selected tab shows, oldest first.
    std::vector<NetChat> updateChannelHistory() const;
    int getListLen() const;
    void initChatView();
    void updateChatView();
    void handleNewChatMsg(const plat::Value& event);
    void ShowHandle(const plat::Value& event);
    // The player operations card of a line's sender (a voice line's name tap).
    void showPlayer(const NetChat& line) const;

    std::optional<int> chaIndex() const { return mChaIndex; }
    int defaultTab() const { return mDefaultTab; }
    chat::ChatList& list() { return mList; }
    chat::ChatComposer& composer() { return mComposer; }
    plat::WidgetPtr root() const { return mRoot.lock(); }
    bool polling() const;

private:
    plat::WidgetPtr find(const std::string& name) const;
    plat::WidgetPtr makeLine(const NetChat& line);
    void startPoll();
    void stopPoll();
    bool sendOnChannel(const std::string& raw, const std::string& converted);

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<plat::Widget> mVoiceTemplate;
    std::optional<int> mChaIndex;
    int mDefaultTab = 1;
    chat::ChatList mList;
    chat::ChatComposer mComposer;
    plat::ScheduleId freshHandle = 0;
};

}  // namespace app
