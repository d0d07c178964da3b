/*
 * Shows chapters as pages of stages, with boxes to claim, and turns presses into script requests.
 * initView does the wiring once. onPanelOpen asks for "fresh", and handleFresh stores the reply in
 * mProgress before binding the pages, whose build callbacks read it. mChapter and mSection are the
 * shared selection: setHighlight writes both when a stage lights up, turnedTo writes the chapter
 * on a page turn, and the buttons send whatever they hold at the press. A "freshBoxData" reply
 * changes one chapter's boxes in place, while "fresh" rebuilds every page.
 */
#include "src/app/panels/events/challenge/PanelBreakUp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedDot.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_shader.h"
#include "src/app/util_text.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;
using events::find;
namespace bu = breakup;

// A position in the coordinates of the page that the stage or box is added to.
struct Spot {
    float x, y;
};
// Stage positions by section and first-pass box positions of stages 2, 4, 6; odd
// chapters first, even ones second.
constexpr Spot kStageSpots[2][6] = {{{-20, 200}, {80, 50}, {180, 290}, {355, 230}, {510, 80}, {580, 300}},
                                    {{-30, 130}, {40, 310}, {230, 80}, {350, 180}, {550, 270}, {650, 100}}};
// Columns stand for stages 2, 4 and 6, which boxSpot reaches by halving the stage's section.
constexpr Spot kBoxSpots[2][3] = {{{240, 270}, {480, 180}, {800, 450}}, {{230, 270}, {520, 470}, {820, 300}}};
constexpr const char* kStarBoxes[] = {"box_6", "box_12", "box_18"};
// Draw order of the star bar and the first-pass boxes inside a page. The stages are added after
// the bar with no order given, so this keeps them from covering it.
constexpr int kBoxZ = 10;
constexpr float kFirstBoxWidth = 70, kFirstBoxHeight = 60;
constexpr float kDragonLightY = 24;

// Row of the position tables: chapter 3 gives row 0, chapter 4 gives row 1.
int parity(int chapter) { return chapter % 2 != 0 ? 0 : 1; }
// The clamp keeps the index inside the table: a seventh stage would land on the sixth one's spot
// instead of reading past the row.
Spot stageSpot(int chapter, int j) { return kStageSpots[parity(chapter)][std::clamp(j, 1, 6) - 1]; }
// Section 4 halves to 2 and so takes column 1, {480, 180} in an odd chapter.
Spot boxSpot(int chapter, int j) { return kBoxSpots[parity(chapter)][std::clamp(j / 2, 1, 3) - 1]; }

// Accepts null, so callers can pass a lookup's result straight in. It is called for both states
// because a cloned or redrawn node may need its shade taken off again.
void grey(const plat::NodePtr& node, bool on) {
    if (!node) return;
    if (on) util::shadeNode({node, "gray"});
    else util::unshadeNode(node);
}

// Shows nothing while there is no NetClient.
void notice(const std::string& text) {
    if (NetClient) NetClient->alertLocalMsg(text, "alert");
}

}  // namespace

std::vector<WidgetNeed> PanelBreakUp::widgets() {
    return {{"PageView", "UIAsyncPageView"},
            {"bottomLayout", ""},
            {"lbl_section_info_0", "Text"},
            {"lbl_section_info", "Text"},
            {"btn_challenge", "Button"},
            {"btn_chart", "Button"},
            {"imgmiemoling", ""},
            {"btn_left", "Button"},
            {"btn_right", "Button"},
            {"Image_chapternum", ""},
            {"Image_5", "ImageView"},
            {"box_baoxiang", ""},
            {"progressBar", ""},
            {"box_6", "Button"},
            {"box_12", "Button"},
            {"box_18", "Button"},
            {"modeltask", ""},
            {"btntask", "Button"},
            {"modelbtn", ""},
            {"imgLight", ""},
            {"img_dragon_light", ""},
            {"lbltask", "Text"},
            {"boss_name_bg", ""},
            {"img_moji", ""},
            {"bossname", "Text"},
            {"lbltask_achieve", ""},
            {"star1", ""},
            {"star2", ""},
            {"star3", ""},
            {"layerInfo", ""},
            {"layerinfobg", ""},
            {"lblinfo_power", ""},
            {"lblinfo_level", "Text"},
            {"lblinfo_num", "Text"},
            {"lblinfo_danger", ""},
            {"imgtaskinfo", "ImageView"},
            {"taskimg", "ImageView"},
            {"awardicon1", ""},
            {"awardicon2", ""},
            {"btn_enter", "Button"},
            {"layerFirstPass", ""},
            {"img_firstpass_title", "ImageView"},
            {"lbl_first_task_name", "Text"},
            {"firstList", "UITableView"},
            {"btn_first_sure", "Button"},
            // The reward list's template is its model, outside the tree the binding walks.
            {"render", "", true},
            {"img_icon", "", true}};
}

