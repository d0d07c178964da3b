/*
 * Turns the untyped argument lists of the world layer into typed calls to the plate functions.
 * Small readers pick an id, a node or a text out of the list, and an adapter gives each plate
 * function the common hook signature. One table holds the name and callable pairs, with the
 * kingdom marks appended by a loop. Both the published name list and the installation are built
 * from that table, so they cannot drift apart. Several rows create the labels of a plate before
 * they draw on it, and that order matters because drawing code looks those labels up by name.
 */
#include "src/app/world/plate_hooks.h"

#include <functional>
#include <utility>

#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"
#include "src/app/const.h"
#include "src/app/net/character.h"
#include "src/app/util_richtext.h"
#include "src/app/world/game_item_use.h"
#include "src/app/world/util_floaters.h"
#include "src/app/world/object_plates.h"
#include "src/app/world/plate_widgets.h"
#include "src/app/world/player_plates.h"
#include "src/app/world/util_links.h"

namespace app {

namespace {

using Args = plat::ValueList;
using plat::Value;

// A short argument list yields an empty value instead of reading past the end. The value is static
// because a reference to it is returned.
const Value& arg(const Args& a, size_t i) {
    static const Value nil;
    return i < a.size() ? a[i] : nil;
}
// A missing or non-numeric id reads as 0.
int id(const Args& a, size_t i) { return plates::attrInt(arg(a, i)); }
plat::NodePtr node(const Args& a, size_t i) { return plates::plateOf(arg(a, i)); }
std::string text(const Args& a, size_t i) { return plates::attrText(arg(a, i)); }
// Looks the name up through the network ghost of the id; without such a ghost the name is "", and
// a label made from it starts out empty.
std::string nameOf(int srcid) {
    const plat::NetGhost* g = plat::NetCC::instance().getGhostByID(srcid);
    return g ? plates::attrText(g->NetAttr(Const::net_name)) : "";
}

// The plate functions return nothing while a hook must return a Value, so the wrapper calls the
// function and hands back an empty one.
template <class F>
plat::NativeHooks::Hook hook(F f) {
    return [f](const Args& a) {
        f(a);
        return Value();
    };
}

// Three families times nine grades give 27 rows, from "show_player_wei1" to "show_player_wu9".
std::vector<std::pair<std::string, plat::NativeHooks::Hook>> kingdomMarks() {
    std::vector<std::pair<std::string, plat::NativeHooks::Hook>> rows;
    for (const char* family : {"wei", "shu", "wu"})
        for (int grade = 1; grade <= 9; ++grade)
            rows.emplace_back(std::string("show_player_") + family + std::to_string(grade),
                              hook([family = std::string(family), grade](const Args& a) {
                                  // Family and grade are held by copy because the callable runs
                                  // after the loop has ended; the caller supplies just the entity
                                  // id.
                                  show_kingdom_mark(family, grade, id(a, 0));
                              }));
    return rows;
}

// Builds a fresh list on each call, which lets the installer move the callables out without
// emptying a shared table.
std::vector<std::pair<std::string, plat::NativeHooks::Hook>> allHooks() {
    std::vector<std::pair<std::string, plat::NativeHooks::Hook>> rows = {
        {"show_player_title", hook([](const Args& a) {
             // The labels must exist first: the guild line is skipped when the plate has no
             // "mGuildLabel", and passing true creates it.
             plates::ensurePlateLabels(node(a, 1), nameOf(id(a, 0)), true);
             show_player_title(id(a, 0), node(a, 1));
         })},
        {"updateNameColor", hook([](const Args& a) { updateNameColor(id(a, 0)); })},
        {"show_player_vip", hook([](const Args& a) { show_player_vip(id(a, 0)); })},
        {"set_item_name", hook([](const Args& a) {
             plates::ensurePlateLabels(node(a, 1), nameOf(id(a, 0)), false);
             set_item_name(id(a, 0), node(a, 1));
         })},
        {"play_effect_sound", hook([](const Args& a) { play_effect_sound(arg(a, 0)); })},
        {"set_blood_pos", hook([](const Args&) { set_blood_pos(); })},
        {"show_monster_name", hook([](const Args& a) {
             plates::ensurePlateLabels(node(a, 1), text(a, 2), false);
             show_monster_name(node(a, 1), text(a, 2));
         })},
        {"show_ghost_name", hook([](const Args& a) {
             // The name in the third argument serves just to fill a new label; the drawing call
             // receives the id and the plate.
             plates::ensurePlateLabels(node(a, 1), text(a, 2), false);
             show_ghost_name(id(a, 0), node(a, 1));
         })},
        {"show_dart_name", hook([](const Args& a) { show_dart_name(node(a, 0), text(a, 1)); })},
        {"show_npc_flags", hook([](const Args& a) {
             plates::ensurePlateLabels(node(a, 1), text(a, 2), false);
             show_npc_flags(id(a, 0), node(a, 1));
         })},
        {"show_monster_title", hook([](const Args& a) { show_monster_title(id(a, 0), node(a, 1)); })},
    };
    for (auto& row : kingdomMarks()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

// The list is built once, on first use, and the returned reference stays valid afterwards.
const std::vector<std::string>& plateHookNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& row : allHooks()) n.push_back(row.first);
        return n;
    }();
    return names;
}

// Besides the hooks, this fills three entry points for item links, attribute changes and touched
// links. The lambdas forward to the util functions and capture nothing, so they have no lifetime
// to watch.
void installPlatesAndLinks() {
    for (auto& [name, h] : allHooks()) plat::NativeHooks::instance().set(name, std::move(h));
    linkUseItemOpenEntry() = [](int typeId) { return util::useItemOpen(typeId); };
    handleAttrChangeEntry() = [](const plat::Value& changes) { util::handleAttrChange(changes); };
    utilapp::touchlinkHook() = [](plat::Widget* sender, const std::string& parent, plat::RichText*) {
        util::touchlink(sender, parent);
    };
}

}  // namespace app
