#include "app/StateTypes.h"

#include "app/state/PreferenceState.h"
#include "app/state/QuorvexState.h"
#include "core/state/StateMetadataOf.h"

namespace QVX_StateRegistry {

void RegisterUiTypes() {}

void RegisterCoreTypes()
{
    Add(StateMetadataOf<QuorvexState>());
    Add(StateMetadataOf<PreferenceState>());
}

} // namespace QVX_StateRegistry
