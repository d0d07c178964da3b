/*
 * Reshapes one shared layout according to a type string in the opening record, and uses the same
 * string to choose the script request behind the confirm button. initView only builds the tree and
 * hooks the button; onPanelOpen then reads the record, has updatePanelType arrange the widgets and
 * lets setPanelResource override the captions. What the opening read stays in the public members
 * until the tap, when pushTaskChange turns it into at most one request. The tree is held weakly,
 * so drawing does nothing once it is gone.
 */
#include "src/app/panels/npc/PanelNpcTalk.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/npc/npc_dialog_kit.h"
#include "src/app/play_audio.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/widget_patches.h"

namespace app {

namespace {

using plat::Value;

template <class T>
std::shared_ptr<T> under(const plat::NodePtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

// A widget the layout lacks is passed over silently, here and in setText.
void show(const plat::NodePtr& root, const char* name, bool visible) {
    if (auto n = under<plat::Node>(root, name)) n->setVisible(visible);
}

void setText(const plat::NodePtr& root, const char* name, const std::string& text) {
    if (auto t = under<plat::Text>(root, name)) t->setString(text);
}

// What each arrangement changes beyond the common steps; absent texts keep the layout's.
struct Arrangement {
    const char* type;
    const char* title;
    const char* button;
    bool secondList;     // lblList2 shown with strs2
    int awardCells;      // 0: the award box hidden
    bool secondDivider;  // both dividers (the first is always shown, but for "npc")
    bool countLine;
};
// A null title or button caption leaves the present text alone. "npc" has no row because
// updatePanelType handles it before the lookup.
const Arrangement kArrangements[] = {
    {"city", "城战", "申请城战", true, 0, false, false},
    {"huanggong", "皇宫", "进入皇宫", true, 0, false, false},
    {"common", nullptr, nullptr, true, 0, false, false},
    {"dartaward", nullptr, nullptr, false, 2, true, false},
    {"shaozhu", nullptr, nullptr, true, 0, true, true},
    {"kuangzhu", nullptr, nullptr, false, 3, true, true},
};

const Arrangement* arrangementOf(const std::string& type) {
    for (const auto& a : kArrangements)
        if (type == a.type) return &a;
    return nullptr;
}

// Cell left edges in the award box, by the number of cells drawn.
std::vector<float> cellPositions(int cells, float w, float cell) {
    // Left edges for a 350 box and 76 cells: two cells stand at 84 and 190, 30 apart; three stand
    // at about 30.7, 126.7 and 222.7, 20 apart. The caller indexes the result by cell, so it needs
    // at least as many entries as cells drawn.
    if (cells == 2) return {w / 2 - cell - 15, w / 2 + 15};
    return {w / 3 - cell - 10, w / 3 + 10, w / 3 + cell + 30};
}

}  // namespace

plat::NodePtr PanelNpcTalk::initView(const Value&) {
    panelType = "npc";
    talkStr = Value();
    npcName.clear();
    btn.clear();
    func.clear();
    // Dropped before loading, so after a failed load the drawing methods find no root and return.
    mRoot.reset();
    auto root = UILuaLoader::load("uilayout/" + std::string(kLayout) + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    setText(root, "lbl_task_name", "");
    npc::setUpTalkBackground(root);
    if (auto button = under<plat::Button>(root, "btn_task_change")) {
        button->setPressedActionEnabled(true);
        // The handler reads the members at the moment of the tap, so it can be hooked here, before
        // onPanelOpen has filled them.
        addClickEventListener(button, [this](plat::Widget*) { pushTaskChange(); });
    }
    // The claim block is never shown: its buttons answer nothing.
    for (const char* name : {"btn_tripple_award", "btn_double_award", "btn_get_award"})
        if (auto b = under<plat::Widget>(root, name)) addClickEventListener(b, [](plat::Widget*) {});
    return root;
}

bool PanelNpcTalk::onPanelOpen(const Value& extend) {
    // Reset before reading, so a field missing from this record cannot show or send the value of
    // an earlier opening. Without a result map the dialog opens as "npc" with empty text.
    panelType = "npc";
    talkStr = Value();
    npcName.clear();
    btn.clear();
    func.clear();
    const Value& result = extend["result"];
    if (result.isMap()) {
        if (result["panelType"].isString()) panelType = result["panelType"].asString();
        // Its shape depends on the type: "npc" shows it as plain text, while the table's
        // arrangements need a map with their lists, awards and counts.
        talkStr = result["talk_str"];
        npcName = npc::text(result["npcName"]);
        const std::string script = npc::text(result["btn"]);
        // The name becomes the middle part of a script path in pushTaskChange. When it is dropped,
        // btn stays empty and "city" sends its default request.
        if (script.size() <= kMaxScriptNameBytes) btn = script;
        else plat::log::info("npc echo: an over-long script name is dropped");
    }
    // Must come before setPanelResource: the arrangement writes its own title and button caption,
    // and would otherwise overwrite those the record supplies.
    updatePanelType(panelType);
    if (talkStr.isMap()) {
        if (talkStr["resData"].isMap()) setPanelResource(talkStr["resData"]);
        const std::string path = npc::text(talkStr["func"]);
        // An over-long path leaves func empty, and the confirm button then sends no request for
        // the types that use it.
        if (path.size() <= npc::kMaxPathBytes) func = path;
    }
    return true;
}

// Changes the list to 360 wide and the given height while its top-left corner stays put, so
// repeated calls do not drift. With a vertical anchor of 0.5, a list at y 200 and 100 high has its
// top at 250; at height 160 it moves to y 170.
void PanelNpcTalk::resizeFirstList(float height) {
    auto list = under<plat::ListView>(mRoot.lock(), "lblList1");
    if (!list) return;
    const auto size = list->getContentSize();
    const auto anchor = list->getAnchorPoint();
    const float left = list->getPositionX() - anchor.x * size.width;
    const float top = list->getPositionY() + (1 - anchor.y) * size.height;
    list->setContentSize({360, height});
    list->setPosition(left + anchor.x * 360, top - (1 - anchor.y) * height);
}

void PanelNpcTalk::updatePanelType(const std::string& type) {
    auto root = mRoot.lock();
    if (!root) return;
    // Dividers and count line go back to a common state first; the branches below then change only
    // what differs.
    show(root, "img_npc_talk_line1", true);
    show(root, "img_npc_talk_line2", false);
    show(root, "lbl_task_count", false);
    auto list1 = under<plat::ListView>(root, "lblList1");
    auto list2 = under<plat::ListView>(root, "lblList2");
    auto button = under<plat::Button>(root, "btn_task_change");
    // A plain-text talkStr gives an empty record here, so the table's arrangements find no lists
    // or counts in it.
    const Value record = talkStr.isMap() ? talkStr : Value();
    if (type == "npc") {
        setText(root, "talk_title", "对话");
        if (button) button->setTitleText("关闭");
        resizeFirstList(130);
        updateList(list1, Value("     <font color=#dfcdaa>" + npc::text(talkStr) + "</font>"));
        show(root, "lblList2", false);
        show(root, "box_task_award", false);
        show(root, "lbl_task_award", false);
        setText(root, "lbl_task_name", npcName);
        show(root, "img_npc_talk_line1", false);
        show(root, "img_npc_talk_line2", true);
        return;
    }
    const Arrangement* a = arrangementOf(type);
    // A type without a table row, such as "kingguard", blanks the name and hides the second list,
    // leaving the first list and the award widgets untouched.
    if (!a) {
        setText(root, "lbl_task_name", "");
        show(root, "lblList2", false);
        return;
    }
    if (a->title) setText(root, "talk_title", a->title);
    if (a->button && button) button->setTitleText(a->button);
    resizeFirstList(160);
    // Filled after the resize because updateList takes each label's width from the list.
    updateList(list1, record["strs1"]);
    show(root, "lblList2", a->secondList);
    if (a->secondList) updateList(list2, record["strs2"]);
    show(root, "box_task_award", a->awardCells > 0);
    show(root, "lbl_task_award", a->awardCells > 0);
    if (a->awardCells > 0) arrangeAwards(a->awardCells);
    show(root, "lbl_task_name", false);
    show(root, "img_npc_talk_line2", a->secondDivider);
    if (a->countLine) {
        // "kuangzhu" has no second list, so its strs2 serves as the caption of the count line; the
        // other type with a count line has a countstr of its own. A count that is no number leaves
        // the caption by itself.
        const Value& caption = type == "kuangzhu" ? record["strs2"] : record["countstr"];
        const Value& count = record["count"];
        setText(root, "lbl_task_count", npc::text(caption) + (npc::number(count) ? count.toString() : ""));
        show(root, "lbl_task_count", true);
    }
    // Only a btnRes that is present and empty hides the button; a missing one leaves it as it is.
    if (type == "kuangzhu" && button && record["resData"].isMap() && record["resData"]["btnRes"].isString() &&
        record["resData"]["btnRes"].asString().empty())
        button->setVisible(false);
}

// The number of cells comes from the arrangement, two or three, and not from the awards received;
// cells beyond it are hidden.
void PanelNpcTalk::arrangeAwards(int cells) {
    auto root = mRoot.lock();
    const Value awards = talkStr.isMap() ? talkStr["awards"] : Value();
    const auto xs = cellPositions(cells, kAwardBoxWidth, kCellWidth);
    for (int i = 1; i <= 4; ++i) {
        auto cell = under<plat::Widget>(root, "item_icon_" + std::to_string(i));
        if (!cell) continue;
        if (i > cells) {
            cell->setVisible(false);
            continue;
        }
        // Placed before the awards are looked at, because without an award list the cells stay
        // visible.
        cell->setPositionX(xs[size_t(i - 1)]);
        if (!awards.isList()) continue;  // no awards: the cells stay shown and empty
        // A missing or malformed award hides its own cell and the others keep their places: with
        // one award of two, the first cell stays at 84 and is not centred.
        const bool has = size_t(i) <= awards.size() && awards[size_t(i - 1)].isMap();
        cell->setVisible(has);
        if (!has) continue;
        const Value& entry = awards[size_t(i - 1)];
        UIItem::ItemCellParam param;
        param.parent = cell;
        param.typeId = npc::wholeInt(entry["id"]);
        if (npc::number(entry["num"])) param.num = entry["num"];
        UIItem::getItem(param);
    }
}

void PanelNpcTalk::updateList(const std::shared_ptr<plat::ListView>& list, const Value& strs) {
    if (!list) return;
    // Emptied first, so a new filling replaces the old lines instead of adding to them.
    list->removeAllItems();
    const auto lines = npc::texts(strs, "echo text list");
    for (size_t i = 0; i < lines.size(); ++i) {
        UIRichLabelParams params;
        params.size = {list->getContentSize().width, 40};
        params.space = 10;
        params.name = "hintMsg" + std::to_string(i + 1);
        auto label = UIRichLabel::create(params);
        label->setName(params.name);
        // No link context: a talk link here sends nothing.
        label->setRichLabel(lines[i], Value(), 20.0f);
        list->pushBackCustomItem(label);
    }
}

// Each caption is replaced only when the record holds a string for it. An empty string counts and
// blanks the caption.
void PanelNpcTalk::setPanelResource(const Value& resData) {
    auto root = mRoot.lock();
    if (resData["talkTitle"].isString()) setText(root, "talk_title", resData["talkTitle"].asString());
    if (auto button = under<plat::Button>(root, "btn_task_change"); button && resData["btnName"].isString())
        button->setTitleText(resData["btnName"].asString());
}

void PanelNpcTalk::pushTaskChange() {
    static const std::string kCity = "npc.huangcheng.onPanelData";
    // Only these types use the script path from the record; a func that comes with another type is
    // ignored.
    const bool withFunc = panelType == "common" || panelType == "kuangzhu" || panelType == "shaozhu" ||
                          panelType == "dartaward";
    // The script name serves as path part and command: btn "huangcheng" gives the path
    // "npc.huangcheng.onPanelData" with cmd "huangcheng", whereas an empty btn sends cmd
    // "openKingCity" to that path. At most one branch runs, and "npc", unknown types or an empty
    // func send nothing.
    if (panelType == "city" && !btn.empty()) pushScript("npc." + btn + ".onPanelData", {{"cmd", btn}});
    else if (panelType == "city" || panelType == "kingguard") pushScript(kCity, {{"cmd", "openKingCity"}});
    else if (panelType == "huanggong") pushScript(kCity, {{"cmd", "enterKingCity"}});
    else if (withFunc && !func.empty()) pushScript(func, {{"cmd", "enter"}});
    // Reached whether or not a request went out, so the button always closes and plays the sound
    // when there is a player for it.
    npc::closePanel(kOpen);
    if (PlayAudio) PlayAudio->play(std::string("sound/accept.mp3"));
}

}  // namespace app
