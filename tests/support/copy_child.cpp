// Copies one source into folders as "Start Copying" does, in a process of its own, so
// that tests can load the fault library into it or kill it in mid-copy. Prints the closing
// message, and any box, on standard output.
// Usage: tressaline_copy_child [--keep] [--verify] SOURCE DESTINATION...
#include "copy/copy_run.h"
#include "copy/run_record.h"
#include "copy/window/closing_message.h"
#include "copy/window/step_boxes.h"
#include "core/dialogs.h"
#include "core/preview_plan.h"
#include "platform/native_file_system.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

class PrintingDialogs final : public Dialogs
{
public:
    void setApplicationTitle(const QString&) override {}
    Answer message(const QString& text, const QString&, Icon, Buttons) override
    {
        std::printf("%s\n", qPrintable(text));
        return Answer::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFiles(const OpenFileDialogSettings&) override { return {}; }
    QString pickFolder(const QString&, const QString&) override { return {}; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool keep = arguments.removeAll(u"--keep"_qs) > 0;
    const bool verify = arguments.removeAll(u"--verify"_qs) > 0;
    if (arguments.size() < 2) {
        std::fprintf(stderr,
                     "usage: tressaline_copy_child [--keep] [--verify] SOURCE DESTINATION...\n");
        return 2;
    }
    NativeFileSystem fs;
    PrintingDialogs dialogs;
    RunRecord record;
    CopyRun run(
        fs, {keep ? OverwriteChoice::KeepEvery : OverwriteChoice::ReplaceEvery, verify, true, {}},
        record, [&](const StepFailure& failure) { showStepBox(dialogs, failure); });
    run.runPlan(PreviewPlan({arguments[0]}, arguments.mid(1)));
    std::printf("%s\n", qPrintable(closingMessage(record, false)));
    std::fflush(stdout);
    return 0;
}
