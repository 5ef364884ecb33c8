#pragma once

#include "services.h"

#include <QCursor>
#include <QWidget>

#include <memory>

class ListView;
class PlanView;
class PreviewPlan;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

/// The main window. Its controls keep the names the rest of the program knows them by,
/// and its handlers are the program's commands.
class Form1 final : public QWidget
{
    Q_OBJECT
public:
    /// Window pointer values.
    enum Pointer { DefaultPointer = 0, ArrowPointer = 1, BusyPointer = 11, HandPointer = 99 };

    explicit Form1(Services services, QWidget* parent = nullptr);
    ~Form1() override;

    /// The start-up sequence; runs once, before the window is shown.
    void Form_Load();
    /// Ends the program; called when the window is closed.
    void Form_Unload();

    /// Rebuilds the preview from the current source and destination lists.
    void CorrelateListviewsWrapper();
    /// The plan the preview shows now.
    std::shared_ptr<const PreviewPlan> previewPlan() const;

    // Source list commands.

    // Destination list commands.

    // Copy run and overwrite option.
    void Option1_Click();
    void Option2_Click();

    // Sample files.
    void PushButton9_Click();
    /// Appends the recorded sample files that exist and are not listed yet, then offers to
    /// show the Samples folder.
    void LoadSampleFiles(ListView* list);
    static bool ListContainsText(const ListView* list, const QString& text);
    /// The user's Desktop folder with a separator at the end; throws Failure when unknown.
    static QString DesktopFolderPath();


    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int value);
    /// The hover rule: takes `value` unless the busy pointer is showing.
    void hoverPointer(int value);

    const QString& applicationTitle() const { return m_applicationTitle; }

    /// Lets pending window events run, as long commands do between their steps.
    void letEventsRun();

    // Controls, named as in the window's layout.
    ListView* ListView1 = nullptr;
    ListView* ListView2 = nullptr;
    PlanView* ListView3 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;
    QPushButton* PushButton4 = nullptr;
    QPushButton* PushButton5 = nullptr;
    QPushButton* PushButton6 = nullptr;
    QPushButton* PushButton7 = nullptr;
    QPushButton* PushButton8 = nullptr;
    QPushButton* PushButton9 = nullptr;
    QPushButton* PushButton10 = nullptr;
    QPushButton* PushButton11 = nullptr;
    QPushButton* PushButton12 = nullptr;
    QPushButton* PushButton13 = nullptr;
    QPushButton* PushButton14 = nullptr;
    QPushButton* PushButton17 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    PlanView* Text4 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void setTabOrder();
    void watchHover();
    void connectCommands();
    void centreOnScreen();

    void ApplySkin();
    void SetApplicationTitle();
    void OccasionalHomePageVisit();
    void loadHandPointer();
    void restoreOption(QRadioButton* option, const QString& key, const QString& defaultValue);
    void saveOverwriteOption(const QString& handler);

    Services m_services;
    int m_mousePointer = DefaultPointer;
    QCursor m_handCursor{Qt::PointingHandCursor};
    QString m_applicationTitle;
    int m_eventsRunning = 0; // > 0 while a command lets events run
};
