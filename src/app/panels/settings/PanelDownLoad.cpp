/*
 * Drives the resource-pack panel: download progress, pause and resume, and the reward claim. The
 * lasting state sits in the global `game` (totals, missing files, the running flag, the award
 * state), so the panel can be rebuilt in the middle of a download. initView() derives the view
 * from it, download events and server replies then update it. The button's title is also its
 * state: onButton() picks the action by comparing that text with the title constants.
 */
#include "src/app/panels/settings/PanelDownLoad.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/native/download_manager.h"
#include "src/app/bus/events.h"
#include "src/app/file_list.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/npc/npc_dialog_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;

// Null both for an unknown name and for a widget of another kind.
template <class T>
std::shared_ptr<T> bound(const BoundWidgets& w, const char* name) {
    auto it = w.find(name);
    return it == w.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
}

// True when the files are all here or when the server's award state is exactly 1; a state above 1
// does not count by itself.
bool packComplete() { return game.downloadAll || game.isGetLoadAwarded == 1; }

void notice(const char* text) {
    if (NetClient) NetClient->alertLocalMsg(text, "alert");
}

void send(const char* text) {
    if (NetClient) NetClient->PushLuaTable(PanelDownLoad::kScript, text);
}

}  // namespace

std::vector<WidgetNeed> PanelDownLoad::widgets() {
    return {{"btnget", "Button"},     {"loadingbar", "UILoadingBar"}, {"loadingbarbg", ""},
            {"awardList", "UITableView"}, {"imgBg", "ImageView"},     {"title", "ImageView"},
            {"lbl_download_tips", "Text"},
            // The cell template is the list's model, outside the tree the binding walks.
            {"render", "", true},     {"icon", "", true}};
}

// Nothing for a value that gives no number or NaN, which lets the caller keep its earlier state.
// Infinities are mapped to int's limits before asInt is reached.
std::optional<int> PanelDownLoad::rewardState(const Value& con) {
    const auto n = con.toNumber();
    if (!n || std::isnan(*n)) return std::nullopt;
    if (std::isinf(*n)) return *n > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return Value(*n).asInt();
}

// Returns null when the layout fails to load or bind. The order matters: the counters are settled
// first, then downloadAll, and the bar and title are chosen from the result.
plat::NodePtr PanelDownLoad::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mButton = bound<plat::Button>(*w, "btnget");
    mBar = bound<UILoadingBar>(*w, "loadingbar");
    mAwards = bound<UITableView>(*w, "awardList");

    // The list is read once between two resets of the client state.
    if (game.totalLoadNum <= 0 && !game.downloadAll && game.isGetLoadAwarded <= 0) {
        FileList::List list = FileList::getList();
        game.totalLoadNum = list.total;
        // The size must be taken before the list is moved away on the next line.
        game.needLoadNum = int(list.missing.size());
        game.setNeedLoadRes(std::move(list.missing));
    }
    // An empty pack (a list that is missing or malformed) is not a complete one: it
    // must not tell the server that the pack is on the device.
    if (game.needLoadNum <= 0 && (game.totalLoadNum > 0 || game.isGetLoadAwarded > 0)) game.downloadAll = true;

    auto button = mButton.lock();
    // With a state above 1 the button is disabled and the bar is full, whatever the file counters
    // say.
    if (game.isGetLoadAwarded > 1) {
        util::btnSetEnable(button.get(), false);
        setProgressBar(100, 100);
    } else if (packComplete() || game.isGetLoadAwarded > 0) {
        setProgressBar(100, 100);
    } else if (game.totalLoadNum > 0) {
        // With 200 files of which 50 are missing, the bar stands at 150 of 200, or 75%.
        setProgressBar(game.totalLoadNum - game.needLoadNum, game.totalLoadNum);
    }

    if (packComplete()) {
        showClaim();
    } else {
        // A title other than the claim title goes without the halo that showClaim() adds.
        util::removeHaloFromButton(button);
        if (game.totalLoadNum > 0 && !game.isDownloadAllState)
            setTitle(game.totalLoadNum == game.needLoadNum ? kDownloadNow : kStart);
        else
            setTitle(kPause);
    }
    UIRedPoint::addUIPoint(button, [this](plat::Widget*, UIRedPoint::TouchType) { onButton(); });

    if (auto bar = mBar.lock()) {
        bar->setFormatString("").setFormat2String("%.02f%%").setFontSize(16);
        bar->enableOutline({0, 0, 0, 255}, 1);
    }
    util::asyncload(root, "imgBg", "needload/img_download_bg.jpg");

    ReplyRouter(root, {kReplyType}).onAny([this](const Reply& r) { handlePanelData(r); });
    EventProxy(NetClient, root).addEventListener(EVENT_DOWNLOAD_SUCCESS, [this](const Value&) { downFileSuccess(); });
    return root;
}

