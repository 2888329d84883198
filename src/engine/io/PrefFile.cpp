#include "engine/io/PrefFile.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace mf {
namespace fs = std::filesystem;

PrefFile::PrefFile(fs::path file, std::ostream& warnings) : kept_(std::move(file), "prefs", warnings) {
    open();
}

int32_t PrefFile::getInt(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

bool PrefFile::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PrefFile::setInt(const std::string& key, int32_t value) {
    values_[key] = value;
    write();
}

PrefFile::Values PrefFile::parse(const std::string& text) {
    using nlohmann::json;
    // A key written twice would make us pick one of two saved values: refuse the file.
    std::set<std::string> seen;
    std::string duplicate;
    json::parser_callback_t watchKeys = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && depth == 1 &&
            !seen.insert(parsed.get<std::string>()).second && duplicate.empty()) {
            duplicate = parsed.get<std::string>();
        }
        return true;
    };
    json document;
    try {
        document = json::parse(text, watchKeys);
    } catch (const json::exception& error) {  // bad syntax, and numbers too large for a double
        throw PrefFormatError(text.empty() ? std::string("empty file")
                                           : std::string("not JSON: ") + error.what());
    }
    if (!document.is_object())
        throw PrefFormatError(std::string("not a JSON object but ") + document.type_name());
    if (!duplicate.empty()) throw PrefFormatError("key \"" + duplicate + "\" appears twice");
    Values values;
    for (const auto& [key, value] : document.items()) {
        const bool whole = value.is_number_integer();
        const bool fits =
            whole && (value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                          : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int32_t>::max());
        if (!fits) {
            throw PrefFormatError("value of \"" + key + "\" is not a 32-bit integer: " +
                                  value.dump(-1, ' ', false, json::error_handler_t::replace));
        }
        values.emplace(key, value.get<int32_t>());
    }
    return values;
}

std::string PrefFile::serialize(const Values& values) {
    return nlohmann::json(values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string PrefFile::serializeLine(const Values& values) {
    return nlohmann::json(values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PrefFile::open() {
    const bool restored =
        kept_.open([this](const std::string& text) { values_ = parse(text); }, [this] { values_.clear(); });
    // Put the backup's values back in place now, so the next launch finds them too.
    if (restored && !values_.empty()) write();
}

void PrefFile::write() {
    kept_.save(serialize(values_));
}

}  // namespace mf
