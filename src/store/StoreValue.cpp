#include "store/StoreValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace storevalue {
namespace {

using Json = nlohmann::ordered_json;

// Integers up to 2^53 are exact in a double; writing them as JSON integers keeps "3" from becoming "3.0".
constexpr double kLargestExactInteger = 9007199254740992.0;

Json toJson(const Record& record)
{
    Json object = Json::object();
    for (const Record::Field& field : record.fields()) {
        if (!field.number) {
            object[field.name] = field.text;
            continue;
        }
        const double value = *field.number;
        if (std::trunc(value) == value && std::fabs(value) <= kLargestExactInteger)
            object[field.name] = static_cast<std::int64_t>(value);
        else
            object[field.name] = value;
    }
    return object;
}

std::optional<Record> recordFromJson(const Json& object)
{
    if (!object.is_object())
        return std::nullopt;
    Record record;
    for (const auto& [name, value] : object.items()) {
        if (value.is_string())
            record.setText(name, value.get<std::string>());
        else if (value.is_number())
            record.setNumber(name, value.get<double>());
        else
            return std::nullopt; // a record holds texts and numbers only
    }
    return record;
}

// One pass over the text before it is parsed: no form of ours nests deeper than a list of records,
// so deeper nesting, a record with too many fields or a list with too many entries is refused here,
// in time linear in the text, whatever the parser would have spent on it.
bool withinBounds(std::string_view text)
{
    constexpr int kDeepest = 2;
    std::size_t limit[kDeepest + 1] = {};  // most members of the open array or object at each depth
    std::size_t commas[kDeepest + 1] = {}; // its members so far, less one
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kDeepest)
                return false;
            limit[depth] = c == '{' ? kMaxRecordFields : kMaxListEntries;
            commas[depth] = 0;
        } else if (c == '}' || c == ']') {
            depth = std::max(0, depth - 1);
        } else if (c == ',' && depth > 0 && ++commas[depth] >= limit[depth]) {
            return false;
        }
    }
    return true;
}

std::string dump(const Json& json)
{
    // Invalid UTF-8 is replaced, not thrown: a store write must never fail on odd input.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string encode(const StoreValue& value)
{
    struct Encoder {
        std::string operator()(const std::string& text) const { return dump(Json(text)); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(const Record& record) const { return dump(toJson(record)); }
        std::string operator()(const RecordList& list) const
        {
            Json array = Json::array();
            for (const Record& record : list)
                array.push_back(toJson(record));
            return dump(array);
        }
    };
    return std::visit(Encoder{}, value);
}

std::optional<StoreValue> decode(std::string_view text)
{
    if (!withinBounds(text))
        return std::nullopt;
    const Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_string())
        return StoreValue(json.get<std::string>());
    if (json.is_boolean())
        return StoreValue(json.get<bool>());
    if (json.is_object()) {
        if (auto record = recordFromJson(json))
            return StoreValue(std::move(*record));
        return std::nullopt;
    }
    if (json.is_array()) {
        RecordList list;
        list.reserve(json.size());
        for (const Json& element : json) {
            auto record = recordFromJson(element);
            if (!record)
                return std::nullopt;
            list.push_back(std::move(*record));
        }
        return StoreValue(std::move(list));
    }
    return std::nullopt; // discarded (bad JSON), null or a bare number
}

std::string textForm(const StoreValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return encode(value);
}

} // namespace storevalue
