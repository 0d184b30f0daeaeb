/*
 * Turns JSON content documents into live objects in two stages, checking and building. Text is
 * parsed into JSON, with a parse fault reported by its object and field, and CheckDocument then
 * walks the document twice: once to record which paths and component types exist, once to test
 * values against that record. BuildScene and Instantiate create the object tree first and queue
 * the field writes, which run when the whole tree stands, so a reference may point to an object
 * written later. The build stage reads names, types and values without testing them again, so a
 * document has to pass CheckDocument before it is built.
 */
#include "engine/content/ContentLoader.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// The keys an object may carry, shared by plain objects and template instances. A new authored key
// has to be added here too, or the check reports it as unknown. Being listed is not enough for an
// instance: StructureInstance still refuses "children" and "components" there.
const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                           "scale", "components", "children", "template", "overrides"};

// An empty parent adds no slash, so a root is "Crane" and its child "Crane/Holder". The manifest,
// the builder's paths and the references in content rely on this one spelling.
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Replaces the first segment of a template-internal path with the instance's
// name and puts it under the instance's parent path.
std::string Rebase(const std::string& innerPath, const std::string& parentPath, const std::string& instanceName) {
    // With parent "Crane" and instance name "Left", "Claw/FingerL" keeps "/FingerL" and becomes
    // "Crane/Left/FingerL". The template's root, "Claw", has no slash, so nothing is kept and it
    // becomes "Crane/Left".
    auto slash = innerPath.find('/');
    std::string rest = slash == std::string::npos ? "" : innerPath.substr(slash);
    return Join(parentPath, instanceName) + rest;
}

// ---------------------------------------------------------------------------
// Checking

class Checker : public CheckContext {
public:
    Checker(std::string f, ContentSystem& c) : file(std::move(f)), content(c) {}

    // Problems are collected rather than thrown, so one check can report many faults. It also
    // receives the errors of nested templates, copied with the file and object they already name.
    std::vector<ContentError> errors;
    // Object path to the component types found there. Pass 1 fills it and pass 2 reads it, which
    // is why a field can refer to an object further down the file.
    Manifest manifest;

    void Error(const std::string& object, const std::string& field, const std::string& problem) {
        errors.push_back({file, object, field, problem});
    }

    // Pass 1: structure, component types, nested templates.
    void Structure(const json& obj, const std::string& parentPath, const std::string& where) {
        if (!obj.is_object()) {
            Error(parentPath, "", where + " is " + JsonKindName(obj) + ", expected an object");
            return;
        }
        if (!obj.contains("name") || !obj["name"].is_string() || obj["name"].get<std::string>().empty()) {
            // Without a name or a template there is no path to file the object under, so the check
            // stops here and its children are not visited.
            if (!obj.contains("template")) {
                Error(parentPath, "name", where + " needs a name");
                return;
            }
            // An instance may leave its name out (it keeps the template's), but
            // a name it gives must be text.
            if (obj.contains("name")) {
                Error(Join(parentPath, where), "name",
                      obj["name"].is_string() ? std::string("an instance's name cannot be empty")
                                              : "expected the instance's name as text, got " + JsonKindName(obj["name"]));
                return;
            }
        }
        StructureNamed(obj, parentPath);
    }

