// The dice game, tab 1 of the war-soul screen: six dice rolled a few times a day, the
// dice that do not show six re-rolled, the points of the sixes claimed. The server
// decides every face, count and price; the page shows the counts, spins the faces and
// plays the roll sprites while a result is on its way, and sends the player's choices.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class WuHunDicePage {
public:
    static constexpr const char* kPath = "gui.PanelYaoYaoLe.handlePanelData";
    static constexpr const char* kRow = "PanelWuHun.yaoyaole";
    static constexpr int kDice = 6;
    static constexpr float kFollowUpSeconds = 1, kSpinSeconds = 0.1f;
    static constexpr int kRollEffect = 6541000, kRollMin = 9, kRollMax = 13;
    static constexpr int kSpriteZ = 20;
    static const std::array<plat::Vec2, kDice>& rollPositions();
    static plat::Value ruleLines();
    static std::vector<WidgetNeed> widgets();

    // `selectWarSoul` selects tab 2 of the screen.
    WuHunDicePage(const plat::WidgetPtr& screenRoot, std::function<void()> selectWarSoul);

    // Builds the page on its first call, shows it, closes the dice box and asks for the
    // day's counts; the page, or null when it cannot be built.
    plat::WidgetPtr initYaoYaoLe();
    plat::WidgetPtr root() const { return mRoot.lock(); }
    void hide();

    // The replies; the screen hands them over only once the page is built.
    void onReply(const std::string& cmd, const plat::Value& data);

    const std::array<int, kDice>& faces() const { return mFaces; }
    int sixCount() const { return mSixCount; }
    plat::SpritePtr rollSprite(int die) const;  // 1-based; null before its first roll

private:
    void updateTimesShow(const plat::Value& d);
    void startRoll(bool reroll);
    void updateShowInfo(const plat::Value& d);
    void hideLingBox(const plat::Value& d);
    void takeFaces(const plat::Value& list);
    void endRandom();
    void startAction(int die);
    void spin(int die);
    void setBtnState(bool enabled);
    void showBox(bool shown);
    void applyRerollLook(const plat::Value& freeTimes);
    void applyRollHalo(const plat::Value& rolls);
    void applyUpgradeButton(const plat::Value& isShowBtn);
    void claim();

    std::weak_ptr<plat::Widget> mScreen, mRoot;
    std::function<void()> mSelectWarSoul;
    std::array<int, kDice> mFaces{};
    int mSixCount = 0;
    std::array<std::weak_ptr<plat::Sprite>, kDice> mRollSprites;
};

}  // namespace app
