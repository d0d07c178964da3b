// The friends screen's tests: the chat screens' host with relation entries, history lines
// and death records put straight into the network client and the settings store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/app/panels/social/friend/PanelFriend.h"
#include "src/app/user_config.h"
#include "tests/app/panels/social/social_fixture.h"

namespace friendtest {

using namespace socialtest;
using app::FriendInfo;
using app::PanelFriend;

// For an own line, name is the addressee and not the writer: m_strName still holds the contact, so
// the line belongs to that conversation, and m_MyName says who wrote it. Own lines start from an
// empty NetChat, the others from what said() fills in.
inline NetChat privateLine(const std::string& name, const std::string& text, bool own = false) {
    NetChat c = own ? NetChat{} : said(app::Const::str_chat_private, name, text);
    c.m_strType = app::Const::str_chat_private;
    c.m_strName = name;
    c.m_strMsg = text;
    if (own) c.m_MyName = "me";
    return c;
}

class Friends : public Social {
protected:
    // Stores the entry under its name, so a second call with the same name replaces the first. No
    // event is sent, so entries belong in place before the screen opens.
    app::FriendPtr relation(const std::string& name, int title, int online, int level, int job = 101,
                            const std::string& guild = "") {
        auto f = std::make_shared<FriendInfo>();
        f->name = name;
        f->title = title;
        f->online_state = online;
        f->level = level;
        f->job = job;
        f->gender = 200;
        f->guild = guild;
        app::NetClient->mFriends[name] = f;
        return f;
    }
    std::shared_ptr<PanelFriend> screen() {
        return std::dynamic_pointer_cast<PanelFriend>(panels().module("main_friend"));
    }
    void openFriends() {
        open("main_friend");
        step(2);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(screen() && screen()->root());
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // The const_cast lets a const method reach panels(). With the screen closed the cast gives
        // null and the list stays empty.
        auto s = std::dynamic_pointer_cast<PanelFriend>(const_cast<Friends*>(this)->panels().module("main_friend"));
        if (s)
            for (const auto& c : s->contacts()) out.push_back(c.name);
        return out;
    }
    // The rows of the conversation, as (template, shown name).
    std::vector<std::pair<std::string, std::string>> bubbles() {
        std::vector<std::pair<std::string, std::string>> out;
        auto list = screen()->conversation().view();
        if (!list) return out;
        for (const auto& row : list->getItems()) out.push_back({row->getName(), text(row, "lbl_name")});
        return out;
    }
    // The addressees and texts of the private lines sent since the last read.
    std::vector<std::pair<std::string, std::string>> privateSent(size_t n) {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& b : sent(std::vector<uint16_t>(n, msg::cReqPrivateChat))) {
            std::string to = b.readString();
            out.push_back({to, b.readString()});
        }
        return out;
    }
    // Raises the push event on the client directly, with the JSON still as text; the fake server
    // takes no part.
    void reply(const std::string& json) {
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, plat::ValueMap{{"type", "PanelFriend"}, {"data", json}});
    }
};

}  // namespace friendtest
