#pragma once

#include "core/dialogs.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

/// The closing message of a run: the message as it is and the run in numbers, scrolled when
/// longer than the screen; with copies not made, every failure on demand and a way to save
/// the whole report as text.
class CopyReportDialog final : public QDialog
{
    Q_OBJECT
public:
    /// Asks where to save the report, offering a file name; "" when the user cancels.
    using ChooseFile = std::function<QString(const QString& suggestedName)>;

    CopyReportDialog(const QString& title, const RunReport& report, ChooseFile chooseFile,
                     QWidget* parent = nullptr);

    /// Shows or hides every failure.
    void showDetails(bool shown);
    /// Asks where, then writes the whole report there; says below the message how it went.
    void saveReport();

    QLabel* messageLabel() const { return m_messageLabel; }
    QPlainTextEdit* details() const { return m_details; }
    QPushButton* detailsButton() const { return m_detailsButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QLabel* status() const { return m_status; }

private:
    QString m_message;
    QList<FailedCopy> m_failures;
    ChooseFile m_chooseFile;
    QLabel* m_messageLabel = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QLabel* m_status = nullptr;
};
