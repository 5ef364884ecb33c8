#include "copy_arguments.h"

#include "core/path_style.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// One row of the option table. `flag` is read only for `Flag` rows and `overwrite` only for
// `Overwrite` rows; a default `QChar` means that the option has no letter.
struct Option
{
    enum class Kind {
        Flag, Overwrite, Help, Version, To, TargetFolder, SourceList, DestinationList
    };
    QStringView longName;
    QChar shortName;
    Kind kind;
    // Names the bool to switch on, so that one case in `apply` serves all flags. Each `Flag` row
    // must set it, as `apply` uses it without a null check.
    bool CopyArguments::*flag = nullptr;
    OverwriteChoice overwrite = OverwriteChoice::ReplaceEvery;
};

using Kind = Option::Kind;

// The spellings cp and rsync users reach for first stand beside the program's own. Skipping
// unchanged files is rsync's own way of telling them (size and modification time); its and
// cp's --update is not offered for it, as that keeps a newer target whatever else differs.
const Option kOptions[] = {
    {u"to", QChar(), Kind::To},
    {u"target-directory", u't', Kind::TargetFolder},
    {u"sources-from", QChar(), Kind::SourceList},
    {u"destinations-from", QChar(), Kind::DestinationList},
    {u"keep-existing", u'k', Kind::Overwrite, nullptr, OverwriteChoice::KeepEvery},
    {u"no-clobber", QChar(), Kind::Overwrite, nullptr, OverwriteChoice::KeepEvery},
    {u"ignore-existing", QChar(), Kind::Overwrite, nullptr, OverwriteChoice::KeepEvery},
    {u"skip-unchanged", QChar(), Kind::Overwrite, nullptr, OverwriteChoice::ReplaceDiffering},
    {u"verify", QChar(), Kind::Flag, &CopyArguments::verify},
    {u"recursive", u'r', Kind::Flag, &CopyArguments::recursive},
    // Modes, times and extended attributes are always kept: -a means -r here.
    {u"archive", u'a', Kind::Flag, &CopyArguments::recursive},
    {u"dry-run", u'n', Kind::Flag, &CopyArguments::dryRun},
    {u"quiet", u'q', Kind::Flag, &CopyArguments::quiet},
    {u"verbose", u'v', Kind::Flag, &CopyArguments::verbose},
    {u"json", QChar(), Kind::Flag, &CopyArguments::json},
    {u"null", u'0', Kind::Flag, &CopyArguments::nullSeparated},
    {u"help", u'h', Kind::Help},
    {u"version", u'V', Kind::Version},
};

// True for the kinds that cannot do without a value. `To` is left out because its value is
// optional: "--to=DIR" names a folder, a bare "--to" does not.
bool takesValue(Kind kind)
{
    return kind == Kind::TargetFolder || kind == Kind::SourceList || kind == Kind::DestinationList;
}

// The option a long name stands for: itself, or the one option it is a prefix of. Sets
// `problem` when there is none or more than one.
const Option* longOption(QStringView name, QString& problem)
{
    QStringList candidates;
    const Option* found = nullptr;
    for (const Option& option : kOptions) {
        // An exact name ends the search at once, so it can never be ambiguous, even if a longer
        // name in the table began with it.
        if (option.longName == name)
            return &option;
        // Every name starts with the empty one, so without the first test "--=x" would be reported
        // as ambiguous between all the options instead of unknown.
        if (!name.isEmpty() && option.longName.startsWith(name)) {
            candidates.append(u"--"_qs + option.longName.toString());
            found = &option;
        }
    }
    // "--verb" fits only "--verbose" and is taken for it, while "--ver" also fits "--verify" and
    // "--version", and the message lists all three.
    if (candidates.size() == 1)
        return found;
    problem = candidates.isEmpty()
                  ? QStringLiteral("unknown option --%1").arg(name)
                  : QStringLiteral("option --%1 is ambiguous: %2").arg(name, candidates.join(u", "));
    return nullptr;
}

// Reads arguments one by one, keeping the first problem: a later --help still counts.
class Parser
{
public:
    explicit Parser(const QStringList& arguments) : m_arguments(arguments) {}

    ParsedArguments parse()
    {
        // `m_next` is already past the argument when `take` gets it, so `nextArgument` finds the
        // value that follows an option.
        while (m_next < m_arguments.size())
            take(m_arguments[m_next++]);
        // This must come before the problem is cleared: a plain "--help" has no sources, which is
        // reported here and then dropped.
        checkWhole();
        if (m_parsed.arguments.action != CopyArguments::Action::Copy)
            m_parsed.problem.clear();
        return m_parsed;
    }

private:
    void take(const QString& argument)
    {
        // Tested before `m_optionsEnded`, so "--to" keeps its meaning after "--". Only this exact
        // spelling does: "--to=DIR" after "--" is an operand like any other. A lone "-" is an
        // operand too, and stands for standard input only as the name of a list file.
        if (argument == u"--to")
            m_toDestinations = true;
        else if (m_optionsEnded || !argument.startsWith(u'-') || argument == u"-")
            addPath(m_toDestinations ? m_parsed.arguments.destinations
                                     : m_parsed.arguments.sources,
                    argument);
        else if (argument == u"--")
            m_optionsEnded = true;
        else if (argument.startsWith(u"--"))
            takeLong(argument);
        else
            takeShort(argument);
    }