    // An object with a name, or an instance that may keep its template's.
    void StructureNamed(const json& obj, const std::string& parentPath) {
        // An unknown key is reported but does not end the check of this object, so its components
        // and children are still looked at.
        for (auto& [k, v] : obj.items())
            if (!kObjectKeys.count(k)) Error(Join(parentPath, NameOf(obj)), k, "unknown object key");

        if (obj.contains("template")) {
            StructureInstance(obj, parentPath);
            return;
        }
        // The name can be read without a test here: both Structure overloads let an object through
        // without one only if it has a template, and those have left by the branch above.
        const std::string path = Join(parentPath, obj.find("name")->get_ref<const std::string&>());
        // Indexing creates the entry even when the object has no components. ObjectExists depends
        // on that, since it asks only whether the path is present.
        auto& types = manifest[path];
        if (const auto comps = obj.find("components"); comps != obj.end()) {
            if (!comps->is_array()) {
                Error(path, "components", "expected a list of components");
            } else {
                for (size_t i = 0; i < comps->size(); ++i) {
                    const json& c = (*comps)[i];
                    // Named only for a message: most components have none.
                    auto slot = [i] { return "components[" + std::to_string(i) + "]"; };
                    const auto type = c.is_object() ? c.find("type") : c.end();
                    // A bad entry is reported and skipped, so the rest of the list is still
                    // checked and its known types still reach the manifest.
                    if (!c.is_object() || type == c.end() || !type->is_string()) {
                        Error(path, slot(), "expected an object with a \"type\"");
                        continue;
                    }
                    const std::string& typeName = type->get_ref<const std::string&>();
                    const TypeInfo* t = ComponentRegistry::Get().Find(typeName);
                    if (!t) {
                        Error(path, slot(), "unknown component type '" + typeName + "'");
                        continue;
                    }
                    types.push_back(t);
                }
            }
        }
        if (const auto kids = obj.find("children"); kids != obj.end()) {
            if (!kids->is_array()) {
                Error(path, "children", "expected a list of objects");
            } else {
                for (size_t i = 0; i < kids->size(); ++i) Structure((*kids)[i], path, i);
            }
        }
    }

    // A child, told by its place in the list where a message needs it.
    void Structure(const json& obj, const std::string& parentPath, size_t childIndex) {
        // The usual object, named and with no template, takes no message text.
        if (obj.is_object()) {
            // Tests the name by reference, without copying it, and hands every other case to the
            // slower overload, which words the errors.
            const auto name = obj.find("name");
            if (name != obj.end() && name->is_string() && !name->get_ref<const std::string&>().empty()) {
                StructureNamed(obj, parentPath);
                return;
            }
        }
        Structure(obj, parentPath, "child " + std::to_string(childIndex));
    }

    // For use in messages: a missing or non-text name gives "?" instead of a JSON exception.
    static std::string NameOf(const json& obj) {
        return obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>() : std::string("?");
    }

    // Checks the reference, loads the template, then copies the template's manifest into this one
    // under the instance's path. From then on the objects inside the instance can be named by
    // references and overrides like objects written in this file.
    void StructureInstance(const json& obj, const std::string& parentPath) {
        const json& t = obj["template"];
        const std::string here = Join(parentPath, NameOf(obj));
        if (!t.is_string()) {
            Error(here, "template", "expected a template path, got " + JsonKindName(t));
            return;
        }
        const std::string res = t.get<std::string>();
        // Problems of the reference itself are reported where it is written.
        std::string problem;
        // Called for the problem text alone; the resolved file path is not needed here.
        content.ResolveResource(res, {".json"}, problem);
        if (!problem.empty()) {
            Error(here, "template", problem);
            return;
        }
        // A template in this set is still in the middle of its own check, so meeting it again
        // means it holds itself. The test must come before LoadTemplate, which would otherwise be
        // asked for the same template from inside its own check.
        if (content.templatesBeingChecked.count(res)) {
            Error(here, "template", "the template '" + res + "' contains itself");
            return;
        }
        std::vector<ContentError> inner;
        TemplateRef tmpl = content.LoadTemplate(res, &inner);
        if (!tmpl) {
            // A load that fails without giving a reason still has to leave an error, or the
            // document would pass with an instance that cannot be built.
            if (inner.empty()) Error(here, "template", "the template '" + res + "' cannot be loaded");
            for (auto& e : inner) errors.push_back(e);
            return;
        }
        // The same choice of name as in BuildInstance: the instance's own, else the template
        // root's. The two must agree, or checked paths would differ from built ones.
        const std::string name = obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>()
                                                                                 : tmpl->RootName();
        const Manifest* m = content.TemplateManifest(res);
        if (m)
            for (auto& [p, types] : *m) manifest[Rebase(p, parentPath, name)] = types;
        if (obj.contains("children")) Error(Join(parentPath, name), "children", "a template instance cannot add children");
        if (obj.contains("components")) Error(Join(parentPath, name), "components", "a template instance cannot add components; use overrides");
    }

