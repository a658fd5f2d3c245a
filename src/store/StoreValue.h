// StoreValue: the four forms a stored entry can take, and their encoding as JSON text.
//
// A text is a JSON string, a boolean a JSON boolean, a record a JSON object of text and number fields
// (field order kept), a list an array of such objects. Decoding never throws: text that is not one of
// these forms (bad JSON, a bare number, null, nested objects) decodes to nullopt.
#pragma once

#include "store/Record.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

using StoreValue = std::variant<std::string, bool, Record, RecordList>;

namespace storevalue {

// Beyond these a stored value is no state this app writes but damage or a crafted file, and decodes
// to nullopt like any other wrong form, before it can cost time or memory.
constexpr std::size_t kMaxRecordFields = 256;
constexpr std::size_t kMaxListEntries = 1000;

std::string encode(const StoreValue& value);
std::optional<StoreValue> decode(std::string_view json);

// The text a text reader sees: the text itself, else "true"/"false" or the JSON of a record or list.
// None of these is ever "1" or "0".
std::string textForm(const StoreValue& value);

} // namespace storevalue
