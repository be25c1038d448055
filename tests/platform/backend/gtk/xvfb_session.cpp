#include "tests/platform/backend/gtk/xvfb_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/backend/backend.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/graphics/image_canvas.h"
#include "platform/vcl/application.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/win_control.h"
#include "platform/vcl/window_system.h"

namespace gui_test {
namespace {

using Clock = std::chrono::steady_clock;

pid_t g_xvfb = 0;

// The first line a starting server writes to the descriptor (closed afterwards), without its line
// end; empty when none came within ten seconds.
std::string ReadFirstLine(int fd) {
    std::string line;
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline && line.find('\n') == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buf[256];
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
    }
    close(fd);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// GTK's display goes first: a display server that vanishes under an open display ends the process.
void StopXvfb() {
    CloseWindowSystemDisplay();
    if (g_xvfb > 0) {
        // The server normally ends at once; one that has not after two seconds is killed, so the
        // test program never waits for it at exit.
        kill(g_xvfb, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (waitpid(g_xvfb, nullptr, WNOHANG) == 0) {
            if (Clock::now() >= deadline) {
                kill(g_xvfb, SIGKILL);
                waitpid(g_xvfb, nullptr, 0);
                break;
            }
            usleep(10000);
        }
        g_xvfb = 0;
    }
}

// A session bus of the tests' own: a keeper process starts the bus and stops it once this process
// has ended (the end of its lifeline pipe), so the bus never closes under a running test (GLib
// ends a process whose session bus goes away). Its address goes to DBUS_SESSION_BUS_ADDRESS, so
// GTK neither finds the user's bus nor starts one tied to the display.
// private_dir: a folder of this process's own that the keeper removes after the bus (empty: none).
bool StartPrivateBus(std::string& reason, const std::string& private_dir) {
    if (!HaveTool("dbus-daemon")) {
        reason = "dbus-daemon is not installed";
        return false;
    }
    int address[2], lifeline[2];
    if (pipe(address) != 0) return reason = "pipe failed", false;
    if (pipe(lifeline) != 0) {
        close(address[0]);
        close(address[1]);
        return reason = "pipe failed", false;
    }
    pid_t keeper = fork();
    if (keeper < 0) return reason = "fork failed", false;
    if (keeper == 0) {
        close(address[0]);
        close(lifeline[1]);
        setsid();
        pid_t bus = fork();
        if (bus == 0) {
            int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 2);
            dup2(address[1], 1);
            close(lifeline[0]);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(address[1]);
        char c;
        while (read(lifeline[0], &c, 1) > 0) {
        }
        if (bus > 0) {
            kill(bus, SIGTERM);
            waitpid(bus, nullptr, 0);
        }
        std::error_code ignored;
        if (!private_dir.empty()) std::filesystem::remove_all(private_dir, ignored);
        _exit(0);
    }
    close(address[1]);
    close(lifeline[0]);
    fcntl(lifeline[1], F_SETFD, FD_CLOEXEC);  // held by this process alone
    const std::string line = ReadFirstLine(address[0]);
    if (line.empty()) {
        reason = "the session bus did not start";
        return false;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", line.c_str(), 1);
    return true;
}

// Xvfb picks a free display number itself and writes it to the descriptor it is given.
bool LaunchXvfb(std::string& display, std::string& reason) {
    if (!HaveTool("Xvfb")) {
        reason = "Xvfb is not installed";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        reason = "pipe failed";
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        reason = "fork failed";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    g_xvfb = pid;
    const std::string number = ReadFirstLine(fds[0]);
    if (number.empty()) {
        StopXvfb();
        reason = "Xvfb did not start";
        return false;
    }
    display = ":" + number;
    std::atexit(StopXvfb);
    return true;
}

}  // namespace

bool HaveTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string file = all.substr(start, end - start) + "/" + name;
        if (access(file.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool StartDisplay(std::string& reason, bool accessibility) {
    static int state = 0;  // 0 not tried, 1 up, -1 failed
    static std::string failure;
    if (state == 0) {
        std::string display;
        state = -1;
        // The accessibility services keep their sockets in the runtime folder: one of this
        // program's own, so that programs running side by side do not meet there.
        std::string runtime;
        if (accessibility) {
            char folder[] = "/tmp/ardv-runtime-XXXXXX";
            if (mkdtemp(folder)) {
                runtime = folder;
                setenv("XDG_RUNTIME_DIR", folder, 1);
            }
        }
        if (StartPrivateBus(failure, runtime) && LaunchXvfb(display, failure)) {
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            if (!accessibility) {
                // No accessibility bridge: nothing listens on the private display.
                setenv("NO_AT_BRIDGE", "1", 1);
                setenv("GTK_A11Y", "none", 1);
            } else {
                unsetenv("NO_AT_BRIDGE");
                unsetenv("GTK_A11Y");
            }
            if (UseRealWindows(&failure)) state = 1;
        }
    }
    if (state == 1 && !UseRealWindows(&failure)) state = -1;
    reason = failure;
    return state == 1;
}

void Pump(int ms) {
    PumpUntil([] { return false; }, ms);
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (TGtkBackend* b = GtkBackend()) b->FlushEvents();
        Application->ProcessMessages();
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        if (TGtkBackend* b = GtkBackend()) b->Wait(10);
        else usleep(10000);
    }
}

bool AwaitOnScreen(BackendWindow window) {
    TImageCanvas screen(1, 1);
    return PumpUntil([&] {
        TImageCanvas* surface = GtkBackend()->Surface(window);
        if (!surface || !GtkBackend()->ReadScreen(window, screen) || screen.Width() != surface->Width() ||
            screen.Height() != surface->Height())
            return false;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                if ((screen.RawPixel(x, y) & 0xFFFFFF) != (surface->RawPixel(x, y) & 0xFFFFFF)) return false;
        return true;
    });
}

TPoint ScreenPoint(TControl* control, TPoint at) {
    TControl* root = control;
    while (root->GetParent()) root = root->GetParent();
    const TRect window = GtkBackend()->ScreenBounds(static_cast<TWinControl*>(root)->TopLevelWindow()->Id());
    const TPoint p = control->ClientToScreen(at), o = root->ClientOrigin();
    return TPoint(window.Left + p.X - o.X, window.Top + p.Y - o.Y);
}

int StartTool(const std::vector<std::string>& argv) {
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

int FinishTool(int pid, int timeoutMs) {
    if (pid <= 0) return -1;
    int status = 0;
    bool exited = false;
    PumpUntil([&] { return exited = waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs);
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ToolResult RunTool(const std::vector<std::string>& argv, const std::string& input, int timeoutMs) {
    ToolResult result;
    int in[2], out[2];
    if (pipe(in) != 0) return result;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return result;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        close(in[1]);
        close(out[0]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (!input.empty()) {
        ssize_t n = write(in[1], input.data(), input.size());
        (void)n;
    }
    close(in[1]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    int status = 0;
    bool exited = false;
    auto drain = [&] {
        char buf[4096];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) result.out.append(buf, static_cast<size_t>(n));
    };
    // A tool that leaves a helper in the background (xclip serving the clipboard) keeps the pipe
    // open: its own exit is the end.
    PumpUntil(
        [&] {
            drain();
            if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
            return exited;
        },
        timeoutMs);
    drain();
    close(out[0]);
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return result;
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace gui_test
