#include "platform/win/shell_open.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
TProgramLauncher& Launcher() {
    static TProgramLauncher l;
    return l;
}

// Starts argv[0] (looked up on PATH) detached: a child starts a grandchild and ends at once, so
// the program never becomes a zombie of ours and we never wait for it.
bool Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            // The write end closes on a successful exec; an error byte reports a failed one.
            fcntl(fds[1], F_SETFD, FD_CLOEXEC);
            execvp(args[0], args.data());
            char failed = 1;
            (void)!write(fds[1], &failed, 1);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(fds[1]);
    int status = 0;
    waitpid(child, &status, 0);
    char failed = 0;
    ssize_t n = read(fds[0], &failed, 1);
    close(fds[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}
}  // namespace

void SetProgramLauncher(TProgramLauncher launcher) { Launcher() = std::move(launcher); }

bool OpenWithDefaultProgram(const UnicodeString& path) {
    std::string p = Utf16ToUtf8(path);
    std::error_code ec;
    if (p.empty() || !std::filesystem::exists(p, ec)) return false;
    // A name that starts with '-' must not read as an option.
    if (p[0] == '-') p = "./" + p;
    std::vector<std::string> argv{"xdg-open", p};
    return Launcher() ? Launcher()(argv) : Spawn(argv);
}

std::intptr_t ShellExecuteW(HWND, const char16_t* operation, const char16_t* file, const char16_t*,
                            const char16_t* directory, int) {
    UnicodeString op = operation ? UnicodeString(operation) : UnicodeString();
    if (!op.empty() && op != u"open") return SE_ERR_NOASSOC;
    if (!file) return SE_ERR_FNF;
    std::filesystem::path p(Utf16ToUtf8(file));
    if (p.is_relative() && directory && *directory) p = std::filesystem::path(Utf16ToUtf8(directory)) / p;
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return SE_ERR_FNF;
    return OpenWithDefaultProgram(Utf8ToUtf16(p.string())) ? 42 : SE_ERR_NOASSOC;
}
