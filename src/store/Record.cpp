#include "store/Record.h"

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
    fields_.push_back(Field{std::string(name), {}, std::nullopt});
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
    return field ? field->number : std::nullopt;
}

void Record::setText(std::string_view name, std::string value)
{
    Field& field = slot(name);
    field.text = std::move(value);
    field.number.reset();
}

void Record::setNumber(std::string_view name, double value)
{
    if (!std::isfinite(value))
        value = 0; // JSON has no infinities; a position or a count is never one
    if (value == 0)
        value = 0; // folds -0 into 0
    Field& field = slot(name);
    field.text = formatNumber(value);
    field.number = value;
}

void Record::remove(std::string_view name)
{
    std::erase_if(fields_, [name](const Field& field) { return field.name == name; });
}

std::string Record::formatNumber(double value)
{
    // to_chars, unlike printf, ignores the locale: the text is the same on a German device.
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}
