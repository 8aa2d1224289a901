#pragma once

/// Together these name every type of state that is stored. Both run before the first state is registered.
namespace QVX_StateRegistry {

void RegisterUiTypes();
void RegisterCoreTypes();

} // namespace QVX_StateRegistry
