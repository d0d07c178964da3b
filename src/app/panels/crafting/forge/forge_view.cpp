/*
 * Carries out the widget updates, script requests and one-shot effects for the forge pages. The
 * label helpers look widgets up by name on each call and pass over a missing one, so pages can
 * draw without checking their layout first. Requests go out through one script path, and the
 * functions that need the network client do nothing or return 0 without it.
 */
#include "src/app/panels/crafting/forge/forge_view.h"

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/money.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/script_request.h"

namespace app::forge_view {

void setText(const plat::WidgetPtr& root, const std::string& name, const std::string& text,
             std::optional<uint32_t> rgb) {
    auto label = find<plat::Text>(root, name);
    if (!label) return;
    label->setString(text);
    // Each cast keeps the low eight bits: 0xf7ba34 gives 247, 186 and 52. Without a colour the
    // label keeps the one it had.
    if (rgb) label->setTextColor(plat::Color4B(uint8_t(*rgb >> 16), uint8_t(*rgb >> 8), uint8_t(*rgb), 255));
}

void setVisible(const plat::WidgetPtr& root, const std::string& name, bool on) {
    if (auto w = find(root, name)) w->setVisible(on);
}

void setValueTexts(const plat::WidgetPtr& root, const std::string& prefix, const forge::ValueTexts& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
        // Entries count from 0 and labels from 1, so texts[0] goes to the label ending in 1.
        const std::string name = prefix + std::to_string(i + 1);
        setText(root, name, texts[i].value_or(""));
        setVisible(root, name, texts[i].has_value());
    }
}

void clearValueTexts(const plat::WidgetPtr& root, const std::string& prefix) {
    for (size_t i = 1; i <= forge::kValueTexts; ++i) setText(root, prefix + std::to_string(i), "");
}

double payableGold() {
    // A balance of 0 makes a cost above 0 appear in red.
    if (!NetClient) return 0;
    return double(money::sumOfBalances(NetClient->mCharacter.mGameMoney, NetClient->mCharacter.mGameMoneyBind));
}

void send(const std::string& actionid, plat::ValueMap params) {
    pushScript(forge::kPath, {{"actionid", actionid}, {"params", plat::Value(std::move(params))}});
}

void notice(const std::string& text) {
    if (NetClient) NetClient->alertLocalMsg(text, "alert");
}

std::shared_ptr<plat::Sprite> playOnce(const plat::NodePtr& parent, int id, plat::Vec2 at,
                                       std::shared_ptr<plat::Sprite> reuse) {
    if (!parent) return nullptr;
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, id, 4, 0);
    // Without an animation the old sprite has to go as well, or it would stay on the parent with
    // no action left to remove it.
    if (!anim) {
        if (reuse) reuse->removeFromParent();
        return nullptr;
    }
    auto sprite = reuse ? reuse : std::make_shared<plat::Sprite>();
    // Stops the former run together with its closing callback, which would otherwise remove the
    // reused sprite in the middle of the new run.
    sprite->stopAllActions();
    sprite->setPosition(at);
    if (!sprite->getParent()) parent->addChild(sprite);
    // The sprite holds the action and the action holds this callback, so a strong pointer here
    // would make a cycle.
    std::weak_ptr<plat::Sprite> weak = sprite;
    sprite->runAction(plat::Sequence::create({anim, plat::CallFunc::create([weak] {
                                                  if (auto s = weak.lock()) s->removeFromParent();
                                              })}));
    return sprite;
}

}  // namespace app::forge_view
