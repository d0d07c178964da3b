#include "src/app/tips/TipsCompose.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/safe_format.h"

namespace app {

using namespace tips_parts;

namespace {

std::string textOf(const plat::Value& v, const std::string& fallback) {
    return v.isString() ? v.asString() : fallback;
}

// A text gives one line, a list one line per text in it, anything else none.
std::vector<std::string> linesOf(const plat::Value& desp) {
    std::vector<std::string> out;
    if (desp.isString()) out.push_back(desp.asString());
    if (!desp.isList()) return out;
    for (const auto& line : desp.asList()) {
        if (!line.isString()) continue;
        if (out.size() == TipsCompose::kMaxLines) {
            plat::log::debug("compose card: lines beyond " + std::to_string(TipsCompose::kMaxLines) + " dropped");
            break;
        }
        out.push_back(line.asString());
    }
    return out;
}

}  // namespace

void TipsCompose::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    const plat::Value data = request["tipsdata"].isMap() ? request["tipsdata"] : plat::Value::map();
    if (auto t = find<plat::Text>(instance, "lbl_name")) t->setString(textOf(data["name"], ""));
    if (auto t = find<plat::Text>(instance, "lbl_type")) t->setString(textOf(data["type"], "装备"));
    if (auto t = find<plat::Text>(instance, "lbl_level")) t->setString(textOf(data["level"], ""));
    if (auto icon = find<plat::ImageView>(instance, "img_icon")) {
        std::string file = textOf(data["icon"], "null");
        if (!isPlainFileName(file)) {
            plat::log::debug("compose card: picture name refused");
            file = "null";
        }
        icon->loadTexture(file);
    }
    auto list = find<UITableView>(instance, "list");
    if (!list) return;
    auto lines = std::make_shared<std::vector<std::string>>(linesOf(data["desp"]));
    const float width = list->getViewSize().width;
    list->reloadData(static_cast<int>(lines->size()), [lines, width](plat::Widget& row) {
        const int k = UITableView::itemIndexOf(row);
        if (k < 1 || k > static_cast<int>(lines->size())) return;
        auto label = std::dynamic_pointer_cast<UIRichLabel>(row.getChildByName("richLabel"));
        if (!label) {
            UIRichLabelParams p;
            p.size = {width, kLineHeight};
            p.space = kLineSpace;
            p.name = "richLabel";
            label = UIRichLabel::create(p);
            label->setName("richLabel");
            label->setPosition({kLineX, kLineY});
            row.addChild(label);
        }
        label->setRichLabel((*lines)[k - 1], plat::Value("TipsCompose"), kFontSize);
    }, false);
}

}  // namespace app
