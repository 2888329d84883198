#pragma once

#include <cstdint>
#include <string>

namespace mf {

// The persistent store of 32-bit integers. Absent keys read as 0. Every set is kept on
// disk before it returns; the store never reports an error to the game.
class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual int32_t getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
};

}  // namespace mf
