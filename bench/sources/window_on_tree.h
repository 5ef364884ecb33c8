#pragma once

#include "window_fixture.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>

/// What the Add All benchmarks start from: a generated tree in a temporary folder, fresh
/// settings of its own (never the user's) and a loaded, shown window.
class WindowOnTree
{
public:
    /// `makeTree` fills the temporary folder it is given.
    explicit WindowOnTree(const std::function<void(const QString&)>& makeTree);
    /// A tree of makeTree(root, folders, filesPerFolder).
    WindowOnTree(int folders, int filesPerFolder);

    QString root() const { return m_dir.path(); }
    Form1& window() { return fixture.window(); }

    WindowFixture fixture;

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_dir;
};
