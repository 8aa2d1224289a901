#pragma once

#include "core/state/StateRegistry.h"

#include <any>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

struct QVX_StateEntry
{
    std::string instanceName;
    std::string typeName;
    /// Null for a type that is not in the registry; such a state is never written.
    const QVX_StateMetadata* stateMetadata = nullptr;
    std::any (*createDefault)() = nullptr;
    std::any stateValue;
    /// The program has registered this name, so no file may change its type. Otherwise the entry came from a file, and
    /// is only kept to be written back.
    bool inUse = false;
};

/// States by instance name. A name keeps its index for the whole run.
class QVX_StateCollection
{
public:
    /// The index of the named state, which is added with its defaults unless it is there with this type.
    uint32_t Register(const char* instanceName, const char* typeName, std::any (*createDefault)());

    std::any& Value(uint32_t index) { return entries[index].stateValue; }

    /// Gives every state its defaults.
    void Reset();

    /// An object of {"State", "TypeName"} by instance name; null when there is nothing to write.
    nlohmann::json SerializeStateCollection(bool binary) const;

    /// Replaces every state. One that `source` lacks, or holds in a form that can't be read, gets its defaults.
    void DeserializeStateCollection(const nlohmann::json& source, bool binary);

private:
    uint32_t IndexOf(const std::string& instanceName);
    void ReadMember(const std::string& instanceName, const nlohmann::json& member, bool binary);

    std::deque<QVX_StateEntry> entries;
    std::map<std::string, uint32_t> indices;
};
