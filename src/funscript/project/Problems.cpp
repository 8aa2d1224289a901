/*
 * Builds the alert text: a single line break separates the lines of one problem, a blank line
 * separates one problem from the next.
 */
#include "funscript/project/Problems.h"

Problems::Problems(Tr what, std::string_view subject, std::string_view reason) : text(TrText(what))
{
    for (const std::string_view line : {subject, reason}) {
        if (!line.empty()) {
            text.append("\n").append(line);
        }
    }
}

Problems& Problems::operator+=(const Problems& more)
{
    if (Any() && more.Any()) {
        text += "\n\n";
    }
    text += more.text;
    return *this;
}
