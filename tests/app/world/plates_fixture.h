// The plates against the fake world: the hooks registered, a network client for the
// king guild and the attack mode, the world's plates given the name and guild labels
// the drawn world puts on them, and the wall clock pinned.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/user_config.h"
#include "src/app/world/main_role_services.h"
#include "src/app/world/plate_hooks.h"
#include "src/app/world/world_seams.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

class PlatesTest : public plat::test::HeadlessApp {
protected:
    static constexpr long long kNow = 1800000000;

    void SetUp() override {
        HeadlessApp::SetUp();
        app::G_.clear();
        app::resetWorldSeams();
        app::createNetClient();
        app::PlayAudio = std::make_unique<app::PlayAudioImpl>();
        world = std::make_unique<plat::test::FakeWorld>();
        plat::Director::instance().getClock().pinWallSeconds(kNow);
        app::installPlatesAndLinks();
        world->enterMap("m1", plat::test::FakeWorld::openGrid(40, 40));
        // The drawn world puts the living layer into the game scene; the plates' countdowns
        // run only there.
        scene()->addChild(plat::CCGhostManager::instance().getLivingLayer());
    }
    void TearDown() override {
        plat::CCGhostManager::instance().getLivingLayer()->removeFromParent();
        for (const auto& name : app::plateHookNames()) plat::NativeHooks::instance().remove(name);
        world.reset();
        app::PlayAudio.reset();
        app::destroyNetClient();
        app::resetWorldSeams();
        app::G_.clear();
        plat::Director::instance().getClock().unpinWall();
        HeadlessApp::TearDown();
    }

    // An entity in view whose plate carries the labels the drawn world gives it.
    plat::NodePtr show(int id, int kind, const std::string& name, std::vector<plat::wmsg::Attr> attrs = {}) {
        if (kind == app::Const::GHOST_THIS)
            world->enterSelf(id, 5, 5, withName(name, std::move(attrs)));
        else
            world->enterGhost(id, kind, name, 5 + id % 30, 6, std::move(attrs));
        plat::NodePtr plate = avatar(id)->getNameSprite();
        // The enter drew the plate before it had its labels: start from the drawn world's plate.
        plate->removeAllChildren();
        addLabel(plate, "mNameLabel", name);
        addLabel(plate, "mGuildLabel", "");
        return plate;
    }
    static std::vector<plat::wmsg::Attr> withName(const std::string& name, std::vector<plat::wmsg::Attr> attrs) {
        attrs.push_back({app::Const::net_name, plat::Value(name)});
        return attrs;
    }
    static void addLabel(const plat::NodePtr& plate, const std::string& name, const std::string& text) {
        auto label = plat::Text::create(text, "", 18);
        label->setName(name);
        plate->addChild(label);
    }
    static plat::PixesGhost* avatar(int id) { return plat::CCGhostManager::instance().getPixesGhostByID(id); }
    static void setAttr(int id, int index, plat::Value v) {
        plat::NetCC::instance().getGhostByID(id)->setNetValue(index, std::move(v));
    }
    static void redraw(int id) { avatar(id)->updateName(true); }

    static std::shared_ptr<plat::Text> label(const plat::NodePtr& plate, const std::string& name) {
        return std::dynamic_pointer_cast<plat::Text>(plate->getChildByName(name));
    }
    static std::string text(const plat::NodePtr& plate, const std::string& name) {
        auto l = label(plate, name);
        return l ? l->getString() : "<none>";
    }
    static unsigned color(const plat::NodePtr& plate, const std::string& name) {
        auto l = label(plate, name);
        if (!l) return 0xDEAD;
        auto c = l->getTextColor();
        return unsigned(c.r) << 16 | unsigned(c.g) << 8 | c.b;
    }
    static std::string frame(const plat::NodePtr& plate, const std::string& name) {
        auto s = std::dynamic_pointer_cast<plat::Sprite>(plate->getChildByName(name));
        return s ? s->getImage().name : "<none>";
    }
    static int effect(int id, const std::string& name) {
        auto e = avatar(id)->getEffect(name);
        return e ? e->getProp("effectId").asInt() : 0;
    }

    std::unique_ptr<plat::test::FakeWorld> world;
};
