/*
 * Holds the saved integers in a map and mirrors it to a JSON file. Opening passes the file's text
 * to read(), which splits the entries into good values and a text naming the bad ones; from then
 * on lookups use the map alone, and each setInt hands the whole map to kept_ to be saved. read()
 * is the one judge of the format, and parse() adds only the refusal of a partly good text.
 */
#include "engine/io/PrefFile.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/InputFile.h"

namespace mf {
namespace fs = std::filesystem;
namespace {

std::string describe(const std::string& key, const nlohmann::json& value) {
    return "value of \"" + excerpt(key) + "\" is not a 32-bit integer: " +
           excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The library stores an integer without a minus sign as unsigned, so that case is compared
// unsigned: read as int64_t, 18446744073709551615 would turn into -1 and pass. 2147483648 is
// refused, and so is 1.0, which is a float.
bool fitsInt32(const nlohmann::json& value) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()};
    return value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
           value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

}  // namespace

PrefFile::PrefFile(fs::path file, std::ostream& warnings) : kept_(std::move(file), "prefs", warnings) {
    // kept_ is declared before values_, so loading waits for the constructor's body, when the map
    // its callbacks fill exists.
    open();
}

// A missing key reads as 0; hasKey() tells it from a saved 0.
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

PrefFile::Reading PrefFile::read(const std::string& text) {
    using nlohmann::json;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw PrefFormatError("empty file");
    // A key written twice would make us pick one of two saved values: refuse the file.
    std::set<std::string> seen;
    std::string duplicate;
    // Repeats are caught during parsing because the finished object holds a key only once. Depth 1
    // means the outermost object's keys; a repeat inside a nested object is ignored here, as that
    // value is dropped anyway.
    json::parser_callback_t watchKeys = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && depth == 1 &&
            !seen.insert(parsed.get<std::string>()).second && duplicate.empty()) {
            duplicate = parsed.get<std::string>();
        }
        return true;
    };
    json document;
    try {
        document = InputFile::parseJson(text, "prefs", watchKeys);
    } catch (const InputFileError& error) {
        throw PrefFormatError(error.what());
    }
    if (!document.is_object())
        throw PrefFormatError(std::string("not a JSON object but ") + document.type_name());
    if (!duplicate.empty()) throw PrefFormatError("key \"" + excerpt(duplicate) + "\" appears twice");
    Reading reading;
    for (const auto& [key, value] : document.items()) {
        if (fitsInt32(value)) {
            reading.values.emplace(key, value.get<int32_t>());
        } else {
            reading.dropped += (reading.dropped.empty() ? "" : "; ") + describe(key, value);
        }
    }
    return reading;
}

PrefFile::Values PrefFile::parse(const std::string& text) {
    Reading reading = read(text);
    if (!reading.dropped.empty()) throw PrefFormatError(reading.dropped);
    return reading.values;
}

std::string PrefFile::serialize(const Values& values) {
    // Keys come from callers as any bytes; without the replace handler, dump() throws on invalid
    // UTF-8.
    return nlohmann::json(values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string PrefFile::serializeLine(const Values& values) {
    return nlohmann::json(values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PrefFile::open() {
    const bool restored = kept_.open(
        [this](const std::string& text) {
            // read() finishes before values_ is assigned, so a text that throws leaves the map as
            // it was.
            Reading reading = read(text);
            values_ = std::move(reading.values);
            return reading.dropped;
        },
        [this] { values_.clear(); });
    // Put the values started from back in place now, so the next launch finds them too.
    if (restored && !values_.empty()) write();
}

void PrefFile::write() {
    kept_.save(serialize(values_));
}

}  // namespace mf
