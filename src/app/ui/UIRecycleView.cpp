/*
 * Keeps the list before running the refresh callback, so a callback that reads data() during
 * reloadData already sees the new list.
 */
#include "src/app/ui/UIRecycleView.h"

namespace app {

std::shared_ptr<UIRecycleView> UIRecycleView::create(const Params& params) {
    auto view = std::make_shared<UIRecycleView>();
    view->setContentSize(params.size);
    return view;
}

void UIRecycleView::setUpdateCellCallback(std::function<void()> fn) {
    if (fn) mUpdate = std::move(fn);
}

void UIRecycleView::reloadData(plat::Value data) {
    mData = std::move(data);
    if (mUpdate) mUpdate();
}

}  // namespace app
