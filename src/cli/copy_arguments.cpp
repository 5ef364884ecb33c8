#include "copy_arguments.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

struct Flag
{
    QStringView longName;
    QChar shortName;
    bool CopyArguments::*member;
};

const Flag kFlags[] = {
    {u"--keep-existing", u'k', &CopyArguments::keepExisting},
    {u"--dry-run", u'n', &CopyArguments::dryRun},
    {u"--quiet", u'q', &CopyArguments::quiet},
    {u"--json", QChar(), &CopyArguments::json},
};

struct ListOption
{
    QStringView name;
    QList<ListItem> CopyArguments::*list;
};

const ListOption kListOptions[] = {
    {u"--sources-from", &CopyArguments::sources},
    {u"--destinations-from", &CopyArguments::destinations},
};

// Reads arguments one by one, keeping the first problem: a later --help still counts.
class Parser
{
public:
    explicit Parser(const QStringList& arguments) : m_arguments(arguments) {}

    ParsedArguments parse()
    {
        while (m_next < m_arguments.size())
            take(m_arguments[m_next++]);
        if (m_parsed.arguments.action != CopyArguments::Action::Copy)
            m_parsed.problem.clear();
        else if (m_parsed.arguments.sources.isEmpty())
            problem(QStringLiteral("no sources given"));
        else if (m_parsed.arguments.destinations.isEmpty())
            problem(QStringLiteral("no destinations given: name them after --to"));
        return m_parsed;
    }

private:
    void take(const QString& argument)
    {
        CopyArguments& arguments = m_parsed.arguments;
        if (argument == u"--to")
            m_toDestinations = true;
        else if (m_optionsEnded || !argument.startsWith(u'-') || argument == u"-")
            (m_toDestinations ? arguments.destinations : arguments.sources)
                .append({ListItem::Kind::Path, argument});
        else if (argument == u"--")
            m_optionsEnded = true;
        else if (argument.startsWith(u"--"))
            takeLong(argument);
        else
            takeShort(argument);
    }

    void takeLong(const QString& argument)
    {
        CopyArguments& arguments = m_parsed.arguments;
        if (argument == u"--help")
            return void(arguments.action = CopyArguments::Action::Help);
        if (argument == u"--version")
            return takeVersion();
        for (const Flag& flag : kFlags) {
            if (argument == flag.longName)
                return void(arguments.*flag.member = true);
        }
        for (const ListOption& option : kListOptions) {
            if (argument == option.name)
                return takeListFile(option, std::nullopt);
            if (argument.startsWith(option.name) && argument.at(option.name.size()) == u'=')
                return takeListFile(option, argument.mid(option.name.size() + 1));
        }
        if (arguments.action == CopyArguments::Action::Copy)
            problem(QStringLiteral("unknown option %1").arg(argument));
    }

    // Letters of flags may come together: -nq.
    void takeShort(const QString& argument)
    {
        CopyArguments& arguments = m_parsed.arguments;
        for (const QChar letter : QStringView(argument).mid(1)) {
            if (letter == u'h') {
                arguments.action = CopyArguments::Action::Help;
                continue;
            }
            if (letter == u'v') {
                takeVersion();
                continue;
            }
            const auto flag =
                std::find_if(std::begin(kFlags), std::end(kFlags),
                             [&](const Flag& each) { return each.shortName == letter; });
            if (flag == std::end(kFlags))
                return problem(QStringLiteral("unknown option -%1").arg(letter));
            arguments.*flag->member = true;
        }
    }

    void takeVersion()
    {
        if (m_parsed.arguments.action == CopyArguments::Action::Copy)
            m_parsed.arguments.action = CopyArguments::Action::Version;
    }

    void takeListFile(const ListOption& option, std::optional<QString> file)
    {
        if (!file) {
            if (m_next >= m_arguments.size())
                return problem(QStringLiteral("%1 needs a list file").arg(option.name));
            file = m_arguments[m_next++];
        }
        (m_parsed.arguments.*option.list).append({ListItem::Kind::ListFile, *file});
    }

    void problem(const QString& text)
    {
        if (m_parsed.problem.isEmpty())
            m_parsed.problem = text;
    }

    const QStringList& m_arguments;
    qsizetype m_next = 0;
    bool m_toDestinations = false;
    bool m_optionsEnded = false;
    ParsedArguments m_parsed;
};

} // namespace

ParsedArguments parseCopyArguments(const QStringList& arguments)
{
    return Parser(arguments).parse();
}

QString copyUsage()
{
    return QStringLiteral(
        "Usage: tressaline-copy [OPTIONS] SOURCE... --to DESTINATION...\n"
        "       tressaline-copy [OPTIONS] --sources-from FILE --destinations-from FILE\n");
}

QString copyHelp()
{
    return copyUsage() +
           QStringLiteral(
               "Copies every source into every destination folder, as the Tressaline window does.\n"
               "A source that ends with \"/\" is a folder: its own files and those of its "
               "immediate\n"
               "sub-folders are copied into each destination, side by side.\n"
               "\n"
               "      --to DESTINATION...       the destination folders: the operands after it\n"
               "      --sources-from FILE       add the lines of a list text file to the sources\n"
               "      --destinations-from FILE  add the lines of a list text file to the "
               "destinations\n"
               "  -k, --keep-existing           keep files that already exist in a destination\n"
               "                                (without it they are replaced)\n"
               "  -n, --dry-run                 print the preview rows and copy nothing\n"
               "  -q, --quiet                   print errors only\n"
               "      --json                    print every copy's outcome as one JSON document\n"
               "  -h, --help                    print this help and exit\n"
               "  -v, --version                 print the version and exit\n"
               "\n"
               "Exit status: 0 when every copy was made or kept, 1 when some were not made,\n"
               "2 for wrong usage or input that keeps the copy from starting, 130 when stopped\n"
               "by Ctrl+C.\n");
}