    // Pass 2: values of transforms and fields.
    void Values(const json& obj, const std::string& parentPath) {
        // CheckDocument runs this pass only when pass 1 found nothing wrong, so the early returns
        // here are guards and report nothing.
        if (!obj.is_object()) return;
        const auto tmplName = obj.find("template");
        const auto nameIt = obj.find("name");
        const bool named = nameIt != obj.end() && nameIt->is_string();
        std::string path;
        if (tmplName != obj.end()) {
            if (!tmplName->is_string()) return;
            // No error list is passed, because a template that fails to load was already reported
            // in pass 1.
            TemplateRef tmpl = content.LoadTemplate(tmplName->get_ref<const std::string&>(), nullptr);
            if (!tmpl) return;
            path = Join(parentPath, named ? nameIt->get_ref<const std::string&>() : tmpl->RootName());
        } else {
            if (!named) return;
            path = Join(parentPath, nameIt->get_ref<const std::string&>());
        }
        PlacementValues(obj, path);
        // An instance has only its placement and overrides checked here. It has no components or
        // children of its own to visit, as pass 1 refuses them.
        if (tmplName != obj.end()) {
            OverrideValues(obj, path);
            return;
        }
        if (const auto comps = obj.find("components"); comps != obj.end() && comps->is_array())
            for (auto& c : *comps) ComponentValues(c, path, "");
        if (const auto kids = obj.find("children"); kids != obj.end() && kids->is_array())
            for (auto& k : *kids) Values(k, path);
    }

    // Each key is optional, and an absent one is no error. Builder::Placement later reads the same
    // keys without testing them, so a placement key added there needs its check here.
    void PlacementValues(const json& obj, const std::string& path) {
        auto vec3 = [&](const char* key) {
            const auto it = obj.find(key);
            if (it == obj.end()) return;
            std::string p = Codec<Vector3>::Check(*it, *this);
            if (!p.empty()) Error(path, key, p);
        };
        vec3("position");
        vec3("rotation");
        vec3("scale");
        if (const auto tag = obj.find("tag"); tag != obj.end() && !tag->is_string())
            Error(path, "tag", "expected a string, got " + JsonKindName(*tag));
        if (const auto active = obj.find("active"); active != obj.end() && !active->is_boolean())
            Error(path, "active", "expected true or false, got " + JsonKindName(*active));
        if (const auto layer = obj.find("layer"); layer != obj.end()) {
            // A number stored as floating point, such as 2.5, is refused before the integer check
            // sees it.
            std::string p = layer->is_number_integer() ? detail::CheckIntNumber(*layer, false)
                                                       : "expected a whole number, got " + JsonKindName(*layer);
            if (!p.empty()) Error(path, "layer", p);
        }
    }

    // Serves two callers. A component in a list names its type itself and passes an empty
    // typeOverride; an override takes the type from its "path#Type" key, since its object holds
    // just fields.
    void ComponentValues(const json& c, const std::string& path, const std::string& typeOverride) {
        if (!c.is_object()) return;
        const std::string* typeNameOf = &typeOverride;
        if (typeOverride.empty()) {
            const auto type = c.find("type");
            if (type == c.end() || !type->is_string()) return;
            typeNameOf = &type->get_ref<const std::string&>();
        }
        const std::string& typeName = *typeNameOf;
        const TypeInfo* t = ComponentRegistry::Get().Find(typeName);
        if (!t) return;
        for (auto& [k, v] : c.items()) {
            // "type" and "enabled" are not registered fields, so they are handled before the
            // lookup; otherwise FindField would have to know them for each component type.
            if (k == "type") continue;
            if (k == "enabled") {
                if (!v.is_boolean()) Error(path, typeName + ".enabled", "expected true or false, got " + JsonKindName(v));
                continue;
            }
            const FieldInfo* f = t->FindField(k);
            if (!f) {
                Error(path, typeName + "." + k, "unknown field of " + typeName);
                continue;
            }
            std::string p;
            try {
                // A codec may throw on a JSON value of the wrong kind. Catching it here turns that
                // into an error on this field and lets the remaining fields be checked.
                p = f->check(v, *this);
            } catch (const std::exception& e) {
                p = e.what();
            }
            if (!p.empty()) Error(path, typeName + "." + k, p);
        }
    }

