// The screens' requests on the script channel: a server script path and the JSON object
// of the request's fields, written as the server's scripts read it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"

namespace app {

// The request's fields, written in the order given.
using ScriptFields = std::vector<std::pair<std::string, plat::Value>>;

// The JSON object text of `fields`. A nil field is left out, in nested maps too (the
// server's tables hold no nil), and so is a callback or a node, which have no JSON form;
// in a list a nil keeps its place as null. Whole numbers are written as integers, others
// in their shortest form; a number that is not finite is written as null. A later field
// of a key given twice replaces the earlier one in its place.
std::string scriptRequestText(const ScriptFields& fields);

// Sends the request through NetClient->PushLuaTable; nothing without a network client.
void pushScript(const std::string& path, const ScriptFields& fields);

}  // namespace app
