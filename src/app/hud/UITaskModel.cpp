/*
 * Keeps one list row in step with each task record in NetClient->mTasks and runs the links a row
 * carries. init binds the widgets into the shared View, registers the event handlers and feeds the
 * known tasks through onTaskChange. That function removes, creates or refills a row and stores the
 * task's links and fly id as properties on it. Taps and the continue event then read those
 * properties rather than the record, so a row acts on what its last refresh stored.
 */
#include "src/app/hud/UITaskModel.h"

#include "platform/core/actions.h"
#include "platform/ui/list_view.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/hud/UILeftCenterDart.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/world/util_links.h"

namespace app::UITaskModel {

namespace {

constexpr int kMainTask = 1000, kHuntTask = 2000;
constexpr char kRowPrefix[] = "taskItem";
constexpr char kHighlight[] = "img_task_selected_bg";
constexpr char kLabelName[] = "richDesp";
constexpr int kBlinkTag = 0x7a5c;
constexpr float kLineSpace = 5;

// Holds references that are locked at each use, so every function checks for null first. init
// resets all three together; with an empty View the row functions do nothing.
struct View {
    plat::NodeRef box;
    plat::NodeRef list;
    plat::NodeRef model;
};
View& view() {
    static View v;
    return v;
}

std::shared_ptr<plat::ListView> list() { return std::dynamic_pointer_cast<plat::ListView>(view().list.lock()); }

const std::string yellow = "#fff843", white = "#ffffff", green = "#30ff00";
std::string font(const std::string& colour, const std::string& text) { return "<font color=" + colour + ">" + text + "</font>"; }

std::string progress(const std::string& p, const std::string& n) { return "(" + p + "/" + n + ")"; }

// The type chooses the wording, and a type not listed gives no line. A "mon" target is worded only
// for the main and hunt ids and gives none for other ids. With type "level", target_num 30 and
// mParam_1 28 the plain text is 升到30级(28/30).
std::optional<std::string> targetLine(int taskId, const NetTask& task) {
    const auto& info = task.mInfo;
    const std::string type = tracker::text(info, "target_type").value_or("");
    const std::string n = tracker::text(info, "target_num").value_or("0");
    const std::string t = tracker::text(info, "target_name").value_or("");
    const std::string p = std::to_string(task.mParam_1);
    if (type == "mon") {
        if (taskId == kMainTask) return font(white, "击杀:") + font(green, t) + font(white, progress(p, n));
        if (taskId == kHuntTask) return font(white, "击杀:" + t + "的") + font(green, "怪物") + progress(p, n);
        return std::nullopt;
    }
    if (type == "level") return font(white, "升到") + font(green, n + "级" + progress(p, n));
    if (type == "ownequip") return font(white, "穿戴") + font(green, n + "件" + t + "级装备" + progress(p, n));
    if (type == "friend") return font(white, "添加:") + font(green, progress(p, n) + "名好友");
    if (type == "exploit") return font(white, "获得:") + font(green, progress(p, n) + "点好运");
    if (type == "innerpowerlevel") return font(white, "内功提升到") + font(green, n + "级" + progress(p, n));
    return std::nullopt;
}

// Counts separators and adds one, so "a<br>b<br>c" gives 3 and empty text gives 1. The search
// resumes 4 characters on, just past the tag it found.
size_t lineCount(const std::string& text) {
    size_t n = 1;
    for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 4)) ++n;
    return n;
}

// This property, not the row's name, is the key for lookup and ordering.
int rowTaskId(const plat::Node& row) { return row.getProp("taskId").asInt(); }

void removeRow(int taskId) {
    auto l = list();
    auto row = rowOf(taskId);
    if (!l || !row) return;
    const long index = l->getIndex(row.get());
    if (index >= 0) l->removeItem(static_cast<size_t>(index));
    l->refreshView();
}

// Puts the row after the last one with a smaller id. With rows 1000, 2000 and 3000, id 2500 moves
// the slot to 1, then 2, and 3000 leaves it there. Starting from an empty list, inserting this way
// keeps the ids ascending.
void insertTaskItem(const plat::WidgetPtr& row) {
    auto l = list();
    if (!l) return;
    const int id = rowTaskId(*row);
    size_t at = 0;
    const auto& items = l->getItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (rowTaskId(*items[i]) < id) at = i + 1;
    l->insertCustomItem(row, at);
}

// Clones the hidden template into a row that has its id and tap handler but no text yet;
// onTaskChange fills it. Null when the template is gone.
plat::WidgetPtr newRow(int taskId) {
    auto model = std::dynamic_pointer_cast<plat::Widget>(view().model.lock());
    if (!model) return nullptr;
    auto row = model->clone();
    row->setName(kRowPrefix + std::to_string(taskId));
    row->setTouchEnabled(true);
    row->setVisible(true);
    row->setSwallowTouches(false);
    // Must be set before insertTaskItem, which reads it to find the slot.
    row->setProp("taskId", taskId);
    // The row comes from the sender instead of a captured shared pointer, so the closure holds no
    // owning reference to the row it is attached to.
    tracker::onClick(row, [](plat::Widget* sender) {
        pushTaskDespItem(std::dynamic_pointer_cast<plat::Widget>(sender->self()));
    });
    insertTaskItem(row);
    return row;
}