    void OverrideValues(const json& obj, const std::string& instancePath) {
        if (!obj.contains("overrides")) return;
        const json& ov = obj["overrides"];
        if (!ov.is_object()) {
            Error(instancePath, "overrides", "expected an object of \"path#Type\": {fields}");
            return;
        }
        for (auto& [key, fields] : ov.items()) {
            RefPath rp = RefPath::Parse(key);
            // On the instance "Crane/Claw", the key "FingerL#Rope" targets "Crane/Claw/FingerL",
            // and "#Rope" targets the instance's root.
            const std::string target = rp.object.empty() ? instancePath : instancePath + "/" + rp.object;
            // Asked with count first, because the index lookup further down would create an entry
            // for an unknown path and make a missing object appear to exist.
            if (!manifest.count(target)) {
                Error(instancePath, "overrides." + key, "names no object inside the instance");
                continue;
            }
            if (rp.type.empty()) {
                Error(instancePath, "overrides." + key, "expected \"path#Type\"");
                continue;
            }
            bool has = false;
            // Compares the exact registered name, as BuildInstance does when it looks for the
            // component, so naming a base type does not match.
            for (auto* t : manifest[target]) has = has || t->name == rp.type;
            if (!has) {
                Error(target, "overrides." + key, "the object has no " + rp.type + " component");
                continue;
            }
            if (!fields.is_object()) {
                Error(target, "overrides." + key, "expected an object of fields");
                continue;
            }
            ComponentValues(fields, target, rp.type);
        }
    }

    // CheckContext
    bool ObjectExists(const std::string& path) const override { return manifest.count(path) > 0; }
    std::vector<const TypeInfo*> TypesAt(const std::string& path) const override {
        auto it = manifest.find(path);
        // An unknown path gives an empty list, the same answer as an object without components;
        // ask ObjectExists to tell them apart.
        return it == manifest.end() ? std::vector<const TypeInfo*>{} : it->second;
    }
    std::string CheckTemplate(const std::string& res) override {
        // One loaded and sound already needs no second look at the folder
        // (a level names the same effect on each of its spheres).
        if (content.TemplateManifest(res)) return "";
        std::string problem;
        content.ResolveResource(res, {".json"}, problem);
        if (!problem.empty()) return problem;
        // A template may name itself in a field (a spawner of its own kind);
        // only containing itself is a cycle. Its own check reports its faults.
        if (content.templatesBeingChecked.count(res)) return "";
        std::vector<ContentError> inner;
        if (content.LoadTemplate(res, &inner)) return "";
        if (inner.empty()) return "the template '" + res + "' cannot be loaded";
        // The template's own errors are added to the list, and the returned text adds one more at
        // the field that refers to it, so the author sees both ends.
        for (auto& e : inner) errors.push_back(e);
        return "the template '" + res + "' is broken";
    }
    std::string CheckText(const std::string& res) override {
        std::string problem;
        return content.LoadText(res, &problem) ? "" : problem;
    }
    std::string CheckResourceFile(const std::string& res, const std::vector<std::string>& exts) override {
        std::string problem;
        content.ResolveResource(res, exts, problem);
        return problem;
    }

private:
    std::string file;
    ContentSystem& content;
};

// ---------------------------------------------------------------------------
// Building

