#pragma once
// Answers a script leaves for windows that open later (a popup menu, a modal prompt, a file
// dialog). Each runs inside that window's own loop, after the command that queued it has
// finished, so what goes wrong there is a failure of the script reported against the line that
// queued the answer, and the run goes on. So is an answer no window ever used (when the script
// ends), and a modal window that closes because no answer was waiting for it.
#include <memory>
#include <string>

#include "host/viewer/script.h"

namespace viewer_app {

class QueuedAnswer {
public:
    QueuedAnswer(ScriptContext& ctx, std::string what);
    // Called first inside the window: false when the script has ended (the answer then does nothing).
    bool take();
    // The answer did not fit its window.
    void fail(const std::string& problem);
    // A line on the script's output, as a command prints (nothing once the script has ended).
    void tell(const std::string& line);

private:
    friend void end_answers(ScriptContext& ctx);
    ScriptContext* ctx_;
    std::string what_;  // the command as written, for messages
    int line_;
    bool used_ = false;
};

// Keeps an answer the running script queues (the caller hands it to the window's queue).
std::shared_ptr<QueuedAnswer> expect_answer(ScriptContext& ctx, std::string what);

}  // namespace viewer_app
