#pragma once

#include <QString>

class ListView;
struct CommandContext;

/// "Load Sample/Example Files": the recorded sample files into the source list, the
/// Desktop as the only destination, and an offer to show the Samples folder.
class SampleFilesController
{
public:
    SampleFilesController(CommandContext& context, ListView& sources, ListView& destinations)
        : m_context(context)
        , m_sources(sources)
        , m_destinations(destinations)
    {}

    /// The whole command.
    void loadSampleFiles();
    /// Appends the recorded sample files that exist and are not in `list` yet, then offers
    /// to show the Samples folder.
    void LoadSampleFiles(ListView& list);

    /// True when a row of `list` has exactly `text`.
    static bool ListContainsText(const ListView& list, const QString& text);
    /// The user's Desktop folder with a separator at the end; throws Failure when unknown.
    static QString DesktopFolderPath();

private:
    CommandContext& m_context;
    ListView& m_sources;
    ListView& m_destinations;
};
