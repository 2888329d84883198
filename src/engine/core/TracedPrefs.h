#pragma once

#include "platform/PrefStore.h"

namespace mf {

class Trace;

// The prefs store as the game sees it: every write is traced `set KEY VALUE`.
class TracedPrefs final : public PrefStore {
public:
    TracedPrefs(PrefStore& store, Trace& trace) : store_(store), trace_(trace) {}
    int32_t getInt(const std::string& key) const override { return store_.getInt(key); }
    void setInt(const std::string& key, int32_t value) override;
    bool hasKey(const std::string& key) const override { return store_.hasKey(key); }

private:
    PrefStore& store_;
    Trace& trace_;
};

}  // namespace mf
