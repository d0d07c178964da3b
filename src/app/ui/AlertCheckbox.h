// The small "do not ask again" box of the tips dialogs: a check box and a label. Ticking
// it keeps its key in the settings list "AlertCheckbox"; unticking removes the key.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace app {

class AlertCheckbox : public plat::Widget {
public:
    static std::shared_ptr<AlertCheckbox> create(const std::string& key);
    const char* kindName() const override { return "AlertCheckbox"; }

    AlertCheckbox& setString(const std::string& text);
    bool isSelected() const { return mBox->isSelected(); }
    // Changes the tick only; the settings list is left as it is.
    AlertCheckbox& setSelected(bool flag);

    std::shared_ptr<plat::CheckBox> getCheckBox() const { return mBox; }
    plat::TextPtr getLabel() const { return mLabel; }
    const std::string& key() const { return mKey; }

protected:
    // Clones as itself, with its settings; its parts are the clone's own children.
    plat::WidgetPtr createCloneInstance() const override;
    void copyKindProperties(const plat::Widget& model) override;
    void copyClonedWidgetChildren(const plat::Widget& model) override;

private:
    void listenToBox();
    void onTicked(bool ticked);

    std::string mKey;
    std::shared_ptr<plat::CheckBox> mBox;
    plat::TextPtr mLabel;
};

using AlertCheckboxPtr = std::shared_ptr<AlertCheckbox>;

}  // namespace app
