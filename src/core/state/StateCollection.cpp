/*
 * Keeps named states of varying types, and turns them into JSON and back. Register and ReadMember
 * may meet a name in either order: a state read first waits with `inUse` unset until it is
 * registered, and one registered first takes the stored value only if the types match. Reading
 * starts from defaults, so a name that the source lacks doesn't keep its earlier value.
 */
#include "core/state/StateCollection.h"

#include "core/log/Logger.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace {

const nlohmann::json& MemberOrNull(const nlohmann::json& object, const char* key)
{
    // Static, because a reference to it is returned.
    static const nlohmann::json null;
    const auto member = object.find(key);
    return member == object.end() ? null : *member;
}

void WarnOfOtherType(const std::string& instanceName, const std::string& storedType, const std::string& expectedType)
{
    QVX_LOG_WARN("The state \"%s\" was stored as \"%s\" instead of \"%s\". Using its defaults.", instanceName.c_str(),
                 storedType.c_str(), expectedType.c_str());
}

} // namespace

uint32_t QVX_StateCollection::IndexOf(const std::string& instanceName)
{
    // A new name gets the next position: with three entries, 3. The entry must then be added to
    // keep both in step.
    const auto [slot, added] = indices.try_emplace(instanceName, static_cast<uint32_t>(entries.size()));
    if (added) {
        entries.emplace_back();
    }
    return slot->second;
}

uint32_t QVX_StateCollection::Register(const char* instanceName, const char* typeName, std::any (*createDefault)())
{
    const uint32_t index = IndexOf(instanceName);
    QVX_StateEntry& entry = entries[index];
    // A new entry has no type name yet and so differs too. With equal names, a value read earlier
    // stays.
    if (entry.typeName != typeName) {
        if (entry.stateValue.has_value()) {
            WarnOfOtherType(instanceName, entry.typeName, typeName);
        }
        entry = {instanceName, typeName, QVX_StateRegistry::Find(typeName), createDefault, createDefault()};
    }
    // Set after the assignment above, which replaces the flag with the rest.
    entry.inUse = true;
    return index;
}

void QVX_StateCollection::Reset()
{
    for (QVX_StateEntry& entry : entries) {
        entry.stateValue = entry.createDefault();
    }
}

nlohmann::json QVX_StateCollection::SerializeStateCollection(bool binary) const
{
    const auto start = std::chrono::steady_clock::now();
    nlohmann::json collection;
    for (const QVX_StateEntry& entry : entries) {
        if (!entry.stateMetadata) {
            continue;
        }
        nlohmann::json& member = collection[entry.instanceName];
        member["TypeName"] = entry.typeName;
        if (!entry.stateMetadata->Serialize(entry.stateValue, member["State"], binary)) {
            QVX_LOG_ERROR("Failed to serialize \"%s\" state. Type: %s", entry.instanceName.c_str(),
                          entry.typeName.c_str());
        }
    }
    const std::chrono::duration<float> taken = std::chrono::steady_clock::now() - start;
    QVX_LOG_INFO("QVX_StateManager::SerializeStateCollection took %f seconds", taken.count());
    return collection;
}

void QVX_StateCollection::DeserializeStateCollection(const nlohmann::json& source, bool binary)
{
    Reset();
    for (const auto& item : source.items()) {
        ReadMember(item.key(), item.value(), binary);
    }
}

void QVX_StateCollection::ReadMember(const std::string& instanceName, const nlohmann::json& member, bool binary)
{
    // Null if the member is missing or isn't a string.
    const auto* typeName = MemberOrNull(member, "TypeName").get_ptr<const std::string*>();
    if (!typeName) {
        QVX_LOG_ERROR("Failed to deserialize expected \"TypeName\"");
        return;
    }
    const nlohmann::json& state = MemberOrNull(member, "State");
    if (state.is_null()) {
        QVX_LOG_ERROR("Failed to deserialize expected \"State\"");
    }
    const QVX_StateMetadata* metadata = QVX_StateRegistry::Find(*typeName);
    if (!metadata) {
        QVX_LOG_ERROR("Didn't find state metadata for \"%s\"", typeName->c_str());
        return;
    }
    // Read into a value of its own, so that a failure leaves the entry alone, or adds none.
    std::any value = metadata->Create();
    if (!metadata->Deserialize(value, state, binary)) {
        return;
    }

    QVX_StateEntry& entry = entries[IndexOf(instanceName)];
    // The registered type wins, and the defaults from Reset stay.
    if (entry.inUse && entry.typeName != *typeName) {
        WarnOfOtherType(instanceName, *typeName, entry.typeName);
        return;
    }
    // The old flag is read before the entry is overwritten. A state that nobody has registered is
    // kept too, and is written again when the collection is serialized.
    entry = {instanceName, *typeName, metadata, metadata->Create, std::move(value), entry.inUse};
}
