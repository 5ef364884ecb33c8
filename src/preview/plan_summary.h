#pragma once

#include <QString>

class PreviewPlan;
class RowMarks;

/// The preview in one line: "12,012 copies from 3,003 files into 4 folders" (for folder
/// rows, "rows", and "files and folders"), then what the rows will meet once `marks` is
/// finished ("24 replace files, 4 to missing folders, ..."; `replacing` tells what becomes
/// of a file at a target), and the sources the list left out as repeats.
/// "" for an empty plan.
QString planSummary(const PreviewPlan& plan, const RowMarks* marks, bool replacing, qint64 repeatsLeftOut);