plat::NodePtr PanelBreakUp::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    // A failed load or binding ends here, before any member is set. Past this point widgets such
    // as PageView, bottomLayout and the two arrows are used without a null test, so the layout has
    // to contain them.
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    // The templates leave the tree: each page gets clones.
    mStarBarModel = find<plat::Widget>(root, "box_baoxiang");
    // The members own the two templates, so they outlive removal from the tree and can be cloned
    // whenever a page is built.
    mStageModel = find<plat::Widget>(root, "modeltask");
    mStarBarModel->removeFromParent();
    mStageModel->removeFromParent();
    auto pages = find<UIAsyncPageView>(root, "PageView");
    mPages = pages;
    pages->setClippingEnabled(true);  // the neighbours stand beside the shown page
    // The three page callbacks are registered once, before handleFresh binds any data. The entry
    // they receive is the chapter number put in the list there, counted from 1.
    pages->addPageInitFunc([this](plat::Widget& page, const Value& entry, int) { buildPage(page, entry.asInt()); });
    pages->addEventListener([this](UIAsyncPageView&, const Value& entry, int) { turnedTo(entry.asInt()); });
    pages->addPageUpdateFunc([this](UIAsyncPageView& view) { sinkBar(view); });
    // Resting height of the bar. sinkBar subtracts from this value on each update, so repeated
    // scrolling cannot make the bar drift.
    mBarY = find<plat::Widget>(root, "bottomLayout")->getPositionY();
    util::asyncload(root, "Image_5", "needload/img_breakup_info_bg2.jpg");

    auto left = find<plat::Widget>(root, "btn_left"), right = find<plat::Widget>(root, "btn_right");
    for (const auto& arrow : {left, right}) {
        UIRedDot::addRedPointToTarget(arrow);
        if (auto dot = arrow->getChildByName("redPoint")) {
            // Upright at the middle of the arrow's upper part, also on the turned left arrow.
            const plat::Size s = arrow->getContentSize();
            // The absolute value and the remainder make -180 and 540 count as turned too. On a
            // turned arrow 40 high the dot is placed at y 10, which the half turn shows at 30, the
            // same height as on the upright arrow.
            const bool turned = std::fmod(std::fabs(arrow->getRotation()), 360.f) == 180.f;
            dot->setRotation(turned ? 180.f : 0.f);
            dot->setPosition({s.width / 2, turned ? s.height / 4 : s.height * 3 / 4});
            dot->setVisible(false);
        }
    }
    UIRedPoint::addUIPoint(left, [this](plat::Widget*, UIRedPoint::TouchType) {
        if (auto v = mPages.lock(); v && v->currentDataIndex() > 1) {
            v->scrollToPrev();
            showChapterNumber(v->currentDataIndex() - 1);
        }
    });
    // No limit is tested here: turnedTo switches this arrow's touch off when the player may not go
    // on, and showChapterNumber hides it from chapter 5.
    UIRedPoint::addUIPoint(right, [this](plat::Widget*, UIRedPoint::TouchType) {
        if (auto v = mPages.lock()) v->scrollToNext();
    });
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btn_challenge"),
                           [this](plat::Widget*, UIRedPoint::TouchType) { mCards->openStage(mChapter, mSection); });
    // Sends the selection as it stands at the press, so it enters the stage that setHighlight
    // stored last unless a page turn has since changed the chapter.
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btn_enter"), [this](plat::Widget*, UIRedPoint::TouchType) {
        pushScript(kScript, {{"actionid", "enterMap"}, {"params", plat::ValueList{Value(mChapter), Value(mSection)}}});
    });
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btn_chart"), [](plat::Widget*, UIRedPoint::TouchType) {
        events::closePanel(kOpen);
        if (AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", "btn_main_rank"}, {"tab", 6}});
    });
    mCards = std::make_unique<BreakUpCards>(root);
    ReplyRouter(root, {"PanelBreakUp"})
        .on("fresh", [this](const Reply& r) { handleFresh(r.data); })
        .on("getTaskInfo", [this](const Reply& r) { mCards->fillStage(r.data["config"]); })
        .on("boxData", [this](const Reply& r) { mCards->showBox(r.data); })
        .on("freshBoxData", [this](const Reply& r) { refreshBoxes(r.data); });
    return root;
}

