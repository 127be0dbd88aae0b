/*
 * Turns scene and template JSON into object trees. A fast reader goes first and may leave some
 * children as spans of text; when it declines, the full parser reads the text instead. A builder
 * then makes objects and components in one pass and sets component fields in a second, so a
 * reference can reach an object that comes later. Spans left as text become pending children,
 * which share ownership of the text and the template store and run the same two passes on their
 * span later. Faults are thrown as SceneFileError with the file and object path.
 */
#include "platform/scene_file.h"

#include <fstream>

#include "platform/clone.h"
#include "platform/json_text.h"
#include "platform/scene_path.h"
#include "platform/scene_text_reader.h"

namespace hp {

// How often a span of children was read, and its reading once kept.
struct SpanReading {
    // Counts successful readings made while none was kept; a refused span leaves it unchanged.
    int times = 0;
    std::shared_ptr<const SceneText> kept;
};

// A scene file's text and its fast reading, kept while objects of it wait to
// be built and while the cache holds it.
struct SceneSource {
    std::string file;
    // Spans are offsets into this text, so it must not change once it has been read.
    std::string text;
    std::optional<SceneText> read;  // none when the fast reader leaves it to the full parser
    // By the span's start. A span read a second time (the player, the HUD: in
    // every level) keeps its reading; one read once (a level's own groups) is
    // not held.
    mutable std::unordered_map<std::size_t, SpanReading> spanReadings;
};

namespace {

// Shared by both readers so their limits agree: the fast reader takes only maxDepth from here, the
// full parser takes the whole set.
JsonTextRules sceneTextRules() {
    JsonTextRules rules;
    rules.duplicateKeysAllowed = false;  // the second would silently win
    return rules;
}

// Null when the fast reader leaves the span to the full parser.
std::shared_ptr<const SceneText> readSpan(const SceneSource& source, TextSpan span) {
    SpanReading& reading = source.spanReadings[span.begin];
    if (reading.kept) return reading.kept;
    std::optional<SceneText> read = readObjectEntries(source.text, span, sceneTextRules().maxDepth);
    if (!read) return nullptr;
    auto shared = std::make_shared<const SceneText>(std::move(*read));
    // The first reading brings times to 1 and is only returned; the second brings it to 2 and is
    // kept; the third is answered from kept without reading the text again.
    if (++reading.times > 1) reading.kept = shared;
    return shared;
}

// What a builder needs to leave children as text: the text they stay in,
// which entries' children wait, and the templates to build them with later.
struct LaterBuild {
    std::shared_ptr<const SceneSource> source;
    // Keyed by the address of an entry inside one particular reading, which must stay alive while
    // this is in use. Null means no children wait and they are taken from the JSON itself.
    const std::unordered_map<const Json::object_t*, TextSpan>* spans = nullptr;
    std::shared_ptr<TemplateStore> templates;
};

// Fields put aside for the second pass. All the pointers are borrowed: the JSON and the objects
// built from it must both live until applyFields has run.
struct PendingFields {
    Component* component;
    GameObject* holder;
    std::string objectPath;
    const Json* fields;
};

// One builder per file: objects first, then fields, so references may point
// anywhere in the file.
class Builder {
public:
    Builder(std::string file, TemplateStore& templates) : file_(std::move(file)), templates_(templates) {}
    // Members are set in declaration order, file_ and templates_ before later_, so both are taken
    // from the argument before it is moved. The store that templates_ refers to is then kept alive
    // by later_.
    explicit Builder(LaterBuild later) : file_(later.source->file), templates_(*later.templates), later_(std::move(later)) {}

    // Never returns, so code after a failed check may rely on what was checked. An empty path is
    // printed as "/", which marks a fault of the document as a whole.
    [[noreturn]] void fail(const std::string& objectPath, const std::string& what) const {
        throw SceneFileError(file_ + ": " + (objectPath.empty() ? "/" : objectPath) + ": " + what);
    }

    std::unique_ptr<GameObject> object(const Json& j, const std::string& parentPath);
    std::unique_ptr<GameObject> instance(const Json& j, const std::string& parentPath);
    // Call once, after the objects are built and attached where their paths can be walked;
    // pending_ is not emptied, so a second call would set the same fields again.
    void applyFields(const std::function<GameObject*(std::string_view)>& findAbsolute);

private:
    void readTransform(GameObject& o, const Json& j, const std::string& path);
    void readComponent(GameObject& o, const Json& j, const std::string& path);
    void readOverrides(GameObject& o, const Json& j, const std::string& path);
    GameObject* resolve(const std::string& path, GameObject* holder,
                        const std::function<GameObject*(std::string_view)>& findAbsolute);
    const TextSpan* laterChildren(const Json& j) const;

