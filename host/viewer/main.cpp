// ardenview: the stand-in building-model viewer. Loads plug-ins, then a model, then runs a script.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/viewer/open_model.h"
#include "host/viewer/script.h"
#include "host/viewer/viewer_state.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"

namespace {

void usage(std::ostream& out) {
    out << "usage: ardenview [--headless] [--plugin PATH]... [--script FILE|-] [MODEL.ifc]\n"
           "  --headless      no windows on the screen (a script drives the viewer's windows in memory)\n"
           "  --plugin PATH   load a plug-in (before the model, as at start-up)\n"
           "  --script FILE   run a script of commands after loading ('-' reads standard input)\n"
           "  MODEL.ifc       the model to open\n"
           "Environment: ARDENVIEW_TIMES=1 prints on standard error the time each script command took.\n"
           "Script commands (one a line, '#' starts a comment):\n";
    for (const viewer_app::Command& c : viewer_app::commands()) out << "  " << c.usage << "  - " << c.help << "\n";
}

// However the run ends, the plug-ins go first (their windows are owned by the viewer window),
// then the viewer window; the host they leave stays to the end.
struct Teardown {
    Teardown() = default;
    Teardown(const Teardown&) = delete;
    Teardown& operator=(const Teardown&) = delete;
    ~Teardown() {
        viewer_app::unload_plugins();
        viewer_app::close_ui();
    }
};

std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Runs the script file (`-`: standard input); the number of failures.
int run_script_file(const std::string& script) {
    viewer_app::ScriptContext ctx{std::cout, std::cerr, 0, script == "-" ? "stdin" : script};
    if (script == "-") return viewer_app::run_script(std::cin, ctx);
    std::ifstream in(script);
    if (!in) {
        std::cerr << "ardenview: cannot open script " << script << "\n";
        return 1;
    }
    return viewer_app::run_script(in, ctx);
}

int run(int argc, char** argv) {
    std::vector<std::string> plugins;
    std::string script, model;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        }
        if (a == "--headless") {
            headless = true;
            continue;
        }
        if ((a == "--plugin" || a == "--script") && i + 1 < argc) {
            (a == "--plugin" ? plugins.push_back(argv[++i]) : void(script = argv[++i]));
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            std::cerr << "ardenview: unknown option " << a << "\n";
            usage(std::cerr);
            return 2;
        } else if (model.empty()) {
            model = a;
        } else {
            std::cerr << "ardenview: more than one model given\n";
            return 2;
        }
    }

    const Teardown teardown;
    std::string error;
    viewer_app::UiMode ui = viewer_app::UiMode::Headless;
    if (!viewer_app::start_ui(headless, !script.empty(), ui, error)) {
        std::cerr << "ardenview: " << error << "\n";
        return 2;
    }
    // The viewer window is there (not shown yet) before the plug-ins: it owns their windows.
    viewer_app::make_viewer_window();
    // What cannot be loaded at start-up is reported, and the viewer opens without it.
    std::vector<std::string> failed;
    for (const std::string& p : plugins)
        if (!viewer_app::load_plugin(p, error)) failed.push_back(error);
    if (!model.empty() && !viewer_app::open_model(model, error, std::cerr, viewer_app::stderr_warnings())) {
        failed.push_back(error);
        model.clear();
    }
    for (const std::string& f : failed) std::cerr << "ardenview: " << f << "\n";

    // A person at the window reads what failed there; a script's caller reads the exit status.
    const bool interactive = ui == viewer_app::UiMode::Window && script.empty();
    viewer_app::TViewerForm* window = viewer_app::open_viewer_window(model);
    if (!failed.empty()) window->show_error(join_lines(failed), interactive);
    int status = interactive ? 0 : static_cast<int>(failed.size());
    if (!script.empty()) status += run_script_file(script);
    // With a window and no script the viewer runs until the window is closed.
    if (interactive) status += viewer_app::run_viewer_loop();
    return status == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "ardenview: " << e.what() << "\n";
        return 1;
    }
}
