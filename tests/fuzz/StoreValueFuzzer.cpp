// Fuzzes the decoding of stored values: the store hands every entry of a file, whatever it holds, to
// storevalue::decode. Decoding must never fail hard, and whatever it accepts must survive the store's
// own write and read unchanged.
#include "store/StoreValue.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, std::string_view input, const std::string& encoded)
{
    std::fprintf(stderr, "%s\n  input:   %.*s\n  encoded: %s\n", what, static_cast<int>(input.size()), input.data(),
                 encoded.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto value = storevalue::decode(input);
    if (!value)
        return 0;

    const std::string encoded = storevalue::encode(*value);
    const auto again = storevalue::decode(encoded);
    if (!again)
        fail("an encoded value does not decode", input, encoded);
    if (!(*again == *value))
        fail("a value changes on its way through the store", input, encoded);
    if (storevalue::encode(*again) != encoded)
        fail("encoding is not stable", input, encoded);

    const std::string text = storevalue::textForm(*value);
    if (const auto* plain = std::get_if<std::string>(&*value)) {
        if (text != *plain)
            fail("the text form of a text is not the text", input, encoded);
    } else if (text == "1" || text == "0") {
        // A tick is stored as the text "1" or "0"; no other form may read as one.
        fail("a value that is no text reads as a tick", input, encoded);
    }
    return 0;
}
