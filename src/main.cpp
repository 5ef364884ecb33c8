#include "build_options.h"
#include "app/desktop_launcher.h"
#include "app/form1.h"
#include "platform/native_file_system.h"
#include "app/qt_dialogs.h"
#include "platform/system_random.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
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
