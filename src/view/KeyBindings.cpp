/*
 * Holds the table from action to key and guards its changes. Both ways of binding end in one
 * routine that edits a copy, checks the whole of it and only then replaces the table. An empty
 * result means success; a filled one carries the reason for refusal.
 */
#include "view/KeyBindings.h"

#include <algorithm>
#include <cctype>

namespace mf {

namespace {

bool sameKey(const std::string& a, const std::string& b) {
    // Passing both ends makes names of different length unequal, and unsigned characters keep
    // tolower within its valid range.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& KeyBindings::defaults() {
    static const std::vector<std::pair<std::string, std::string>> kDefaults = {
        {"up", "W"},     {"left", "A"},   {"down", "S"}, {"right", "D"},    {"jump", "Space"},
        {"attack", "F"}, {"crouch", "C"}, {"next", "E"}, {"previous", "Q"}, {"pause", "Escape"}};
    return kDefaults;
}

KeyBindings::KeyBindings() {
    reset();
}

void KeyBindings::reset() {
    keys_ = std::map<std::string, std::string>(defaults().begin(), defaults().end());
}

std::optional<std::string> KeyBindings::key(const std::string& action) const {
    auto found = keys_.find(action);
    if (found == keys_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> KeyBindings::bind(const std::string& action, const std::string& key) {
    return bind(std::map<std::string, std::string>{{action, key}});
}

std::optional<std::string> KeyBindings::bind(const std::map<std::string, std::string>& chosen) {
    std::map<std::string, std::string> next = keys_;
    for (const auto& [action, key] : chosen) {
        auto found = next.find(action);
        if (found == next.end()) return "there is no action \"" + action + "\"";
        if (key.empty()) return "no key given for \"" + action + "\"";
        found->second = key;
    }
    // Compares pairs only after all the new keys are in, so giving "up" A and "left" W together
    // passes, though either alone would clash with the default table.
    for (auto a = next.begin(); a != next.end(); ++a) {
        for (auto b = std::next(a); b != next.end(); ++b) {
            if (sameKey(a->second, b->second))
                return a->second + " would be the key of both \"" + a->first + "\" and \"" + b->first + "\"";
        }
    }
    keys_ = std::move(next);
    return std::nullopt;
}

}  // namespace mf