// Finds the label by its fixed name, so repeated changes to a task refill one label instead of
// stacking new ones.
std::shared_ptr<UIRichLabel> labelOf(const plat::WidgetPtr& row) {
    if (auto existing = std::dynamic_pointer_cast<UIRichLabel>(row->getChildByName(kLabelName))) return existing;
    UIRichLabelParams p;
    p.size = {220, 30};
    p.space = kLineSpace;
    p.outline = {0, 0, 0, 255, 1};
    p.shadowColor = plat::Color3B{0, 0, 0};
    p.blurRadius = 1;
    p.anchor = {0, 0.5f};
    p.name = kLabelName;
    auto label = UIRichLabel::create(p);
    label->setName(kLabelName);
    row->addChild(label, 1);
    return label;
}

void stopHighlight(const plat::NodePtr& row) {
    auto mark = row ? row->getChildByName(kHighlight) : nullptr;
    if (!mark) return;
    mark->stopAllActions();
    mark->setVisible(false);
}

// Clears the mark on every row before lighting this one, so at most one row blinks. Scrolling is
// left to the caller, as a tapped row is already in view.
void onTaskSelected(const plat::WidgetPtr& row, bool scroll) {
    auto l = list();
    if (!l || !row) return;
    for (const auto& item : l->getItems()) stopHighlight(item);
    if (auto mark = row->getChildByName(kHighlight)) {
        // A blink stopped halfway leaves the mark partly faded, so full opacity is restored before
        // the new one starts.
        mark->setOpacity(255);
        mark->setVisible(true);
        auto blink = plat::RepeatForever::create(plat::Sequence::create(plat::FadeOut::create(0.8f), plat::FadeIn::create(0.8f)));
        blink->setTag(kBlinkTag);
        mark->runAction(blink);
    }
    if (!scroll) return;
    const float offset = l->getInnerContainerPosition().y;
    // Adds half the row's height to its y and compares the sum with the list's height. At offset 0
    // the inner container and the list share coordinates: a row 40 high at y 190 in a list 200
    // high reaches 210, so the list scrolls to it. With a negative offset it scrolls without this
    // test.
    const bool below = row->getPositionY() + row->getContentSize().height / 2 > l->getContentSize().height;
    const long index = l->getIndex(row.get());
    if (index >= 0 && (offset < 0 || (offset == 0 && below))) l->scrollToItem(static_cast<size_t>(index), {0.5f, 1}, {0.5f, 1});
}

// Runs the link; true when it reported the player already on the target tile.
bool runLink(const plat::Value& link) { return link.isString() && util::litenerTaskLink(link.asString()); }

void raiseFly(int flyId) {
    if (AppBus) AppBus->dispatchEvent(EVENT_SHOW_FLY, {{"info", flyId}});
}

}  // namespace

// Needs exactly two fields, "fly" and a number: "fly_12" gives 12, while a third field or a
// non-numeric second one gives none.
std::optional<int> flyIdOf(const plat::Value& targetFly) {
    if (!targetFly.isString()) return std::nullopt;
    auto parts = util::splitFields(targetFly.asString());
    if (parts.size() != 2 || parts[0] != "fly") return std::nullopt;
    auto n = plat::Value(parts[1]).toNumber();
    if (!n) return std::nullopt;
    return plat::Value(*n).asInt();
}

// Puts the header first, then the target line if there is one, then the description. Missing
// header fields become empty text, so the brackets are still written.
std::string buildTaskDesp(int taskId, const NetTask& task) {
    const auto& info = task.mInfo;
    std::vector<std::string> lines;
    lines.push_back(font(yellow, "[" + tracker::text(info, "task_type").value_or("") + "] " +
                                     tracker::text(info, "task_name").value_or("") + tracker::text(info, "task_state").value_or("")));
    if (auto target = targetLine(taskId, task)) lines.push_back(*target);
    // A single text counts as one line. For a list the limit is on the index, so entries that are
    // not text are skipped but still use up one of the places.
    const auto& desc = info["desc"];
    if (desc.isString()) lines.push_back(desc.asString());
    else if (desc.isList())
        for (size_t i = 0; i < desc.size() && i < kMaxDescLines; ++i)
            if (desc[i].isString()) lines.push_back(desc[i].asString());
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "<br>" : "") + lines[i];
    return text;
}

plat::WidgetPtr rowOf(int taskId) {
    auto l = list();
    if (!l) return nullptr;
    for (const auto& item : l->getItems())
        if (rowTaskId(*item) == taskId) return item;
    return nullptr;
}