    void takeLong(const QString& argument)
    {
        const qsizetype equals = argument.indexOf(u'=');
        // In "--to=x" the "=" is at 4, so the name is the 2 characters from position 2, "to".
        // Without "=", the length -1 takes everything after the dashes.
        const QStringView name = QStringView(argument).mid(2, equals < 0 ? -1 : equals - 2);
        QString unknown;
        const Option* option = longOption(name, unknown);
        if (!option)
            return problem(unknown);
        // Messages use the full name, so whoever typed "--verb" sees which option it was taken
        // for.
        const QString spelled = u"--"_qs + option->longName.toString();
        // Kept optional to tell an empty value, as in "--to=", from no value at all.
        std::optional<QString> value;
        if (equals >= 0)
            value = argument.mid(equals + 1);
        // `To` has to be let through here, since `takesValue` is false for it although it accepts
        // a value after "=".
        if (value && !takesValue(option->kind) && option->kind != Kind::To)
            return problem(QStringLiteral("option %1 takes no value").arg(spelled));
        if (!value && takesValue(option->kind))
            value = nextArgument();
        apply(*option, spelled, value);
    }

    // Letters of flags may come together (-kv); a letter that takes a value ends the group,
    // its value being the rest of the argument or else the next one (-tDIR, -t DIR).
    void takeShort(const QString& argument)
    {
        for (qsizetype at = 1; at < argument.size(); ++at) {
            const QChar letter = argument[at];
            const auto option =
                std::find_if(std::begin(kOptions), std::end(kOptions),
                             [&](const Option& each) { return each.shortName == letter; });
            // An unknown letter ends the group: in "-kxn" the k has taken effect and the n is not
            // looked at.
            if (option == std::end(kOptions))
                return problem(QStringLiteral("unknown option -%1").arg(letter));
            const QString spelled = u"-"_qs + letter;
            if (!takesValue(option->kind)) {
                apply(*option, spelled, std::nullopt);
                continue;
            }
            // In "-ktDIR" the t is at 2, so the rest from 3 is "DIR". In "-kt DIR" the rest is
            // empty and the next argument is used up instead.
            const QString rest = argument.mid(at + 1);
            return apply(*option, spelled, rest.isEmpty() ? nextArgument() : rest);
        }
    }

    // Takes the next argument as it stands, so even "-n" or "--to" becomes a value here. At the
    // end of the command line nothing is returned, and `apply` turns that into a problem naming
    // the option.
    std::optional<QString> nextArgument()
    {
        if (m_next >= m_arguments.size())
            return std::nullopt;
        return m_arguments[m_next++];
    }

    // Writes one option into the result, for long and short spellings alike. `value` may be
    // missing even for a kind that needs one; the cases below check it.
    void apply(const Option& option, const QString& spelled, const std::optional<QString>& value)
    {
        CopyArguments& arguments = m_parsed.arguments;
        switch (option.kind) {
        case Kind::Flag:
            arguments.*option.flag = true;
            return;
        case Kind::Overwrite:
            // Asking twice for the same choice is fine, as in "-k --no-clobber", but "-k
            // --skip-unchanged" is a problem. Whether an option has chosen yet is told by the
            // spelling, because `overwrite` holds a default from the start.
            if (m_overwriteSpelled.isEmpty() || arguments.overwrite == option.overwrite) {
                arguments.overwrite = option.overwrite;
                m_overwriteSpelled = spelled;
                return;
            }
            return problem(QStringLiteral("%1 and %2 cannot be used together")
                               .arg(m_overwriteSpelled, spelled));
        case Kind::Help:
            arguments.action = CopyArguments::Action::Help;
            return;
        case Kind::Version:
            // Version gives way to help in either order: it replaces only `Copy`, while help
            // replaces whatever is there.
            if (arguments.action == CopyArguments::Action::Copy)
                arguments.action = CopyArguments::Action::Version;
            return;
        case Kind::To:
            // "--to=DIR" does both: it adds DIR and makes the operands after it destinations.
            m_toDestinations = true;
            if (value)
                addPath(arguments.destinations, *value);
            return;
        case Kind::TargetFolder:
            if (!value)
                return problem(spelled + QStringLiteral(" needs a folder"));
            // Unlike "--to", this leaves `m_toDestinations` alone, so in "-t DIR a" the operand a
            // is still a source.
            return addPath(arguments.destinations, *value);
        case Kind::SourceList:
        case Kind::DestinationList:
            // The file is not opened here. Only its name is noted, in its place among the paths,
            // so that its entries can later be put in where the command line has them.
            if (!value)
                return problem(spelled + QStringLiteral(" needs a list file"));
            (option.kind == Kind::SourceList ? arguments.sources : arguments.destinations)
                .append({ListItem::Kind::ListFile, *value});
            return;
        }
    }

