// Script commands that use the windows as a person would, through the same driver as the tests:
// windows, ui, menu, answer, grid, text, snapshot, wait.
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>

#include "host/viewer/script.h"
#include "host/viewer/window/control_text.h"
#include "host/viewer/window/grid_text.h"
#include "host/viewer/window/script_answers.h"
#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/automation/menu_choice.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/menus/menu_loop.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/stdctrls/label.h"
#include "platform/vcl/stdctrls/list_box.h"

namespace viewer_app {
namespace {

// Integer midpoint, truncated: Left 10 and Right 21 give x = 15.
TPoint center(const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// The windows as they are now: the viewer window catches up with the ribbon, the theme and a model
// it is loading, then every posted message and paint is handled.
void settle() {
    // The viewer window syncs first, so any messages that sync posts are handled in the same
    // ProcessMessages call.
    if (TViewerForm* w = viewer_window()) w->sync();
    ui_driver().ProcessMessages();
}

// One line of a cell: line breaks inside a cell would split the row.
std::string one_line(const UnicodeString& text) {
    // Each replaced character takes one byte in the UTF-8 text. Multi-byte UTF-8 sequences never
    // contain these bytes, so other characters stay intact. For example, "a\r\nb" becomes "a  b".
    std::string s = Utf16ToUtf8(text);
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return s;
}

void cmd_windows(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 0, 0, "windows");
    settle();
    for (TWinControl* w : shown_windows()) {
        const UnicodeString name = w->GetName();
        // An unnamed window prints "-", so every line keeps the same five space-separated fields.
        ctx.out << "window " << quoted(w->GetText()) << " " << class_name(w) << " " << w->GetWidth() << "x"
                << w->GetHeight() << " " << (name.empty() ? std::string("-") : Utf16ToUtf8(name)) << "\n";
    }
}

// Gives the control the keyboard focus as a click on it would.
void focus(TControl* c) {
    auto* w = dynamic_cast<TWinControl*>(c);
    // A control without its own window cannot take the focus and is skipped silently. The messages
    // that follow let the focus change land before keys are sent.
    if (!w) return;
    if (!w->CanFocus()) throw ScriptError(Utf16ToUtf8(c->GetName()) + " cannot take the focus");
    if (!w->Focused()) w->SetFocus();
    ui_driver().ProcessMessages();
}

std::optional<TPoint> point_args(const std::vector<std::string>& args, size_t from) {
    // With no words after `from` there is no point, and the driver chooses where to click;
    // otherwise exactly two words are needed, each within ±kMaxPointOffset.
    if (args.size() <= from) return std::nullopt;
    if (args.size() != from + 2) throw ScriptError("a point is X Y");
    const auto coordinate = [](const std::string& word, const char* what) {
        return static_cast<int>(parse_integer(word, what, -TDriver::kMaxPointOffset, TDriver::kMaxPointOffset));
    };
    // X is parsed into its own variable because the evaluation order of constructor arguments is
    // unspecified; this way a bad X is always the one reported first.
    const int x = coordinate(args[from], "X");
    return TPoint(x, coordinate(args[from + 1], "Y"));
}

void choose_in_combo(TCustomComboBox* combo, const std::string& text) {
    const UnicodeString wanted = Utf8ToUtf16(text);
    int index = -1;
    // The whole item text must match exactly, and the first matching item wins.
    for (int i = 0; i < combo->Items->Count(); ++i)
        if (combo->Items->Strings(i) == wanted) {
            index = i;
            break;
        }
    if (index < 0) throw ScriptError("no item \"" + text + "\" in " + Utf16ToUtf8(combo->GetName()));
    TDriver& d = ui_driver();
    // Open the list (an in-cell editor may have opened it already), bring the item into view and
    // click it, as a person would.
    if (!combo->GetDroppedDown()) d.Click(combo, center(combo->ButtonRect()));
    TCustomListBox* list = combo->ListBox();
    if (!list) throw ScriptError(Utf16ToUtf8(combo->GetName()) + " did not open its list");
    // The list scrolls only when the item is above the top or its centre lies outside the client
    // area; setting TopIndex to the index puts the item at the top before it is clicked.
    if (index < list->TopIndex || !list->ClientRect().Contains(center(list->ItemRect(index))))
        list->TopIndex = index;
    d.Click(list, center(list->ItemRect(index)));
}

void cmd_ui(ScriptContext& ctx, const std::vector<std::string>& args) {
    static const char* usage =
        "ui FORM CONTROL click|dblclick|rclick [X Y] | type TEXT | key KEY | check on|off | choose TEXT";
    if (args.size() < 3) throw ScriptError(std::string("usage: ") + usage);
    TDriver& d = ui_driver();
    // Settling first makes windows opened by the previous line findable, and a check such as
    // Showing sees their current state.
    settle();
    TCustomForm* form = find_form(args[0]);
    TControl* c = find_control(form, args[1]);
    const std::string& action = args[2];
    const std::string what = args[0] + " " + args[1];
    if (!c->Showing()) throw ScriptError(what + " is not showing");
    if (action == "click" || action == "dblclick" || action == "rclick") {
        std::optional<TPoint> at = point_args(args, 3);
        if (action == "click") d.Click(c, at);
        else if (action == "dblclick") d.DoubleClick(c, at);
        else d.RightClick(c, at);
        // Adding "ed" to the action gives "clicked", "dblclicked" or "rclicked".
        ctx.out << action << "ed " << what << "\n";
    } else if (action == "type") {
        expect_args(args, 4, 4, "ui FORM CONTROL type TEXT");
        focus(c);
        d.TypeText(Utf8ToUtf16(args[3]));
        ctx.out << "typed " << what << "\n";
    } else if (action == "key") {
        expect_args(args, 4, 4, "ui FORM CONTROL key KEY");
        WORD key = 0;
        TShiftState shift;
        if (!parse_key(args[3], key, shift)) throw ScriptError("unknown key " + args[3]);
        focus(c);
        d.PressKey(key, shift);
        ctx.out << "pressed " << args[3] << " in " << what << "\n";
    } else if (action == "check") {
        expect_args(args, 4, 4, "ui FORM CONTROL check on|off");
        if (args[3] != "on" && args[3] != "off") throw ScriptError("usage: ui FORM CONTROL check on|off");
        const bool on = args[3] == "on";
        if (auto* box = dynamic_cast<TCustomCheckBox*>(c)) {
            // A third state may come between: click until it shows what was asked (at most thrice).
            for (int i = 0; i < 3 && box->GetChecked() != on; ++i) d.Click(box);
            if (box->GetChecked() != on) throw ScriptError(what + " does not turn " + args[3]);
        } else if (auto* radio = dynamic_cast<TRadioButton*>(c)) {
            // Clicking a checked radio button would not turn it off, so "off" is refused. "on"
            // clicks only when the button is not already checked.
            if (!on) throw ScriptError("a radio button is turned off by choosing another");
            if (!radio->GetChecked()) d.Click(radio);
        } else {
            throw ScriptError(what + " is not a check box");
        }
        ctx.out << "checked " << what << " " << args[3] << "\n";
    } else if (action == "choose") {
        expect_args(args, 4, 4, "ui FORM CONTROL choose TEXT");
        auto* combo = dynamic_cast<TCustomComboBox*>(c);
        if (!combo) throw ScriptError(what + " is not a combo box");
        choose_in_combo(combo, args[3]);
        ctx.out << "chose " << quoted(combo->GetText()) << " in " << what << "\n";
    } else {
        throw ScriptError(std::string("usage: ") + usage);
    }
    // A load the action started (Open, Reload) is over before the next line, as with `load`.
    settle();
}

// The path is split at '/' and empty parts are dropped: "File//Open/" gives "File" and "Open", and
// "/" alone gives nothing, which cmd_menu reports as a usage error. The loop ends when start
// passes the end, one past the last '/'.
std::vector<UnicodeString> menu_path(const std::string& path) {
    std::vector<UnicodeString> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(Utf8ToUtf16(path.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

// The item at the path in the menu, or null (with what is wrong in `problem`). A part is compared
// with the caption as the menu shows it, so "&&" in a part stands for one '&'; separator lines
// are never chosen.
TMenuItem* find_menu_item(TPopupMenu* menu, const std::vector<UnicodeString>& path, std::string& problem) {
    // Each level takes the first visible, non-separator child whose shown caption equals the part
    // with its hotkey marks stripped. A separator with that caption is only remembered, so the
    // message can say why nothing was chosen.
    TMenuItem* item = menu->Items;
    for (const UnicodeString& part : path) {
        const UnicodeString wanted = StripHotkey(part);
        TMenuItem* next = nullptr;
        bool line = false;
        for (int i = 0; i < item->Count() && !next; ++i) {
            TMenuItem* sub = item->Items(i);
            if (!sub->GetVisible() || sub->ShownCaption() != wanted) continue;
            if (sub->IsLine()) line = true;
            else next = sub;
        }
        if (!next) {
            problem = (line ? "menu item \"" + Utf16ToUtf8(part) + "\" is a separator line"
                            : "no menu item \"" + Utf16ToUtf8(part) + "\"");
            return nullptr;
        }
        item = next;
    }
    return item;
}

// Chooses in the open menu; false (and the menu closed) when the item is not there or disabled.
bool choose_in_menu(TPopupMenu* menu, const std::vector<UnicodeString>& path, std::string& problem) {
    TMenuLoop* loop = menu->ActiveLoop();
    if (!loop) {
        problem = "the menu is not open";
        return false;
    }
    TMenuItem* item = find_menu_item(menu, path, problem);
    // A disabled item is refused before any click, and the error names its shown caption.
    if (item && !item->GetEnabled()) problem = "menu item \"" + Utf16ToUtf8(item->ShownCaption()) + "\" is disabled";
    if (problem.empty()) {
        try {
            // Point at each parent so its sub-menu opens, then click the item.
            ClickMenuItem(ui_driver(), item);
        } catch (const std::logic_error& e) {
            problem = e.what();
        }
    }
    // On any failure the loop is closed, so a failed choice does not leave the menu open in front
    // of the next line.
    if (!problem.empty() && !loop->Closed()) loop->Close(nullptr);
    return problem.empty();
}

void cmd_menu(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 1, "menu PATH");
    std::vector<UnicodeString> path = menu_path(args[0]);
    if (path.empty()) throw ScriptError("usage: menu PATH (items separated by '/')");
    // A menu that is already open is answered at once, and its messages are processed before the
    // line ends.
    if (TPopupMenu* open = TPopupMenu::Current()) {
        std::string problem;
        if (!choose_in_menu(open, path, problem)) throw ScriptError(problem);
        ui_driver().ProcessMessages();
        ctx.out << "chose " << args[0] << "\n";
        return;
    }
    // No menu is open: the next one that opens gets the choice (a script writes `menu` before the
    // click that opens it, since that click returns only when the menu has closed).
    QueuePopupAnswer([path, answer = expect_answer(ctx, "menu " + args[0])](TPopupMenu* menu) {
        // The callback chooses only when answer->take() succeeds; a failure is reported through
        // answer->fail rather than thrown, because the popup opens after this line has returned.
        if (!answer->take()) return;
        std::string problem;
        if (!choose_in_menu(menu, path, problem)) answer->fail(problem);
    });
    ctx.out << "menu " << args[0] << " waits for the next popup\n";
}

// What a modal window says, as the person answering it reads it: its name, its caption and the
// text of each label it shows, in the order they were laid out.
std::string what_window_says(TCustomForm* form) {
    std::string line = "asked " + Utf16ToUtf8(form->GetName()) + " " + quoted(form->GetText()) + ":";
    // The walk is depth-first in control order. Labels inside a panel appear where the panel
    // stands, and hidden controls are skipped together with their children.
    const std::function<void(TWinControl*)> labels = [&](TWinControl* parent) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* c = parent->Controls(i);
            if (!c->Showing()) continue;
            if (dynamic_cast<TCustomLabel*>(c)) line += " " + quoted(c->GetText());
            if (auto* w = dynamic_cast<TWinControl*>(c)) labels(w);
        }
    };
    labels(form);
    return line;
}

void cmd_answer(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 2, "answer TEXT|ok|cancel | answer file PATH|cancel");
    // One word answers a modal prompt; two words must begin with "file".
    if (args.size() == 2) {
        if (args[0] != "file") throw ScriptError("usage: answer TEXT|ok|cancel | answer file PATH|cancel");
        const std::string path = args[1];
        AnswerNextFileDialog([path, answer = expect_answer(ctx, "answer file " + path)](TOpenDialog* dialog) {
            // Returning false leaves the dialog cancelled, either because "cancel" was asked or
            // because the answer was not taken. Otherwise the path is set as the chosen file.
            if (!answer->take() || path == "cancel") return false;
            dialog->FileName = Utf8ToUtf16(path);
            return true;
        });
        ctx.out << "answer file " << path << " waits for the next file dialog\n";
        return;
    }
    const std::string text = args[0];
    QueueModalAnswer([text, answer = expect_answer(ctx, "answer " + text)](TCustomForm* form) {
        if (!answer->take()) return;
        answer->tell(what_window_says(form));
        // ok and cancel set ModalResult directly, without looking for a button with that caption.
        if (text == "ok" || text == "cancel") {
            form->ModalResult = text == "ok" ? mrOk : mrCancel;
            return;
        }
        // A button (or any control) with this caption is clicked; else the text goes into the
        // first edit field and the prompt is confirmed.
        const UnicodeString wanted = StripHotkey(Utf8ToUtf16(text));
        // The controls are searched depth-first with an explicit stack, over showing, enabled
        // controls only. Edit fields are never matched by their text, the first edit reached is
        // remembered, and a caption match clicks and stops at once.
        std::vector<TWinControl*> stack{form};
        TCustomEdit* edit = nullptr;
        while (!stack.empty()) {
            TWinControl* w = stack.back();
            stack.pop_back();
            for (int i = 0; i < w->ControlCount(); ++i) {
                TControl* c = w->Controls(i);
                if (!c->Showing() || !c->GetEnabled()) continue;
                if (!dynamic_cast<TCustomEdit*>(c) && StripHotkey(c->GetText()) == wanted) {
                    ui_driver().Click(c);
                    return;
                }
                if (auto* e = dynamic_cast<TCustomEdit*>(c); e && !edit) edit = e;
                if (auto* cw = dynamic_cast<TWinControl*>(c)) stack.push_back(cw);
            }
        }
        // Text goes into the edit only when no caption matched, and the prompt is then closed with
        // mrOk.
        if (edit) {
            edit->SetText(Utf8ToUtf16(text));
            form->ModalResult = mrOk;
            return;
        }
        // The failure is recorded before cancelling, so the modal loop still ends and the script
        // is not left waiting on the prompt.
        answer->fail("no such button on " + Utf16ToUtf8(form->GetName()) + "; cancelled");
        form->ModalResult = mrCancel;
    });
    ctx.out << "answer " << text << " waits for the next prompt\n";
}

void cmd_grid(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 2, 2, "grid FORM CONTROL");
    settle();
    TControl* c = find_control(find_form(args[0]), args[1]);
    GridRows rows;
    if (!read_grid(c, rows)) throw ScriptError(args[0] + " " + args[1] + " is not a grid");
    for (const auto& row : rows) {
        // Cells are separated by tabs. one_line turns any tab inside a cell into a space, so a
        // cell's text cannot shift the columns.
        for (size_t i = 0; i < row.size(); ++i) ctx.out << (i ? "\t" : "") << one_line(row[i]);
        ctx.out << "\n";
    }
}