struct Builder : ApplyContext {
    // Held by reference, so the content system has to outlive the builder.
    ContentSystem& content;
    Scene* scene;
    // Paths as the content being built spells them. Entries are added with emplace, so when two
    // objects share a path the first one built keeps it and references find that one.
    std::map<std::string, GameObject*> paths;
    // Parents come before their children, nested instances included. Finish hands this list over
    // for activation.
    std::vector<GameObject*> created;
    // Field writes waiting for the whole tree. They run in the order queued, so for the same field
    // the later write wins.
    std::vector<std::function<void()>> applies;
    // Builders of nested instances, kept because queued writes hold pointers to them as the scope
    // for looking up paths. Freeing one before Finish has run would leave those pointers dangling.
    std::vector<std::unique_ptr<Builder>> inner;

    Builder(ContentSystem& c, Scene* s) : content(c), scene(s) {}

    GameObject* FindObject(const std::string& path) const override {
        auto it = paths.find(path);
        return it == paths.end() ? nullptr : it->second;
    }
    TemplateRef LoadTemplate(const std::string& res) override { return content.LoadTemplate(res); }
    TextAssetRef LoadText(const std::string& res) override { return content.LoadText(res); }
    std::string ResolveResourceFile(const std::string& res, const std::vector<std::string>& exts) override {
        std::string problem;
        return content.ResolveResource(res, exts, problem);
    }

    // Needs an array of at least three numbers: indexing constant JSON past its end is not
    // range-checked.
    static Vector3 Vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

    // Touches only the keys present, so it can run twice on an instance's root. If the template
    // gives position [0, 1, 0] and scale [2, 2, 2] and the instance gives position [5, 0, 0], the
    // result is position [5, 0, 0] with scale [2, 2, 2].
    void Placement(GameObject* go, const json& obj) {
        Transform* t = go->transform;
        if (obj.contains("position")) t->SetLocalPosition(Vec(obj["position"]));
        if (obj.contains("rotation")) t->SetLocalEulerAngles(Vec(obj["rotation"]));
        if (obj.contains("scale")) t->SetLocalScale(Vec(obj["scale"]));
        if (obj.contains("tag")) go->tag = obj["tag"].get<std::string>();
        if (obj.contains("layer")) go->layer = detail::IntOf(obj["layer"]);
    }

    // Queues the writes and performs none. The scope is the builder whose paths the values are
    // written against, which is the file the text stands in.
    void Fields(Component* c, const TypeInfo* t, const json& fields, Builder& scope) {
        for (auto& [k, v] : fields.items()) {
            if (k == "type") continue;
            if (k == "enabled") {
                const bool en = v.get<bool>();
                applies.push_back([c, en] { c->SetEnabled(en); });
                continue;
            }
            const FieldInfo* f = t->FindField(k);
            if (!f) continue;
            // Copied into the queued write, so the write does not depend on a loop variable that
            // is gone by the time it runs.
            json value = v;
            Builder* sc = &scope;
            applies.push_back([c, f, value, sc] { f->apply(c, value, *sc); });
        }
    }

    GameObject* Build(const json& obj, Transform* parent, const std::string& parentPath) {
        if (obj.contains("template")) return BuildInstance(obj, parent, parentPath);
        const std::string name = obj["name"].get<std::string>();
        // Only a root is given the scene; a child passes null and is placed by its parent.
        GameObject* go = Engine::Current().CreateObject(name, parent, parent ? nullptr : scene);
        Placement(go, obj);
        const std::string path = Join(parentPath, name);
        paths.emplace(path, go);
        created.push_back(go);
        // Authored inactive objects stay quiet until activated.
        if (obj.contains("active") && !obj["active"].get<bool>()) SetInactive(go);
        if (obj.contains("components"))
            for (auto& c : obj["components"]) {
                const TypeInfo* t = ComponentRegistry::Get().Find(c["type"].get<std::string>());
                std::unique_ptr<Component> comp = t->factory();
                // The object takes ownership here. The raw pointer serves the queued writes, so
                // the component must still exist when Finish runs.
                Component* raw = go->AttachComponent(std::move(comp));
                Fields(raw, t, c, *this);
            }
        if (obj.contains("children"))
            for (auto& k : obj["children"]) Build(k, go->transform, path);
        return go;
    }

