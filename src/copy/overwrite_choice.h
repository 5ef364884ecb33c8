#pragma once

/// What a run does with a file that already stands at a copy's target.
enum class OverwriteChoice {
    /// Replaces every existing target.
    ReplaceEvery,
    /// Keeps every existing target as it is.
    KeepEvery,
    /// Replaces an existing target only when its size or modification time differs from the
    /// source's; keeps the others without reading the source.
    ReplaceDiffering,
};
