#pragma once

#include <nlohmann/json_fwd.hpp>

#include <any>
#include <deque>
#include <string>
#include <string_view>

/// How to create, write and read a state whose type is known only by name. core/state/StateMetadataOf.h makes one.
struct QVX_StateMetadata
{
    std::string typeName;
    std::any (*Create)();
    /// These two are false when `state` holds another type.
    bool (*Serialize)(const std::any& state, nlohmann::json& target, bool binary);
    bool (*Deserialize)(std::any& state, const nlohmann::json& source, bool binary);
};

/// The state types that can be stored. Filled before the first state is registered, and only read from then on.
namespace QVX_StateRegistry {

void Add(QVX_StateMetadata metadata);

/// In the order in which they were added.
const std::deque<QVX_StateMetadata>& Metadata();

/// Null for an unknown name. A record stays where it is for the whole run.
const QVX_StateMetadata* Find(std::string_view typeName);

} // namespace QVX_StateRegistry
