/*
 * Gives the viewer's window commands one shared automation driver, made on first use in live or
 * headless mode and dropped on reset, along with lookups of forms and controls that throw
 * ScriptError when nothing matches, short class names, a parser from key names to a virtual key
 * and shift state, and a wait that moves the headless clock or runs the real message loop.
 */
#include "host/viewer/window/ui_session.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "host/viewer/script.h"
#include "platform/vcl/window_system.h"
#include "platform/vcl/application.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/win_control.h"

namespace viewer_app {
namespace {

std::unique_ptr<TDriver>& driver_slot() {
    static std::unique_ptr<TDriver> driver;
    return driver;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TDriver& ui_driver() {
    auto& slot = driver_slot();
    // The mode is fixed when the driver is made; after reset_ui_driver the next call chooses
    // again.
    if (!slot) slot = std::make_unique<TDriver>(RealWindows() ? TDriverMode::Live : TDriverMode::Headless);
    return *slot;
}

void reset_ui_driver() { driver_slot().reset(); }

TCustomForm* find_form(const std::string& name) {
    const UnicodeString wanted = Utf8ToUtf16(name);
    std::vector<TCustomForm*> forms;
    for (int i = 0; i < Screen->FormCount(); ++i) forms.push_back(Screen->Forms(i));
    // Shown forms first, the most recently made first among them.
    std::stable_sort(forms.begin(), forms.end(),
                     [](TCustomForm* a, TCustomForm* b) { return a->Showing() && !b->Showing(); });
    for (TCustomForm* f : forms)
        if (f->GetName() == wanted) return f;
    // Captions are tried only when no form at all matched by name, so a hidden form's name wins
    // over a shown form's caption.
    for (TCustomForm* f : forms)
        if (f->GetText() == wanted) return f;
    throw ScriptError("no window " + name);
}

TControl* find_control(TCustomForm* form, const std::string& name) {
    if (name == ".") return form;
    if (TControl* c = TDriver::Find(form, Utf8ToUtf16(name))) return c;
    throw ScriptError("no control " + name + " on " + Utf16ToUtf8(form->GetName()));
}

std::vector<TWinControl*> shown_windows() {
    std::vector<TWinControl*> out;
    for (TTopLevelWindow* w : TTopLevelWindow::All())
        if (w->Visible()) out.push_back(w->Control());
    return out;
}

std::string class_name(const TObject* object) {
    const char* mangled = typeid(*object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // When demangling fails the mangled name is used as it is; free accepts the null pointer a
    // failed call may leave.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Classes of anonymous or named namespaces go by their own name.
    const size_t colon = name.rfind("::");
    // Everything up to the last "::" is dropped: "viewer_app::TStructureGrid" gives
    // "TStructureGrid".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool parse_key(const std::string& text, WORD& key, TShiftState& shift) {
    // Shift is cleared first; after a false return it may still hold modifiers read before the
    // failure.
    shift = TShiftState{};
    std::string rest = text;
    for (;;) {
        const size_t plus = rest.find('+');
        // A '+' that ends the text is the key itself, not a separator: "Ctrl++" reads Ctrl and
        // then maps the lone "+" to the keypad's add key, while "Ctrl+" leaves "ctrl+", which
        // matches no name.
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        const std::string mod = lower(rest.substr(0, plus));
        if (mod == "ctrl" || mod == "control") shift << ssCtrl;
        else if (mod == "shift") shift << ssShift;
        else if (mod == "alt") shift << ssAlt;
        else return false;
        rest = rest.substr(plus + 1);
    }
    const std::string k = lower(rest);
    static const struct { const char* name; WORD vk; } named[] = {
        {"enter", VK_RETURN}, {"return", VK_RETURN}, {"esc", VK_ESCAPE}, {"escape", VK_ESCAPE},
        {"tab", VK_TAB}, {"space", VK_SPACE}, {"backspace", VK_BACK}, {"back", VK_BACK},
        {"delete", VK_DELETE}, {"del", VK_DELETE}, {"insert", VK_INSERT}, {"ins", VK_INSERT},
        {"home", VK_HOME}, {"end", VK_END}, {"pgup", VK_PRIOR}, {"pageup", VK_PRIOR},
        {"pgdn", VK_NEXT}, {"pagedown", VK_NEXT}, {"left", VK_LEFT}, {"right", VK_RIGHT},
        {"up", VK_UP}, {"down", VK_DOWN}, {"apps", VK_APPS}, {"menu", VK_APPS},
        {"*", VK_MULTIPLY}, {"+", VK_ADD}, {"-", VK_SUBTRACT},
    };
    for (const auto& n : named)
        if (k == n.name) {
            key = n.vk;
            return true;
        }
    if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f') {
        const int n = std::atoi(k.c_str() + 1);
        // Only F1 to F12 pass: "f0", "f13" and "f1x" fail.
        if (n >= 1 && n <= 12 && k.find_first_not_of("0123456789", 1) == std::string::npos) {
            key = static_cast<WORD>(VK_F1 + n - 1);
            return true;
        }
    }
    if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]))) {
        // A single letter or digit maps to its upper-case character code, which is its virtual
        // key: "a" gives 'A'.
        key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(k[0])));
        return true;
    }
    return false;
}

void ui_wait(int ms) {
    TDriver& d = ui_driver();
    if (d.Mode() == TDriverMode::Headless) {
        // A headless wait costs no real time; a negative wait counts as zero.
        d.AdvanceClock(std::max(ms, 0));
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    for (;;) {
        Backend().Wait(0);  // what the window system has for us
        d.ProcessMessages();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        // Waits in slices of at most 50 ms with messages handled between them: 120 ms waits about
        // 50, 50 and 20, and with 0 the loop still runs once.
        Backend().Wait(static_cast<int>(std::min<long long>(left.count(), 50)));
    }
}

}  // namespace viewer_app
