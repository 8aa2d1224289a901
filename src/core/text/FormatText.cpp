/*
 * Finds conversions by scanning from a '%' over the modifiers to the first other character, which
 * ends the conversion whatever it is.
 */
#include "core/text/FormatText.h"

#include <algorithm>
#include <cctype>

namespace {

/// Flags, width, precision and length: all that may stand between '%' and the conversion's letter.
constexpr std::string_view Modifiers = "-+#0123456789.*$hlLjzt";

} // namespace

std::vector<std::string_view> ListConversions(std::string_view format)
{
    std::vector<std::string_view> conversions;
    for (size_t start = format.find('%'); start != std::string_view::npos;) {
        // When nothing but modifiers follows, the search gives npos and the minimum picks the last
        // character: "100%" lists "%".
        const size_t last = std::min(format.find_first_not_of(Modifiers, start + 1), format.size() - 1);
        const std::string_view conversion = format.substr(start, last - start + 1);
        if (conversion != "%%") {
            conversions.push_back(conversion);
        }
        start = format.find('%', last + 1);
    }
    return conversions;
}

bool HasConversions(std::string_view text)
{
    // The last character decides: "%.2f" ends in a letter, the "%" of "+10%" doesn't.
    return std::ranges::any_of(ListConversions(text), [](std::string_view conversion) {
        return std::isalpha(static_cast<unsigned char>(conversion.back())) != 0;
    });
}