// An id absent from mTasks leaves its row untouched. A record that is present but has no
// task_state is what removes the row.
void onTaskChange(int taskId, bool initMode) {
    if (!NetClient || !list()) return;
    auto found = NetClient->mTasks.find(taskId);
    if (found == NetClient->mTasks.end()) return;
    const NetTask& task = found->second;
    if (!task.mInfo.isMap() || !task.mInfo.has("task_state")) {
        removeRow(taskId);
        return;
    }
    auto row = rowOf(taskId);
    if (!row) row = newRow(taskId);
    if (!row) return;
    row->eraseProp("touchLink");
    auto label = labelOf(row);
    const std::string text = buildTaskDesp(taskId, task);
    bool select = task.mInfo["selected"].truthy();
    // A hunt row also asks for the highlight when its progress moves to a new positive value. The
    // row remembers the value, so going from 3 to 4 selects it once and another event with 4 does
    // not. The value is stored in init mode too, where no highlight follows.
    if (taskId == kHuntTask && task.mParam_1 > 0 && task.mParam_1 != row->getProp("param_1").asInt()) {
        select = true;
        row->setProp("param_1", task.mParam_1);
    }
    // Exactly three lines are set without extra spacing, and the same value shifts the label: two
    // lines sit 5 above the row's middle, three lines right at it.
    const float space = lineCount(text) == 3 ? 0 : kLineSpace;
    label->setVerticalSpace(space);
    label->setRichLabel(text, "label", 16);
    label->setPosition(0, row->getContentSize().height / 2 + space);
    row->setProp("touchLink", task.mInfo["task_target"]);
    row->setProp("netLink", task.mInfo["task_link"]);
    // Comes before onTaskSelected below, which reads the row's position and index to decide on
    // scrolling.
    list()->refreshView();
    // An unchanged id raises nothing. A task without a usable fly id clears the property, so a
    // later tap raises no teleport button either.
    auto fly = flyIdOf(task.mInfo["target_fly"]);
    const auto& had = row->getProp("flyInfo");
    if (fly) {
        if (had.isNil() || had.asInt() != *fly) {
            row->setProp("flyInfo", *fly);
            if (!had.isNil()) raiseFly(*fly);
        }
    } else {
        row->eraseProp("flyInfo");
    }
    row->setProp("showGetEquip", tracker::text(task.mInfo, "target_type") == "ownequip");
    // unSelected wins over both reasons to select, and it applies in init mode too.
    if (task.mInfo["unSelected"].truthy()) stopHighlight(row);
    else if (!initMode && select) onTaskSelected(row, true);
}

// Runs the row's links in a fixed order: local link, equipment tip, server link, teleport button,
// highlight.
void pushTaskDespItem(const plat::WidgetPtr& row) {
    if (!row || !NetClient) return;
    const std::string map = NetClient->mNetMap.mMapID.toString();
    // On these two maps the whole tap is refused, so neither the local nor the server link runs.
    if (map == "kingcity" || map == "kinghome") {
        NetClient->alertLocalMsg("该地图无法传送！", "alert");
        return;
    }
    // When the player already stands on the target tile the teleport button is not raised.
    const bool there = runLink(row->getProp("touchLink"));
    if (row->getProp("showGetEquip").asBool()) UILeftCenterDart::initGetEquip(true);
    if (row->getProp("netLink").isString()) NetClient->PushLuaTable("task.simulateTask.onPushTaskItem", row->getProp("netLink").asString());
    if (!row->getProp("flyInfo").isNil() && !there) raiseFly(row->getProp("flyInfo").asInt());
    onTaskSelected(row, false);
}

// Repeats only the local link and the teleport button of the main task. Unlike a tap it sends no
// server link, changes no highlight and skips the map check.
void onContinueTask() {
    auto row = rowOf(kMainTask);
    if (!row || !row->getProp("touchLink").isString()) return;
    const bool there = runLink(row->getProp("touchLink"));
    if (!row->getProp("flyInfo").isNil() && !there) raiseFly(row->getProp("flyInfo").asInt());
}

void init(const plat::WidgetPtr& taskModel) {
    view() = View{};
    if (!taskModel) return;
    auto l = tracker::find<plat::ListView>(taskModel, "list_task");
    auto model = tracker::find(taskModel, "item_task_desp");
    if (!l || !model) return;
    // Set before the loop at the end, since onTaskChange gives up without a list.
    view() = View{taskModel, l, model};
    l->setTouchEnabled(true);
    l->setBounceEnabled(true);
    // Hidden on the template, so each clone starts without a mark.
    tracker::show(model, kHighlight, false);
    if (AppBus)
        EventProxy(AppBus, taskModel)
            .addEventListener(EVENT_TASK_CHANGE, [](const plat::Value& e) {
                // An event without a numeric cur_id refreshes the main task.
                auto id = e["cur_id"].toNumber();
                onTaskChange(id ? plat::Value(*id).asInt() : kMainTask);
            })
            .addEventListener(EVENT_CONTINUE_TASK, [](const plat::Value&) { onContinueTask(); })
            .addEventListener(EVENT_SCREEN_TOUCHED, [](const plat::Value&) { UILeftCenterDart::initGetEquip(false); });
    if (!NetClient) return;
    // Init mode keeps the first fill from highlighting or scrolling; insertTaskItem sorts the rows
    // whatever order the map yields.
    for (const auto& [id, task] : NetClient->mTasks) onTaskChange(id, true);
}

}  // namespace app::UITaskModel
