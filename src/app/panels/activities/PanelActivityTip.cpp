/*
 * Shows the activity record at the front of a queue that belongs to the network client. Opening
 * keeps that record in mCurData and draws it, the go button reads it at the touch, and closing
 * removes it from the queue, so the next opening meets the following one. The queue is looked up
 * anew at each step, because the client may change it while the popup is open.
 */
#include "src/app/panels/activities/PanelActivityTip.h"

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/activities/PanelActivityGuide.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_widget.h"

namespace app {

using plat::Value;

namespace {

// The queue when the network client holds one; never made here.
plat::ValueList* queue() {
    // The pointer leads into the client's own map, so it is meant for use at once and not for
    // keeping. Null stands for no client, no message map, no such key or a value that is no list.
    if (!NetClient || !NetClient->tipsMsg.isMap()) return nullptr;
    auto& map = NetClient->tipsMsg.asMap();
    auto it = map.find(PanelActivityTip::kQueue);
    return it != map.end() && it->second.isList() ? &it->second.asList() : nullptr;
}

}  // namespace

std::vector<WidgetNeed> PanelActivityTip::widgets() {
    std::vector<WidgetNeed> out = {{"imgBg", "ImageView"},       {"labName", "Text"},   {"list_base_attr", "ListView"},
                                   {"labDesp", "UIRichLabel"},   {"btnGo", "Button"},   {"panel_close", "Button"}};
    for (int k = 1; k <= kAwardCells; ++k) out.push_back({"icon" + std::to_string(k), ""});
    return out;
}

plat::NodePtr PanelActivityTip::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mRoot = root;
    // A fresh tree starts without a record, and the go button does nothing until onPanelOpen has
    // set one.
    mCurData.reset();
    util::asyncload(root, "imgBg", "needload/panel_act_bg.jpg");
    UIRedPoint::addUIPoint(rewards::bound<plat::Button>(*w, "btnGo"), [this](plat::Widget*, UIRedPoint::TouchType) {
        // The record is looked up at the touch because this handler is made before any opening has
        // chosen one.
        if (mCurData) PanelActivityGuide::sendGo(rewards::text((*mCurData)["name"]));
    });
    return root;
}

// With no queue or an empty one nothing is drawn, and the opening still succeeds.
bool PanelActivityTip::onPanelOpen(const Value&) {
    const plat::ValueList* q = queue();
    if (q && !q->empty()) {
        mCurData = q->front();
        draw(*mCurData);
    }
    return true;
}

// The record is found by name and not taken from the front, since the queue may have changed since
// the opening: if A was shown and C now stands before it, A is still the one removed. Without a
// queue or a shown record there is nothing to take off.
bool PanelActivityTip::onPanelClose() {
    plat::ValueList* q = queue();
    if (!mCurData || !q) return true;
    const Value name = (*mCurData)["name"];
    for (auto it = q->begin(); it != q->end(); ++it)
        if ((*it)["name"] == name) {
            // Erasing invalidates the iterator, so the loop must end here. It also means that of
            // several records with one name only the first goes.
            q->erase(it);
            break;
        }
    // Forgotten after the removal, so a second close without an opening between cannot take off
    // another record of the same name.
    mCurData.reset();
    return true;
}

void PanelActivityTip::draw(const Value& record) {
    auto root = mRoot.lock();
    if (!root) return;
    if (auto desp = std::dynamic_pointer_cast<UIRichLabel>(root->findByName("labDesp")))
        desp->setRichLabel("<font color=#fddfae>" + rewards::text(record["explain"]) + "</font>", Value("PanelActivityGuide"), 20);
    if (auto name = std::dynamic_pointer_cast<plat::Text>(root->findByName("labName"))) name->setString(rewards::text(record["name"]));
    const Value& awards = record["awards"];
    for (int k = 1; k <= kAwardCells; ++k) {
        // Places past the end of the list get an empty Value, so all six cells are passed on for
        // each record: with one award, icon2 to icon6 receive the empty one.
        const Value& award = awards.isList() && size_t(k) <= awards.size() ? awards[size_t(k - 1)] : Value();
        rewards::awardCell(std::dynamic_pointer_cast<plat::Widget>(root->findByName("icon" + std::to_string(k))), award);
    }
}

}  // namespace app
