// Script commands about the model: load, clear, info, object, objects, state, and the state
// changes (hide, show, transparent, activate, deactivate, tag) made through the host functions,
// as a plug-in would make them.
#include <ostream>

#include "host/core/host.h"
#include "host/core/host_api.h"
#include "host/ifc/model_text.h"
#include "host/viewer/host_state.h"
#include "host/viewer/open_model.h"
#include "host/viewer/script.h"

namespace viewer_app {
namespace {

// Parses the word with parse_object_id and looks it up in the model. An unknown id throws
// ScriptError, so each command below that names an object stops before any host function is
// called.
host::Object& object_arg(const std::string& word) {
    const object_id id = parse_object_id(word);
    host::Object* o = model().find(id);
    if (!o) throw ScriptError("no object " + word + " in the model");
    return *o;
}

// Progress goes to the error stream and load warnings to the script's output prefixed "warning ".
// A failed load is reported through ctx.fail and returns, so the script runs on with the previous
// model.
void cmd_load(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 1, "load PATH");
    std::string error;
    if (!open_model(args[0], error, ctx.err, {ctx.out, "warning "})) {
        ctx.fail(error);  // the old model stays, the script goes on
        return;
    }
    ctx.out << "loaded " << args[0] << "\n"
            << "objects " << model().objects().size() << "\n";
}

void cmd_clear(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 0, 0, "clear");
    // Prints the object count after clearing, so a script can check the result.
    host::Host::instance().clear_model();
    ctx.out << "objects " << model().objects().size() << "\n";
}

void cmd_info(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 0, 0, "info");
    host::write_model_info(ctx.out, model());
}

void cmd_object(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 1, "object ID");
    host::write_object(ctx.out, model(), object_arg(args[0]));
}

// Compares against the entity's stored STEP name by upper-casing only the wanted word, so
// "ifcwall" matches "IFCWALL". The length test keeps "IFCWALL" from matching
// "IFCWALLSTANDARDCASE". A null entity never matches.
bool same_entity(const char* entity, const std::string& wanted) {
    if (!entity) return false;
    const std::string_view e(entity);
    if (e.size() != wanted.size()) return false;
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i] != static_cast<char>(std::toupper(static_cast<unsigned char>(wanted[i])))) return false;
    return true;
}

// With no argument every object is listed. With one argument only objects whose entity matches it
// are listed.
void cmd_objects(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 0, 1, "objects [ENTITY]");
    for (const host::Object& o : model().objects()) {
        if (!args.empty() && !same_entity(o.entity, args[0])) continue;
        // A null entity is printed as "(null)". The name is converted to UTF-8 by model_text_utf8.
        ctx.out << o.id << " " << (o.entity ? o.entity : "(null)") << " " << host::model_text_utf8(o.name) << "\n";
    }
}

void cmd_state(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 1, "state ID");
    host::write_object_state(ctx.out, object_arg(args[0]));
}

// "ID [children]": the object and whether the change goes down its tree.
bool with_children(const std::vector<std::string>& args, size_t at, const std::string& usage) {
    // A missing word means no children, and any word other than "children" is a usage error, so a
    // mistyped option is never ignored.
    if (args.size() <= at) return false;
    if (args[at] != "children") throw ScriptError("usage: " + usage);
    return true;
}

// The lambda captures the state and the usage text by value, because this function's locals end
// before the command runs. The states 0, 1 and 2 are hidden, shown and transparent, as in
// ardv_ObjectState.
Command visibility_command(const std::string& name, int32_t state, const std::string& help) {
    const std::string usage = name + " ID [children]";
    return {name, usage, help, [state, usage](ScriptContext& ctx, const std::vector<std::string>& args) {
                expect_args(args, 1, 2, usage);
                host::Object& o = object_arg(args[0]);
                // Goes through the same host function a plug-in calls, passing 0 as the handle.
                // The state is printed afterwards to show the effect.
                ardv_host_set_object_visible(0, o.id, state, with_children(args, 1, usage));
                host::write_object_state(ctx.out, o);
            }};
}

// Built in the same way as visibility_command. The command calls set_object_active instead and
// then prints the resulting state.
Command activity_command(const std::string& name, bool active, const std::string& help) {
    const std::string usage = name + " ID [children]";
    return {name, usage, help, [active, usage](ScriptContext& ctx, const std::vector<std::string>& args) {
                expect_args(args, 1, 2, usage);
                host::Object& o = object_arg(args[0]);
                ardv_host_set_object_active(0, o.id, active, with_children(args, 1, usage));
                host::write_object_state(ctx.out, o);
            }};
}

void cmd_tag(ScriptContext& ctx, const std::vector<std::string>& args) {
    const std::string usage = "tag ID N [children]";
    expect_args(args, 2, 3, usage);
    host::Object& o = object_arg(args[0]);
    // The range check limits the tag to INT32_MIN through INT32_MAX, so the cast below cannot
    // truncate. For example, 2147483648 is rejected.
    const long long tag = parse_integer(args[1], "tag", INT32_MIN, INT32_MAX);
    ardv_host_set_user_data(0, o.id, static_cast<int32_t>(tag), with_children(args, 2, usage));
    host::write_object_state(ctx.out, o);
}

// The table is registered while static objects are initialised. The bool only gives the call a
// place to run at namespace scope.
const bool model_commands_registered = register_commands({
    {"load", "load PATH", "replace the model by an IFC file (on failure the model stays)", cmd_load},
    {"clear", "clear", "empty the model", cmd_clear},
    {"info", "info", "schema and counts of the model, and the last load time", cmd_info},
    {"object", "object ID", "an object as plug-ins see it", cmd_object},
    {"objects", "objects [ENTITY]", "every object (or those of one entity): id, entity, name", cmd_objects},
    {"state", "state ID", "an object's visibility, activity, selection and tag", cmd_state},
    visibility_command("hide", 0, "hide an object (and its children)"),
    visibility_command("show", 1, "show an object (and its children)"),
    visibility_command("transparent", 2, "make an object (and its children) transparent"),
    activity_command("activate", true, "activate an object (and its children)"),
    activity_command("deactivate", false, "deactivate an object (and its children)"),
    {"tag", "tag ID N [children]", "set an object's user tag (and its children's)", cmd_tag},
});

} // namespace
} // namespace viewer_app
