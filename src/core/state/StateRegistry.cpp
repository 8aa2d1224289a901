/*
 * Stores the records in one list that is searched from the front, so the first of two with the
 * same name is found.
 */
#include "core/state/StateRegistry.h"

#include <algorithm>

namespace QVX_StateRegistry {
namespace {

// A deque, because push_back leaves pointers to its elements valid; a vector could move them.
std::deque<QVX_StateMetadata>& Records()
{
    static std::deque<QVX_StateMetadata> records;
    return records;
}

} // namespace

void Add(QVX_StateMetadata metadata)
{
    Records().push_back(std::move(metadata));
}

const std::deque<QVX_StateMetadata>& Metadata()
{
    return Records();
}

const QVX_StateMetadata* Find(std::string_view typeName)
{
    const auto record = std::ranges::find(Records(), typeName, &QVX_StateMetadata::typeName);
    return record == Records().end() ? nullptr : &*record;
}

} // namespace QVX_StateRegistry
