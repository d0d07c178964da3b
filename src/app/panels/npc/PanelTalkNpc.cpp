/*
 * Draws an NPC dialog entirely from a server record: positioned texts, buttons, icons, images and
 * whole sub-layouts in a scroll area, plus a separate box of fixed buttons. The opening and each
 * fresh-NPC event go through updateNpc, which clears the area, stores the script path, settles
 * title and height, and only then draws the items. Buttons copy the path and request they need, so
 * they do not depend on later records. A sub-layout may hold a ranking list, filled at once from
 * the client's stored rows and again when the chart event arrives. scrollState carries the title's
 * effect on the area from one drawing to the next.
 */
#include "src/app/panels/npc/PanelTalkNpc.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/npc/npc_dialog_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/safe_format.h"
#include "src/app/ui/screen_registry.h"
#include "src/config.h"

namespace app {

namespace {

using plat::Value;

// Anchor codes 1 to 9; anything else is left-centre.
plat::Vec2 anchorOf(const Value& anch) {
    // Code 1 is the centre; 2 to 9 go clockwise round the edge from the bottom-left corner: 3 is
    // left-centre, 4 top-left, 6 top-right and 9 bottom-centre.
    static const plat::Vec2 kAnchors[9] = {{0.5f, 0.5f}, {0, 0}, {0, 0.5f}, {0, 1}, {0.5f, 1},
                                           {1, 1},       {1, 0.5f}, {1, 0}, {0.5f, 0}};
    auto code = npc::wholeInt(anch);
    return code && *code >= 1 && *code <= 9 ? kAnchors[*code - 1] : plat::Vec2{0, 0.5f};
}

// A coordinate that is missing or no number counts as 0.
plat::Vec2 positionOf(const Value& item) {
    return {static_cast<float>(npc::number(item["posX"]).value_or(0)),
            static_cast<float>(npc::number(item["posY"]).value_or(0))};
}

// Server time formatting never fails: the moment is held to years 1970 to 9999, with a
// day to spare for the local offset.
std::string clockText(const std::string& prefix, double seconds) {
    constexpr double kLast = 253402214400.0;  // 9999-12-31 00:00:00 UTC
    // Clamped before the conversion, since a double outside the integer's range has no defined
    // result. A negative moment is shown as second 0.
    const auto t = static_cast<int64_t>(std::clamp(seconds, 0.0, kLast));
    std::tm date = plat::Director::instance().getClock().localDate(t);
    char buf[32] = {};
    // When strftime returns 0 the buffer's content is unspecified, so it is emptied and the prefix
    // is shown alone. The format needs 19 characters and a terminator, well within 32.
    if (std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &date) == 0) buf[0] = '\0';
    return prefix + buf;
}

template <class T>
std::shared_ptr<T> under(const plat::NodePtr& root, const char* name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

}  // namespace

std::vector<WidgetNeed> PanelTalkNpc::widgets() {
    return {{"bg", ""},          {"Image_1_0", ""},    {"Image_2", ""},          {"panel_cheng", "Text"},
            {"npc_scroll", "ScrollView"}, {"Image_7", ""}, {"Image_8", ""},     {"panel_close", "Button"},
            {"box_fixed", ""},   {"lbl_Title", "Text"}};
}

// insertRanking and handleChartList look these widgets up by the same numbered names, so a renamed
// widget has to change in all three places.
std::vector<WidgetNeed> PanelTalkNpc::chartWidgets() {
    std::vector<WidgetNeed> out;
    for (int i = 1; i <= 5; ++i) out.push_back({"lbl_param_" + std::to_string(i), "Text"});
    out.push_back({"list_chart", "UITableView"});
    // The row template is the list's model, outside the tree the binding walks.
    out.push_back({"img_bg", "", true});
    for (int i = 1; i <= 5; ++i) out.push_back({"lbl_listItem_" + std::to_string(i), "Text", true});
    out.push_back({"img_rank", "", true});
    return out;
}

// The name is put into a file path by drawLayout, so only letters, digits and underscores pass; a
// dot or a slash could point outside the layout folder.
bool PanelTalkNpc::isLayoutName(const std::string& name) {
    if (!isPlainFileName(name) || name.size() > kMaxLayoutNameBytes) return false;
    // The cast matters: isalnum is undefined for a negative char, which bytes of non-ASCII text
    // can be.
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// No value means there is nothing usable to send. An empty string is still a valid request and is
// sent, so the two must stay distinct.
std::optional<std::string> PanelTalkNpc::requestText(const Value& funcIndex) {
    if (funcIndex.isString()) return funcIndex.asString();
    if (npc::number(funcIndex)) return funcIndex.toString();
    return std::nullopt;
}

plat::NodePtr PanelTalkNpc::initView(const Value& extend) {
    // A newly loaded layout has its full height, so the first titled drawing has to shrink it.
    scrollState = true;
    mRoot.reset();
    auto root = UILuaLoader::load("uilayout/PanelTalkNpc.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    mScroll = under<plat::ScrollView>(root, "npc_scroll");
    mFixed = under<plat::Widget>(root, "box_fixed");
    mTitle = under<plat::Text>(root, "lbl_Title");
    if (auto title = mTitle.lock()) title->setVisible(false);
    // The drawing needs the three widget references set just above. An opening without a talk_tab
    // leaves the area empty until a fresh-NPC event brings one.
    updateNpc(extend["talk_tab"]);
    EventProxy(NetClient, root)
        .addEventListener(EVENT_FRESH_NPC, [this](const Value& e) { handleFreshNpc(e); })
        .addEventListener(EVENT_REQCHART_LIST, [this](const Value&) { handleChartList(); });
    return root;
}

void PanelTalkNpc::handleFreshNpc(const Value& event) {
    // An event without a record is dropped here, because updateNpc would clear the present content
    // before noticing.
    if (event["talk_tab"].isMap()) updateNpc(event["talk_tab"]);
}

void PanelTalkNpc::updateNpc(const Value& talkTab) {
    auto scroll = mScroll.lock();
    if (!scroll) return;
    scroll->getInnerContainer()->removeAllChildren();
    // A record that is no map ends here with the items already removed; the title and the fixed
    // buttons stay as they were.
    if (!talkTab.isMap()) return;
    // Stored before any item is drawn, because each button copies the path when it is made.
    mFunc = npc::text(talkTab["func"]);
    // Comes before the height is set below: drawTitle resizes the visible area and sets the inner
    // size to match, which would undo the scroll height.
    drawTitle(talkTab["title"]);
    const auto items = npc::entries(talkTab["con_tab"], "con_tab", kMaxContentItems);
    // Positions count upwards from the bottom, so the highest posY decides the height: items at 40
    // and 470 give 470 + 30 = 500. Without a positive posY it is 30, and a huge one is held to
    // kMaxScrollHeight.
    double top = 0;
    for (const auto& item : items)
        if (item.isMap()) top = std::max(top, npc::number(item["posY"]).value_or(0));
    const float height = static_cast<float>(std::min(top, kMaxScrollHeight) + 30);
    scroll->setInnerContainerSize({scroll->getContentSize().width, height});
    scroll->jumpToTop();
    for (const auto& item : items)
        if (item.isMap()) drawItem(item);
    // A record without fixed_tab leaves the box alone, so fixed buttons from an earlier record
    // remain and still send to the path they were made with.
    if (talkTab["fixed_tab"].truthy()) drawFixed(talkTab["fixed_tab"], mFunc);
}

// A titled drawing after an opening or an untitled one shrinks the area by 40; titled
// drawings in a row keep that height; an untitled one sets 340. The centre stays.
void PanelTalkNpc::drawTitle(const Value& title) {
    // updateNpc holds the scroll area while it calls the drawing methods, so this lock and theirs
    // succeed without a check.
    auto scroll = mScroll.lock();
    auto label = mTitle.lock();
    const auto size = scroll->getContentSize();
    auto resize = [&](float h) {
        // Moves the position by the anchor's distance from the middle times the height lost, which
        // keeps the centre still. With the anchor at the bottom, going from 340 to 300 raises y by
        // 20; with a centred anchor nothing moves.
        const float ay = scroll->getAnchorPoint().y;
        scroll->setPositionY(scroll->getPositionY() + (0.5f - ay) * (size.height - h));
        scroll->setContentSize({kContentWidth, h});
        scroll->setInnerContainerSize({kContentWidth, h});
    };
    if (title.isMap()) {
        // Without this flag every titled record in a row would take another 40: 340, 300, 260 and
        // so on. An untitled drawing sets it again.
        if (scrollState) {
            resize(std::max(0.0f, size.height - kTitleShrink));
            scrollState = false;
        }
        if (label) {
            label->setVisible(true);
            label->setString(npc::text(title["str"]));
            label->setFontSize(npc::fontSize(title["fontSize"], 24));
            label->setTextColor(npc::rgba(npc::color(title["color"])));
        }
        return;
    }
    resize(kUntitledHeight);
    if (label) label->setVisible(false);
    scrollState = true;
}

// Entries of an unknown type draw nothing, and the rest of the record is still drawn.
void PanelTalkNpc::drawItem(const Value& item) {
    const std::string type = npc::text(item["mtype"]);
    if (type == "text") drawText(item);
    else if (type == "button") {
        if (auto scroll = mScroll.lock()) {
            auto button = createButton(item, mFunc);
            button->setPosition(positionOf(item));
            scroll->addChild(button);
        }
    } else if (type == "itemicon") drawItemIcon(item);
    else if (type == "image") drawImage(item);
    else if (type == "uif") drawLayout(item);
}

void PanelTalkNpc::drawText(const Value& item) {
    auto scroll = mScroll.lock();
    auto label = plat::Text::create("", "", npc::fontSize(item["fontSize"], 20));
    label->setTextColor(npc::rgba(npc::color(item["color"])));
    label->setAnchorPoint(anchorOf(item["anch"]));
    label->setPosition(positionOf(item));
    const std::string prefix = npc::text(item["str"]);
    scroll->addChild(label);
    auto time = npc::number(item["time"]);
    // An item without a numeric time is a plain label and needs no timer.
    if (!time) {
        label->setString(prefix);
        return;
    }
    // The clock counts on from the server's moment and never looks at the device's.
    auto seconds = std::make_shared<double>(*time);
    // Drawn at once, since the first tick comes a second later and the label would be blank until
    // then.
    label->setString(clockText(prefix, *seconds));
    // A raw pointer, because a shared one inside the label's own action would make the label keep
    // itself alive. The action runs on the label, so the pointer is valid whenever the callback
    // runs.
    plat::Text* raw = label.get();
    // The count sits behind a shared pointer, so each repeat goes on from the last value. Clearing
    // the scroll area removes the label and its clock with it.
    label->runAction(plat::RepeatForever::create(plat::Sequence::create(
        plat::DelayTime::create(1), plat::CallFunc::create([raw, prefix, seconds] {
            *seconds += 1;
            raw->setString(clockText(prefix, *seconds));
        }))));
}

void PanelTalkNpc::drawItemIcon(const Value& item) {
    auto scroll = mScroll.lock();
    std::string res = npc::text(item["res"]);
    auto frame = plat::ImageView::create(res.empty() ? "img_gezi_80" : res, plat::TextureResType::PLIST);
    frame->setPosition(positionOf(item));
    scroll->addChild(frame);
    UIItem::ItemCellParam param;
    param.parent = frame;
    param.typeId = npc::wholeInt(item["id"]);  // no id: an empty cell
    UIItem::getItem(param);
}

void PanelTalkNpc::drawImage(const Value& item) {
    const std::string res = npc::text(item["res"]);
    // An image has no fallback picture, unlike the frame of an item icon, so an entry without a
    // resource is skipped.
    if (res.empty()) return;
    auto scroll = mScroll.lock();
    auto image = plat::ImageView::create(res, plat::TextureResType::PLIST);
    // Nine-part scaling lets a "rule" image stretch to the content width without distorting its
    // ends; its height stays the picture's own.
    image->setScale9Enabled(true);
    if (npc::text(item["imgState"]) == "rule")
        image->setContentSize({kContentWidth, image->getContentSize().height});
    image->setAnchorPoint(anchorOf(item["anch"]));
    image->setPosition(positionOf(item));
    scroll->addChild(image);
}

void PanelTalkNpc::drawLayout(const Value& item) {
    const std::string res = npc::text(item["res"]);
    // The refused name is cut to the length limit before it is logged, so a huge string cannot
    // flood the log.
    if (!isLayoutName(res)) {
        plat::log::info("npc dialog: layout name \"" + res.substr(0, kMaxLayoutNameBytes) + "\" refused");
        return;
    }
    auto layout = std::dynamic_pointer_cast<plat::Widget>(UILuaLoader::load("uilayout/" + res + ".uif"));
    auto scroll = mScroll.lock();
    if (!layout || !scroll) return;
    // Must precede insertRanking: handleChartList searches for the list from the dialog's root and
    // would not find it in a detached layout.
    scroll->addChild(layout);
    insertRanking(layout);
}

// Titles the columns of a ranking layout and starts its filling. A header begins 10 left of the
// point on which its column's cells are centred. Layouts without these widgets pass through
// unchanged.
void PanelTalkNpc::insertRanking(const plat::WidgetPtr& layout) {
    static const char* const kHeaders[5] = {"排行", "姓名", "职业", "等级", "土豪值"};
    for (int i = 0; i < 5; ++i)
        if (auto header = under<plat::Text>(layout, ("lbl_param_" + std::to_string(i + 1)).c_str())) {
            header->setString(kHeaders[i]);
            header->setAnchorPoint({0, 0.5f});
            header->setPositionX(kListItemPos[i] - 10);
        }
    // Without a list there is nothing to fill: no request.
    if (!under<UITableView>(layout, "list_chart")) return;
    // Rows the client already holds are shown first; the request then fetches new ones, and the
    // chart event calls handleChartList again.
    handleChartList();
    if (NetClient) NetClient->GetChartInfo(kChartType, 1);
}

// Runs for the chart event as well as for a new layout, so the list may be absent; the event is
// then ignored. A chart not yet received gives no rows, and the table still draws its kChartRows
// places.
void PanelTalkNpc::handleChartList() {
    auto list = under<UITableView>(mRoot.lock(), "list_chart");
    if (!list || !NetClient) return;
    std::vector<ChartItem> rows;
    if (auto it = NetClient->mChartData.find(kChartType); it != NetClient->mChartData.end()) rows = it->second.rows;
    // The cell callback keeps its own unchanging copy of the rows, so a later change to the
    // client's chart data cannot invalidate the row pointers used below.
    auto shared = std::make_shared<const std::vector<ChartItem>>(std::move(rows));
    list->reloadData(kChartRows, [shared](plat::Widget& cell) {
        const int n = UITableView::itemIndexOf(cell);
        if (n < 1) return;
        if (auto bg = under<plat::ImageView>(cell.self(), "img_bg"))
            bg->loadTexture(n % 2 ? "img_bg_2" : "img_bg_1", plat::TextureResType::PLIST);
        // Item numbers start at 1 and may run past the data: with 7 rows, place 8 shows its number
        // and four blank columns.
        const ChartItem* row = size_t(n) <= shared->size() ? &(*shared)[size_t(n - 1)] : nullptr;
        std::string columns[5] = {std::to_string(n), "", "", "", ""};
        if (row) {
            columns[1] = row->name;
            // A job id missing from the table leaves the column blank.
            if (auto job = Const::job_name.find(row->job); job != Const::job_name.end()) columns[2] = job->second;
            columns[3] = std::to_string(row->lv);
            columns[4] = std::to_string(row->param);
        }
        // Player names go into plain labels: their text is never read as markup.
        for (int i = 0; i < 5; ++i)
            if (auto label = under<plat::Text>(cell.self(), ("lbl_listItem_" + std::to_string(i + 1)).c_str())) {
                // Written for blank columns too, so a cell that showed another row before keeps
                // none of its text.
                label->setString(columns[i]);
                label->setAnchorPoint({0.5f, 0.5f});
                label->setPosition(kListItemPos[i], 27);
            }
        if (auto rank = under<plat::ImageView>(cell.self(), "img_rank")) {
            // Only the first three places have a medal picture. It is hidden explicitly for the
            // others, in case the cell showed one before.
            rank->setVisible(n <= 3);
            if (n <= 3) {
                rank->loadTexture("img_chart_" + std::to_string(n), plat::TextureResType::PLIST);
                rank->setPosition(kListItemPos[0], 27);
            }
        }
    }, false);
}

// Makes a button that carries everything its tap needs; the caller places it and adds it to a
// parent. A given resource serves as both the normal and the pressed picture, while the default
// has a picture for each.
plat::ButtonPtr PanelTalkNpc::createButton(const Value& item, const std::string& func) {
    const std::string res = npc::text(item["res"]);
    auto button = plat::Button::create(res.empty() ? "btn_new2" : res, res.empty() ? "btn_new2_sel" : res, "",
                                       plat::TextureResType::PLIST);
    button->setTitleFontName(config::FONT_NAME);
    button->setTitleFontSize(npc::fontSize(item["fontSize"], 24));
    button->setTitleText(npc::text(item["name"]));
    button->setTitleColor(plat::Color3B::fromRGB(0xFFD700));
    button->getTitleRenderer()->enableOutline(npc::rgba(plat::Color3B::fromRGB(0x171717)), 1);
    // The width decides whether the button is resized; a height given alone is ignored. A width
    // without a height keeps the picture's height, and both are held to 0 to 4096, so a width of
    // 5000 becomes 4096.
    if (auto w = npc::number(item["w"])) {
        button->setScale9Enabled(true);
        const float h = static_cast<float>(npc::number(item["h"]).value_or(button->getContentSize().height));
        button->setContentSize({static_cast<float>(std::clamp(*w, 0.0, 4096.0)), std::clamp(h, 0.0f, 4096.0f)});
    }
    button->setPressedActionEnabled(true);
    button->setZoomScale(-0.12f);
    button->setTouchEnabled(true);
    // Worked out now and captured by value, so the tap depends neither on the record nor on this
    // panel object.
    const std::optional<std::string> request = requestText(item["funcIndex"]);
    const bool keepOpen = item["haveNext"].truthy();
    // The raw touch: the press plays no click sound.
    button->addTouchEventListener([func, request, keepOpen](plat::Widget*, plat::Widget::TouchEventType type) {
        // Other touch phases are ignored, so one tap sends at most one request.
        if (type != plat::Widget::TouchEventType::ENDED) return;
        if (func.empty() || func.size() > npc::kMaxPathBytes || !request || request->size() > npc::kMaxTextBytes)
            plat::log::debug("npc dialog: a button without a usable script path or request text sends nothing");
        else if (NetClient)
            NetClient->PushLuaTable(func, *request);
        // Closes even when nothing was sent, so an unusable button still dismisses the dialog. An
        // item with haveNext keeps it open, and a following record is drawn into the same dialog.
        if (!keepOpen) npc::closePanel(kOpen);
    });
    return button;
}

// Only "button" entries count; each keeps the record's path it was made with.
void PanelTalkNpc::drawFixed(const Value& fixedTab, const std::string& func) {
    auto box = mFixed.lock();
    if (!box) return;
    // The box is cleared first, so a new fixed_tab replaces the earlier buttons as a set, even if
    // it contains no button at all.
    box->removeAllChildren();
    size_t made = 0;
    for (const auto& entry : npc::entries(fixedTab, "fixed_tab", kMaxContentItems)) {
        if (!entry.isMap() || npc::text(entry["mtype"]) != "button") continue;
        // Counts buttons only, so entries of other types do not use up the limit. The check comes
        // before creation: exactly kMaxFixedButtons are made, and the next one ends the loop.
        if (++made > kMaxFixedButtons) {
            plat::log::info("npc dialog: more than " + std::to_string(kMaxFixedButtons) + " fixed buttons; the rest are dropped");
            break;
        }
        auto button = createButton(entry, func);
        button->setPosition(positionOf(entry));
        box->addChild(button);
    }
}

}  // namespace app
