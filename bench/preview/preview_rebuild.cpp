// Rebuild of the preview for 1,000 sources x 1,000 destinations, with the first paint of
// both preview views, against a naive build that makes every row string and joins the
// text row by row. Prints medians, the memory each keeps, and the ratio.
#include "bench_support.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/path_helpers.h"
#include "widgets/plan_view.h"

#include <QApplication>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSide = 1000;

QStringList sources()
{
    QStringList list;
    for (int i = 0; i < kSide; ++i)
        list.append(QStringLiteral("/home/user/projects/folder%1/document_%2.txt").arg(i / 50).arg(i));
    return list;
}

QStringList destinations()
{
    QStringList list;
    for (int i = 0; i < kSide; ++i)
        list.append(QStringLiteral("/mnt/backup/site%1/inbox/").arg(i));
    return list;
}

// What a straightforward preview does: every row string built and kept, and the text of
// the text box grown one row at a time.
struct NaivePreview
{
    QStringList rows;
    QString text;
};

NaivePreview naiveBuild(const QStringList& s, const QStringList& d)
{
    NaivePreview preview;
    for (const QString& source : s) {
        for (const QString& destination : d) {
            const QString row = CollapseBackslashes(source) + QStringLiteral(" will be copied to ")
                                + CollapseBackslashes(destination + u'/' + FileNameFromPath(source));
            preview.rows.append(row);
            preview.text += row + QStringLiteral("\r\n");
        }
    }
    return preview;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WindowFixture fixture;
    Form1& window = fixture.create();
    window.Form_Load();
    window.show();
    window.sourceList->append(sources());
    window.destinationList->append(destinations());
    QCoreApplication::processEvents();

    std::vector<double> rebuildMs;
    size_t planBytes = 0;
    for (int run = 0; run < 21; ++run) {
        // Drop the last plan first, so the heap figure is the plan's own.
        window.destinationList->clear();
        window.CorrelateListviewsWrapper();
        window.destinationList->append(destinations());
        const size_t before = heapInUse();
        rebuildMs.push_back(timeMs([&] {
            window.CorrelateListviewsWrapper();
            window.previewText->viewport()->repaint();
            window.previewRows->viewport()->repaint();
        }));
        planBytes = heapInUse() - before;
    }
    if (window.previewPlan()->rowCount() != qint64(kSide) * kSide)
        return 1;

    std::vector<double> naiveMs;
    size_t naiveBytes = 0;
    for (int run = 0; run < 3; ++run) {
        const size_t before = heapInUse();
        NaivePreview preview; // kept until the heap is read
        naiveMs.push_back(timeMs([&] { preview = naiveBuild(sources(), destinations()); }));
        naiveBytes = heapInUse() - before;
    }

    const double rebuild = median(rebuildMs);
    const double naive = median(naiveMs);
    std::printf("preview of %d x %d = %lld rows\n", kSide, kSide, (long long)window.previewPlan()->rowCount());
    std::printf("  rebuild + first paint: %8.2f ms (median of %zu), %6.2f MB kept\n", rebuild, rebuildMs.size(),
                double(planBytes) / 1e6);
    std::printf("  naive build:           %8.2f ms (median of %zu), %6.2f MB kept\n", naive, naiveMs.size(),
                double(naiveBytes) / 1e6);
    std::printf("  naive / rebuild:       %8.1f times\n", naive / rebuild);
    return 0;
}
