/*
 * Stores the value first, then traces the key and number written.
 */
#include "TracedPrefs.h"

#include "Trace.h"

namespace mf {

void TracedPrefs::setInt(const std::string& key, int32_t value) {
    store_.setInt(key, value);
    trace_.line("set", key + " " + std::to_string(value));
}

}  // namespace mf
