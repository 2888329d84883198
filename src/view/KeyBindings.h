#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mf {

// Which key does what: each action the player can rebind, with an SDL key name ("Space",
// "F", "Escape"). No two actions share a key.
class KeyBindings {
public:
    // The actions in the order a Controls page lists them, with their default keys.
    static const std::vector<std::pair<std::string, std::string>>& defaults();

    KeyBindings();  // the defaults

    // The key of `action`, or nothing for an action we do not have.
    std::optional<std::string> key(const std::string& action) const;
    // Gives `action` the key; refused, with the reason, for an unknown action, an empty key or
    // a key another action holds (names compare as SDL does, ignoring case).
    std::optional<std::string> bind(const std::string& action, const std::string& key);
    // Gives several actions their keys at once (so two may swap), with the same checks over
    // the whole result; nothing changes when it is refused.
    std::optional<std::string> bind(const std::map<std::string, std::string>& chosen);
    void reset();

    const std::map<std::string, std::string>& table() const { return keys_; }
    friend bool operator==(const KeyBindings&, const KeyBindings&) = default;

private:
    std::map<std::string, std::string> keys_;
};

}  // namespace mf
