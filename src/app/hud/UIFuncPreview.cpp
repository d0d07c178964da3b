/*
 * Shows a preview panel from server records and slides it sideways with the layout. The panel is
 * built on the first visible record and afterwards only shown, hidden or moved. The wanted x
 * position lives apart from the panel, so a layout change made before the panel exists still
 * decides where it appears.
 */
#include "src/app/hud/UIFuncPreview.h"

#include <cctype>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/util_widget.h"
#include "src/app/ui/screen_registry.h"

namespace app::UIFuncPreview {

namespace {

constexpr size_t kMaxArtKey = 64;
constexpr float kIconScale = 0.7f;

struct View {
    plat::NodeRef scene, preview;
    // The panel's right edge in the current layout; createPreview reads it, so init sets it before
    // applying a cached record.
    float targetX = 0;
};
View& view() {
    static View v;
    return v;
}

plat::NodePtr createPreview() {
    auto scene = view().scene.lock();
    if (!scene) return nullptr;
    // Without a scene, or when loading or binding fails, nothing is stored and the next visible
    // record tries again.
    auto root = UILuaLoader::load("uilayout/UIFuncPreview.uif");
    if (!root || !bindScreen(root, "UIFuncPreview")) return nullptr;
    const plat::Size win = plat::Director::instance().getWinSize();
    // With the top right corner as anchor, an x equal to the window width puts the panel flush
    // with the right edge.
    root->setAnchorPoint({1, 1});
    root->setPosition(view().targetX, win.height - kBelowTop);
    scene->addChild(root, kZOrder);
    view().preview = root;
    return root;
}

void showLevel(const plat::NodePtr& root, const plat::Value& level) {
    auto n = level.isNumber() ? std::optional<double>(level.asNumber()) : std::nullopt;
    // Whole numbers from 1 to 5 pass; 2.5 or 6 leaves the image as it was.
    if (!n || *n != double(int(*n)) || *n < 1 || *n > 5) return;
    auto image = std::dynamic_pointer_cast<plat::ImageView>(root->findByName("word_func_level"));
    if (image) {
        image->loadTexture("word_func_level_" + std::to_string(int(*n)), plat::TextureResType::PLIST);
        // Without the art the level still reads.
        image->setProp("standInLabel", plat::Value(std::to_string(int(*n)) + "级"));
    }
}

void showIcon(const plat::NodePtr& root, const plat::Value& pushicon) {
    if (pushicon.isNil() || pushicon.toString() == "null") return;
    const std::string key = pushicon.toString();
    // The key becomes part of a file path, so one with a slash or a dot is refused and the current
    // icon stays.
    if (!isArtKey(key)) {
        plat::log::info("UIFuncPreview: art key refused (not letters, digits and '_'): " + key.substr(0, kMaxArtKey));
        return;
    }
    // A key "wing" loads wing.png for the icon and word_func_wing.png for the name.
    util::asyncload(root, "img_func_icon", "needload/OpenFun/" + key + ".png");
    util::asyncload(root, "word_func_name", "needload/OpenFun/word_func_" + key + ".png");
    if (auto icon = root->findByName("img_func_icon")) icon->setScale(kIconScale);
}

void showPreview(const plat::Value& data) {
    plat::NodePtr root = view().preview.lock();
    if (!root) root = createPreview();
    if (!root) return;
    showLevel(root, data.get("level"));
    showIcon(root, data.get("pushicon"));
    root->setVisible(true);
}

}  // namespace

bool isArtKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxArtKey) return false;
    // The unsigned type matters: isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (unsigned char c : key)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

void init(const plat::NodePtr& scene) {
    view() = View{};
    view().targetX = plat::Director::instance().getWinSize().width;
    if (!scene) return;
    view().scene = scene;
    if (NetClient->mFuncPreview.isMap()) handleFuncPreview(NetClient->mFuncPreview);
    EventProxy(NetClient, scene).addEventListener(EVENT_HANDLE_FUNC_PREVIEW, handleFuncPreview);
}

void handleFuncPreview(const plat::Value& event) {
    if (!event.isMap()) return;
    if (event.get("visible").truthy()) {
        showPreview(event.get("data"));
    } else if (auto root = view().preview.lock()) {
        // Hidden, not removed, so the next visible record reuses it.
        root->setVisible(false);
    }
}

void set_UIFuncPreview_visible(bool vis) {
    const float width = plat::Director::instance().getWinSize().width;
    // Stored before the check for a panel. On a window 1136 wide, the menu layout gives 2036.
    view().targetX = vis ? width : width + kSlideOut;
    auto root = view().preview.lock();
    if (!root) return;
    // Ends a slide still under way, so that two moves do not pull at the same panel.
    root->stopAllActions();
    root->runAction(plat::MoveTo::create(kSlideSeconds, {view().targetX, root->getPositionY()}));
}

plat::NodePtr preview() { return view().preview.lock(); }

}  // namespace app::UIFuncPreview