// downloadAll may have just been set by initView() from the file list. "downall" is sent only
// while the award state is 0 or below, and always ahead of "fresh".
bool PanelDownLoad::onPanelOpen(const Value&) {
    if (game.downloadAll && game.isGetLoadAwarded <= 0) send("downall");
    send("fresh");
    return true;
}

// Any new title needs a branch here, since an unknown text does nothing.
void PanelDownLoad::onButton() {
    auto button = mButton.lock();
    if (!button) return;
    const std::string title = button->getTitleText();
    auto& manager = plat::DownloadManager::instance();
    if (title == kClaim) {
        if (packComplete()) send("get");
        else notice("下载未完成，无法领取奖励！");
    } else if (title == kPause) {
        // Emptying the queue and clearing the flag go together: with the flag off,
        // downFileSuccess() no longer moves the bar for a file that still arrives.
        manager.clear();
        game.isDownloadAllState = false;
        setTitle(kStart);
    } else if (title == kDownloadNow || title == kStart) {
        // The queue is emptied first because the complete list is added again on each start.
        manager.clear();
        // The whole list read at the start, arrived files too: the hook counts a file
        // once however often it arrives.
        for (const auto& entry : game.needLoadRes) manager.add(entry);
        game.isDownloadAllState = true;
        setTitle(kPause);
    }
}

// Every reply except "close" refreshes the award state and the list. For example, con 1 fills the
// bar and turns the button into the claim button.
void PanelDownLoad::handlePanelData(const Reply& reply) {
    if (reply.cmd == "close") {
        npc::closePanel(kOpen);
        return;
    }
    // A reply without a usable `con` leaves the known state untouched.
    if (auto con = rewardState(reply.data["con"])) game.isGetLoadAwarded = *con;
    fillAwards(reply.data["award"]);
    if (game.isGetLoadAwarded > 0) setProgressBar(100, 100);
    if (packComplete()) showClaim();
}

void PanelDownLoad::fillAwards(const Value& award) {
    auto list = mAwards.lock();
    if (!list) return;
    // Kept in a member because the row callback reads it by index; a reply without an award list
    // empties the display.
    mAwardList = award.isList() ? award.asList() : plat::ValueList{};
    if (mAwardList.size() > kMaxAwards) {
        plat::log::info("PanelDownLoad: " + std::to_string(mAwardList.size()) + " rewards, the first " +
                        std::to_string(kMaxAwards) + " shown");
        mAwardList.resize(kMaxAwards);
    }
    list->reloadData(double(mAwardList.size()), [this](plat::Widget& cell) {
        const int i = UITableView::itemIndexOf(cell);
        // Indexes start at 1, so item 1 reads entry 0.
        if (i < 1 || size_t(i) > mAwardList.size()) return;
        const Value& entry = mAwardList[size_t(i - 1)];
        UIItem::ItemCellParam param;
        param.parent = std::dynamic_pointer_cast<plat::Widget>(cell.findByName("icon"));
        if (!param.parent) return;
        param.typeId = npc::wholeInt(entry["id"]);
        if (auto num = entry["num"].toNumber()) param.num = Value(double(Value(*num).asInt()));
        UIItem::getItem(param);
    });
    list->setTouchEnabled(false);
}

// needLoadNum is only read here, so it must already be lowered when the event arrives. With 200
// files and 3 left the bar shows 197 of 200; at 0 left the pack is marked complete and the claim
// appears.
void PanelDownLoad::downFileSuccess() {
    if (game.needLoadNum > 0 && game.isDownloadAllState) {
        setProgressBar(game.totalLoadNum - game.needLoadNum, game.totalLoadNum);
    } else if (game.needLoadNum <= 0 && game.totalLoadNum > 0 && game.isGetLoadAwarded <= 0) {
        setProgressBar(100, 100);
        game.downloadAll = true;
        showClaim();
        notice("资源包下载完成!");
    }
}

void PanelDownLoad::setProgressBar(double done, double total) {
    if (auto bar = mBar.lock()) bar->setPercent(done, total);
}

void PanelDownLoad::setTitle(const char* title) {
    if (auto button = mButton.lock()) button->setTitleText(title);
}

// Changes title and halo together; the title is what makes the next press send "get".
void PanelDownLoad::showClaim() {
    setTitle(kClaim);
    if (auto button = mButton.lock()) util::addHaloToButton(button, kHalo);
}

}  // namespace app
