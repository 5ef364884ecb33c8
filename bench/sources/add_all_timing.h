#pragma once

#include <QString>

class WindowFixture;

/// Milliseconds that `find ROOT -type f` takes, its output thrown away.
double findMs(const QString& root);

/// Milliseconds that "Add All Files In Folder" with the mask "*" takes on `root`, starting
/// from an empty source list; ends the program when it adds other than `expectedEntries`.
double addAllMs(WindowFixture& fixture, const QString& root, int expectedEntries);
