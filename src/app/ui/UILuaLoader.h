// The layout loader: turns a layout file (a flat list of widget records naming their
// parents by id) into a new widget tree and returns its root. No cache: every call reads
// the file again. Directive strings can also be applied to widgets made by code.
#pragma once

#include <string>

#include "platform/ui/widget.h"
#include "src/app/ui/layout_records.h"

namespace app::UILuaLoader {

// `file` is "uilayout/" + name + ".uif", found through the file search paths. Null
// when the file is missing, does not parse (logged) or has no root record.
plat::WidgetPtr load(const std::string& file);

// Builds the tree of already parsed records: each record's widget is attached to the
// record its `parent` names, in ascending id.
plat::WidgetPtr build(const LayoutRecords& records);

// Applies the parts of `ud` in order, each to the result of the one before; answers
// the resulting widget (a replacement when "UILoadingBar" was among them).
plat::WidgetPtr attachEffect(const plat::WidgetPtr& node, const std::string& ud);

}  // namespace app::UILuaLoader