    static void SetInactive(GameObject* go) { go->SetActive(false); }

    GameObject* BuildInstance(const json& obj, Transform* parent, const std::string& parentPath) {
        const std::string res = obj["template"].get<std::string>();
        TemplateRef tmpl = content.LoadTemplate(res);
        // A builder of its own gives the template its own path space, starting at an empty parent
        // path. References inside it therefore resolve by the template's names, whatever the
        // instance is called.
        auto sub = std::make_unique<Builder>(content, scene);
        Builder& s = *sub;
        // Moving the pointer does not move the builder it owns, so the reference taken above stays
        // good.
        inner.push_back(std::move(sub));
        GameObject* root = s.Build(tmpl->root, parent, "");
        const std::string name = obj.contains("name") ? obj["name"].get<std::string>() : tmpl->RootName();
        // Renamed after the build, so the inner builder's paths still start with the template's
        // root name; the loop below translates them for the outer file.
        root->name = name;
        Placement(root, obj);
        if (obj.contains("active")) {
            if (!obj["active"].get<bool>()) SetInactive(root);
        }
        for (auto& [p, go] : s.paths) paths.emplace(Rebase(p, parentPath, name), go);
        for (GameObject* g : s.created) created.push_back(g);
        // The template's writes are queued before the overrides below. If the template sets a
        // speed of 1 and the override 3, both run and 3 remains.
        for (auto& a : s.applies) applies.push_back(std::move(a));
        s.applies.clear();
        if (obj.contains("overrides"))
            for (auto& [key, fields] : obj["overrides"].items()) {
                RefPath rp = RefPath::Parse(key);
                // The result of Find is used untested; OverrideValues has already refused keys
                // that name no object inside the instance.
                GameObject* target = rp.object.empty() ? root : root->transform->Find(rp.object)->gameObject;
                const TypeInfo* t = ComponentRegistry::Get().Find(rp.type);
                for (auto& c : target->Components())
                    if (c->TypeName() == rp.type) { Fields(c.get(), t, fields, *this); break; }
            }
        return root;
    }

    void Finish() {
        // Fields are written before activation, so activation starts with content values in place.
        // Call this once, on the outermost builder: nested ones have handed over their writes and
        // objects.
        for (auto& a : applies) a();
        applies.clear();
        Engine::Current().Activate(created);
    }
};

}  // namespace

}  // namespace engine

