#pragma once

#include "core/ui/Dialogs.h"
#include "funscript/project/Problems.h"

namespace Alerts {

/// Shows the problems, if there are any. True when all went well.
inline bool Report(Tr title, const Problems& problems)
{
    if (problems.Any()) {
        Util::MessageBoxAlert(TrText(title), problems.Text());
    }
    return !problems.Any();
}

} // namespace Alerts
