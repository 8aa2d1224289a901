// Linked in place of the logger, whose window would keep the records of millions of inputs.

#include "core/log/Logger.h"
#include "core/util/Format.h"

void QVX_Logger::Log(QVX_LogLevel, std::string_view) {}

void QVX_Logger::LogRaw(std::string_view, std::string_view) {}

void QVX_Logger::LogFormatted(QVX_LogLevel level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Log(level, Util::FormatList(format, arguments));
    va_end(arguments);
}