namespace engine {

const std::string& ObjectTemplate::RootName() const {
    // Gives the reference something lasting to refer to when the root has no text name.
    static const std::string none;
    auto it = root.find("name");
    return it != root.end() && it->is_string() ? it->get_ref<const std::string&>() : none;
}

namespace {
// Names the scene object and the field around a fault from the containers
// the parser was in: objects and children are scene objects (by their name),
// components go by their type, anything else by its key or index.
void PlaceOfFault(const std::vector<JsonPlace>& places, std::string& object, std::string& field) {
    // Walks the containers from the outside in. For a fault at "length" in the Rope component of
    // the root object "Crane", objectPath becomes "Crane" and parts goes from "objects" to
    // "components" to "Rope" to "length", giving the field "Rope.length".
    std::vector<std::string> objectPath;
    std::vector<std::string> parts;
    for (size_t i = 0; i < places.size(); ++i) {
        const JsonPlace& p = places[i];
        const bool inArray = i >= 1 && places[i - 1].isArray;
        if (inArray) {
            // An array element's meaning comes from the key its array sits under, two places out:
            // the element's parent is the array, and the array's parent holds the key.
            const std::string holder = i >= 2 ? places[i - 2].key : std::string();
            const size_t at = places[i - 1].index;
            if (!p.isArray && (holder == "objects" || holder == "children")) {
                objectPath.push_back(!p.name.empty() ? p.name : (holder == "objects" ? "object " : "child ") + std::to_string(at));
                // The keys gathered so far lead to this object and are now covered by its path, so
                // the field starts afresh.
                parts.clear();
            } else if (!p.isArray && holder == "components") {
                // Replaces what was gathered, so the type name stands in place of "components"; a
                // component whose type is not known yet goes by its index.
                parts.assign(1, !p.type.empty() ? p.type : "components[" + std::to_string(at) + "]");
            } else if (parts.empty()) {
                parts.push_back("[" + std::to_string(at) + "]");
            } else {
                // The index joins the last key instead of becoming a part of its own, giving
                // "tracks[1]" rather than "tracks.[1]".
                parts.back() += "[" + std::to_string(at) + "]";
            }
        }
        if (!p.isArray && !p.key.empty()) parts.push_back(p.key);
    }
    // The innermost array: the element that holds the fault.
    if (!places.empty() && places.back().isArray) {
        // The loop adds an index when it meets a container inside an array, so a fault in a plain
        // element, such as the second number of a position, gets its "[1]" here.
        const std::string at = "[" + std::to_string(places.back().index) + "]";
        if (parts.empty()) parts.push_back(at);
        else parts.back() += at;
    }
    object.clear();
    for (auto& n : objectPath) object += (object.empty() ? "" : "/") + n;
    field.clear();
    for (auto& f : parts) field += (field.empty() ? "" : ".") + f;
}
}  // namespace

std::string ReadWholeFile(std::istream& in) {
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        // Cut to what was really read, so a short read leaves no zero bytes at the end for the
        // parser to trip on.
        text.resize(static_cast<size_t>(in.gcount()));
        return text;
    }
    // No size to be had (not a plain file): read what there is.
    in.clear();
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool ContentLoader::ReadJsonFile(const std::string& fullPath, const std::string& displayName, json& out,
                                 std::vector<ContentError>& errors) {
    // Binary mode keeps the bytes as they are, so the size found by seeking matches what is read,
    // also where text mode would translate line ends.
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        errors.push_back({displayName, "", "", "cannot be opened"});
        return false;
    }
    return ParseJsonContent(ReadWholeFile(in), displayName, out, errors);
}

bool ContentLoader::ParseJsonContent(const std::string& text, const std::string& displayName, json& out,
                                     std::vector<ContentError>& errors) {
    JsonTextError e;
    // On failure exactly one error is added, for the fault the parser reported; earlier entries in
    // the list are kept.
    if (ParseJsonText(text, out, e)) return true;
    ContentError err{displayName, "", "", ""};
    PlaceOfFault(e.places, err.object, err.field);
    // Name the line, not just the byte, so an author can find it.
    if (e.numberOverflow)
        err.problem = "line " + std::to_string(e.line) + ": the number " + e.token + " is out of range";
    else
        err.problem = "not valid JSON at line " + std::to_string(e.line) + ": " + e.what;
    errors.push_back(err);
    return false;
}

std::vector<ContentError> ContentLoader::CheckDocument(const json& doc, const std::string& file, bool isTemplate,
                                                       Manifest* manifest) {
    ContentSystem& content = Engine::Current().System<ContentSystem>();
    Checker ck(file, content);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ck.Error("", "objects", "expected an object with a list \"objects\"");
        return ck.errors;
    }
    const json& objs = doc["objects"];
    // An instance stands for one object with one name and parent, and BuildInstance builds a
    // single root, so neither zero nor several roots would fit.
    if (isTemplate && objs.size() != 1) {
        ck.Error("", "objects", "a template holds exactly one root object, found " + std::to_string(objs.size()));
        return ck.errors;
    }
    for (size_t i = 0; i < objs.size(); ++i) ck.Structure(objs[i], "", "object " + std::to_string(i));
    // Values wait for a sound structure: with objects missing from the manifest, good references
    // to them would be reported as broken.
    if (ck.errors.empty())
        for (auto& o : objs) ck.Values(o, "");
    // Moved out last, as the value pass still reads it. It is handed over even when errors were
    // found, though not after the early returns above, so the caller must look at the returned
    // errors first.
    if (manifest) *manifest = std::move(ck.manifest);
    return ck.errors;
}