void cmd_text(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 2, 2, "text FORM CONTROL");
    settle();
    for (const std::string& line : control_text(find_control(find_form(args[0]), args[1]))) ctx.out << line << "\n";
}

void cmd_snapshot(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 2, 2, "snapshot FORM FILE.png");
    settle();
    TCustomForm* form = find_form(args[0]);
    if (!form->Showing()) throw ScriptError(args[0] + " is not showing");
    const std::filesystem::path file(args[1]);
    std::error_code ec;
    // The error_code overload ignores a folder that cannot be made; the failure then shows up when
    // the file is written.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    try {
        ui_driver().SaveSnapshotPng(form, args[1]);
    } catch (const std::exception& e) {
        throw ScriptError("cannot write " + args[1] + ": " + e.what());
    }
    ctx.out << "snapshot " << args[1] << "\n";
}

void cmd_snapshots(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 1, 1, "snapshots FOLDER");
    std::error_code ec;
    std::filesystem::create_directories(args[0], ec);
    settle();
    int n = 0;
    for (TWinControl* w : shown_windows()) {
        auto* form = dynamic_cast<TCustomForm*>(w);
        if (!form) continue;
        // An unnamed form gets "window" plus one more than the number of forms saved so far. Two
        // forms with the same name write the same file, and the later one overwrites it.
        const std::string name = form->GetName().empty() ? "window" + std::to_string(n + 1) : Utf16ToUtf8(form->GetName());
        const std::string file = (std::filesystem::path(args[0]) / (name + ".png")).string();
        try {
            ui_driver().SaveSnapshotPng(form, file);
        } catch (const std::exception& e) {
            throw ScriptError("cannot write " + file + ": " + e.what());
        }
        ctx.out << "snapshot " << file << "\n";
        ++n;
    }
}

