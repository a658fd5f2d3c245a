// wiegenwacht-catalogue-tables: writes the built-in catalogue as constant C++ tables (see
// src/Content/CatalogueTables.h), so that the app builds its catalogue without reading JSON.
//
//   wiegenwacht-catalogue-tables [--function NAME] OUTPUT.cpp DATA_DIR LANGUAGE...
//
// NAME is the function that hands out the tables (default builtInCatalogueTables; tests name their own).
// Reads DATA_DIR/<language>/{groups,heads,rows}.json with the catalogue's own reader (a missing file is
// an empty table), geaenderteFragen.json and bildbeschreibungen.json as ChangedQuestions and
// PictureDescriptions read them before, and writes OUTPUT.cpp. The
// build runs it whenever one of those files changes; the files stay the only place content is edited.
#include "Content/CatalogueJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path, const char* missing)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return missing;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A C++ string_view literal of the bytes: UTF-8 as it is, control bytes and quotes escaped.
std::string literal(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"sv";
}

// Writes the arrays of one table; gives the BuiltInTable initialiser that names them.
std::string writeTable(std::ostream& out, const RecordList& records, const std::string& name)
{
    if (records.empty())
        return "{}";
    std::vector<std::string> names;
    std::map<std::string, std::uint32_t, std::less<>> nameIndex;
    std::size_t textBytes = 0;
    std::map<std::string, std::uint32_t, std::less<>> textOffset;
    std::ostringstream fields;
    std::size_t fieldCount = 0;
    for (const Record& record : records) {
        for (const Record::Field& field : record.fields()) {
            auto [nameAt, newName] = nameIndex.try_emplace(field.name, static_cast<std::uint32_t>(names.size()));
            if (newName)
                names.push_back(field.name);
            auto [textAt, newText] = textOffset.try_emplace(field.text, static_cast<std::uint32_t>(textBytes));
            if (newText)
                textBytes += field.text.size();
            fields << "    {" << nameAt->second << ", " << textAt->second << ", " << field.text.size() << "},\n";
            ++fieldCount;
        }
    }
    std::string table = "{";
    if (fieldCount > 0) {
        out << "constexpr std::string_view kNames" << name << "[] = {\n";
        for (const std::string& fieldName : names)
            out << "    " << literal(fieldName) << ",\n";
        out << "};\n";
        // One literal, written in pieces that the compiler joins; each piece one distinct text.
        out << "constexpr std::string_view kTexts" << name << " =\n";
        std::vector<std::pair<std::uint32_t, std::string_view>> pieces;
        for (const auto& [text, offset] : textOffset)
            pieces.emplace_back(offset, text);
        std::sort(pieces.begin(), pieces.end());
        for (const auto& [offset, text] : pieces) {
            const std::string piece = literal(text);
            if (!text.empty())
                out << "    " << piece.substr(0, piece.size() - 2) << "\n"; // without "sv"
        }
        out << "    \"\"sv;\n";
        out << "constexpr BuiltInField kFields" << name << "[] = {\n" << fields.str() << "};\n";
        table += "kNames" + name + ", kTexts" + name + ", kFields" + name + ", ";
    } else {
        table += "{}, {}, {}, ";
    }
    out << "constexpr BuiltInRecord kRecords" << name << "[] = {\n";
    std::size_t first = 0;
    for (const Record& record : records) {
        out << "    {" << first << ", " << record.size() << "},\n";
        first += record.size();
    }
    out << "};\n";
    return table + "kRecords" + name + "}";
}

std::string writeTexts(std::ostream& out, const std::vector<std::string>& texts, const std::string& name)
{
    if (texts.empty())
        return "{}";
    out << "constexpr std::string_view " << name << "[] = {\n";
    for (const std::string& text : texts)
        out << "    " << literal(text) << ",\n";
    out << "};\n";
    return name;
}