// Clears the selection left from the last opening. The screen is filled only when the "fresh"
// reply arrives.
bool PanelBreakUp::onPanelOpen(const Value&) {
    mChapter = 0;
    mSection = 0;
    mCards->addCloseButtons();
    pushScript(kScript, {{"actionid", "fresh"}, {"params", plat::ValueList{}}});
    return true;
}

// The highlight goes off before the item is forgotten, because setHighlight also stops the light's
// endless fading. Switching it off leaves mChapter and mSection as they are.
bool PanelBreakUp::onPanelClose() {
    mCards->hide();
    if (auto item = mCurTaskItem.lock()) setHighlight(item, false);
    mCurTaskItem.reset();
    return true;
}

// Takes a chapter counted from 1 and returns null for 0, negative numbers and chapters beyond the
// reply. The pointer leads into mProgress, so do not keep it past the next "fresh", which replaces
// that data.
const bu::Chapter* PanelBreakUp::chapterData(int chapter) const {
    if (chapter < 1 || static_cast<size_t>(chapter) > mProgress.chapters.size()) return nullptr;
    return &mProgress.chapters[static_cast<size_t>(chapter - 1)];
}

// Every "fresh" builds the pages anew, so a stage passed since the last opening shows as
// passed (the cached screen would otherwise keep the pages of its first opening).
void PanelBreakUp::handleFresh(const Value& data) {
    auto root = mRoot.lock();
    auto pages = mPages.lock();
    if (!root || !pages) return;
    // Must come before bindData, since buildPage and the stage drawing take everything they show
    // from mProgress.
    mProgress = bu::readFresh(data);
    mChapter = mProgress.curChapter;
    mSection = mProgress.curSection;
    // The item belongs to a page that is about to be removed. The stage that is next in line
    // becomes the current item again when its page is built.
    mCurTaskItem.reset();
    plat::ValueList chapters;
    // Entries are chapter numbers, not list offsets, so buildPage and turnedTo can use them
    // directly as chapters.
    for (int c = 1; c <= bu::pagedChapters(mProgress); ++c) chapters.push_back(Value(c));
    pages->removeAllPages();
    pages->bindData(Value(chapters));
    pages->setCurPageIndex(bu::shownChapter(mProgress));

    auto holder = find<plat::Widget>(root, "imgmiemoling");
    // The label is created on the first reply and found by name on later ones, which only replace
    // its text.
    auto label = std::dynamic_pointer_cast<UIRichLabel>(holder->getChildByName("lbl_scrolls"));
    if (!label) {
        UIRichLabelParams p;
        p.size = {0, 0};
        p.ignoreSize = true;
        p.anchor = {0.5f, 0.5f};
        p.name = "lbl_scrolls";
        label = UIRichLabel::create(p);
        label->setName("lbl_scrolls");
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition({100, 20});
        holder->addChild(label);
    }
    // The ticket count is escaped because it is placed inside markup, where a stray tag character
    // would change the line.
    label->setRichLabel("<font color=#FFCC00>拥有副本卷轴:</font><font color=#fddfae>" +
                        util::escapeMarkup(events::shown(mProgress.ticket)) + "</font>");
}

