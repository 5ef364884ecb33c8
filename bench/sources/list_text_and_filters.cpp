// Loading a list text file of 100,000 paths into the source list with "Load List Of Files From
// Text File", and both name filters on 100,000 entries, each against a plain reference in the
// same process: a line-by-line read into one list, and a single filtering pass over the texts.
#include "bench_support.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "lists/window/entry_filters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kEntries = 100000;

QStringList paths()
{
    QStringList list;
    for (int i = 0; i < kEntries; ++i)
        list.append(QStringLiteral("/home/user/projects/folder%1/Document_%2.%3")
                        .arg(i / 50)
                        .arg(i)
                        .arg(i % 2 ? QStringLiteral("txt") : QStringLiteral("doc")));
    return list;
}

double referenceLoad(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QStringList lines;
    while (!file.atEnd())
        lines.append(QString::fromUtf8(file.readLine()).chopped(1));
    ListView list;
    list.append(lines);
    return elapsedMs(timer); // before the list goes, as the command's time leaves that out too
}

double referenceFilter(const QStringList& texts, bool keepMatches)
{
    QElapsedTimer timer;
    timer.start();
    QStringList left;
    for (const QString& text : texts) {
        if (text.contains(QStringLiteral(".DOC"), Qt::CaseInsensitive) == keepMatches)
            left.append(text);
    }
    ListView list;
    list.append(left);
    return elapsedMs(timer);
}

void report(const char* what, double ours, double reference)
{
    std::printf("%-44s %9.1f ms   reference %8.1f ms   ratio %6.2f\n", what, ours, reference,
                ours / reference);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WindowFixture fixture;
    Form1& window = fixture.create();
    window.Form_Load();
    window.destinationList->append(QStringLiteral("/mnt/backup/"));
    window.show();

    const QStringList texts = paths();
    QTemporaryDir folder;
    const QString listFile = folder.filePath(QStringLiteral("list.txt"));
    {
        QFile file(listFile);
        file.open(QIODevice::WriteOnly);
        file.write(texts.join(u'\n').toUtf8() + '\n');
    }

    fixture.dialogs.answerOpenFiles(listFile);
    const double load = timeMs([&] { window.loadSourceListClicked(); });
    report("Load list text file, 100,000 lines + rebuild", load, referenceLoad(listFile));

    const auto letEventsRun = [&] { window.letEventsRun(); };
    const double containing = timeMs(
        [&] { RemoveEntriesContaining(window.sourceList, QStringLiteral(".DOC"), letEventsRun); });
    report("Remove containing, 50,000 of 100,000", containing, referenceFilter(texts, false));

    window.sourceList->clear();
    window.sourceList->append(texts);
    const double notContaining = timeMs([&] {
        RemoveEntriesNotContaining(window.sourceList, QStringLiteral(".DOC"), letEventsRun);
    });
    report("Remove not containing, 50,000 of 100,000", notContaining, referenceFilter(texts, true));
    return window.sourceList->count() == kEntries / 2 ? 0 : 1;
}
