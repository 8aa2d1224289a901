/*
 * Logs the warning for a field left unread, which keeps the logger out of the header's templates.
 */
#include "core/state/ReflectJson.h"

#include "core/log/Logger.h"

void QVX_Reflect::WarnOfMissingField(std::string_view key)
{
    QVX_LOG_WARN("The field \"%s\" was not found.", std::string(key).c_str());
}
