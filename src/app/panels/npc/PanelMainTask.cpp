/*
 * Turns the last NPC message held by the network client into one quest step on screen, and sends
 * that step's event back when the player continues. initView does the reading and drawing, while
 * the open and close hooks only report to the guide script. m_eventParam ties them together: it is
 * set while the dialog is built and emptied just before the send, so the close report can tell a
 * pending step from a sent one. A tap and the timer both end in pushTaskChange.
 */
#include "src/app/panels/npc/PanelMainTask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/npc/npc_dialog_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/screen_registry.h"

namespace app {

namespace {

using plat::Value;

constexpr const char* kGuidePath = "gui.moduleGuide.checkGuide";

// Gives null for a missing root, an unknown name or a widget of another class, so callers skip
// that element instead of failing.
template <class T>
std::shared_ptr<T> under(const plat::NodePtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

}  // namespace

// Centres a row of n cells in the award box. Two cells take 76 + 9 + 76 = 161 of the 350, so the
// row starts at 94.5; four take 331 and start at 9.5.
float PanelMainTask::firstAwardX(size_t n) {
    if (n == 0) return 0;
    const double count = double(n);
    return static_cast<float>((kAwardBoxWidth - (kAwardWidth + kAwardSpace) * count + kAwardSpace) / 2);
}

plat::NodePtr PanelMainTask::initView(const Value&) {
    // Cleared before anything can fail, so a failed build leaves no event of an earlier step to be
    // sent.
    m_eventParam.reset();
    auto root = UILuaLoader::load("uilayout/" + std::string(kLayout) + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    npc::setUpTalkBackground(root);
    Value record;
    // Without a client or a readable message the record stays empty; the award cells are then
    // hidden and no event is kept.
    if (NetClient) {
        if (auto decoded = Value::fromJson(NetClient->m_strNpcTalkMsg); decoded && decoded->isMap())
            record = *decoded;
        else
            plat::log::debug("main task: the NPC's message is no JSON object; the layout's texts stay");
    }
    updateTaskAward(record["award"]);
    // An event over the byte limit is not kept: the continue button then only closes the dialog.
    if (record["event"].isString() && record["event"].asString().size() <= npc::kMaxTextBytes)
        m_eventParam = record["event"].asString();
    const std::string name = npc::text(record["task_name"]);
    if (auto label = under<plat::Text>(root, "lbl_task_name"); label && !name.empty()) label->setString(name);
    drawDescription(root, npc::text(record["desc"]));
    if (auto button = under<plat::Button>(root, "btn_task_change")) {
        button->setPressedActionEnabled(true);
        button->setTouchEnabled(true);
        // Tap and timer may both fire. The first send empties m_eventParam, so a later call finds
        // nothing to send and only asks for the close again.
        UIRedPoint::addUIPoint(button, [this](plat::Widget*, UIRedPoint::TouchType) { pushTaskChange(); });
        // The timer belongs to the button: it ends with the dialog.
        button->runAction(plat::Sequence::create(plat::DelayTime::create(kAutoContinueSeconds),
                                                 plat::CallFunc::create([this] { pushTaskChange(); })));
    }
    return root;
}

// A clipped 370 x 130 area whose scrollable size stays its own: a short text sits at its
// bottom, a tall one is cut at its top edge.
void PanelMainTask::drawDescription(const plat::WidgetPtr& root, const std::string& desc) {
    auto area = under<plat::ScrollView>(root, "lblList1");
    if (!area) return;
    const auto size = area->getContentSize();
    const auto anchor = area->getAnchorPoint();
    // The top-left corner is worked out from the old size and anchor, then held while the size
    // changes. With a centre anchor, an area of 300 x 200 at (200, 300) has its corner at (50,
    // 400), and the 370 x 130 area goes to (235, 335). It must be read before setContentSize.
    const plat::Vec2 topLeft{area->getPositionX() - anchor.x * size.width,
                             area->getPositionY() + (1 - anchor.y) * size.height};
    area->setContentSize({kTextWidth, kTextHeight});
    area->setPosition(topLeft.x + anchor.x * kTextWidth, topLeft.y - (1 - anchor.y) * kTextHeight);
    area->setClippingEnabled(true);
    area->setInnerContainerSize({kTextWidth, kTextHeight});
    area->setBounceEnabled(true);
    UIRichLabelParams params;
    params.size = {kTextWidth - 10, 20};
    params.space = 10;
    auto label = UIRichLabel::create(params);
    label->setRichLabel("     <font color=#dfcdaa>" + desc + "</font>", Value("panel_chat"), 20.0f);
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    area->addChild(label);
    area->jumpToTop();
}

// Anything but a list counts as zero awards and hides every cell. Drawn cells step by 85, so two
// awards stand at 94.5 and 179.5.
void PanelMainTask::updateTaskAward(const Value& awards) {
    auto root = mRoot.lock();
    const size_t n = awards.isList() ? awards.size() : 0;
    const float x0 = firstAwardX(n);
    for (int i = 1; i <= kMaxAwardCells; ++i) {
        auto cell = under<plat::Widget>(root, "item_icon_" + std::to_string(i));
        if (!cell) continue;
        if (size_t(i) > n) {
            cell->setVisible(false);
            continue;
        }
        const Value& entry = awards[size_t(i - 1)];
        cell->setVisible(true);
        cell->setPositionX(x0 + (kAwardWidth + kAwardSpace) * float(i - 1));
        UIItem::ItemCellParam param;
        param.parent = cell;
        param.typeId = npc::wholeInt(entry["itemId"]);
        // A count that is no number is left out, and the cell parameter keeps its default.
        if (npc::number(entry["num"])) param.num = entry["num"];
        param.bind = npc::wholeInt(entry["bind"]);
        UIItem::getItem(param);
    }
}

bool PanelMainTask::onPanelOpen(const Value&) {
    if (auto count = under<plat::Widget>(mRoot.lock(), "lbl_task_count")) count->setVisible(false);
    if (m_eventParam) pushScript(kGuidePath, {{"actionid", "mainTaskOpen"}});
    return true;
}

// A non-null param means the step was closed with its event unsent; null means it was sent or
// there was none. This report goes out even when the opening one was skipped for lack of an event.
bool PanelMainTask::onPanelClose() {
    pushScript(kGuidePath, {{"actionid", "mainTaskClose"}, {"param", m_eventParam ? Value(*m_eventParam) : Value()}});
    m_eventParam.reset();
    return true;
}

void PanelMainTask::pushTaskChange() {
    if (m_eventParam && NetClient) {
        // The text is copied out and the member emptied before the send, so neither a second call
        // nor the close report still sees the event as pending.
        const std::string event = *m_eventParam;
        m_eventParam.reset();
        // The NPC id is read now: an answer or a request elsewhere since the dialog was
        // built has changed it, and the server expects the one it holds.
        NetClient->NpcTalk(NetClient->m_nNpcTalkId, event);
    }
    npc::closePanel(kOpen);
}

}  // namespace app
