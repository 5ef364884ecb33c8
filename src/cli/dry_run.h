#pragma once

struct CopyArguments;
class FileSystem;
class PreviewPlan;

/// Shows what a run of `plan` would do and changes nothing: each copy the run would make as
/// "S will be copied to T", or "S will replace T" where a file stands at T, and each target
/// it would keep on standard output, each copy it would refuse with the run's reason on
/// standard error, and the files folder rows would leave out; with --json the run's
/// document, each copy "planned" or as the run would end it. Returns the run's exit status:
/// 1 when a copy would not be made, else 0.
int runDryRun(FileSystem& fs, const PreviewPlan& plan, const CopyArguments& arguments);