// The revisions of geaenderteFragen.json as ChangedQuestions reads them: only those a store can still
// be behind (stand above 0), and of their keys only the texts.
std::string writeRevisions(std::ostream& out, const std::string& json, const std::string& name)
{
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object() || !document.contains("staende") || !document["staende"].is_array())
        return "{}";
    std::vector<std::pair<int, std::string>> revisions;
    for (const auto& revision : document["staende"]) {
        const int stand = revision.is_object() ? revision.value("stand", 0) : 0;
        if (stand <= 0)
            continue;
        std::vector<std::string> keys;
        for (const auto& key : revision.value("schluessel", nlohmann::json::array()))
            if (key.is_string())
                keys.push_back(key.get<std::string>());
        revisions.emplace_back(stand, writeTexts(out, keys, name + "_" + std::to_string(revisions.size())));
    }
    if (revisions.empty())
        return "{}";
    out << "constexpr BuiltInRevision " << name << "[] = {\n";
    for (const auto& [stand, keys] : revisions)
        out << "    {" << stand << ", " << keys << "},\n";
    out << "};\n";
    return name;
}

// The descriptions of bildbeschreibungen.json as PictureDescriptions read them: the members of an
// object that are texts, in the file's order.
std::string writeDescriptions(std::ostream& out, const std::string& json, const std::string& name)
{
    const auto document = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!document.is_object())
        return "{}";
    std::vector<std::pair<std::string, std::string>> descriptions;
    for (const auto& [picture, text] : document.items())
        if (text.is_string())
            descriptions.emplace_back(picture, text.get<std::string>());
    if (descriptions.empty())
        return "{}";
    out << "constexpr BuiltInDescription " << name << "[] = {\n";
    for (const auto& [picture, text] : descriptions)
        out << "    {" << literal(picture) << ", " << literal(text) << "},\n";
    out << "};\n";
    return name;
}

} // namespace

int main(int argc, char** argv)
{
    std::string function = "builtInCatalogueTables";
    if (argc >= 3 && std::string(argv[1]) == "--function") {
        function = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) {
        std::cerr << "usage: wiegenwacht-catalogue-tables [--function NAME] OUTPUT.cpp DATA_DIR LANGUAGE...\n";
        return 2;
    }
    const fs::path output = argv[1];
    const fs::path data = argv[2];
    std::ostringstream out;
    out << "// Generated by wiegenwacht-catalogue-tables from src/Content/data; edit the data files there.\n"
           "#include \"Content/CatalogueTables.h\"\n\n"
           "using namespace std::string_view_literals;\n\n"
           "namespace {\n\n";
    std::vector<std::string> languages;
    try {
        for (int index = 3; index < argc; ++index) {
            const std::string language = argv[index];
            const fs::path folder = data / language;
            const std::string id = std::to_string(index - 3);
            std::vector<std::string> problems;
            std::string entry = "    {" + literal(language);
            for (const char* table : {"groups", "heads", "rows"}) {
                const RecordList records = readCatalogueTable(readFile(folder / (std::string(table) + ".json"), "[]"),
                                                              language + "/" + table, problems);
                entry += ", " + writeTable(out, records, id + "_" + table);
            }
            entry += ", " + writeTexts(out, problems, "kProblems" + id);
            entry += ", " + writeRevisions(out, readFile(folder / "geaenderteFragen.json", "{}"), "kRevisions" + id);
            entry += ", " + writeDescriptions(out, readFile(folder / "bildbeschreibungen.json", "{}"),
                                              "kDescriptions" + id);
            languages.push_back(entry + "},\n");
            out << "\n";
        }
    } catch (const std::exception& error) {
        // Only a data file the app could not have read either (a revision's stand that is no number).
        std::cerr << "wiegenwacht-catalogue-tables: " << error.what() << "\n";
        return 1;
    }
    if (!languages.empty()) {
        out << "constexpr BuiltInLanguage kLanguages[] = {\n";
        for (const std::string& entry : languages)
            out << entry;
        out << "};\n\n";
    }
    out << "} // namespace\n\n"
        << "std::span<const BuiltInLanguage> " << function << "()\n{\n"
        << (languages.empty() ? "    return {};\n" : "    return kLanguages;\n") << "}\n";

    // Written beside and renamed, so that a failed run never leaves half a file for the compiler.
    const fs::path partial = output.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file.flush()) {
            std::cerr << "wiegenwacht-catalogue-tables: cannot write " << partial << "\n";
            return 1;
        }
    }
    fs::rename(partial, output);
    return 0;
}