// Draws nothing for a chapter without data. The background goes in first so that it lies beneath
// the stages and boxes.
void PanelBreakUp::buildPage(plat::Widget& page, int chapter) {
    const bu::Chapter* c = chapterData(chapter);
    if (!c) return;
    auto background = plat::ImageView::create();
    background->setName("img_page_bg");
    background->setAnchorPoint({0, 0});
    background->loadTexture("needload/img_breakup_bg" + std::to_string(chapter % 2 ? 1 : 2) + ".jpg");
    page.addChild(background);
    if (mStarBarModel) {
        auto bar = mStarBarModel->clone();
        bar->setVisible(true);
        page.addChild(bar, kBoxZ);
        if (auto image = find<plat::Widget>(bar, "progressBar")) UILoadingBar::create(image)->setLabelVisible(false);
        for (int i = 1; i <= bu::kStarBoxes; ++i) {
            auto box = find<plat::Widget>(bar, kStarBoxes[i - 1]);
            // Above the bar, which the loading bar re-adds over them: a full bar hides no box.
            if (box) box->setLocalZOrder(1);
            // The box number i is fixed at build time but the chapter is read at the press, so
            // mChapter has to follow the shown page, as turnedTo makes it do.
            UIRedPoint::addUIPoint(box, [this, i](plat::Widget*, UIRedPoint::TouchType) {
                pushScript(kScript, {{"actionid", "box"}, {"params", plat::ValueList{Value(i), Value(mChapter)}}});
            });
        }
        // Comes after the bar is in the page and its loading bar exists, because drawStarBar looks
        // both up by name from the page.
        drawStarBar(page, *c, false);
    }
    for (size_t j = 1; j <= c->stages.size(); ++j) buildStage(page, chapter, static_cast<int>(j), c->stages[j - 1]);
    // Every second stage has a first-pass box: a chapter with five stages gets boxes for 2 and 4.
    for (int j = 2; j <= static_cast<int>(c->stages.size()); j += 2) buildFirstBox(page, chapter, j);
}

// Redraws the star bar of a built page from the chapter data, without asking the server. With
// pressOnlyUntaken false the touch state stays as it was; refreshBoxes passes true, so a box reply
// is what switches taken boxes off.
void PanelBreakUp::drawStarBar(plat::Widget& page, const bu::Chapter& c, bool pressOnlyUntaken) {
    auto bar = page.getChildByName("box_baoxiang");
    if (!bar) return;
    if (auto loading = find<UILoadingBar>(bar, "progressBar")) loading->setPercent(c.stars, c.maxStar);
    for (int i = 1; i <= bu::kStarBoxes; ++i) {
        auto box = find<plat::Widget>(bar, kStarBoxes[i - 1]);
        if (!box) continue;
        const bool taken = bu::taken(c.boxCon, i);
        events::setFrame(box, taken ? std::string("img_box_open") : "img_box_" + std::to_string(i));
        // The same box is redrawn in place, so the halo has to be removed explicitly or a claimed
        // box would go on glowing.
        if (bu::starBoxGlows(c, i)) util::addHaloToButton(box, "img_light_box");
        else box->removeChildByName(util::kHaloName);
        if (pressOnlyUntaken) box->setTouchEnabled(!taken);
    }
}

