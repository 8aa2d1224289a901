/*
 * Builds the functions through which code that holds a state only as std::any can create, write
 * and read it. T is fixed inside each lambda, and as none captures anything, they convert to plain
 * function pointers.
 */
#pragma once

#include "core/state/ReflectJson.h"
#include "core/state/StateRegistry.h"

/// The registry's record for a reflected struct with a `TypeName`.
template <QVX_Reflect::Struct T>
QVX_StateMetadata StateMetadataOf()
{
    return {
        .typeName = T::TypeName,
        .Create = [] { return std::any(T{}); },
        .Serialize =
            [](const std::any& state, nlohmann::json& target, bool binary) {
                // Given a pointer, any_cast returns null for another type instead of throwing.
                const T* typed = std::any_cast<T>(&state);
                if (typed) {
                    QVX_Reflect::WriteJson(*typed, target, binary);
                }
                return typed != nullptr;
            },
        .Deserialize =
            [](std::any& state, const nlohmann::json& source, bool binary) {
                T* typed = std::any_cast<T>(&state);
                return typed && QVX_Reflect::ReadJson(*typed, source, binary);
            },
    };
}
