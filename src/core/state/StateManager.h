#pragma once

#include "core/state/Reflect.h"
#include "core/state/StateCollection.h"

/// Holds all that is remembered between runs, in two collections: the application's states, stored in "state.qvx", and
/// those of the open project, stored in its file. Main thread only.
namespace QVX_StateManager {

QVX_StateCollection& AppStates();
QVX_StateCollection& ProjectStates();

void ReadAppStates(const nlohmann::json& source);
void ReadProjectStates(const nlohmann::json& source);
void ResetProjectStates();

/// Bytes are written as binary values, so the result is meant for CBOR.
nlohmann::json WriteAppStates();
nlohmann::json WriteProjectStates();

} // namespace QVX_StateManager

/// The way to one state, good for the whole run. `T` is a reflected struct with a `TypeName` and an `InstanceName`.
template <typename T, QVX_StateCollection& (*Collection)()>
class QVX_StateHandle
{
public:
    /// Finds the state, or adds it with its defaults.
    static QVX_StateHandle Register()
    {
        return QVX_StateHandle(Collection().Register(T::InstanceName, T::TypeName, [] { return std::any(T{}); }));
    }

    /// The reference lasts until the collection is next read or reset: ask each time rather than keeping it.
    T& Get() const { return std::any_cast<T&>(Collection().Value(index)); }

private:
    explicit QVX_StateHandle(uint32_t index) : index(index) {}

    uint32_t index;
};

template <typename T>
using QVX_AppStateHandle = QVX_StateHandle<T, QVX_StateManager::AppStates>;

template <typename T>
using QVX_ProjectStateHandle = QVX_StateHandle<T, QVX_StateManager::ProjectStates>;
