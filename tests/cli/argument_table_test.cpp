/*
 * Checks the parser of the copy command by a table: the data function stores argument lists with
 * the text each should give, and the test function runs once per row. described flattens the
 * parser's result to that text, so one comparison covers action, lists, options and problem. A
 * problem hides the rest, so a row that expects one says nothing about the lists or options parsed
 * beside it.
 */
#include "test_registry.h"

#include "cli/copy_arguments.h"

#include <QTest>

#include <initializer_list>
#include <utility>

namespace {

// A request as one line: the action, the lists ("@" before a list file) and the options set,
// or the problem.
QString described(const ParsedArguments& parsed)
{
    // Tested before the action, so the row "--bogus -h" can read "help" only if the parser leaves
    // the problem empty once help is asked for.
    if (!parsed.problem.isEmpty())
        return u"problem: "_qs + parsed.problem;
    const CopyArguments& arguments = parsed.arguments;
    if (arguments.action == CopyArguments::Action::Help)
        return u"help"_qs;
    if (arguments.action == CopyArguments::Action::Version)
        return u"version"_qs;
    // The mark comes from the item's kind, not from its text: --sources=l gives "@l", while an
    // operand l gives "l".
    const auto items = [](const QList<ListItem>& list) {
        QStringList texts;
        for (const ListItem& item : list)
            texts.append((item.kind == ListItem::Kind::ListFile ? u"@"_qs : QString()) + item.text);
        return texts.join(u',');
    };
    QString text = u"copy "_qs + items(arguments.sources) + u" to "_qs + items(arguments.destinations);
    // This order fixes the order of the words in the expected texts, whatever order the options
    // were typed in: "--verb --dry" would also read "dry verbose". The first two entries test the
    // same field, so at most one of them applies.
    const std::pair<bool, const char16_t*> options[] = {
        {arguments.overwrite == OverwriteChoice::KeepEvery, u" keep"},
        {arguments.overwrite == OverwriteChoice::ReplaceDiffering, u" unchanged skipped"},
        {arguments.verify, u" verify"},      {arguments.dryRun, u" dry"},
        {arguments.quiet, u" quiet"},       {arguments.verbose, u" verbose"},
        {arguments.json, u" json"},         {arguments.nullSeparated, u" null"}};
    for (const auto& [set, name] : options) {
        if (set)
            text += QString::fromUtf16(name);
    }
    return text;
}

} // namespace

// The command line as cp and rsync users type it: what each one asks for. Every problem
// ends the program with 2 after the usage text, help and version with 0.
class ArgumentTableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachCommandLineAsksForWhatItSays_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("request");
        const auto row = [](const char* name, std::initializer_list<const char*> arguments,
                            const char* request) {
            QStringList given;
            for (const char* argument : arguments)
                given.append(QString::fromUtf8(argument));
            QTest::newRow(name) << given << QString::fromUtf8(request);
        };
        row("plain", {"a", "b/", "--to", "d", "e"}, "copy a,b/ to d,e");
        row("-v is verbose, never the version", {"-v", "a", "--to", "d"}, "copy a to d verbose");
        row("-kv", {"-kv", "a", "--to", "d"}, "copy a to d keep verbose");
        row("-V", {"-V"}, "version");
        row("--version among operands", {"a", "--version", "--to", "d"}, "version");
        row("help wins over a problem", {"--bogus", "-h"}, "help");
        row("--no-clobber", {"--no-clobber", "a", "--to", "d"}, "copy a to d keep");
        row("--ignore-existing", {"--ignore-existing", "a", "--to", "d"}, "copy a to d keep");
        row("--skip-unchanged", {"--skip-unchanged", "a", "--to", "d"}, "copy a to d unchanged skipped");
        row("--verify", {"--verify", "a", "--to", "d"}, "copy a to d verify");
        row("--verify with an overwrite choice and a dry run",
            {"--skip-unchanged", "--veri", "-n", "a", "--to", "d"},
            "copy a to d unchanged skipped verify dry");
        // The message lists the three candidates in a fixed order; one more letter settles the
        // choice, as --veri does in the row above.
        row("prefix of three", {"--ver", "a", "--to", "d"},
            "problem: option --ver is ambiguous: --verify, --verbose, --version");
        // Both spellings make the same choice, so giving both is no conflict; the next row mixes
        // two different choices and is refused.
        row("keeping twice", {"-k", "--no-clobber", "a", "--to", "d"}, "copy a to d keep");
        row("keeping and skipping unchanged", {"-k", "--skip", "a", "--to", "d"},
            "problem: -k and --skip-unchanged cannot be used together");
        row("-t before the sources", {"-t", "d", "a", "b"}, "copy a,b to d");
        // -t takes one folder, separate or attached, so "a" stays a source. --to also takes the
        // operands after it, as "--to=d e" shows below.
        row("-t repeated", {"-t", "d", "-te", "a"}, "copy a to d,e");
        row("-t in a group", {"-kt", "d", "a"}, "copy a to d keep");
        row("--target-directory=", {"--target-directory=d", "a"}, "copy a to d");
        row("--to=", {"a", "--to=d", "e"}, "copy a to d,e");
        row("unique prefix", {"--dry", "--verb", "a", "--targ", "d"}, "copy a to d dry verbose");
        row("prefix with its value", {"--sources=l", "--dest", "m"}, "copy @l to @m");
        row("ambiguous prefix", {"--d", "a", "--to", "d"},
            "problem: option --d is ambiguous: --destinations-from, --dry-run");
        row("prefix of two options", {"--n", "a", "--to", "d"},
            "problem: option --n is ambiguous: --no-clobber, --null");
        row("prefix of one", {"--no", "a", "--to", "d"}, "copy a to d keep");
        row("standard input", {"--sources-from", "-", "-0", "--to", "d"}, "copy @- to d null");
        row("standard input twice", {"--sources-from=-", "--destinations-from", "-"},
            "problem: standard input (-) can give one list only");
        // After -- the argument -k is a source, yet --to still divides sources from destinations,
        // and the -d behind it is a destination.
        row("-- ends the options", {"--", "-k", "--to", "-d"}, "copy -k to -d");
        row("a lone dash is an operand", {"-", "--to", "d"}, "copy - to d");
        row("a flag with a value", {"--json=1", "a", "--to", "d"},
            "problem: option --json takes no value");
        // The letters of a group count one by one: k is known, so the message names -x alone.
        row("unknown letter", {"-kx", "a", "--to", "d"}, "problem: unknown option -x");
        row("-t at the end", {"a", "-t"}, "problem: -t needs a folder");
        row("list option at the end", {"a", "--to", "d", "--sources-from"},
            "problem: --sources-from needs a list file");
        row("quiet and verbose", {"-q", "--verbose", "a", "--to", "d"},
            "problem: --quiet and --verbose cannot be used together");
        row("no destinations", {"a"}, "problem: no destinations given: name them after --to or with -t");
    }
    void eachCommandLineAsksForWhatItSays()
    {
        QFETCH(QStringList, arguments);
        // QTEST looks up the expected value by column name, so "request" must match the name added
        // in the data function.
        QTEST(described(parseCopyArguments(arguments)), "request");
    }
};

TRESSALINE_REGISTER_TEST(ArgumentTableTest)
#include "argument_table_test.moc"
