// The notice layer on the headless client: the network client, the screen rows, and the
// shipped "InfoPart" layout built at z-order 300 of the running scene; events of the
// bus recorded by name.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/file_utils.h"
#include "platform/ui/rich_text.h"
#include "src/app/bus/events.h"
#include "src/app/hud/UIInfoPart.h"
#include "src/app/net/net_client.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/support/app_fixture.h"

namespace app::notice_test {

class NoticeTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        startNet();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        registerAllScreens();
        for (const std::string& name : {EVENT_SHOW_TIPS, EVENT_OPEN_PANEL})
            NetClient->addEventListener(name, [this](const plat::Value& e) { events[e["name"].asString()].push_back(e); });
    }
    // Builds the layer (notices raised before stay in the client's lists until then).
    void buildLayer() {
        root = std::dynamic_pointer_cast<plat::Widget>(UILuaLoader::load("uilayout/InfoPart.uif"));
        ASSERT_TRUE(root);
        scene()->addChild(root, 300);
        UIInfoPart::init_ui(root);
    }
    plat::NodePtr anchor(const std::string& name) { return root->findByName(name); }
    void notice(const std::string& text, const std::string& type) { NetClient->alertLocalMsg(text, type); }

    // The text a rich label shows, and the colours of its runs.
    static std::string textOf(const plat::Node& label) {
        std::string out;
        if (auto l = dynamic_cast<const UIRichLabel*>(&label); l && l->richlabel)
            for (const auto& e : l->richlabel->getElements())
                if (e.type == plat::RichElement::Type::TEXT) out += e.text;
        return out;
    }
    static std::set<uint32_t> coloursOf(const plat::Node& label) {
        std::set<uint32_t> out;
        if (auto l = dynamic_cast<const UIRichLabel*>(&label); l && l->richlabel)
            for (const auto& e : l->richlabel->getElements())
                if (e.type == plat::RichElement::Type::TEXT) out.insert(uint32_t(e.color.r) << 16 | e.color.g << 8 | e.color.b);
        return out;
    }

    plat::WidgetPtr root;
    std::map<std::string, std::vector<plat::Value>> events;
};

}  // namespace app::notice_test
