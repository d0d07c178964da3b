// The chat screen's tests: the item screens' host (panel manager, tips, the fake game
// server, the main role on a small map), the player named "me", history lines put
// straight into the network client, and the strip and voice hooks recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/rich_text.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/panels/social/chat/PanelChat.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/app/panels/items/item_screens_fixture.h"

namespace chattest {

using namespace itemscreens;
using app::NetChat;

// A line of another player (sender details present) on a channel label.
inline NetChat said(const std::string& label, const std::string& name, const std::string& text, int srcId = 42) {
    NetChat c;
    c.m_strType = label;
    c.m_strName = name;
    c.m_strMsg = text;
    c.m_uSrcId = srcId;
    c.m_lv = 30;
    c.m_job = 101;
    c.m_gender = 200;
    c.m_vip = 2;
    c.m_guild = "Wolves";
    return c;
}

class Chat : public ItemScreens {
protected:
    void SetUp() override {
        ItemScreens::SetUp();
        app::game.chrName = "me";
        auto& hooks = app::gameHooks();
        hooks.changeChatChannel = [this](int c) { channels.push_back(c); };
        hooks.playVoice = [this](const plat::NodePtr& n) { played.push_back(n); };
    }
    void TearDown() override {
        app::gameHooks().changeChatChannel = nullptr;
        app::gameHooks().playVoice = nullptr;
        ItemScreens::TearDown();
    }
    std::shared_ptr<app::PanelChat> chat() {
        return std::dynamic_pointer_cast<app::PanelChat>(panels().module("panel_chat"));
    }
    void history(std::initializer_list<NetChat> lines) {
        for (const auto& l : lines) app::NetClient->mChatHistroy.push_back(l);
    }
    void openChat(plat::ValueMap fields = {}) {
        open("panel_chat", std::move(fields));
        step(2);
        ASSERT_TRUE(chat() && chat()->root());
    }
    // The rich label of list index `index`.
    std::shared_ptr<app::UIRichLabel> label(int index) {
        return std::dynamic_pointer_cast<app::UIRichLabel>(chat()->list().getModel(index));
    }
    // The touchable link widgets of a rich label, in order.
    static std::vector<plat::Widget*> links(const app::UIRichLabel& l) {
        std::vector<plat::Widget*> out;
        for (const auto& e : l.richlabel->getElements()) {
            auto* w = dynamic_cast<plat::Widget*>(e.node.get());
            if (w && w->isTouchEnabled()) out.push_back(w);
            else if (e.node)
                for (const auto& child : e.node->getChildren())
                    if (auto* c = dynamic_cast<plat::Widget*>(child.get()); c && c->isTouchEnabled()) out.push_back(c);
        }
        return out;
    }
    // The shown text of a rich label: its text runs and link labels joined.
    static std::string shown(const app::UIRichLabel& l) {
        std::string out;
        for (const auto& e : l.richlabel->getElements()) {
            if (e.type == plat::RichElement::Type::TEXT) out += e.text;
            else if (auto* t = dynamic_cast<plat::Text*>(e.node.get())) out += t->getString();
        }
        return out;
    }

    // Presses a widget as a finger would, straight on it (hit test aside).
    static bool press(const plat::WidgetPtr& w) {
        if (!w) return false;
        plat::Touch t;
        t.location = t.startLocation = t.previous =
            w->convertToWorldSpace({w->getContentSize().width / 2, w->getContentSize().height / 2});
        if (!w->onTouchBegan(t)) return false;
        w->onTouchEnded(t);
        return true;
    }

    // The script requests sent since the last read, as "path text".
    std::vector<std::string> scripts(size_t n) {
        std::vector<std::string> out;
        for (auto& b : sent(std::vector<uint16_t>(n, msg::cReqPushLuaTable))) {
            auto [path, text] = script(b);
            out.push_back(path + " " + text);
        }
        return out;
    }

    std::vector<int> channels;
    std::vector<plat::NodePtr> played;
};

}  // namespace chattest
