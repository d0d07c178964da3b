/*
 * Covers the game scene when its connection breaks and retries on a timer. onSocketError shows or
 * builds the overlay and runs one action sequence on it: a delay and an attempt, repeated, then
 * the return to login. The pending retries live in that sequence, so stopping the overlay's
 * actions cancels them, which both attempt and onConnectOn rely on. The overlay is found by its
 * node name, so a later loss in the same scene reuses it.
 */
#include "src/app/scenes/reconnect_overlay.h"

#include <vector>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/native/net_cc.h"
#include "platform/net/socket_manager.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/scenes/scene_game_view.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/scenes/scene_waiting.h"

namespace app::scene_game {

namespace {

const char kOverlayName[] = "waitLayer";

// Falls back to an empty sprite when the frame is missing, so callers can place and add the result
// without a null check.
plat::NodePtr frameSprite(const std::string& frame) {
    auto sprite = plat::Sprite::createWithSpriteFrameName(frame);
    return sprite ? plat::NodePtr(sprite) : plat::NodePtr(plat::Sprite::create());
}

plat::NodePtr makeOverlay(const plat::NodePtr& scene) {
    const plat::Size s = plat::Director::instance().getWinSize();
    auto overlay = plat::LayerColor::create(plat::Color4B(0, 0, 0, 102), s.width, s.height);
    overlay->setName(kOverlayName);
    // The dimming layer only darkens, at 102 of 255 or 40% black. This stretched image, as large
    // as the window, is what takes the touches.
    auto blocker = plat::ImageView::create("null", plat::TextureResType::PLIST);
    blocker->setScale9Enabled(true);
    blocker->setCapInsets(plat::Rect(10, 10, 30, 30));
    blocker->setContentSize(s);
    blocker->setAnchorPoint({0, 0});
    blocker->setPosition(0, 0);
    blocker->setTouchEnabled(true);
    blocker->setSwallowTouches(true);
    blocker->setOpacity(200);
    overlay->addChild(blocker);
    auto base = frameSprite("Loading_bottom");
    base->setPosition(s.width / 2, s.height / 2);
    overlay->addChild(base);
    scene->addChild(overlay, kOverlayZ);
    return overlay;
}

// A positive angle and its negative make the two rings turn against each other, one full turn in
// kRingTurn seconds.
void spinRing(const plat::NodePtr& overlay, const char* name, const char* frame, float degrees) {
    auto ring = overlay->getChildByName(name);
    if (!ring) {
        const plat::Size s = plat::Director::instance().getWinSize();
        ring = frameSprite(frame);
        ring->setName(name);
        ring->setPosition(s.width / 2, s.height / 2);
        overlay->addChild(ring);
    }
    // Without the stop, a second loss would add another endless rotation to the running one.
    ring->stopAllActions();
    ring->runAction(plat::RepeatForever::create(plat::RotateBy::create(kRingTurn, degrees)));
}

void attempt(const plat::NodeRef& overlayRef) {
    if (MAIN_IS_IN_GAME) {
        if (auto overlay = overlayRef.lock()) {
            // This runs as a step of the overlay's own sequence, so stopping it also drops the
            // remaining attempts and the final return to login.
            overlay->stopAllActions();
            overlay->setVisible(false);
        }
        return;
    }
    NetClient->disconnect(true);
    // The home server also after a cross-server map; the waiting scene authenticates.
    NetClient->connect(plat::Value(game.serverIP), plat::Value(game.serverPort));
}

}  // namespace

void onSocketError() {
    auto scene = sceneNode();
    if (!scene) return;
    auto overlay = scene->getChildByName(kOverlayName);
    if (!overlay) overlay = makeOverlay(scene);
    overlay->setVisible(true);
    spinRing(overlay, "circle1", "Loading_Circle01", 360);
    spinRing(overlay, "circle2", "Loading_Circle02", -360);
    // Must be false before the first attempt runs, or attempt would take the game as restored and
    // hide the overlay without connecting.
    MAIN_IS_IN_GAME = false;
    // Drops an earlier schedule, so a new loss starts again with the full number of attempts and
    // two schedules never overlap.
    overlay->stopAllActions();
    scene->stopAllActions();
    plat::SocketManager::instance().stopSocket();
    // A weak reference, because the overlay owns the actions and a strong one inside them would
    // keep it alive in a cycle.
    plat::NodeRef ref = overlay;
    std::vector<plat::FiniteActionPtr> schedule;
    // The delay comes first, so the attempts fall at 5, 10, 15, 20, 25 and 30 s. Nothing waits
    // after the sixth before the login step.
    for (int i = 0; i < kConnectAttempts; ++i) {
        schedule.push_back(plat::DelayTime::create(kAttemptDelay));
        schedule.push_back(plat::CallFunc::create([ref] { attempt(ref); }));
    }
    schedule.push_back(plat::CallFunc::create([] { game.ExitToRelogin(); }));
    overlay->runAction(plat::Sequence::create(std::move(schedule)));
}

void onConnectOn() {
    if (auto scene = sceneNode())
        if (auto overlay = scene->getChildByName(kOverlayName)) {
            overlay->setVisible(false);
            // Otherwise the rest of the schedule could disconnect the new connection or leave for
            // the login.
            overlay->stopAllActions();
        }
    plat::NetCC::instance().initClient();
    scenes::replaceWith(SceneWaiting::create());
}

void subscribeReconnectEvents(EventProxy& proxy) {
    proxy.addEventListener(EVENT_SOCKET_ERROR, [](const plat::Value&) { onSocketError(); });
    proxy.addEventListener(EVENT_CONNECT_ON, [](const plat::Value&) { onConnectOn(); });
}

}  // namespace app::scene_game
