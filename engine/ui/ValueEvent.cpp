#include "engine/ui/ValueEvent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

void InvokePersistentCall(const PersistentCall& call, const nlohmann::json& value) {
    Component* c = call.target.Get();
    if (!c) {
        Log::Error("An action's target is gone (command " + call.command + ")");
        return;
    }
    // A call authored with its own argument keeps it; otherwise it gets the event's value.
    const TypeInfo* info = ComponentRegistry::Get().Find(std::type_index(typeid(*c)));
    const CommandInfo* cmd = info ? info->FindCommand(call.command) : nullptr;
    const bool takesArg = cmd && !cmd->argKind.empty();
    InvokeCommand(c, call.command, call.arg.is_null() && takesArg ? value : call.arg);
}

}  // namespace engine
