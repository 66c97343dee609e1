/*
 * Holds an ordinary text box and the two guarded ones to the same list of copy routes on a live X
 * display. The ordinary box is the control: it shows that the routes do carry text out, so silence
 * from the guarded boxes means something.
 */
#include "platform/CopyGuardedBox.h"
#include "fakes/CopyRoutes.h"
#include "platform/GuardedRichTextBox.h"

#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Under an X server (see CMakeLists.txt): an ordinary box lets its text out
// by every route; both guarded boxes by none.
TEST(CopyGuardedBox, NoRouteTakesTheTextToAnotherProgram)
{
    if (!fakes::ClipboardHolder::available())
        GTEST_SKIP() << "only an X server shares the clipboard between programs";
    std::vector<std::unique_ptr<QTextEdit>> boxes;
    // The vector owns each box, so the raw pointer handed back stays valid until the test ends.
    const auto shown = [&boxes](std::unique_ptr<QTextEdit> box) {
        box->setPlainText(
            QStringLiteral("第一题：编写程序 fun，求数组中的最大值。\n第二题：改正程序中的错误。"));
        box->setReadOnly(true);
        box->resize(400, 200);
        box->show();
        boxes.push_back(std::move(box));
        return boxes.back().get();
    };
    fakes::expectNoCopyRoute({
        {"QTextEdit",
         [&] { return shown(std::make_unique<QTextEdit>()); },
         {},
         fakes::OnCtrlC::Nothing,
         false},
        {"CopyGuardedBox", [&] { return shown(std::make_unique<platform::CopyGuardedBox>()); }},
        {"GuardedRichTextBox", [&] { return shown(std::make_unique<platform::GuardedRichTextBox>()); }},
    });
}

}  // namespace
