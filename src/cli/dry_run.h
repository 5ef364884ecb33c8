#pragma once

class PreviewPlan;

/// Writes every row of `plan` to standard output, one a line, exactly as the window's
/// preview shows it ("S will be copied to T"), or with `json` as a JSON document.
void printDryRun(const PreviewPlan& plan, bool json);
