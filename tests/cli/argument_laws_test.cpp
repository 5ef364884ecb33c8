/*
 * Draws random lists of command-line arguments and hands each to argumentIgnored, whose answer
 * must be the empty string. RapidCheck makes the lists, and QVERIFY turns its verdict into the
 * result of the Qt test.
 */
#include "law_inputs.h"
#include "test_registry.h"

#include "laws/argument_law.h"

#include <QTest>

class ArgumentLawsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyAcceptedArgumentCounts()
    {
        // Full names, prefixes, values and the unknown --bogus are mixed. Each draw is
        // independent, so a list may be empty, hold -k twice or end in --to.
        const std::vector<std::string> arguments{
            "a", "b/", "-", "", "--to", "--", "-k", "-n", "-q", "-kq", "-x", "--json",
            "--keep-existing", "--dry-run", "--quiet", "--sources-from", "--destinations-from",
            "--sources-from=", "--destinations-from=d", "--sources-fromx", "--help", "-v", "--bogus",
            "-V", "-t", "-td", "--target-directory=d", "--to=d", "--no-clobber", "--ignore-existing",
            "--verbose", "--dry", "--d", "--json=x", "-0", "--null", "--sources-from=-", "-kv0",
            "--skip-unchanged", "--verify", "--veri"};
        QVERIFY(rc::check([&] {
            QStringList given;
            for (const std::string& argument :
                 *rc::gen::container<std::vector<std::string>>(rc::gen::elementOf(arguments)))
                given.append(QString::fromStdString(argument));
            const QString ignored = argumentIgnored(given);
            RC_ASSERT(ignored.toStdString() == std::string());
        }));
    }
};

TRESSALINE_REGISTER_TEST(ArgumentLawsTest)
#include "argument_laws_test.moc"
