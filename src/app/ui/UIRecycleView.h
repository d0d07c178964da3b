// A minimal recycling scroll view: it holds a data list and a refresh callback that
// the owning screen uses to redraw its cells.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/value.h"
#include "platform/ui/scroll_view.h"

namespace app {

class UIRecycleView : public plat::ScrollView {
public:
    struct Params {
        plat::Size size{100, 100};
    };
    static std::shared_ptr<UIRecycleView> create() { return create(Params{}); }
    static std::shared_ptr<UIRecycleView> create(const Params& params);
    const char* kindName() const override { return "UIRecycleView"; }

    // An empty callback is ignored (the earlier one stays).
    void setUpdateCellCallback(std::function<void()> fn);
    // Stores the data, then calls the update callback when there is one.
    void reloadData(plat::Value data);
    const plat::Value& data() const { return mData; }

private:
    plat::Value mData = plat::Value::list();
    std::function<void()> mUpdate;
};

}  // namespace app
