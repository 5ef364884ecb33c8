#pragma once

#include "window_fixture.h"

#include <QString>
#include <QTemporaryDir>

/// What the Add All benchmarks start from: a generated tree in a temporary folder (see
/// makeTree), fresh settings and a loaded, shown window.
class WindowOnTree
{
public:
    WindowOnTree(int folders, int filesPerFolder);

    QString root() const { return m_dir.path(); }
    Form1& window() { return fixture.window(); }

    WindowFixture fixture;

private:
    QTemporaryDir m_dir;
};
