#pragma once

namespace mf {

// The tag the crocodiles carry; volumes of the world react to it alone.
inline constexpr const char* kPlayerTag = "Player";

}  // namespace mf