// Clones the stage template and decides its state by comparing stage numbers. With a progress
// number of 7, stage 7 is passed and shows stars, stage 8 is next and gets the highlight, and
// stage 9 is grey.
void PanelBreakUp::buildStage(plat::Widget& page, int chapter, int j, const bu::Stage& s) {
    if (!mStageModel) return;
    auto item = mStageModel->clone();
    item->setName("taskItem" + std::to_string(j));
    item->setVisible(true);
    const Spot spot = stageSpot(chapter, j);
    item->setPosition({spot.x, spot.y});
    const int n = bu::stageNumber(chapter, j), progress = bu::progressNumber(mProgress);
    const bool passed = n <= progress, next = n == progress + 1;
    // These properties are all that pressStage and setHighlight know about a stage, so they are
    // set before setHighlight is called below.
    item->setProp("chapter", chapter);
    item->setProp("section", j);
    item->setProp("number", n);
    item->setProp("cost", bu::costLine(s));
    page.addChild(item);

    if (auto t = find<plat::Text>(item, "lbltask")) {
        t->setString("挑战次数:" + events::shown(s.passtimes) + "/" + events::shown(s.challengeTimes));
        t->enableOutline({0, 0, 0, 255}, 1);
    }
    if (auto t = find<plat::Text>(item, "bossname")) {
        t->setString(s.bossname);
        t->enableOutline({0, 0, 0, 255}, 1);
    }
    events::show(item, "boss_name_bg", s.boss);
    events::show(item, "img_moji", s.boss);
    events::show(item, "lbltask_achieve", false);
    auto task = find<plat::Button>(item, "btntask");
    if (task) {
        // The picture button takes no touches itself; modelbtn, given a fixed size below, takes
        // them for the whole stage.
        task->setTouchEnabled(false);
        if (s.boss) {
            const std::string file = "needload/breakup_" + std::to_string(chapter) + "_" + std::to_string(j) + ".png";
            task->loadTextures(file, file, "", plat::TextureResType::LOCAL);
        } else {
            events::setFrame(task, "img_breakup_normal");
        }
    }
    if (auto touch = find<plat::Widget>(item, "modelbtn")) {
        touch->setContentSize({kStageWidth, kStageHeight});
        touch->setTouchEnabled(true);
        // The listener hangs on a child of the item, so a strong pointer here would form a cycle
        // and the item would not be freed with its page.
        std::weak_ptr<plat::Widget> weak = item;
        touch->addTouchEventListener([this, weak](plat::Widget*, plat::Widget::TouchEventType type) {
            // Selects at touch down, without waiting for the release.
            if (type == plat::Widget::TouchEventType::BEGAN) pressStage(weak);
        });
    }
    for (int k = 1; k <= 3; ++k) {
        auto star = find<plat::Widget>(item, "star" + std::to_string(k));
        if (!star) continue;
        star->setVisible(passed);
        // A passed stage with 2 stars shows stars 1 and 2 in colour and star 3 grey; before the
        // pass all three are hidden.
        grey(star, k > s.stars);
    }
    grey(task, !passed && !next);
    grey(find<plat::Widget>(item, "boss_name_bg"), !passed && !next);
    // Puts out both lights first, whatever state the template's clone brings along.
    setHighlight(item, false);
    if (next) {
        // Beyond lighting the stage, this moves mChapter and mSection to it, so building the page
        // also preselects the next stage to play.
        setHighlight(item, true);
        events::setText(mRoot.lock(), "lbl_section_info", bu::costLine(s));
    }
}

void PanelBreakUp::buildFirstBox(plat::Widget& page, int chapter, int j) {
    const std::string name = "boxfirst" + std::to_string(j);
    // Keeps a page from getting a second box for the same stage.
    if (page.getChildByName(name)) return;
    auto box = plat::Button::create();
    box->setName(name);
    // A size of its own, so a box whose picture is missing still takes its taps.
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize({kFirstBoxWidth, kFirstBoxHeight});
    const Spot spot = boxSpot(chapter, j);
    box->setPosition({spot.x, spot.y});
    page.addChild(box, kBoxZ);
    drawFirstBox(box, chapter, j);
    UIRedPoint::addUIPoint(box, [this, chapter, j](plat::Widget*, UIRedPoint::TouchType) {
        // At chapter 3, section 4, boxes 2 and 4 of chapter 3 and all boxes of chapters 1 and 2
        // ask the server; box 6 of chapter 3 only shows the locked notice.
        if (chapter < mProgress.curChapter || (chapter == mProgress.curChapter && j <= mProgress.curSection)) {
            // The action is the same as for star boxes; the "first" flag tells them apart. Here
            // the first parameter is the stage's section, not a box number from 1 to 3.
            pushScript(kScript, {{"actionid", "box"}, {"first", true}, {"params", plat::ValueList{Value(j), Value(chapter)}}});
        } else {
            notice(kLocked);
        }
    });
}

