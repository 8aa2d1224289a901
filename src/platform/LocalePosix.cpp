#include "platform/Locale.h"

#include <clocale>

namespace Platform {

void UseUtf8Text()
{
    // Xlib turns a window's title into its properties by this locale; under "C" it drops a title that holds a
    // character outside its few tables, such as an en dash.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) {
        std::setlocale(LC_CTYPE, "");
    }
}

} // namespace Platform
