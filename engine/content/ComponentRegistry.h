#pragma once
// Component types register their authored fields and manual commands once,
// next to the class:
//
//   CLAW_REGISTER_COMPONENT(ClawController) {
//       t.Field("clawHolderSpeed", &ClawController::clawHolderSpeed);
//       t.Command("CatchToy", &ClawController::CatchToy);
//   }
//
// The same registry loads content, drives the debug inspector and checks
// content in tests.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/content/ContentContext.h"
#include "engine/core/Component.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::string kind;  // "float", "Ref<Transform>", ... for messages and the inspector
    std::function<std::string(const nlohmann::json&, CheckContext&)> check;  // empty when fine
    std::function<void(Component*, const nlohmann::json&, ApplyContext&)> apply;
    std::function<nlohmann::json(const Component*)> show;
};

struct CommandInfo {
    std::string name;
    std::string argKind;  // "", "int", "float", "bool", "string"
    std::function<void(Component*, const nlohmann::json&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    std::vector<CommandInfo> commands;

    const FieldInfo* FindField(const std::string& n) const;
    const CommandInfo* FindCommand(const std::string& n) const;
    // Whether components of this type are also of type `base` (checked on a
    // throwaway instance once and cached).
    bool IsA(const std::type_info& base, const std::function<bool(Component*)>& caster) const;

private:
    mutable std::unordered_map<std::type_index, bool> isACache;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();
    TypeInfo& Add(const std::string& name, std::type_index type);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

namespace detail {
template <class A> const char* ArgKind();
template <> inline const char* ArgKind<int>() { return "int"; }
template <> inline const char* ArgKind<float>() { return "float"; }
template <> inline const char* ArgKind<bool>() { return "bool"; }
template <> inline const char* ArgKind<std::string>() { return "string"; }
template <> inline const char* ArgKind<const std::string&>() { return "string"; }
}  // namespace detail

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& i) : info(i) {}

    template <class F, class Owner>
    TypeBuilder& Field(const char* name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>, "field must belong to the type or a base");
        FieldInfo f;
        f.name = name;
        f.kind = Codec<F>::Kind();
        f.check = [](const nlohmann::json& v, CheckContext& ctx) { return Codec<F>::Check(v, ctx); };
        f.apply = [member](Component* c, const nlohmann::json& v, ApplyContext& ctx) {
            Codec<F>::Apply(v, static_cast<C*>(c)->*member, ctx);
        };
        f.show = [member](const Component* c) { return Codec<F>::Show(static_cast<const C*>(c)->*member); };
        info.fields.push_back(std::move(f));
        return *this;
    }

    template <class Owner>
    TypeBuilder& Command(const char* name, void (Owner::*fn)()) {
        info.commands.push_back({name, "", [fn](Component* c, const nlohmann::json&) { (static_cast<C*>(c)->*fn)(); }});
        return *this;
    }
    template <class Owner, class A>
    TypeBuilder& Command(const char* name, void (Owner::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        info.commands.push_back({name, detail::ArgKind<Plain>(), [fn](Component* c, const nlohmann::json& arg) {
                                     Plain value{};
                                     if (!arg.is_null()) value = arg.get<Plain>();
                                     (static_cast<C*>(c)->*fn)(value);
                                 }});
        return *this;
    }
    // A command written as a function (for operations with defaults or overloads).
    TypeBuilder& Command(const char* name, std::function<void(C&)> fn) {
        info.commands.push_back({name, "", [fn](Component* c, const nlohmann::json&) { fn(*static_cast<C*>(c)); }});
        return *this;
    }

private:
    TypeInfo& info;
};

template <class C>
struct Registrar {
    Registrar(const char* name, void (*fill)(TypeBuilder<C>&)) {
        TypeInfo& info = ComponentRegistry::Get().Add(name, std::type_index(typeid(C)));
        info.factory = [] { return std::unique_ptr<Component>(new C()); };
        RegisterTypeName(typeid(C), name);
        TypeBuilder<C> b(info);
        fill(b);
    }
};

// Makes a component by registered name, or null.
std::unique_ptr<Component> CreateComponent(const std::string& typeName);
// Runs a manual command by name; false (and an error logged) when unknown.
bool InvokeCommand(Component* c, const std::string& command, const nlohmann::json& arg = nullptr);

}  // namespace engine

#define CLAW_REG_CAT2(a, b) a##b
#define CLAW_REG_CAT(a, b) CLAW_REG_CAT2(a, b)

// Registers Type under the name given as a string.
#define CLAW_REGISTER_COMPONENT_AS(Type, Name)                                                          \
    static void CLAW_REG_CAT(ClawRegisterFill_, __LINE__)(::engine::TypeBuilder<Type> & t);            \
    static ::engine::Registrar<Type> CLAW_REG_CAT(claw_registrar_, __LINE__)(                           \
        Name, &CLAW_REG_CAT(ClawRegisterFill_, __LINE__));                                              \
    static void CLAW_REG_CAT(ClawRegisterFill_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Type> & t)

#define CLAW_REGISTER_COMPONENT(Type) CLAW_REGISTER_COMPONENT_AS(Type, #Type)
