// Script commands about plug-ins and the viewer's own state: loading, description, ribbon,
// clicks, the call log, the selection, theme and touch mode.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "host/core/host.h"
#include "host/viewer/script.h"
#include "host/viewer/viewer_state.h"
#include "host/viewer/window/theme_colors.h"
#include "platform/rtl/unicode_string.h"

namespace viewer_app {
namespace {

// Every text taken from a plug-in description or a ribbon entry goes through this conversion,
// because the script streams are UTF-8 and the host keeps UTF-16.
std::string utf8(const std::u16string& text) { return Utf16ToUtf8(text); }

// The error_code overload keeps an unreadable or malformed path from throwing; in that case
// is_regular_file answers false and the line says "missing". An empty path prints "(none)" without
// touching the file system.
std::string image_line(const std::u16string& path) {
    if (path.empty()) return "(none)";
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(std::filesystem::path(utf8(path)), ec);
    return utf8(path) + (exists ? " exists" : " missing");
}

// A failed load becomes a ScriptError that carries load_plugin's reason and stops the script, so
// "loaded" is printed only on success.
void cmd_plugin(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 1, "plugin PATH");
    std::string error;
    if (!load_plugin(args[0], error)) throw ScriptError(error);
    ctx.out << "loaded " << args[0] << "\n";
}

// Each plug-in prints a block of seven "key value" lines, in the order of viewer().plugins. With
// none loaded the command fails instead of printing nothing, so a script that expects a plug-in
// stops here.
void cmd_plugin_info(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 0, 0, "plugin-info");
    if (viewer().plugins.empty()) throw ScriptError("no plug-in is loaded");
    for (const auto& p : viewer().plugins) {
        const host::PluginDescription& d = p->description();
        ctx.out << "version " << d.version.major << "." << d.version.minor << "\n"
                << "name " << utf8(d.name) << "\n"
                << "producer " << utf8(d.producer) << "\n"
                << "web " << utf8(d.web_address) << "\n"
                << "contact " << utf8(d.contact) << "\n"
                << "description " << utf8(d.description) << "\n"
                << "resources " << utf8(d.resource_folder) << "\n";
    }
}

// The counter n runs across all groups, so these are the same 1-based numbers that `click`
// accepts. For example, groups holding 2 and 3 buttons number them 1..5. A button whose group id
// matches no listed group is never printed.
void cmd_ribbon(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 0, 0, "ribbon");
    const host::Host& h = host::Host::instance();
    int n = 0;
    for (const host::RibbonGroup& g : h.groups()) {
        ctx.out << "group " << utf8(g.caption) << "\n";
        for (const host::RibbonButton& b : h.buttons()) {
            if (b.group != g.id) continue;
            ctx.out << "button " << ++n << "\n"
                    << "  caption " << utf8(b.caption) << "\n"
                    << "  hint " << utf8(b.hint) << "\n"
                    << "  image " << image_line(b.image) << "\n"
                    << "  small-image " << image_line(b.small_image) << "\n";
        }
    }
    // Only a ribbon with no groups counts as empty; a group without buttons still prints its
    // "group" line.
    if (h.groups().empty()) ctx.out << "ribbon empty\n";
}

// The ribbon's buttons in ribbon order (group by group).
std::vector<int32_t> ribbon_order() {
    const host::Host& h = host::Host::instance();
    std::vector<int32_t> ids;
    // This nested walk is the same as the one in cmd_ribbon, so ids[i] is the button that `ribbon`
    // printed as number i+1. Each group scans the whole button list.
    for (const host::RibbonGroup& g : h.groups())
        for (const host::RibbonButton& b : h.buttons())
            if (b.group == g.id) ids.push_back(b.id);
    return ids;
}

void cmd_click(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 1, "click N");
    const long long n = parse_integer(args[0], "button number");
    const std::vector<int32_t> ids = ribbon_order();
    // The range check comes before indexing because the number is 1-based. "click 3" with five
    // buttons clicks ids[2]; "click 0" or "click 6" fail and name the count of 5.
    if (n < 1 || n > static_cast<long long>(ids.size()))
        throw ScriptError("no ribbon button " + args[0] + " (the ribbon has " + std::to_string(ids.size()) + ")");
    host::Host::instance().click(ids[n - 1]);
    ctx.out << "clicked " << n << "\n";
}

void cmd_log(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 0, 1, "log [clear]");
    host::Host& h = host::Host::instance();
    // "log clear" empties the host's call log and prints nothing. Any other single word is a usage
    // error, and the log is then left as it was.
    if (args.size() == 1) {
        if (args[0] != "clear") throw ScriptError("usage: log [clear]");
        h.clear_log();
        return;
    }
    for (const std::string& line : h.call_log()) ctx.out << "log " << line << "\n";
}

