#include "test_registry.h"

#include "copy/progress_text.h"
#include "copy/run_progress.h"

#include <QTest>

namespace {

constexpr qint64 kGiB = qint64(1) << 30;

RunProgress progress(qint64 bytesDone, qint64 bytesTotal, qint64 elapsedMs, bool flushing = false,
                     bool verifying = false)
{
    return {bytesDone, bytesTotal, bytesDone, bytesTotal, u"big.iso"_qs, flushing, elapsedMs, verifying};
}

} // namespace

class ProgressTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theBarSaysWhatIsCopiedAndOnceUnderWayHowFastAndHowLong_data()
    {
        QTest::addColumn<RunProgress>("progress");
        QTest::addColumn<QString>("text");
        QTest::newRow("first seconds")
            << progress(kGiB, 6 * kGiB, 1999) << u"Processing: big.iso"_qs;
        QTest::newRow("gigabytes, minutes")
            << progress(qint64(1.2 * double(kGiB)), 6 * kGiB, 28'634)
            << u"Processing: big.iso - 1.2 of 6.0 GiB, 43 MiB/s, about 2 min left"_qs;
        QTest::newRow("bytes, seconds")
            << progress(300, 900, 3000)
            << u"Processing: big.iso - 300 of 900 bytes, 100 bytes/s, about 6 s left"_qs;
        QTest::newRow("slow, hours")
            << progress(1 << 20, 4 * kGiB, 10'000)
            << u"Processing: big.iso - 0.0 of 4.0 GiB, 102 KiB/s, about 11 h 23 min left"_qs;
        QTest::newRow("nothing moved yet") << progress(0, 900, 3000)
                                           << u"Processing: big.iso - 0 of 900 bytes, 0 bytes/s"_qs;
        QTest::newRow("flushing") << progress(900, 900, 3000, true) << u"Writing to disk..."_qs;
        QTest::newRow("verifying: what is read back counts as well")
            << progress(3 * kGiB, 12 * kGiB, 30'000, false, true)
            << u"Processing: big.iso - 3.0 of 12.0 GiB written and read back, 102 MiB/s, about 2 min left"_qs;
    }
    void theBarSaysWhatIsCopiedAndOnceUnderWayHowFastAndHowLong()
    {
        QFETCH(RunProgress, progress);
        QFETCH(QString, text);
        QCOMPARE(progressText(progress, u"row.txt"_qs), text);
    }

    // The value reaches 100 only when the run is over.
    void theBarsValueIsTheShareOfTheWorkDone()
    {
        // A run with no bytes to copy must give 0 and not divide by zero.
        QCOMPARE(progressValue(progress(0, 0, 0)), 0);
        QCOMPARE(progressValue(progress(1, 3, 0)), 33);
        QCOMPARE(progressValue(progress(3, 3, 0)), 99);
    }
};

TRESSALINE_REGISTER_TEST(ProgressTextTest)
#include "progress_text_test.moc"