    std::string file_;
    TemplateStore& templates_;
    LaterBuild later_;
    // In the order the entries were met, a parent before its children; when two entries set the
    // same field of one component, the later one wins.
    std::vector<PendingFields> pending_;
};

// An inactive object's children, read and built from the file's text when
// first needed; their references resolve in the scene the object is in then.
class FileChildren final : public PendingChildren {
public:
    FileChildren(LaterBuild later, TextSpan span, std::string path)
        : later_(std::move(later)), span_(span), path_(std::move(path)) {}

    void build(GameObject& parent) override {
        // Held for the whole build, because the nested spans and the pending fields point into
        // this reading.
        const std::shared_ptr<const SceneText> read = readSpan(*later_.source, span_);
        const Json entries = read ? Json() : parseSpan();
        LaterBuild nested = later_;
        // Deeper entries may wait in turn, and their addresses belong to this reading, so its own
        // map replaces the outer one. The full parser leaves nothing waiting, hence null.
        nested.spans = read ? &read->laterChildren : nullptr;
        Builder builder(std::move(nested));
        // Children join the parent before fields are applied, so relative paths can climb through
        // it to the rest of the tree.
        for (const Json& c : read ? read->value : entries) parent.adoptChild(builder.object(c, path_));
        // A parent outside a scene still gets its children, but absolute paths then resolve to
        // null; relative and template paths work as before.
        Scene* scene = parent.scene();
        builder.applyFields([&](std::string_view path) -> GameObject* {
            return scene ? ScenePath::findAbsolute({scene}, path) : nullptr;
        });
    }

private:
    // The full parser's reading of the span, and its words when it refuses.
    Json parseSpan() const {
        const std::string_view text(later_.source->text);
        try {
            return parseJsonText(text.substr(span_.begin, span_.end - span_.begin), sceneTextRules());
        } catch (const JsonTextError& e) {
            // The parser saw only the span, so the path of the object that owns these children is
            // put in front of the place it reports.
            throw SceneFileError(later_.source->file + ": malformed JSON at " + path_ + "/children" + e.what());
        }
    }

