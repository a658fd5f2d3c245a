// PictureDescriptions: what each picture of the image registry shows, in a few words, for screen
// readers (the data file "bildbeschreibungen" of each language: a JSON object from picture name to
// text). A picture without a description, or a file that cannot be read, gives "".
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PictureDescriptions {
public:
    static std::string of(std::string_view pictureName, std::string_view language);
    // Every description of a language, in the file's order.
    static const std::vector<std::pair<std::string, std::string>>& all(std::string_view language);
};
