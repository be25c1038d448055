/*
 * Keeps each answer a script queues in a process-wide list of shared handles; a window calls take
 * and then fail or tell, and at script end end_answers reports unused answers against their lines
 * and detaches them. A static initializer installs that end hook and a handler that fails the
 * running script when a modal window closes with no answer.
 */
#include "host/viewer/window/script_answers.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/dialogs/file_dialog.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus/popup_menu.h"

namespace viewer_app {
namespace {

std::vector<std::shared_ptr<QueuedAnswer>>& queued() {
    static std::vector<std::shared_ptr<QueuedAnswer>> answers;
    return answers;
}

}  // namespace

QueuedAnswer::QueuedAnswer(ScriptContext& ctx, std::string what) : ctx_(&ctx), what_(std::move(what)), line_(ctx.line) {}

bool QueuedAnswer::take() {
    // Used is recorded even after the script ended; an ended answer's context is null, so fail and
    // tell then do nothing.
    used_ = true;
    return ctx_ != nullptr;
}

void QueuedAnswer::fail(const std::string& problem) {
    if (ctx_) ctx_->fail(what_ + ": " + problem, line_);
}

void QueuedAnswer::tell(const std::string& line) {
    if (ctx_) ctx_->out << line << "\n";
}

std::shared_ptr<QueuedAnswer> expect_answer(ScriptContext& ctx, std::string what) {
    auto answer = std::make_shared<QueuedAnswer>(ctx, std::move(what));
    queued().push_back(answer);
    return answer;
}

// The script's answers that no window used are failures, and they leave the windows' queues so
// that they cannot answer a window of a later script.
void end_answers(ScriptContext& ctx) {
    bool left = false;
    for (const auto& answer : queued()) {
        if (answer->ctx_ != &ctx) continue;
        if (!answer->used_) {
            ctx.fail(answer->what_ + ": no window came for it", answer->line_);
            left = true;
        }
        answer->ctx_ = nullptr;
    }
    // Drops every detached answer from the list, this script's and any left from earlier runs.
    std::erase_if(queued(), [](const auto& answer) { return !answer->ctx_; });
    if (left) {
        // Only when some answer went unused are the popup, modal and file dialog queues emptied as
        // well.
        ClearPopupAnswers();
        ClearModalAnswers();
        ClearFileDialogAnswers();
    }
}

namespace {

const bool installed = [] {
    on_script_end(end_answers);
    SetModalStallHandler([](TCustomForm* form) {
        ScriptContext* ctx = running_script();
        // With no script running the handler returns false and leaves the stall unhandled.
        if (!ctx) return false;
        const UnicodeString name = form->GetName().empty() ? form->GetText() : form->GetName();
        ctx->fail("modal window \"" + Utf16ToUtf8(name) + "\" closed: no answer was waiting for it");
        return true;
    });
    return true;
}();

}  // namespace
}  // namespace viewer_app
