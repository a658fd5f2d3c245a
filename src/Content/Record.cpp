#include "Content/Record.h"

#include <algorithm>
#include <charconv>
#include <cmath>

Record::Record(std::initializer_list<std::pair<std::string_view, std::string_view>> textFields)
{
    for (const auto& [name, value] : textFields)
        setText(name, std::string(value));
}

const Record::Field* Record::find(std::string_view name) const
{
    // Records hold at most a few dozen fields, so a scan beats any map.
    for (const Field& field : fields_)
        if (field.name == name)
            return &field;
    return nullptr;
}

Record::Field& Record::slot(std::string_view name)
{
    for (Field& field : fields_)
        if (field.name == name)
            return field;
    fields_.push_back(Field{std::string(name), {}, false});
    return fields_.back();
}

const std::string* Record::text(std::string_view name) const
{
    const Field* field = find(name);
    return field ? &field->text : nullptr;
}

std::string Record::textOr(std::string_view name, std::string_view fallback) const
{
    const Field* field = find(name);
    return field ? field->text : std::string(fallback);
}

bool Record::is(std::string_view name, std::string_view value) const
{
    const Field* field = find(name);
    return field && field->text == value;
}

std::optional<double> Record::number(std::string_view name) const
{
    const Field* field = find(name);
    if (!field || !field->isNumber)
        return std::nullopt;
    double value = 0;
    const char* begin = field->text.data();
    const char* end = begin + field->text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

void Record::setText(std::string_view name, std::string value)
{
    Field& field = slot(name);
    field.text = std::move(value);
    field.isNumber = false;
}

void Record::setNumber(std::string_view name, double value)
{
    Field& field = slot(name);
    field.text = formatNumber(value);
    field.isNumber = true;
}

void Record::remove(std::string_view name)
{
    std::erase_if(fields_, [name](const Field& field) { return field.name == name; });
}

std::string Record::formatNumber(double value)
{
    if (!std::isfinite(value))
        value = 0; // JSON has no infinities; a position or a count is never one
    if (value == 0)
        value = 0; // folds -0 into 0
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}