void PanelBreakUp::drawFirstBox(const plat::WidgetPtr& box, int chapter, int j) {
    const bu::Chapter* c = chapterData(chapter);
    if (!box || !c) return;
    const bool passed = bu::stageNumber(chapter, j) <= bu::progressNumber(mProgress);
    // True means the reward is still to be claimed, although the picture with "open" in its name
    // is the one for a claimed box.
    const bool open = !bu::taken(c->firstCon, j);
    events::setFrame(box, !passed ? "img_box_grey" : open ? "img_box_color" : "img_box_grey_open");
    // A box not yet reached stays pressable so that a tap can show the locked notice. Only a
    // claimed box takes no taps.
    box->setTouchEnabled(!passed || open);
}

// Lights or darkens one stage: odd sections use imgLight, even ones the fading dragon light. Only
// switching on changes the selection, so callers may darken other stages afterwards without losing
// it.
void PanelBreakUp::setHighlight(const plat::WidgetPtr& item, bool on) {
    if (!item) return;
    const int section = item->getProp("section").asInt();
    const bool even = section % 2 == 0;
    events::show(item, "imgLight", on && !even);
    auto light = find<plat::Widget>(item, "img_dragon_light");
    if (light) {
        // Ends any fading still running, so lighting a stage twice does not stack two endless
        // actions.
        light->stopAllActions();
        light->setVisible(on && even);
        if (on && even) {
            light->setPositionY(kDragonLightY);
            light->runAction(plat::RepeatForever::create(
                plat::Sequence::create(plat::FadeOut::create(0.5f), plat::FadeIn::create(0.5f))));
        }
    }
    if (!on) return;
    mCurTaskItem = item;
    mChapter = item->getProp("chapter").asInt();
    mSection = section;
}

// Moves the selection to the pressed stage; pressing the current one again does nothing. A locked
// stage still shows its cost line, but the highlight and the selection stay where they were.
void PanelBreakUp::pressStage(const std::weak_ptr<plat::Widget>& weak) {
    auto item = weak.lock();
    if (!item || item == mCurTaskItem.lock()) return;
    events::setText(mRoot.lock(), "lbl_section_info", item->getProp("cost").toString());
    // One past the progress number is allowed: at 7, stage 8 can be chosen and stage 9 brings the
    // notice.
    if (item->getProp("number").asInt() > bu::progressNumber(mProgress) + 1) {
        notice(kLocked);
        return;
    }
    if (auto before = mCurTaskItem.lock()) setHighlight(before, false);
    setHighlight(item, true);
    // Darkens every other stage of this page, so one that is lit without being mCurTaskItem goes
    // out too. The cast may yield null, which setHighlight ignores.
    if (auto page = item->getParent())
        for (const auto& child : page->getChildren())
            if (child != item && child->getName().rfind("taskItem", 0) == 0)
                setHighlight(std::dynamic_pointer_cast<plat::Widget>(child), false);
}

// Brings the arrows, star bar, red dots and chapter number in line with the page now shown, all
// from mProgress and without a request.
void PanelBreakUp::turnedTo(int chapter) {
    auto root = mRoot.lock();
    auto pages = mPages.lock();
    if (!root || !pages) return;
    mChapter = chapter;
    auto left = find<plat::Widget>(root, "btn_left"), right = find<plat::Widget>(root, "btn_right");
    left->setVisible(chapter > 1);
    // Chapters before the current one can always be left forwards, the current one only once its
    // last stage is reached. With current chapter 3, page 2 leads on, and page 3 does so only when
    // curSection equals kStages.
    const bool onward = chapter < mProgress.curChapter || (chapter == mProgress.curChapter && mProgress.curSection == bu::kStages);
    right->setTouchEnabled(onward);
    right->setBright(onward);
    if (auto page = pages->getRealPage(chapter))
        if (const bu::Chapter* c = chapterData(chapter)) drawStarBar(*page, *c, false);
    // Each arrow's dot speaks for the neighbouring chapter it leads to, not for the one shown.
    if (auto dot = left->getChildByName("redPoint")) dot->setVisible(bu::hasUnclaimedBox(mProgress, chapter - 1));
    if (auto dot = right->getChildByName("redPoint")) dot->setVisible(bu::hasUnclaimedBox(mProgress, chapter + 1));
    showChapterNumber(chapter);
}

