#include "build_options.h"
#include "app/command_line.h"
#include "app/desktop_launcher.h"
#include "app/form1.h"
#include "platform/native_file_system.h"
#include "app/qt_dialogs.h"
#include "core/open_file_limit.h"
#include "platform/system_random.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<QString> answer = commandLineAnswer(arguments)) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return EXIT_SUCCESS;
    }
    QApplication app(argc, argv);
    raiseOpenFileLimit();
    QApplication::setApplicationVersion(QStringLiteral(TRESSALINE_VERSION));
    // Ties the window to its menu entry, for the desktop's task list and start-up feedback.
    QGuiApplication::setDesktopFileName(QStringLiteral(TRESSALINE_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tressaline.png")));
    NativeFileSystem fileSystem;
    QtDialogs dialogs;
    DesktopLauncher launcher;
    SystemRandom random;
    // Every setting is saved when it changes, so ending at once loses nothing.
    Form1 window({fileSystem, dialogs, launcher, random, QCoreApplication::applicationDirPath(),
                  QStringLiteral(TRESSALINE_HOME_PAGE),
                  [] { std::_Exit(EXIT_SUCCESS); }});
    dialogs.setOwner(&window);
    window.Form_Load();
    window.show();
    return app.exec();
}
