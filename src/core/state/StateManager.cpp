/*
 * Creates each collection on its first use, so a state registered during static initialization
 * already finds it there, and passes all reading and writing on to it.
 */
#include "core/state/StateManager.h"

#include <nlohmann/json.hpp>

namespace QVX_StateManager {
namespace {

// Shared by reads and writes, so that states are read back in the form in which they were written.
constexpr bool Binary = true;

} // namespace

QVX_StateCollection& AppStates()
{
    static QVX_StateCollection appStates;
    return appStates;
}

QVX_StateCollection& ProjectStates()
{
    static QVX_StateCollection projectStates;
    return projectStates;
}

void ReadAppStates(const nlohmann::json& source)
{
    AppStates().DeserializeStateCollection(source, Binary);
}

void ReadProjectStates(const nlohmann::json& source)
{
    ProjectStates().DeserializeStateCollection(source, Binary);
}

void ResetProjectStates()
{
    ProjectStates().Reset();
}

nlohmann::json WriteAppStates()
{
    return AppStates().SerializeStateCollection(Binary);
}

nlohmann::json WriteProjectStates()
{
    return ProjectStates().SerializeStateCollection(Binary);
}

} // namespace QVX_StateManager