void cmd_wait(ScriptContext& ctx, const std::vector<std::string>& args) {
    expect_args(args, 0, 1, "wait [MS]");
    // With no argument the wait is 0 ms, so only pending messages and timers run. Otherwise the
    // range is 0 to 600000 ms, which is ten minutes.
    const long long ms = args.empty() ? 0 : parse_integer(args[0], "milliseconds", 0, 600000);
    settle();
    ui_wait(static_cast<int>(ms));
    (void)ctx;
}

// Registered while this file's statics are initialised. Like every registration, a later command
// of the same name replaces one of these.
const bool ui_commands_registered = register_commands({
    {"windows", "windows", "prints the shown windows: caption, class, size and name", cmd_windows},
    {"ui", "ui FORM CONTROL click|dblclick|rclick [X Y] | type TEXT | key KEY | check on|off | choose TEXT",
     "uses a control of a window as a person would (FORM: a form's name or caption; CONTROL: a name, "
     "the first of that name, or a path of names such as frm_results/grid)", cmd_ui},
    {"menu", "menu PATH", "chooses PATH (items separated by '/') in the open popup menu, or in the next one",
     cmd_menu},
    {"answer", "answer TEXT|ok|cancel | answer file PATH|cancel",
     "answers the next modal prompt (a button's caption, or text for its field), printing what it says, "
     "or the next file dialog",
     cmd_answer},
    {"grid", "grid FORM CONTROL", "prints the grid's rows as it shows them, cells separated by a tab", cmd_grid},
    {"text", "text FORM CONTROL",
     "prints what a control shows: its text, a check box's state, a combo's items (the chosen one marked), "
     "whether it is enabled",
     cmd_text},
    {"snapshot", "snapshot FORM FILE.png", "writes a picture of the window", cmd_snapshot},
    {"snapshots", "snapshots FOLDER", "writes a picture of every shown window (FOLDER/NAME.png)", cmd_snapshots},
    {"wait", "wait [MS]", "runs posted messages and timers (letting MS milliseconds pass)", cmd_wait},
});

}  // namespace
}  // namespace viewer_app
