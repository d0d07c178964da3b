#include "src/app/tips/TipsKingCityStamp.h"

#include <memory>

#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"

namespace app {

using namespace tips_parts;

const std::vector<std::string>& TipsKingCityStamp::lines() {
    static const std::vector<std::string> texts = {
        "<font color=#F3CD67 size=20>专属特权：</font>",
        "<font color=#AAFF85 size=18>    称号：皇家城主专属称号，全服唯一</font>",
        "<font color=#FF40F8 size=18>    福利：成为城主，获得海量钻石</font>",
    };
    return texts;
}

void TipsKingCityStamp::initView(TipsInstance& instance, const plat::Value&) {
    auto list = find<UITableView>(instance, "list");
    if (!list) return;
    const float width = list->getViewSize().width;
    const int count = static_cast<int>(lines().size());
    list->reloadData(count, [width, count](plat::Widget& cell) {
        const int k = UITableView::itemIndexOf(cell);
        if (k < 1 || k > count) return;
        auto label = std::dynamic_pointer_cast<UIRichLabel>(cell.getChildByName("richLabel"));
        if (!label) {
            UIRichLabelParams p;
            p.size = {width, kLineHeight};
            p.space = kLineSpace;
            p.name = "richLabel";
            label = UIRichLabel::create(p);
            label->setName("richLabel");
            label->setPosition({kLineX, kLineY});
            cell.addChild(label);
        }
        label->setRichLabel(lines()[static_cast<size_t>(k - 1)], plat::Value("TipsKingCityStamp"), kFontSize);
    }, false);
}

}  // namespace app
