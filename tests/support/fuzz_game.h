// The running game for the fuzz targets that feed server bytes to the client: the game
// scene with its HUD, the player on a map, every screen registered, and a way to open
// any screen of the panel table or any tips dialog and to close them all again between
// inputs. Built once per process; an input costs a few frames, not a new scene.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/native/native_game_scene.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace test {

// The text from data up to a 0 byte (or the end); `used` gets its length with the 0.
std::string fuzzName(const uint8_t* data, size_t size, size_t& used);

class FuzzGame {
public:
    // Builds the game in `env` and opens every screen once, so the routers of every
    // screen have declared their reply types. One per process: the network client and
    // the screen registry are the process's own.
    explicit FuzzGame(plat::test::HeadlessEnv& env);

    // The open names of the panel table that can be built, and the tips dialogs' keys.
    const std::vector<std::string>& panels() const { return mPanels; }
    const std::vector<std::string>& tips() const { return mTips; }

    // Opens panels()[which % size] (or tips()[..] when `tips`), with open parameters
    // chosen by `params`: none, a tab, an index, or a record of both.
    void open(uint8_t which, uint8_t params, bool tips = false);
    void open(const std::string& name, uint8_t params, bool tips = false);
    // Opens the screens a fuzz input's prefix names and answers the prefix's length:
    //   byte k: k & 3 panels follow, one byte each (its place in panels()); k & 4: a tips
    //           byte follows; k >> 3: the panels' open parameters. k = 0xff: the open
    //           name follows up to a 0 byte (seeds name their screen, so they keep their
    //           meaning when the table grows).
    size_t openScreens(const uint8_t* data, size_t size);
    // Opens the screen (on the page) whose router subscribes `type`, if one does.
    void openOwner(const std::string& type);
    // Taps the shown widget named `name`, or for an empty name the shown button of the
    // screens `which` picks (in tree order): a screen builds some pages and rows only
    // when the player taps their tab. Answers whether there was one to tap.
    bool tap(const std::string& name, uint8_t which);
    // Closes every screen and dialog, so the next input starts from the bare HUD.
    void reset();
    // Steps the scene `frames` frames of the virtual clock.
    void step(int frames);

    // Every type a consumer compares a push's type against: the script channel's table,
    // the types the HUD and the screens that listen without a router read, then the
    // types every screen's reply router subscribed. Stable for one source tree.
    const std::vector<std::string>& pushTypes() const { return mTypes; }
    // The same for a fuzz input's type byte: its place in the table, or with 0xff the
    // name up to a 0 byte. Answers the bytes read.
    size_t pushType(const uint8_t* data, size_t size, std::string& type) const;
    // The cmds the routers of `type` handle (empty for a type without a router).
    const std::vector<std::string>& cmdsOf(const std::string& type) const;

    // Words the readers look for, read from the sources of the screens, the HUD and the
    // script channel: the keys they subscript a record with, and the texts they compare
    // a value against. A body built from them gets past the first lookup.
    const std::vector<std::string>& keys() const { return mKeys; }
    const std::vector<std::string>& texts() const { return mTexts; }
    // The keys of the sources beside the routers of `type` (all keys for a type without).
    const std::vector<std::string>& keysOf(const std::string& type) const;
    // The cmds the routers of `type` handle, then the texts the sources beside them
    // compare against: a screen that reads the cmd itself (a router's catch-all) names
    // its cmds only there. Empty for a type without a router.
    const std::vector<std::string>& cmdTextsOf(const std::string& type) const;

private:
    void enterGame();
    void sweep();

    plat::test::HeadlessEnv& mEnv;
    plat::test::FakeWorld mWorld;
    std::shared_ptr<plat::NativeGameScene> mScene;
    void readWords();

    std::vector<std::string> mPanels, mTips, mTypes, mKeys, mTexts;
    std::map<std::string, std::vector<std::string>> mCmds, mTypeKeys, mTypeTexts;
    struct Owner {
        std::string name;
        uint8_t params;
        bool tips;
    };
    std::map<std::string, Owner> mOwners;
};

// The types the HUD parts and the screens without a router compare a push's type against
// (each compares it itself; there is no table of them to read).
const std::vector<std::string>& listenedPushTypes();

}  // namespace test
