// The mailbox: the list of the network client's mails, one mail shown with its text,
// time and first five attachments, and the requests that take attachments and delete
// mails one by one or all at once. The list itself is the server's: the screen only
// marks a mail read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/net/social_records.h"

namespace app {

class UIRichLabel;

// The state the take and delete buttons hold for the selected mail.
namespace MAIL_STATES {
inline constexpr int RECEIVE = 1;  // attachments still to take
inline constexpr int DELETE = 2;   // may be deleted
}  // namespace MAIL_STATES

class PanelMail : public PanelModule {
public:
    static constexpr int kLifeDays = 15;
    static constexpr int kMaxDaysShown = 999;  // a date far ahead of the clock
    static constexpr int kCells = 5;
    static constexpr float kViewWidth = 450, kViewHeight = 200, kTextRoom = 20, kLineSpace = 20, kFontSize = 20;
    static constexpr int kMailRedDot = 8;
    static const std::vector<const char*>& widgets();

    // Whole days a mail of `date` has left at `now` (seconds); negative once past.
    static int daysLeft(int64_t now, int64_t date);
    // The mail time in local time, as "2016年11月04日  下午03:07".
    static std::string updateTime(int64_t date);
    // Whether a mail reads as unread in the list.
    static bool readsUnread(const NetMail& m);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    void refreshPanel();
    void selectMail(int index);
    void updateMailContent(int index);
    void onTakeButton();
    void onDeleteButton();
    void onCleanButton();
    void onTakeAllButton();

    bool openState() const { return mOpen; }
    int pushItemIdx() const { return mPushItemIdx; }
    int isReceive() const { return mIsReceive; }
    plat::WidgetPtr root() const { return mRoot.lock(); }
    std::shared_ptr<UIRichLabel> labelTalk() const;

private:
    void fillRow(plat::Widget& cell);
    void selectRow(int index, const plat::WidgetPtr& row);
    void handleRedPoint(plat::Widget& row, const NetMail& m);
    void dropFromTipQueue(const std::string& id);
    const NetMail* mail(int index) const;

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<plat::Widget> mSelectedRow;
    bool mOpen = false;
    int mPushItemIdx = 1;
    int mIsReceive = 0;
};

}  // namespace app
