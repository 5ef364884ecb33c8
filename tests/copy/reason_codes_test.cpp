#include "test_registry.h"

#include "copy/row_refusals.h"
#include "core/copy_error.h"

#include <QTest>

#include <cerrno>

Q_DECLARE_METATYPE(CopyReason)

// Every reason the judge and the copy give carries the code a program reads in its place:
// the words may change, the names may not.
class ReasonCodesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachReasonHasItsCode_data()
    {
        QTest::addColumn<CopyReason>("reason");
        QTest::addColumn<QByteArray>("code");
        // Tagged by what gives the reason, as two may give the same.
        int given = 0;
        const auto row = [&given](const char* code, const CopyReason& reason) {
            QTest::addRow("%d %s", ++given, code) << reason << QByteArray(code);
        };
        row("destination_entry_empty", destinationEntryProblem(u" "_qs, PathStyle::posix()));
        row("destination_entry_not_full_path", destinationEntryProblem(u"d"_qs, PathStyle::posix()));
        row("destination_path_too_long", whyNoRowFolder(true, ENAMETOOLONG));
        row("destination_folder_not_created", whyNoRowFolder(true, EACCES));
        row("destination_parent_missing", whyNoRowFolder(false, ENOENT));
        row("source_folder_missing", whySourceFolderUnlisted(ENOENT));
        row("source_not_a_folder", whySourceFolderUnlisted(ENOTDIR));
        row("source_folder_access_denied", whySourceFolderUnlisted(EACCES));
        row("source_read_error", whySourceFolderUnlisted(EIO));
        row("destination_path_too_long", whyNoTargetFolder(ENAMETOOLONG));
        row("destination_access_denied", whyNoTargetFolder(EPERM));
        row("destination_folder_missing", whyNoTargetFolder(ENOTDIR));
        row("other_file_copied_here", otherFileCopiedHere());
        row("target_is_source", targetIsTheSource());
        row("target_is_row_source", targetIsARowSource());
        row("folder_in_the_way", folderInTheWay());
        row("same_size_and_time", keptAsLikeSource());
        row("source_missing", CopyError(CopySide::Source, ENOENT).why());
        row("source_access_denied", CopyError(CopySide::Source, EACCES).why());
        row("source_path_too_long", CopyError(CopySide::Source, ENAMETOOLONG).why());
        row("source_link_loop", CopyError(CopySide::Source, ELOOP).why());
        row("source_name_invalid", CopyError(CopySide::Source, EINVAL).why());
        row("source_unreadable", CopyError(CopySide::Source, ENOMEM).why());
        row("source_changed", CopyError::sourceChanged().why());
        row("source_ended_early", CopyError::sourceEndedEarly().why());
        row("source_is_pipe", CopyError::notAFile(CopyError::Kind::NamedPipe).why());
        row("source_is_device", CopyError::notAFile(CopyError::Kind::Device).why());
        row("source_is_socket", CopyError::notAFile(CopyError::Kind::Socket).why());
        row("source_is_folder", CopyError::notAFile(CopyError::Kind::Folder).why());
        row("disk_full", CopyError(CopySide::Target, ENOSPC).why());
        row("file_too_large", CopyError(CopySide::Target, EFBIG).why());
        row("destination_read_only", CopyError(CopySide::Target, EROFS).why());
        row("target_name_too_long", CopyError(CopySide::Target, ENAMETOOLONG).why());
        row("target_in_use", CopyError(CopySide::Target, ETXTBSY).why());
        row("destination_write_error", CopyError(CopySide::Target, EIO).why());
        row("destination_not_a_folder", CopyError(CopySide::Target, ENOTDIR).why());
        row("target_name_invalid", CopyError(CopySide::Target, EINVAL).why());
        row("write_failed", CopyError(CopySide::Target, ENOMEM).why());
        row("target_locked", CopyError::targetLocked().why());
        row("destination_folder_removed", CopyError::folderRemoved().why());
        row("copy_differs", CopyError::copyDiffers().why());
    }
    void eachReasonHasItsCode()
    {
        QFETCH(CopyReason, reason);
        QVERIFY(!reason.text.isEmpty());
        QTEST(QByteArray(reasonCodeName(reason.code)), "code");
    }
};

TRESSALINE_REGISTER_TEST(ReasonCodesTest)
#include "reason_codes_test.moc"
