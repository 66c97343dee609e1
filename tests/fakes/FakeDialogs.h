/*
 * Answers message boxes and file dialogs at once from queues the test fills, and keeps a copy of
 * each request for it to check. Both queues are used up from the front, one answer per call. A
 * file dialog with no answer queued returns no value, while a message box falls back on its
 * default button.
 */
#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace fakes {

// Records every box and answers from a queue; with the queue empty it answers
// with the box's default button, so no test ever blocks.
class FakeDialogs final : public platform::Dialogs {
public:
    using platform::Dialogs::message;

    std::vector<platform::MessageRequest> messages;
    std::deque<platform::MsgAnswer> answers;
    std::vector<platform::OpenFileRequest> fileRequests;
    std::deque<std::optional<QString>> fileAnswers;
    // Runs while a box is open, before it answers: what happens under a modal box.
    std::function<void(const platform::MessageRequest&)> whileOpen;

    platform::MsgAnswer message(const platform::MessageRequest& request) override
    {
        messages.push_back(request);
        // Runs after the request is recorded but before the queue is read, so it may still push
        // the answer to this very box. A box opened from inside it takes its answer from the queue
        // first.
        if (whileOpen)
            whileOpen(request);
        if (!answers.empty()) {
            const auto a = answers.front();
            answers.pop_front();
            return a;
        }
        return defaultAnswer(request);
    }

    std::optional<QString> openFile(const platform::OpenFileRequest& request) override
    {
        fileRequests.push_back(request);
        std::optional<QString> a;
        if (!fileAnswers.empty()) {
            a.swap(fileAnswers.front());
            fileAnswers.pop_front();
        }
        return a;
    }

    // Treats defaultButton as an index from 0 into the buttons in the order listed here: 1 with
    // YesNoCancel gives No.
    static platform::MsgAnswer defaultAnswer(const platform::MessageRequest& r)
    {
        using platform::MsgAnswer;
        using platform::MsgButtons;
        static const std::vector<MsgAnswer> ok{MsgAnswer::Ok};
        static const std::vector<MsgAnswer> okCancel{MsgAnswer::Ok, MsgAnswer::Cancel};
        static const std::vector<MsgAnswer> yesNo{MsgAnswer::Yes, MsgAnswer::No};
        static const std::vector<MsgAnswer> yesNoCancel{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
        static const std::vector<MsgAnswer> retryCancel{MsgAnswer::Retry, MsgAnswer::Cancel};
        static const std::vector<MsgAnswer> ari{MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
        const std::vector<MsgAnswer>* list = &ok;
        switch (r.buttons) {
        case MsgButtons::Ok: list = &ok; break;
        case MsgButtons::OkCancel: list = &okCancel; break;
        case MsgButtons::YesNo: list = &yesNo; break;
        case MsgButtons::YesNoCancel: list = &yesNoCancel; break;
        case MsgButtons::RetryCancel: list = &retryCancel; break;
        case MsgButtons::AbortRetryIgnore: list = &ari; break;
        }
        // An index outside the list falls back to the first button: 2 with OkCancel gives Ok, and
        // so does -1.
        const size_t i = (r.defaultButton >= 0 && size_t(r.defaultButton) < list->size())
                             ? size_t(r.defaultButton) : 0;
        return (*list)[i];
    }
};

}  // namespace fakes
