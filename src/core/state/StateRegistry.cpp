#include "core/state/StateRegistry.h"

#include <algorithm>
#include <deque>

namespace QVX_StateRegistry {
namespace {

std::deque<QVX_StateMetadata>& Metadata()
{
    static std::deque<QVX_StateMetadata> records;
    return records;
}

} // namespace

void Add(QVX_StateMetadata metadata)
{
    Metadata().push_back(std::move(metadata));
}

const QVX_StateMetadata* Find(std::string_view typeName)
{
    const auto record = std::ranges::find(Metadata(), typeName, &QVX_StateMetadata::typeName);
    return record == Metadata().end() ? nullptr : &*record;
}

} // namespace QVX_StateRegistry
