// The crafting screens' part of the local test server: equipment synthesis by category
// ("gui.PanelCompose.handlePanelData"), item composition by tab and group
// ("gui.PanelHeCheng.handlePanelData") and the furnace's four slots with their fragment
// pools and shops ("gui.PanelFurnace.onPanelData"). Materials and results are bag items
// of the items feature; the recipes, tiers and chances live here. A synthesis without
// the lucky stone succeeds by a seeded chance, so runs repeat.
#pragma once

#include <memory>
#include <vector>

#include "src/app/net/item_records.h"
#include "tools/devserver/feature.h"

namespace devserver {

// The definitions of the crafting materials, results, furnace tiers and fragments; the
// items feature adds them to its catalogue.
const std::vector<app::ItemDef>& craftingItems();

std::unique_ptr<Feature> makeCraftingFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
