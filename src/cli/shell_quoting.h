#pragma once

#include <QString>

/// `name` as a shell reads it back: as it is when no character of it is special to a
/// shell; otherwise in single quotes, each single quote as '\'' and each control character,
/// character that cannot be shown or byte that is not UTF-8 (a lone surrogate of
/// nameFromBytes) as a $'...' escape; a name whose only trouble is single quotes goes in
/// double quotes. The way `ls --quoting-style=shell-escape` writes names in a UTF-8 locale,
/// so a line holds one name however odd, and can be pasted into a shell.
QString shellQuoted(const QString& name);
