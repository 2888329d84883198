#pragma once

#include <optional>
#include <string>

#include "platform/Color.h"

namespace mf {

// "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<Color> parseColor(const std::string& text);
// "#RRGGBB", the alpha left out as the trace shows colours.
std::string colorText(Color color);

}  // namespace mf
