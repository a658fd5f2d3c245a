// DisplayText: how a catalogue or stored text is prepared for a label. Line breaking may not part a
// number from its unit ("1,50 m", "36 °C") or a leading hyphen from its word ("-salben"); the data
// keep plain spaces and hyphens, so searching and comparing texts is unaffected.
#pragma once

#include <string>
#include <string_view>

namespace displaytext {

// A no-break space between a number and the unit after it; a word joiner after a hyphen that
// starts a word. Everything else is left as it is.
std::string keepTogether(std::string_view text);

} // namespace displaytext
