/*
 * Lets Lua scripts start a child process and hold it as an object that owns the process through an
 * optional. Start fills that optional, while IsAlive, Join and Detach test it before use. Once
 * Detach or Kill has emptied it, the object stays usable and answers as if the process had ended.
 */
#include "lua/api/Binding.h"
#include "platform/ChildProcess.h"

namespace {

struct QVX_LuaProcess
{
    /// Empty once the child is killed or detached.
    std::optional<Platform::ChildProcess> child;
};

} // namespace

// Stands between the two unnamed namespaces because a specialisation has to be declared in a
// namespace that encloses its template.
template <>
constexpr const char* Lua::TypeName<QVX_LuaProcess> = "Process";

namespace {

using Lua::Bound;
using Process = Lua::Object<QVX_LuaProcess>;

constexpr int NoExitCode = -1;

/// Every argument behind the program is one of the program's own.
std::optional<Process> Start(sol::this_state lua, std::string program)
{
    std::vector<std::string> arguments = {std::move(program)};
    // The program is Lua argument 1, so its own arguments start at 2: new("a", "-b") gives {"a",
    // "-b"}.
    for (int index = 2; index <= lua_gettop(lua); ++index) {
        auto argument = Lua::TextAt(lua, index);
        if (!argument) {
            Lua::Raise(lua, "Provided argument can't be turned into a string.");
        }
        arguments.push_back(std::move(*argument));
    }
    auto child = Platform::ChildProcess::Start(arguments, {.keepInputOpen = true});
    if (!child) {
        return std::nullopt;
    }
    return Lua::MakeObject(QVX_LuaProcess{std::move(child)});
}

bool IsAlive(Process process)
{
    return process->child && process->child->IsRunning();
}

int Join(Process process)
{
    // Both an empty handle and a wait that yields no exit code give -1.
    return process->child ? process->child->Wait().value_or(NoExitCode) : NoExitCode;
}

void Detach(Process process)
{
    if (process->child) {
        // Has to come before the reset, which by itself ends the process, as in Kill.
        process->child->Detach();
        process->child.reset();
    }
}

void Kill(Process process)
{
    process->child.reset();
}

constexpr luaL_Reg Methods[] = {
    {"new", Bound<Start>},     {"alive", Bound<IsAlive>}, {"join", Bound<Join>},
    {"detach", Bound<Detach>}, {"kill", Bound<Kill>},
};

constexpr LuaObjects::Type ProcessType = {.name = Lua::TypeName<QVX_LuaProcess>, .methods = Methods};

} // namespace

void QVX_ProcessAPI::Install(lua_State* lua)
{
    QVX_ExtensionAPI::Of(lua).objects.Define(lua, ProcessType);
}
