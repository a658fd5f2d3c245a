#include "Content/CatalogueJson.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Reads a table straight into records, without building a JSON document first. What it reports
// matches a reading of the whole document: a table that is not a JSON array of records gives no
// records and one problem.
class TableReader final : public nlohmann::json_sax<Json> {
public:
    TableReader(RecordList& records, const std::string& where, std::vector<std::string>& problems)
        : records_(records), where_(where), problems_(problems), problemsBefore_(problems.size())
    {
    }

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    bool string(string_t& value) override
    {
        if (depth_ != 2 || skipFrom_ != 0)
            return scalar();
        current_.setText(key_, std::move(value));
        return true;
    }
    bool key(string_t& name) override
    {
        key_ = std::move(name);
        return true;
    }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return notATable();
    }

private:
    bool scalar()
    {
        if (skipFrom_ != 0)
            return true;
        if (depth_ == 0)
            return notATable();
        if (depth_ == 1)
            problems_.push_back(element() + ": not an object"), ++index_;
        else
            problems_.push_back(element() + "." + key_ + ": not a text");
        return true;
    }
    bool open(bool object)
    {
        if (depth_ == 0 && object)
            return notATable();
        ++depth_;
        if (skipFrom_ != 0)
            return true;
        if (depth_ == 2 && object) {
            current_ = Record();
        } else if (depth_ >= 2) {
            // An array where a record belongs, or anything nested inside a record.
            problems_.push_back(depth_ == 2 ? element() + ": not an object" : element() + "." + key_ + ": not a text");
            skipFrom_ = depth_;
        }
        return true;
    }
    bool close()
    {
        if (depth_ == skipFrom_)
            skipFrom_ = 0;
        else if (depth_ == 2 && skipFrom_ == 0)
            records_.push_back(std::move(current_));
        if (depth_ == 2 && skipFrom_ == 0)
            ++index_;
        --depth_;
        return true;
    }
    bool notATable()
    {
        records_.clear();
        problems_.resize(problemsBefore_);
        problems_.push_back(where_ + ": not a JSON array of records");
        return false;
    }
    std::string element() const { return where_ + "[" + std::to_string(index_) + "]"; }

    RecordList& records_;
    const std::string& where_;
    std::vector<std::string>& problems_;
    const std::size_t problemsBefore_;
    Record current_;
    std::string key_;
    std::size_t index_ = 0;
    int depth_ = 0;
    int skipFrom_ = 0;
};

} // namespace

RecordList readCatalogueTable(std::string_view json, const std::string& where, std::vector<std::string>& problems)
{
    RecordList records;
    TableReader reader(records, where, problems);
    Json::sax_parse(json, &reader);
    return records;
}
