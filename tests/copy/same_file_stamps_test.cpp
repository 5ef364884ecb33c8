/*
 * Checks sameStamps, which judges from size, time and kind whether a target passes for a copy of
 * its source. A data row gives each end a size, a time in nanoseconds and the resolution its file
 * system keeps times in, along with the answer wanted; one test function turns the row into two
 * stamps and compares them. A second test varies only whether an end is a regular file.
 */
#include "test_registry.h"

#include "copy/same_file_stamps.h"

#include <QTest>

namespace {

constexpr qint64 kSecond = 1'000'000'000;
constexpr qint64 kNs = 1;
// FAT keeps modification times in steps of two seconds.
constexpr qint64 kFat = 2 * kSecond;
// An odd second with a fraction, as a file written now has.
constexpr qint64 kThen = 1'600'000'001 * kSecond + 250'000'000;

} // namespace

// Whether a target looks like a copy of its source, as coarsely as either file system keeps
// times and never more coarsely.
class SameFileStampsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aTargetIsLikeItsSourceToTheCoarserResolution_data()
    {
        // Rows stream their values in the order of these columns, and Qt Test wants each value in
        // exactly the column's type, hence 10LL and not 10 for a qint64.
        QTest::addColumn<qint64>("sourceSize");
        QTest::addColumn<qint64>("sourceTime");
        QTest::addColumn<qint64>("sourceResolution");
        QTest::addColumn<qint64>("targetSize");
        QTest::addColumn<qint64>("targetTime");
        QTest::addColumn<qint64>("targetResolution");
        QTest::addColumn<bool>("same");
        QTest::newRow("nanoseconds, equal") << 10LL << kThen << kNs << 10LL << kThen << kNs << true;
        QTest::newRow("nanoseconds, one apart") << 10LL << kThen << kNs << 10LL << kThen + 1 << kNs << false;
        QTest::newRow("equal sizes, times a second apart")
            << 10LL << kThen << kNs << 10LL << kThen + kSecond << kNs << false;
        QTest::newRow("same time, other size") << 10LL << kThen << kNs << 11LL << kThen << kNs << false;
        QTest::newRow("empty files") << 0LL << kThen << kNs << 0LL << kThen << kNs << true;
        // A copy onto FAT has its time cut to the even second below.
        QTest::newRow("FAT target of a copy") << 10LL << kThen << kNs << 10LL << kThen - 1'250'000'000 << kFat << true;
        QTest::newRow("FAT source, nanosecond target")
            << 10LL << kThen - 1'250'000'000 << kFat << 10LL << kThen << kNs << true;
        // Counted from the even second below kThen, the source is at 1.9 s, which is cut to 0, the
        // target's time.
        QTest::newRow("FAT, a change within its two seconds is not seen")
            << 10LL << kThen + 650'000'000 << kNs << 10LL << kThen - 1'250'000'000 << kFat << true;
        QTest::newRow("FAT, the next two seconds")
            << 10LL << kThen << kNs << 10LL << kThen + 750'000'000 << kFat << false;
        QTest::newRow("FAT, same time, other size") << 10LL << kThen << kNs << 12LL << kThen << kFat << false;
        QTest::newRow("whole seconds, fraction cut") << 10LL << kThen << kNs << 10LL << kThen - 250'000'000 << kSecond << true;
        QTest::newRow("whole seconds, a second later")
            << 10LL << kThen << kNs << 10LL << kThen + 750'000'000 << kSecond << false;
        // -0.5 s has to be cut to -1 s. Division that truncates towards zero would give 0, missing
        // the match here and finding a false one in the next row.
        QTest::newRow("whole seconds before 1970, cut downwards")
            << 10LL << -kSecond / 2 << kNs << 10LL << -kSecond << kSecond << true;
        QTest::newRow("whole seconds before 1970 and at it") << 10LL << -kSecond / 2 << kNs << 10LL << 0LL << kSecond << false;
    }
    void aTargetIsLikeItsSourceToTheCoarserResolution()
    {
        QFETCH(qint64, sourceSize);
        QFETCH(qint64, sourceTime);
        QFETCH(qint64, sourceResolution);
        QFETCH(qint64, targetSize);
        QFETCH(qint64, targetTime);
        QFETCH(qint64, targetResolution);
        // The identities differ, as they do for a file and its copy, and must not count against
        // the likeness.
        const FileStamp source{{1, 1}, true, sourceSize, sourceTime};
        const FileStamp target{{2, 1}, true, targetSize, targetTime};
        QTEST(sameStamps(source, sourceResolution, target, targetResolution), "same");
    }

    // A link, a folder or a device at either end is never like a file.
    void onlyRegularFilesAreAlike()
    {
        const FileStamp file{{1, 1}, true, 10, kThen};
        FileStamp other = file;
        other.regular = false;
        // The stamp is like itself, so the two refusals below can come only from the regular flag.
        QVERIFY(sameStamps(file, kNs, file, kNs));
        QVERIFY(!sameStamps(file, kNs, other, kNs));
        QVERIFY(!sameStamps(other, kNs, file, kNs));
    }
};

TRESSALINE_REGISTER_TEST(SameFileStampsTest)
#include "same_file_stamps_test.moc"
