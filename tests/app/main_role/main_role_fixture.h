// The main role on the fake world: a 40 x 40 open field, the own character at (10, 10),
// a recording port, and frames that run the world and then the controller's update as
// the game scene's frame hook does.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_constants.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/world/main_role.h"
#include "tests/support/fake_main_role_port.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace w = plat::world;

class MainRoleTest : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        world = std::make_unique<plat::test::FakeWorld>();
        world->enterMap("field", plat::test::FakeWorld::openGrid(40, 40));
        auto p = std::make_unique<test::FakeMainRolePort>();
        port = p.get();
        role = app::createMainRole(std::move(p));
    }
    void TearDown() override {
        app::destroyMainRole();
        world.reset();
        HeadlessApp::TearDown();
    }
    // The own character with a job and full HP and MP unless given.
    void self(int job = app::Const::JOB_ZS, std::vector<plat::wmsg::Attr> attrs = {}, int x = 10, int y = 10) {
        attrs.push_back({w::net_job, job});
        attrs.push_back({w::net_speed, 200});
        bool hasHp = false;
        for (auto& a : attrs) hasHp |= a.first == w::net_hp;
        if (!hasHp) {
            attrs.push_back({w::net_hp, 100});
            attrs.push_back({w::net_maxhp, 100});
            attrs.push_back({w::net_mp, 100});
            attrs.push_back({w::net_maxmp, 100});
        }
        world->enterSelf(1, x, y, std::move(attrs));
        ASSERT_NE(role->updateAttr(), nullptr);
    }
    void monster(int id, int x, int y, std::vector<plat::wmsg::Attr> attrs = {}, const std::string& name = "wolf") {
        bool hasHp = false;
        for (auto& a : attrs) hasHp |= a.first == w::net_hp;
        if (!hasHp) attrs.push_back({w::net_hp, 50});
        world->enterGhost(id, w::GHOST_MONSTER, name, x, y, std::move(attrs));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->run(1);
            role->update();
        }
    }
    plat::PixesMainAvatar* avatar() { return plat::CCGhostManager::instance().getMainAvatar(); }
    std::pair<int, int> ownTile() {
        auto* g = plat::NetCC::instance().getMainGhost();
        return {g->x(), g->y()};
    }

    std::unique_ptr<plat::test::FakeWorld> world;
    test::FakeMainRolePort* port = nullptr;
    app::MainRoleImpl* role = nullptr;
};
