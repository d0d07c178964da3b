/*
 * Keeps the declared screen rows in a vector, in declaration order, with a name index of positions
 * into it. `open` looks a row up and runs its factory. With a root and the open name, `bindScreen`
 * marks the root and hands the row's layout and widget list to `bindWidgets`. A refused row, an
 * open without a row or factory, and a failed binding each log an error and answer false, null or
 * nullopt, so callers must test the result.
 */
#include "src/app/ui/screen_registry.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"

namespace app {

ScreenRegistry& ScreenRegistry::instance() {
    // Never destroyed: factories may be asked for while the process exits.
    static ScreenRegistry& r = *new ScreenRegistry;
    return r;
}

bool ScreenRegistry::add(ScreenRow row) {
    if (row.name.empty()) {
        plat::log::error("screens: a row without an open name refused");
        return false;
    }
    if (mIndex.count(row.name)) {
        plat::log::error("screens: " + row.name + " is declared twice");
        return false;
    }
    // Recorded before the push, while `size()` is still the new row's position and `row.name` has
    // not been moved from.
    mIndex.emplace(row.name, mRows.size());
    mRows.push_back(std::move(row));
    return true;
}

// The pointer goes into `mRows`: a later `add` that grows the vector, or `clear`, leaves it
// dangling, so look the row up again rather than keep it.
const ScreenRow* ScreenRegistry::find(const std::string& name) const {
    auto it = mIndex.find(name);
    return it == mIndex.end() ? nullptr : &mRows[it->second];
}

// Changing `name` through this pointer would leave `mIndex` with the old name; the other fields
// are not indexed.
ScreenRow* ScreenRegistry::edit(const std::string& name) {
    auto it = mIndex.find(name);
    return it == mIndex.end() ? nullptr : &mRows[it->second];
}

std::vector<const ScreenRow*> ScreenRegistry::rowsOfKind(ScreenKind kind) const {
    std::vector<const ScreenRow*> out;
    for (const auto& r : mRows)
        if (r.kind == kind) out.push_back(&r);
    return out;
}

std::map<std::string, std::vector<WidgetNeed>> ScreenRegistry::layoutNeeds() const {
    std::map<std::string, std::vector<WidgetNeed>> out;
    for (const auto& r : mRows) {
        if (r.layout.empty()) continue;
        auto& list = out[r.layout];
        for (const auto& w : r.widgets) {
            auto same = [&](const WidgetNeed& n) { return n.name == w.name; };
            // The first row to name a widget decides its kind and whether it is optional; later
            // rows of the same layout add just the names not yet listed.
            if (std::none_of(list.begin(), list.end(), same)) list.push_back(w);
        }
    }
    return out;
}

void ScreenRegistry::clear() {
    mRows.clear();
    mIndex.clear();
}

plat::NodePtr ScreenRegistry::open(const std::string& name, const plat::Value& extend) const {
    const ScreenRow* row = find(name);
    if (!row) {
        plat::log::error("screens: no screen named " + name);
        return nullptr;
    }
    if (!row->factory) {
        plat::log::error("screens: " + name + " is not built yet");
        return nullptr;
    }
    return row->factory(extend);
}

std::optional<BoundWidgets> bindWidgets(const plat::NodePtr& root, const std::string& layout,
                                        const std::vector<WidgetNeed>& needs) {
    const std::string file = "layout uilayout/" + layout + ".uif";
    if (!root) {
        plat::log::error(file + ": not loaded");
        return std::nullopt;
    }
    BoundWidgets found;
    for (const auto& need : needs) {
        plat::NodePtr w = root->getName() == need.name ? root : root->findByName(need.name);
        if (!w) {
            if (need.optional) continue;
            plat::log::error(file + ": widget \"" + need.name + "\" is missing");
            return std::nullopt;
        }
        // An optional widget that exists must still be of the right kind; the flag excuses its
        // absence alone.
        if (!need.kind.empty() && need.kind != w->kindName()) {
            plat::log::error(file + ": widget \"" + need.name + "\" is a " + w->kindName() + ", not a " + need.kind);
            return std::nullopt;
        }
        found[need.name] = std::move(w);
    }
    return found;
}

std::optional<BoundWidgets> bindScreen(const plat::NodePtr& root, const std::string& screenName) {
    const ScreenRow* row = ScreenRegistry::instance().find(screenName);
    if (!row) {
        plat::log::error("screens: no screen named " + screenName);
        return std::nullopt;
    }
    // The readability check of the screenshots finds the screen under test by this mark.
    if (root) {
        // The marks are set before the binding and stay on the root even if a widget turns out to
        // be missing. A null root skips them and is reported by `bindWidgets`.
        root->setProp("screen", plat::Value(screenName));
        if (row->kind == ScreenKind::Hud) root->setProp("screenIsHud", plat::Value(true));
        if (row->kind == ScreenKind::Dialog || row->kind == ScreenKind::Tips)
            root->setProp("screenIsDialog", plat::Value(true));
    }
    return bindWidgets(root, row->layout, row->widgets);
}

std::vector<WidgetNeed> needs(std::initializer_list<const char*> names) {
    std::vector<WidgetNeed> out;
    out.reserve(names.size());
    for (const char* n : names) out.push_back({n, "", false});
    return out;
}

}  // namespace app
