// Record: an ordered set of named fields, the value type of the whole catalogue and of stored state.
//
// A field is either present or absent, and an absent field is not an empty one: has("X") is false and
// is("X", "") is false for a record without "X". Fields keep the order in which they were first set.
// A field holds a text or a number; a number field also answers text() with its shortest decimal form,
// so a reader that expects text never meets a hole. Records are plain values: copies share nothing.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Record {
public:
    struct Field {
        std::string name;
        std::string text;             // the text, or the decimal form of the number
        std::optional<double> number; // set for a number field
        bool operator==(const Field&) const = default;
    };

    Record() = default;
    // Text fields in the given order; a name given twice keeps its first place and its last value.
    Record(std::initializer_list<std::pair<std::string_view, std::string_view>> textFields);

    bool has(std::string_view name) const { return find(name) != nullptr; }
    // The field's text, or nullptr when the field is absent.
    const std::string* text(std::string_view name) const;
    // The field's text, or "" when absent. Only for callers to whom absent and empty mean the same.
    std::string textOr(std::string_view name, std::string_view fallback = {}) const;
    // True when the field is present and its text equals value exactly.
    bool is(std::string_view name, std::string_view value) const;
    // The value of a number field; nullopt for a text field or an absent one.
    std::optional<double> number(std::string_view name) const;

    void setText(std::string_view name, std::string value);
    void setNumber(std::string_view name, double value);
    // Removes the field if present.
    void remove(std::string_view name);

    bool empty() const { return fields_.empty(); }
    std::size_t size() const { return fields_.size(); }
    const std::vector<Field>& fields() const { return fields_; }

    bool operator==(const Record&) const = default;

    // The shortest decimal text that reads back as exactly this number.
    static std::string formatNumber(double value);

private:
    const Field* find(std::string_view name) const;
    Field& slot(std::string_view name);

    std::vector<Field> fields_;
};

using RecordList = std::vector<Record>;
