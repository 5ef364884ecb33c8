#pragma once

#include <QStringList>

/// Whether the window toolkit is told where to draw: a display or compositor is named in the
/// environment, or a platform is chosen by QT_QPA_PLATFORM or by `-platform` among
/// `arguments` (the program's name first). False means no window can open.
bool graphicalSessionNamed(const QStringList& arguments);