void cmd_select(ScriptContext& ctx, const std::vector<std::string>& args) {
    if (args.empty()) throw ScriptError("usage: select ID... | select none");
    std::vector<object_id> ids;
    // Every id is parsed and looked up before set_selection, so one unknown id fails the command
    // and leaves the old selection in place. Only a lone "none" clears the selection; "none" among
    // ids is parsed as an id and fails. A repeated id is passed twice, and the printed count
    // includes the repeat.
    if (!(args.size() == 1 && args[0] == "none")) {
        for (const std::string& a : args) {
            const object_id id = parse_object_id(a);
            if (!host::Host::instance().model().find(id)) throw ScriptError("no object " + a);
            ids.push_back(id);
        }
    }
    host::Host::instance().set_selection(ids);
    ctx.out << "selected " << ids.size() << "\n";
}

void cmd_selection(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 0, 0, "selection");
    std::vector<object_id> ids;
    // The line is built from each object's own selected flag rather than from the list last given
    // to `select`, and sorting makes it independent of the model's object order.
    for (const host::Object& o : host::Host::instance().model().objects())
        if (o.selected) ids.push_back(o.id);
    std::sort(ids.begin(), ids.end());
    ctx.out << "selection";
    for (object_id id : ids) ctx.out << " " << id;
    if (ids.empty()) ctx.out << " none";
    ctx.out << "\n";
}

void cmd_theme(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 1, "theme light|dark");
    if (args[0] != "light" && args[0] != "dark") throw ScriptError("usage: theme light|dark");
    // The flag is set first because apply_system_colors is given it and colors_changed follows.
    host::Host::instance().dark_theme = args[0] == "dark";
    // The window system's colours follow before the plug-ins hear of the change: their windows
    // paint with them as they recolour (the viewer window catches up at its next sync).
    apply_system_colors(host::Host::instance().dark_theme);
    colors_changed();
    ctx.out << "theme " << args[0] << "\n";
}

void cmd_touch(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 1, "touch on|off");
    if (args[0] != "on" && args[0] != "off") throw ScriptError("usage: touch on|off");
    // Touch mode has no window-system colours to apply, so only colors_changed follows the flag.
    host::Host::instance().touch_mode = args[0] == "on";
    colors_changed();
    ctx.out << "touch " << args[0] << "\n";
}

void cmd_language(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 1, "language CODE");
    // The code is stored as given; no list of known languages is checked here.
    host::Host::instance().language = Utf8ToUtf16(args[0]);
    ctx.out << "language " << args[0] << "\n";
}

void cmd_unload(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 0, 0, "unload");
    // The count is taken before unload_plugins runs, so the message reports how many plug-ins were
    // loaded when the command began.
    const size_t n = viewer().plugins.size();
    unload_plugins();
    ctx.out << "unloaded " << n << "\n";
}

void cmd_help(ScriptContext& ctx, const std::vector<std::string>&) {
    // This reads the registry itself, so it lists the commands of every file, in the order they
    // were first registered.
    for (const Command& c : commands()) ctx.out << c.usage << "  - " << c.help << "\n";
}

// Registration happens while this file's statics are initialised; the boolean exists only to make
// the call run. If another file later registers one of these names, its command replaces this one.
const bool plugin_commands_registered = register_commands({
    {"plugin", "plugin PATH", "loads a plug-in", cmd_plugin},
    {"plugin-info", "plugin-info", "prints the loaded plug-ins' version and description", cmd_plugin_info},
    {"ribbon", "ribbon", "prints the ribbon's groups and buttons", cmd_ribbon},
    {"click", "click N", "clicks ribbon button N (1-based, in ribbon order)", cmd_click},
    {"log", "log [clear]", "prints (or clears) the viewer actions plug-ins asked for", cmd_log},
    {"select", "select ID... | select none", "sets the selection and fires the selection event", cmd_select},
    {"selection", "selection", "prints the ids of the selected objects in id order, on one line", cmd_selection},
    {"theme", "theme light|dark", "switches the interface theme and fires the colour change", cmd_theme},
    {"touch", "touch on|off", "switches touch mode and fires the colour change", cmd_touch},
    {"language", "language CODE", "the interface language plug-ins load their texts for (en, pl)", cmd_language},
    {"unload", "unload", "unloads every plug-in", cmd_unload},
    {"help", "help", "lists the commands", cmd_help},
});

} // namespace
} // namespace viewer_app