    // A copy with shared ownership: the build still works after the cache has replaced this file's
    // entry or the asset directory has changed.
    LaterBuild later_;
    TextSpan span_;
    std::string path_;
};

// Relies on fail throwing, as the lambdas passed here do through Builder::fail; the last return
// only satisfies the compiler. A JSON type error becomes a message that names the key.
template <class T>
T required(const Json& j, const char* key, const std::function<void(const std::string&)>& fail) {
    if (!j.contains(key)) fail(std::string("missing \"") + key + "\"");
    try {
        return j.at(key).get<T>();
    } catch (const Json::exception&) {
        fail(std::string("\"") + key + "\" has the wrong type");
    }
    return T{};
}

// Stops at the first key outside the list, so a misspelt key ends the load instead of being
// ignored. Callers make sure first that j is an object.
void checkKeys(const Json& j, std::initializer_list<std::string_view> allowed, const std::function<void(const std::string&)>& fail) {
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || key == a;
        if (!known) fail("unknown key \"" + key + "\"");
    }
}

// Builds one entry and, by recursion, its children. The order matters: the template copy comes
// first so that the entry's own keys override it, and components come before overrides. Component
// fields are only queued here.
std::unique_ptr<GameObject> Builder::object(const Json& j, const std::string& parentPath) {
    // The name is not known yet, so a fault in a root entry is reported at "/?".
    auto failHere = [&](const std::string& what) { fail(parentPath + "/?", what); };
    if (!j.is_object()) failHere("an object must be a JSON object");
    std::unique_ptr<GameObject> o = j.contains("template") ? instance(j, parentPath) : nullptr;
    // A template copy without its own name keeps the prototype's; an entry without a template must
    // have one.
    const std::string name = o && !j.contains("name") ? o->name : required<std::string>(j, "name", failHere);
    const std::string path = parentPath + "/" + name;
    auto failObj = [&](const std::string& what) { fail(path, what); };
    checkKeys(j, {"name", "template", "tag", "layer", "active", "transform", "components", "children", "overrides"},
              failObj);

    if (!o) o = std::make_unique<GameObject>(name);
    o->name = name;
    if (j.contains("tag")) o->tag = required<std::string>(j, "tag", failObj);
    if (j.contains("layer")) {
        o->layer = required<int>(j, "layer", failObj);
        if (o->layer < 0 || o->layer > 31) failObj("layer must be 0..31");
    }
    if (j.contains("active")) o->setActive(required<bool>(j, "active", failObj));
    if (j.contains("transform")) readTransform(*o, j["transform"], path);
    if (j.contains("components")) {
        if (!j["components"].is_array()) failObj("\"components\" must be an array");
        for (const Json& c : j["components"]) readComponent(*o, c, path);
    }
    if (j.contains("overrides")) readOverrides(*o, j, path);
    // A span takes precedence over a "children" key in j. The objects in it are not built here, so
    // a fault in one of their components shows only when FileChildren::build runs.
    if (const TextSpan* span = laterChildren(j)) {
        o->setPendingChildren(std::make_unique<FileChildren>(later_, *span, path));
    } else if (j.contains("children")) {
        if (!j["children"].is_array()) failObj("\"children\" must be an array");
        for (const Json& c : j["children"]) o->adoptChild(object(c, path));
    }
    return o;
}

// Finds the entry by address, not by content, so j must be the very object inside the reading: a
// copy of it would match no span. It must also be a JSON object, which object() has checked.
const TextSpan* Builder::laterChildren(const Json& j) const {
    if (!later_.spans) return nullptr;
    const auto it = later_.spans->find(&j.get_ref<const Json::object_t&>());
    return it == later_.spans->end() ? nullptr : &it->second;
}

// A copy of a template placed in the file; the entry's own keys override it.
std::unique_ptr<GameObject> Builder::instance(const Json& j, const std::string& parentPath) {
    const bool named = j.contains("name") && j["name"].is_string();
    // Runs before object() has checked the name, so a missing or non-string name is shown as "?".
    const std::string label = parentPath + "/" + (named ? j["name"].get<std::string>() : "?");
    if (!j["template"].is_string()) fail(label, "\"template\" must be a template name");
    try {
        // Cloned, so the entry's keys change only this copy and the prototype stays as loaded for
        // the next use.
        return cloneObject(*templates_.get(j["template"].get<std::string>()));
    } catch (const SceneFileError& e) {
        // The message names the entry that places the template first, then the template's own file
        // and fault.
        fail(label, std::string("template failed: ") + e.what());
    }
}

// Sets only the parts that are present, so a template copy keeps its other values. In each comma
// expression the codec runs first; if it throws, the setter is not reached.
void Builder::readTransform(GameObject& o, const Json& j, const std::string& path) {
    auto failHere = [&](const std::string& what) { fail(path, "transform: " + what); };
    if (!j.is_object()) failHere("must be an object");
    checkKeys(j, {"position", "rotation", "scale"}, failHere);
    const ReadContext none;
    try {
        glm::vec3 v;
        if (j.contains("position")) FieldCodec<glm::vec3>::fromJson(v, j["position"], none), o.transform().setLocalPosition(v);
        if (j.contains("scale")) FieldCodec<glm::vec3>::fromJson(v, j["scale"], none), o.transform().setLocalScale(v);
        glm::quat q;
        if (j.contains("rotation")) FieldCodec<glm::quat>::fromJson(q, j["rotation"], none), o.transform().setLocalRotation(q);
    } catch (const ReflectError& e) {
        failHere(e.what());
    }
}

// A placed template's own values for components the template already has:
// {"overrides": {"TypeName": {"field": value}}}, on the copy's first component of each type.
void Builder::readOverrides(GameObject& o, const Json& j, const std::string& path) {
    auto failHere = [&](const std::string& what) { fail(path, what); };
    if (!j.contains("template")) failHere("\"overrides\" needs a \"template\"");
    const Json& overrides = j["overrides"];
    if (!overrides.is_object()) failHere("\"overrides\" must be an object");
    for (const auto& [typeName, fields] : overrides.items()) {
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        // A type name that is not registered and a type the copy lacks both end as null and get
        // the same message.
        Component* c = type ? o.getComponent(*type) : nullptr;
        if (!c) failHere("overrides: the template has no " + typeName);
        if (!fields.is_object()) failHere("overrides: " + typeName + " must be an object");
        // The addresses stay good: fields refers to the value inside the document, not to a loop
        // copy, and the object does not move when its unique_ptr does.
        pending_.push_back(PendingFields{c, &o, path, &fields});
    }
}

void Builder::readComponent(GameObject& o, const Json& j, const std::string& path) {
    auto failHere = [&](const std::string& what) { fail(path, what); };
    if (!j.is_object()) failHere("a component must be a JSON object");
    checkKeys(j, {"type", "enabled", "fields"}, failHere);
    const std::string typeName = required<std::string>(j, "type", failHere);
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    // A registered type without a create function is refused just like an unknown name.
    if (!type || !type->create) failHere("unknown component type \"" + typeName + "\"");
    Component* c = o.addComponent(*type);
    if (j.contains("enabled")) c->setEnabled(required<bool>(j, "enabled", failHere));
    if (j.contains("fields")) {
        if (!j["fields"].is_object()) failHere(typeName + ": \"fields\" must be an object");
        // Only noted here: a reference among the fields may name an object that is not built yet.
        pending_.push_back(PendingFields{c, &o, path, &j["fields"]});
    }
}

// Three kinds of path: a template path starts at a prototype, a relative one at the object that
// holds the component, and the rest goes to the caller's lookup.
GameObject* Builder::resolve(const std::string& path, GameObject* holder,
                             const std::function<GameObject*(std::string_view)>& findAbsolute) {
    if (ScenePath::isTemplate(path)) {
        // May load the template now and so may throw. A template still being loaded cannot reach
        // itself this way, since get refuses a name in loading_; it uses "/X" instead.
        GameObject* prototype = templates_.get(std::string(ScenePath::templateName(path)));
        return ScenePath::walk(prototype, ScenePath::templateRest(path));
    }
    if (ScenePath::isRelative(path)) return ScenePath::walk(holder, path);
    return findAbsolute(path);
}

void Builder::applyFields(const std::function<GameObject*(std::string_view)>& findAbsolute) {
    for (const PendingFields& p : pending_) {
        const TypeInfo& type = p.component->type();
        ReadContext ctx;
        ctx.holder = p.holder;
        // Called back from within set, so the captured references need to last only for this
        // component.
        ctx.findObject = [&](const std::string& path, GameObject* holder) { return resolve(path, holder, findAbsolute); };
        for (const auto& [key, value] : p.fields->items()) {
            const FieldInfo* f = type.findField(key);
            // Outside the try block, or the SceneFileError thrown here would be caught below and
            // reported as a failed template.
            if (!f) fail(p.objectPath, type.name + "." + key + ": unknown field");
            try {
                f->set(p.component, value, ctx);
            } catch (const ReflectError& e) {
                fail(p.objectPath, type.name + "." + key + ": " + e.what());
            } catch (const SceneFileError& e) {
                fail(p.objectPath, type.name + "." + key + ": template failed: " + e.what());
            }
        }
    }
}

std::string readFileText(const std::filesystem::path& file) {
    // Opened at the end so that tellg gives the size, and in binary so that size matches the bytes
    // read. A file that does not open and a failed tellg both give a negative size. An empty file
    // gives an empty string, left for the parser to judge.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) throw SceneFileError(file.string() + ": cannot open the file");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
        throw SceneFileError(file.string() + ": cannot read the file");
    return text;
}

// Turns the parser's error into SceneFileError, the one type that the template and scene loading
// code catches.
Json parseSceneJson(const std::string& text, const std::string& fileLabel) {
    try {
        return parseJsonText(text, sceneTextRules());
    } catch (const JsonTextError& e) {
        throw SceneFileError(fileLabel + ": malformed JSON at " + e.what());
    }
}

// The fast reader builds a template's whole text (no entries wait in it);
// anything it does not take goes to the full parser, which names the fault.
Json readTemplateJson(const std::filesystem::path& file) {
    const std::string text = readFileText(file);
    std::optional<SceneText> read = readSceneDocument(text, sceneTextRules().maxDepth);
    // A reading with waiting entries is given up whole, because the builder used for templates has
    // no LaterBuild to find their spans with.
    if (read && read->laterChildren.empty()) return std::move(read->value);
    return parseSceneJson(text, file.string());
}

std::unique_ptr<Scene> buildScene(const Json& document, Builder& builder) {
    auto failTop = [&](const std::string& what) { builder.fail("", what); };
    if (!document.is_object()) failTop("a scene file must be a JSON object");
    checkKeys(document, {"scene", "buildIndex", "objects", "sections"}, failTop);
    const std::string name = required<std::string>(document, "scene", failTop);
    // Here -1 means the file gives no index; Scenes::build then fills in the one from the build
    // list.
    const int buildIndex = document.contains("buildIndex") ? required<int>(document, "buildIndex", failTop) : -1;
    auto scene = std::make_unique<Scene>(name, buildIndex);
    if (document.contains("sections")) {
        if (!document["sections"].is_object()) failTop("\"sections\" must be an object");
        scene->setSections(document["sections"]);
    }
    if (document.contains("objects")) {
        if (!document["objects"].is_array()) failTop("\"objects\" must be an array");
        // The scene is not live yet, so addRoot stores the object without activating it.
        for (const Json& o : document["objects"]) scene->addRoot(builder.object(o, ""));
    }
    const Scene* built = scene.get();
    // Absolute paths are looked up in this scene alone, and only after all its roots are in place.
    builder.applyFields([&](std::string_view path) { return ScenePath::findAbsolute({built}, path); });
    return scene;
}

}  // namespace

