// A JSON value tree: arrays, objects keyed by text, texts, numbers (as written), booleans
// and null.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace foundation {

struct JsonValue;

struct JsonNull {
    bool operator==(const JsonNull&) const = default;
};

// A number, kept as the text it was written with so that no digit is lost.
struct JsonNumber {
    std::string text;
    bool operator==(const JsonNumber&) const = default;
};

using JsonArray = std::vector<JsonValue>;

// An object's members, each name once, in the order the names first appeared.
class JsonObject {
public:
    // Sets a member; a name already present takes the new value.
    void set(std::string name, JsonValue value);
    const JsonValue* find(std::string_view name) const;
    std::size_t size() const { return names_.size(); }
    bool empty() const { return names_.empty(); }
    bool operator==(const JsonObject& other) const;

private:
    // Names and values side by side: a pair would need JsonValue complete here.
    std::vector<std::string> names_;
    std::vector<JsonValue> values_;
    std::unordered_map<std::string, std::size_t> indexByName_;
};

struct JsonValue {
    std::variant<JsonNull, bool, JsonNumber, std::string, JsonArray, JsonObject> value;
    bool operator==(const JsonValue&) const = default;
};

inline bool JsonObject::operator==(const JsonObject& other) const
{
    return names_ == other.names_ && values_ == other.values_;
}

inline void JsonObject::set(std::string name, JsonValue value)
{
    const auto [it, inserted] = indexByName_.try_emplace(name, names_.size());
    if (inserted) {
        names_.push_back(std::move(name));
        values_.push_back(std::move(value));
    } else {
        values_[it->second] = std::move(value);
    }
}

inline const JsonValue* JsonObject::find(std::string_view name) const
{
    const auto it = indexByName_.find(std::string(name));
    return it == indexByName_.end() ? nullptr : &values_[it->second];
}

} // namespace foundation
