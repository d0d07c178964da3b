// The three tracker layers of the left-centre layout: the pass layer (chapter challenge,
// with its time bar, star markers and the top-centre banner), the activity layer and
// the ranking layer. A map change leaves them alone; their own pushes close them.
#pragma once

#include "platform/core/value.h"

namespace app::UILeftCenterPass {

// "custompass": closes, asks one of the two exit questions, or fills the layer.
void handleCustomPass(const plat::Value& data);
void hideCustomPass();
void updateCustomPass(const plat::Value& data);
void updateJYGLayer(const plat::Value& data);
void updateTJCFLayer(const plat::Value& data);
void updateYXLayer(const plat::Value& data);
void updateShanghaiLayer(const plat::Value& data);

// Rows kept from one push of a ranking or reward list.
inline constexpr size_t kMaxListRows = 50;

}  // namespace app::UILeftCenterPass