// Draws the number and also decides whether the right arrow is visible; whether that arrow reacts
// to touch is decided separately in turnedTo.
void PanelBreakUp::showChapterNumber(int chapter) {
    auto root = mRoot.lock();
    auto holder = find<plat::Widget>(root, "Image_chapternum");
    if (!holder) return;
    auto digits = std::dynamic_pointer_cast<plat::TextAtlas>(holder->getChildByName("lbl_chapter_name"));
    if (!digits) {
        digits = plat::TextAtlas::create("", "fonts/clip_zhangjiesuzi.png", 30, 30, "1");
        digits->setName("lbl_chapter_name");
        const plat::Size s = holder->getContentSize();
        digits->setAnchorPoint({0.5f, 0.5f});
        digits->setPosition({s.width / 2, s.height / 2});
        holder->addChild(digits);
    }
    digits->setString(bu::chapterDigits(chapter));
    events::show(root, "btn_right", chapter < 5);
}

// How far the bar sinks during a page turn: nothing on a whole page, the full kMaxSink halfway
// between two. With pages 800 wide and x at -1000, the remainder is 200, the fraction 0.25 and the
// result half of kMaxSink.
float PanelBreakUp::sinkFor(float x, float pageWidth) {
    if (pageWidth <= 0) return 0;
    float into = std::fmod(-x, pageWidth);
    // Pulling before the first page makes x positive and the remainder negative: x at 100 gives
    // -100, brought back to 700, so the bar sinks a little there as well.
    if (into < 0) into += pageWidth;
    const float fraction = into / pageWidth;
    return kMaxSink * 2 * std::min(fraction, 1 - fraction);
}

void PanelBreakUp::sinkBar(UIAsyncPageView& view) {
    auto bar = find<plat::Widget>(mRoot.lock(), "bottomLayout");
    if (!bar) return;
    bar->setPositionY(mBarY - sinkFor(view.getInnerContainerPosition().x, view.getContentSize().width));
}

// Applies a box reply to one chapter whose page is already built, leaving the other pages and the
// selection alone.
void PanelBreakUp::refreshBoxes(const Value& data) {
    const auto chapter = events::wholeInt(data["chapter"]);
    auto pages = mPages.lock();
    if (!chapter || !pages || !pages->isBuilt(*chapter) || !chapterData(*chapter)) return;
    auto page = pages->getRealPage(*chapter);
    if (!page) return;
    // The chapterData test above has proved the chapter to be within range, so this index is
    // valid.
    bu::Chapter& c = mProgress.chapters[static_cast<size_t>(*chapter - 1)];
    if (!data["first"].truthy()) {
        // A field that is absent or of another type keeps its earlier value, and the bar is
        // redrawn from what is then stored.
        if (data["boxCon"].isString()) c.boxCon = events::shown(data["boxCon"]);
        if (auto stars = events::number(data["stars"])) c.stars = *stars;
        drawStarBar(*page, c, true);
        return;
    }
    // Stored before the box is looked up, so the claim is remembered even if there is no box to
    // redraw.
    if (data["firstCon"].isString()) c.firstCon = events::shown(data["firstCon"]);
    const auto index = events::wholeInt(data["index"]);
    if (!index) return;
    // The index is the stage's section, the same number buildFirstBox put into the box's name.
    auto box = std::dynamic_pointer_cast<plat::Widget>(page->getChildByName("boxfirst" + std::to_string(*index)));
    if (!box) return;
    const bool open = !bu::taken(c.firstCon, *index);
    events::setFrame(box, open ? "img_box_color" : "img_box_grey_open");
    box->setTouchEnabled(open);
}

}  // namespace app