std::unique_ptr<Scene> parseScene(const Json& document, const std::string& fileLabel, TemplateStore& templates) {
    // Made without a LaterBuild, so all children are built at once from the document.
    Builder builder(fileLabel, templates);
    return buildScene(document, builder);
}

std::unique_ptr<GameObject> parseTemplate(const Json& document, const std::string& fileLabel, TemplateStore& templates) {
    Builder builder(fileLabel, templates);
    auto failTop = [&](const std::string& what) { builder.fail("", what); };
    if (!document.is_object()) failTop("a template file must be a JSON object");
    checkKeys(document, {"template", "object"}, failTop);
    const std::string name = required<std::string>(document, "template", failTop);
    if (!document.contains("object")) failTop("missing \"object\"");
    std::unique_ptr<GameObject> root = builder.object(document["object"], "");
    root->markAsTemplate(name);
    GameObject* prototype = root.get();
    // Inside a template, "/X" means the template's own root named X.
    builder.applyFields([&](std::string_view path) -> GameObject* {
        if (!path.starts_with('/')) return nullptr;
        std::string_view rest = path.substr(1);
        const std::size_t slash = rest.find('/');
        // For "/Door/Hinge", rest is "Door/Hinge" and slash is 4, so rootName is "Door" and the
        // walk goes on from the prototype with "Hinge". For "/Door" there is no slash, rootName is
        // all of rest, and the prototype itself is the answer.
        const std::string_view rootName = rest.substr(0, slash);
        if (rootName != prototype->name) return nullptr;
        return slash == std::string_view::npos ? prototype : ScenePath::walk(prototype, rest.substr(slash + 1));
    });
    return root;
}

