/*
 * Prepares the tree and the settings before the window exists, so Form_Load already meets both.
 */
#include "window_on_tree.h"

#include "generated_tree.h"

#include <QSettings>

WindowOnTree::WindowOnTree(const std::function<void(const QString&)>& makeTree)
{
    makeTree(m_dir.path());
    // setPath leaves QSettings objects that already exist unchanged, so it comes before the
    // window's creation.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    clearSettings();
    Form1& shown = fixture.create();
    shown.Form_Load();
    shown.show();
}

WindowOnTree::WindowOnTree(int folders, int filesPerFolder)
    : WindowOnTree([=](const QString& root) { makeTree(root, folders, filesPerFolder); })
{
}
