#pragma once

#include <QString>

class QFontMetrics;

/// `path` shortened to fit `width`: whole folders go from its start, after the root, so that
/// the last folders and the file name stay in sight ("/home/…/backup/b1/a.txt"). What still
/// does not fit is elided in the middle.
QString elidePath(const QString& path, const QFontMetrics& metrics, int width);

/// A preview row, `source` + `joiner` + `target`, shortened to fit `width`: first the parts
/// it shares with the rows around it (`sharedSource` and `sharedTarget`, starts of the two
/// paths that every row of its plan has) give way to an ellipsis, then folders go from the
/// start of whichever path has more of them, so the rows of one source keep their different
/// target folders and both file names stay in sight.
QString elideRow(const QString& source, const QString& joiner, const QString& target,
                 const QFontMetrics& metrics, int width, const QString& sharedSource = {},
                 const QString& sharedTarget = {});
