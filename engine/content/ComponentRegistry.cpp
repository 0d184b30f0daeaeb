/*
 * Keeps one TypeInfo per component name and uses it to create components and run their commands
 * from text. Registrars fill the table through Add; later calls look types up by name or by C++
 * type. The name map owns the entries, and the type map only points at them.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
    // Built on first use, so a registrar running during static initialisation finds it ready
    // whatever the order of the source files.
    static ComponentRegistry r;
    return r;
}

TypeInfo& ComponentRegistry::Add(const std::string& name, std::type_index type) {
    auto& slot = byName[name];
    // A name added again reuses its entry, so pointers handed out earlier stay valid.
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->type = type;
    byType[type] = slot.get();
    return *slot;
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> ComponentRegistry::All() const {
    std::vector<const TypeInfo*> r;
    // The map is sorted, so the types come out in name order.
    for (auto& [n, t] : byName) r.push_back(t.get());
    return r;
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const CommandInfo* TypeInfo::FindCommand(const std::string& n) const {
    for (auto& c : commands)
        if (c.name == n) return &c;
    return nullptr;
}

// The answer is cached by base alone, so the caster must always test for that same base.
bool TypeInfo::IsA(const std::type_info& base, const std::function<bool(Component*)>& caster) const {
    auto key = std::type_index(base);
    auto it = isACache.find(key);
    if (it != isACache.end()) return it->second;
    bool r = false;
    if (type == key) r = true;
    else if (factory) {
        // Inheritance cannot be read from a type_index, so a temporary component is made and cast.
        // A type without a factory counts as no match.
        std::unique_ptr<Component> probe = factory();
        r = caster(probe.get());
    }
    isACache[key] = r;
    return r;
}

std::unique_ptr<Component> CreateComponent(const std::string& typeName) {
    const TypeInfo* t = ComponentRegistry::Get().Find(typeName);
    if (!t || !t->factory) return nullptr;
    return t->factory();
}

bool InvokeCommand(Component* c, const std::string& command, const nlohmann::json& arg) {
    if (!c) return false;
    // Uses the dynamic type of the object, so a Component pointer finds the commands of its actual
    // class.
    const TypeInfo* t = ComponentRegistry::Get().Find(std::type_index(typeid(*c)));
    const CommandInfo* cmd = t ? t->FindCommand(command) : nullptr;
    if (!cmd) {
        Log::Error("No command '" + command + "' on " + c->TypeName(), c);
        return false;
    }
    try {
        cmd->invoke(c, arg);
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + " [" + c->TypeName() + " on '" + c->GetName() + "', command " + command + "]", c);
    }
    // True means the command was found and started, even if it threw and the error was logged.
    return true;
}

}  // namespace engine
