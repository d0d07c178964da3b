/*
 * Reads the stored announcements, lists their titles and shows the chosen one's text, then leads
 * on to login or server selection. Entering the scene loads the layout, takes the row template out
 * of the list and parses annc.json from the writable path. The parsed pairs go into game.annc, and
 * a row holds only an index into it, which showContent checks before use. The rows are built once
 * per scene object, and the enter button works once per entry.
 */
#include "src/app/scenes/scene_notice.h"

#include <algorithm>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/file_writer.h"
#include "platform/core/log.h"
#include "platform/native/cache_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/stand_in_names.h"
#include "platform/ui/texture_cache.h"
#include "src/app/game.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/scene_registry.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/scenes/scene_login.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/utilapp.h"

namespace app {

namespace {

std::vector<std::string> splitPlain(const std::string& text, const std::string& sep) {
    return *utilapp::split(text, sep);
}

// The rich label and the inner container of the scroll view share this width, so both follow a
// change here.
constexpr float kContentWidth = 350;

}  // namespace

// The row template is the list's first item; rows are copies of it, so it leaves the list.
plat::WidgetPtr firstItem(plat::ListView& list) {
    plat::WidgetPtr item = list.getItem(0);
    if (item) list.removeItem(0);
    return item;
}

// The count includes skipped pieces but is capped: "a|||b###c###d|||e|||f" gives the announcements
// a/b and d/e with the count 3, while 250 pieces give the count 100.
std::pair<std::vector<Announcement>, size_t> parseAnnouncements(const std::string& text) {
    std::vector<Announcement> out;
    auto pieces = splitPlain(text, "###");
    for (const auto& piece : pieces) {
        auto parts = splitPlain(piece, "|||");
        if (parts.size() < 2) continue;
        // Tested after the malformed pieces are skipped, so only usable ones fill the limit, and
        // the log line appears only if one more usable piece exists.
        if (out.size() == kMaxAnnouncements) {
            plat::log::info("announcements past the first " + std::to_string(kMaxAnnouncements) + " left out");
            break;
        }
        out.push_back({parts[0], parts[1]});
    }
    return {out, std::min(pieces.size(), kMaxAnnouncements)};
}

void SceneNotice::onEnter() {
    plat::Scene::onEnter();
    mRoot = scenes::loadScreen("SceneNotice");
    // Without a layout mEnterFlag stays false, so doLogin does nothing.
    if (!mRoot) return;
    auto win = plat::Director::instance().getWinSize();
    if (auto box = scenes::child(mRoot, "box_annc")) {
        box->setPosition(win.width / 2, win.height / 2);
        box->setLocalZOrder(1);
    }
    if (auto bg = scenes::child(mRoot, "Image_Bg")) {
        bg->setPosition(win.width / 2, win.height / 2);
        scenes::showLoginBackground(bg);
    }
    // The text's default colour is dark: its backdrop's stand-in must be light.
    if (auto paper = scenes::child(mRoot, "img_annc_paper")) paper->setProp(plat::kStandInPaper, plat::Value(true));
    // The row template never shows, whether announcements come or not.
    if (auto list = std::dynamic_pointer_cast<plat::ListView>(scenes::child(mRoot, "list_type")))
        mRowTemplate = firstItem(*list);
    scenes::onClick(mRoot, "btn_enter", [this] { doLogin(); });
    addChild(mRoot);
    mEnterFlag = true;
    scenes::setVisible(mRoot, "box_annc", false);
    showAnnc();
}

void SceneNotice::showAnnc() {
    scenes::setVisible(mRoot, "box_annc", true);
    getAnncInfo();
}

void SceneNotice::getAnncInfo() {
    auto list = std::dynamic_pointer_cast<plat::ListView>(scenes::child(mRoot, "list_type"));
    if (list) {
        list->setTouchEnabled(true);
        list->setBounceEnabled(true);
    }
    auto& files = plat::FileUtils::instance();
    std::string path = files.getWritablePath() + "annc.json";
    auto& writer = plat::FileWriter::instance();
    // An empty writable path would leave the bare relative name "annc.json", so it is ruled out
    // first. With no file, game.annc keeps what it held and no rows are made.
    if (!files.getWritablePath().empty() && writer.exists(path)) {
        auto [annc, pieces] = parseAnnouncements(writer.read(path));
        game.annc = plat::Value::list();
        for (const auto& a : annc)
            game.annc.push(plat::Value(plat::ValueMap{{"title", a.title}, {"content", a.content}}));
        // A further call renews game.annc but leaves the existing rows alone.
        if (list && !mListBuilt) {
            mListBuilt = true;
            const plat::WidgetPtr& tmpl = mRowTemplate;
            list->removeAllItems();
            list->setItemsMargin(10);
            // Without a template no row is made, yet the first text is still shown below.
            for (size_t i = 0; tmpl && i < annc.size(); ++i) {
                auto row = tmpl->clone();
                row->setVisible(true);
                // Names count from 1 and indexes from 0: annc_row1 opens announcement 0.
                row->setName("annc_row" + std::to_string(i + 1));
                if (auto b = std::dynamic_pointer_cast<plat::Button>(row)) b->setTitleText(annc[i].title);
                row->setTouchEnabled(true);
                scenes::onClick(row, [this, i] { showContent(i); });
                list->pushBackCustomItem(row);
            }
            if (!annc.empty()) showContent(0);
        }
    }
    scenes::setVisible(mRoot, "box_annc", true);
}

void SceneNotice::showContent(size_t index) {
    if (!game.annc.isList() || index >= game.annc.size()) return;
    auto scroll = std::dynamic_pointer_cast<plat::ScrollView>(scenes::child(mRoot, "scroll_annc"));
    if (!scroll) return;
    // The previous text goes first, found by the name given to the label below; otherwise the
    // texts would pile up.
    scroll->removeChildByName("rich_annc");
    UIRichLabelParams params;
    params.size = {kContentWidth, 0};
    params.space = 5;
    params.name = "rich_annc";
    auto label = UIRichLabel::create(params);
    label->setName("rich_annc");
    label->setAnchorPoint({0.5f, 1});
    plat::Size laid = label->setRichLabel(game.annc[index].get("content").toString(), plat::Value("label"), 18.0f,
                                          plat::Value(0x575654));
    scroll->addChild(label);
    // The label hangs by its top edge from the top of the inner container. With a view 400 high, a
    // text of 250 gives 400 and starts at the top, not the bottom; a text of 900 gives 900 and
    // scrolls.
    float height = std::max(laid.height, scroll->getContentSize().height);
    scroll->setInnerContainerSize({kContentWidth, height});
    label->setPosition(scroll->getContentSize().width / 2, height);
}

void SceneNotice::doLogin() {
    if (!mEnterFlag) return;
    // Cleared before the sheet starts loading, so a second tap during the load starts nothing.
    mEnterFlag = false;
    scenes::loadSheet(
        "uipic/SceneSelectServer2",
        [] {
            // The key is read when the sheet has loaded, not at the tap.
            auto next = newScene(game.gameKey.empty() ? "SceneLogin" : "SceneSelectServer");
            if (next) plat::Director::instance().replaceScene(next);
        },
        ref());
}

void SceneNotice::onExit() {
    plat::Scene::onExit();
    remove_frames("uipic/SceneNotice");
    plat::CacheManager::instance().releaseUnused(false);
}

}  // namespace app
