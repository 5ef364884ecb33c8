/*
 * Starts the program: it answers command lines that need no window, checks for a graphical
 * session, then builds the application, the services and the main window, and enters the event
 * loop. The order matters, since the early answers must work without a display and the window
 * needs a QApplication.
 */
#include "build_options.h"
#include "app/command_line.h"
#include "app/desktop_launcher.h"
#include "app/form1.h"
#include "app/graphical_session_check.h"
#include "app/startup_files.h"
#include "core/name_bytes.h"
#include "platform/native_file_system.h"
#include "platform/program_arguments.h"
#include "app/qt_dialogs.h"
#include "core/open_file_limit.h"
#include "platform/system_random.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<QString> answer = commandLineAnswer(arguments)) {
        // fputs adds no line break, so the answer has to bring its own.
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return EXIT_SUCCESS;
    }
    if (!graphicalSessionAvailable(arguments))
        return kNoDisplayStatus;
    // The optional lets reset end this object soon after the QApplication is built, not at the end
    // of main.
    std::optional<UnreachableDisplayExit> unreachableDisplay(std::in_place);
    QApplication app(argc, argv);
    raiseOpenFileLimit();
    unreachableDisplay.reset();
    // The toolkit has taken its own options out; file names keep every character.
    const StartupFiles startup = startupFiles(programArguments(argc, argv));
    if (!startup.usageError.isEmpty()) {
        std::fputs(startup.usageError.toLocal8Bit().constData(), stderr);
        return 2;
    }
    QApplication::setApplicationVersion(QStringLiteral(TRESSALINE_VERSION));
    // Ties the window to its menu entry, for the desktop's task list and start-up feedback.
    QGuiApplication::setDesktopFileName(QStringLiteral(TRESSALINE_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tressaline.png")));
    // These four are declared before the window, so on a normal return they are destroyed after
    // it.
    NativeFileSystem fileSystem;
    QtDialogs dialogs;
    DesktopLauncher launcher;
    SystemRandom random;
    // Every setting is saved when it changes, so ending at once loses nothing.
    Form1 window({fileSystem, dialogs, launcher, random, QCoreApplication::applicationDirPath(),
                  QStringLiteral(TRESSALINE_HOME_PAGE),
                  [] { std::_Exit(EXIT_SUCCESS); }});
    // The window takes the dialogs when it is built, so their owner can only be set afterwards.
    dialogs.setOwner(&window);
    window.Form_Load();
    window.show();
    // A path that bytesFromName cannot turn into bytes is printed in the local encoding instead.
    for (const QString& path : window.addStartupFiles(startup.paths))
        std::fprintf(stderr, "tressaline: %s cannot be read and was not added\n",
                     bytesFromName(path).value_or(path.toLocal8Bit()).constData());
    return app.exec();
}