    static void addPath(QList<ListItem>& list, const QString& path)
    {
        list.append({ListItem::Kind::Path, path});
    }

    // Checks what no single argument can show. An earlier problem from the pass stays the one
    // reported.
    void checkWhole()
    {
        const CopyArguments& arguments = m_parsed.arguments;
        const auto fromInput = [](const QList<ListItem>& items) {
            // Compares kind and text, so an operand "-" is not counted, only a list file of that
            // name.
            return std::count(items.cbegin(), items.cend(), ListItem{ListItem::Kind::ListFile, u"-"_qs});
        };
        if (arguments.quiet && arguments.verbose)
            problem(QStringLiteral("--quiet and --verbose cannot be used together"));
        // Standard input can be read through only once. "--sources-from=- --destinations-from=-"
        // counts 1 + 1 and is refused.
        if (fromInput(arguments.sources) + fromInput(arguments.destinations) > 1)
            problem(QStringLiteral("standard input (-) can give one list only"));
        // A list file counts as an entry, whatever it holds; a list that turns out empty is
        // reported once the files are read.
        if (arguments.sources.isEmpty())
            problem(QStringLiteral("no sources given"));
        else if (arguments.destinations.isEmpty())
            problem(QStringLiteral("no destinations given: name them after --to or with -t"));
    }

    // Keeps the first text and ignores later ones, so callers may report without looking whether
    // something is already wrong.
    void problem(const QString& text)
    {
        if (m_parsed.problem.isEmpty())
            m_parsed.problem = text;
    }

    // A reference, not a copy: the list must outlive the parser.
    const QStringList& m_arguments;
    qsizetype m_next = 0;
    // Once set it stays set, so no operand after "--to" can be a source again.
    bool m_toDestinations = false;
    bool m_optionsEnded = false;
    // The first option that chose what to do with existing files.
    QString m_overwriteSpelled;
    ParsedArguments m_parsed;
};

} // namespace

// A parser keeps its position and result, so each command line gets a new one.
ParsedArguments parseCopyArguments(const QStringList& arguments)
{
    return Parser(arguments).parse();
}

// Printed after a usage problem and also as the head of the help.
QString copyUsage()
{
    return QStringLiteral(
        "Usage: tressaline-copy [OPTIONS] SOURCE... --to DESTINATION...\n"
        "       tressaline-copy [OPTIONS] -t DESTINATION [-t DESTINATION]... SOURCE...\n"
        "       tressaline-copy [OPTIONS] --sources-from FILE --destinations-from FILE\n");
}

QString copyHelp()
{
    return copyUsage() +
           QStringLiteral(
               "Copies every source into every destination folder, as the Tressaline window does.\n"
               "A source that ends with \"") + PathStyle::native().separator + QStringLiteral(
               "\" is a folder: its own files and those of its immediate\n"
               "sub-folders are copied into each destination, side by side.\n"
               "\n"
               "  -r, --recursive               copy each source folder itself, with every\n"
               "                                sub-folder at every depth, into each destination\n"
               "                                (DEST/FOLDER/...), as cp -r does; links are\n"
               "                                copied as links\n"
               "  -a, --archive                 the same as --recursive (modes, times and extended\n"
               "                                attributes are always kept)\n"
               "      --to DESTINATION...       the destination folders: the operands after it\n"
               "  -t, --target-directory=DIR    add DIR to the destination folders (repeatable)\n"
               "      --sources-from=FILE       add the names a list file holds to the sources\n"
               "      --destinations-from=FILE  add the names it holds to the destinations\n"
               "                                (FILE \"-\" is standard input, for one list only)\n"
               "  -0, --null                    names in list files end with NUL, not a line break\n"
               "  -k, --keep-existing           keep files that already exist in a destination\n"
               "      --no-clobber, --ignore-existing\n"
               "                                the same as --keep-existing\n"
               "      --skip-unchanged          replace an existing file only when its size or\n"
               "                                modification time differs from the source's\n"
               "                                (without these existing files are replaced)\n"
               "      --verify                  read each copy back from its disk after writing\n"
               "                                and compare it with the source\n"
               "  -n, --dry-run                 show what a run would do and copy nothing\n"
               "  -v, --verbose                 print a line for each copy made, and a summary\n"
               "  -q, --quiet                   show no progress line on a terminal\n"
               "      --json                    print every copy's outcome as one JSON document\n"
               "  -h, --help                    print this help and exit\n"
               "  -V, --version                 print the version and exit\n"
               "\n"
               "Long options may be shortened to any unambiguous prefix; \"--\" ends the options\n"
               "(\"--to\" still starts the destinations after it).\n"
               "A run that makes or keeps every copy prints nothing unless --verbose is given.\n"
               "\n"
               "Exit status: 0 when every copy was made or kept, 1 when some were not made,\n"
               "2 for wrong usage or input that keeps the copy from starting, 130 when stopped\n"
               "by Ctrl+C. A dry run ends as the run would.\n");
}