// The fast reader leaves inactive objects' children as text; whatever it does
// not take goes to the full parser, whose errors name the fault.
std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, const std::shared_ptr<TemplateStore>& templates,
                                     SceneFileCache& cache) {
    const std::shared_ptr<const SceneSource> source = cache.read(file);
    if (!source->read) return parseScene(parseSceneJson(source->text, source->file), source->file, *templates);
    // The builder points into the reading that source owns, and pending children share that
    // source, so the text outlives this call for as long as they wait.
    Builder builder(LaterBuild{source, &source->read->laterChildren, templates});
    return buildScene(source->read->value, builder);
}

// The file is read from disk on each call; an unchanged text saves only the parsing. A reading the
// fast reader refused is kept too, as an empty one.
std::shared_ptr<const SceneSource> SceneFileCache::read(const std::filesystem::path& file) {
    std::string text = readFileText(file);
    std::shared_ptr<const SceneSource>& kept = files_[file.string()];
    if (!kept || kept->text != text) {
        auto source = std::make_shared<SceneSource>();
        source->file = file.string();
        source->text = std::move(text);
        // Read from the text in its final place, as the local string has been moved from.
        source->read = readSceneDocument(source->text, sceneTextRules().maxDepth);
        // Replaces only the cache's share: objects still waiting on the old text keep the old
        // source alive.
        kept = std::move(source);
    }
    return kept;
}

// The store owns the prototype, and the pointer stays good as long as the store does. Loading can
// re-enter this method for templates used inside the template.
GameObject* TemplateStore::get(const std::string& name) {
    if (auto it = prototypes_.find(name); it != prototypes_.end()) return it->second.get();
    const std::filesystem::path file = directory_ / (name + ".json");
    // Checked before the file is touched: an empty name, any slash or two dots in a row is
    // refused, so "ui/Door" and "a..b" both fail.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        throw SceneFileError(file.string() + ": not a template name: \"" + name + "\"");
    // If A places B and B places A, the inner get("A") finds A in loading_ and throws, which ends
    // the recursion.
    if (loading_.count(name)) throw SceneFileError(file.string() + ": template refers to itself");
    loading_.insert(name);
    std::unique_ptr<GameObject> prototype;
    try {
        prototype = parseTemplate(readTemplateJson(file), file.string(), *this);
    } catch (...) {
        // Without this, a later call for the same name would report a self-reference instead of
        // trying the file again.
        loading_.erase(name);
        throw;
    }
    loading_.erase(name);
    return prototypes_.emplace(name, std::move(prototype)).first->second.get();
}

}  // namespace hp