namespace {

// A live object kept across scene loads that a scene's root object stands
// for: the same name and the same component types in the same order.
GameObject* SurvivorFor(const json& obj) {
    // An instance, or an object with no component list, is never matched and so is built anew on
    // each load.
    if (obj.contains("template") || !obj.contains("components")) return nullptr;
    const std::string name = obj["name"].get<std::string>();
    for (GameObject* go : Engine::Current().DontDestroyOnLoadScene()->GetRootGameObjects()) {
        if (go->name != name || go->IsDestroyPending()) continue;
        // Every object has its transform; the file lists the other components.
        std::vector<std::string> have;
        for (auto& c : go->Components())
            if (c.get() != go->transform) have.push_back(c->TypeName());
        const json& want = obj["components"];
        bool same = have.size() == want.size();
        // Unequal counts leave "same" false from the start, so the loop never reads past the end
        // of the wanted list. Order counts: a survivor with A, B does not stand for an object
        // listing B, A.
        for (size_t i = 0; i < have.size() && same; ++i) same = have[i] == want[i]["type"].get<std::string>();
        if (same) return go;
    }
    return nullptr;
}

// References into a survivor's tree find the survivor's objects.
void Adopt(std::map<std::string, GameObject*>& paths, GameObject* go, const std::string& path) {
    // Uses the live names of the tree as it is now, so a child renamed or removed during play is
    // no longer found under its authored path.
    paths.emplace(path, go);
    for (Transform* c : go->transform->Children()) Adopt(paths, c->gameObject, path + "/" + c->gameObject->name);
}

}  // namespace

// An object a scene marks to survive scene loads (the save system, the
// analytics start-up) is built once a run: loading that scene again, or
// another scene that holds the same object, keeps the survivor and builds no
// second one, which would read the store again or start another check.
std::vector<GameObject*> ContentLoader::BuildScene(const json& doc, const std::string& file, Scene* scene) {
    Builder b(Engine::Current().System<ContentSystem>(), scene);
    // Holds just the roots built by this call; a kept survivor is not among them.
    std::vector<GameObject*> roots;
    for (auto& o : doc["objects"]) {
        if (GameObject* kept = SurvivorFor(o)) {
            // Only the paths are taken over. No field writes are queued for the survivor and it is
            // not activated again, so it keeps its current state.
            Adopt(b.paths, kept, kept->name);
            continue;
        }
        roots.push_back(b.Build(o, nullptr, ""));
    }
    // Runs once after all roots exist, so a field in the first root can refer to an object in the
    // last.
    b.Finish();
    return roots;
}

GameObject* ContentLoader::Instantiate(const ObjectTemplate& tmpl, Transform* parent, const Vector3* position,
                                       const Quaternion* rotation) {
    Engine& e = Engine::Current();
    // A clone with a parent goes to the parent's scene, otherwise to the active one.
    Builder b(e.System<ContentSystem>(), parent ? parent->gameObject->GetScene() : e.ActiveScene());
    GameObject* root = b.Build(tmpl.root, parent, "");
    // Renamed after the build, so the recorded paths keep the template's root name and references
    // inside the template still resolve.
    root->name = tmpl.RootName() + "(Clone)";
    // A null position or rotation leaves the template's authored one. Both are set before Finish,
    // so the object is already in place when it is activated.
    if (position) root->transform->SetPosition(*position);
    if (rotation) root->transform->SetRotation(*rotation);
    b.Finish();
    return root;
}

GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent) {
    // An unset template reference fails here with a clear message instead of being dereferenced
    // below.
    if (!tmpl) throw MissingReference("Instantiate was given no template");
    return ContentLoader::Instantiate(*tmpl, parent, nullptr, nullptr);
}

GameObject* Instantiate(const TemplateRef& tmpl, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!tmpl) throw MissingReference("Instantiate was given no template");
    return ContentLoader::Instantiate(*tmpl, parent, &position, &rotation);
}

}  // namespace engine
