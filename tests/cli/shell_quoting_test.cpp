#include "test_registry.h"

#include "cli/shell_quoting.h"
#include "core/name_bytes.h"

#include <QTest>

// Each name as `ls --quoting-style=shell-escape` writes it in a UTF-8 locale: the lines of
// -v are read by people who know that form, and pasted into shells.
class ShellQuotingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aNameIsQuotedOnlyWhereAShellWouldMisreadIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        const auto row = [](const char* what, QByteArrayView bytes, const char* quoted) {
            QTest::newRow(what) << nameFromBytes(bytes) << QString::fromUtf8(quoted);
        };
        row("plain", "report-2.pdf", "report-2.pdf");
        row("a path of plain names", "/srv/web_1/a,b@c:d+e%f", "/srv/web_1/a,b@c:d+e%f");
        row("beyond ASCII", "caf\xc3\xa9.txt", "caf\xc3\xa9.txt");
        row("empty", "", "''");
        row("space", "a b", "'a b'");
        row("single quote", "it's", "\"it's\"");
        row("single quote and space", "a'b c", "\"a'b c\"");
        row("single quote and a shell character", "a'b!", "'a'\\''b!'");
        row("single quote and a later #", "it's#", "'it'\\''s#'");
        row("newline", "a\nb", "'a'$'\\n''b'");
        row("newline first", "\nb", "''$'\\n''b'");
        row("newline last", "a\n", "'a'$'\\n'");
        row("newline and tab together", "a\n\tb", "'a'$'\\n\\t''b'");
        row("single quote then newline", "'\n", "''\\'''$'\\n'");
        row("escape character", "\x1b[0m", "''$'\\033''[0m'");
        row("delete", "a\x7f" "b", "'a'$'\\177''b'");
        row("byte that is not UTF-8", "caf\xe9.txt", "'caf'$'\\351''.txt'");
        row("two bytes that are not UTF-8", "\xff\xfe", "''$'\\377\\376'");
        row("C1 control", "\xc2\x85x", "''$'\\302\\205''x'");
        row("line separator", "\xe2\x80\xa8x", "''$'\\342\\200\\250''x'");
        row("format character", "\xe2\x80\x8bx", "\xe2\x80\x8bx");
        row("leading ~", "~home", "'~home'");
        row("later ~", "a~", "a~");
        row("leading #", "#x", "'#x'");
        row("later #", "a#", "a#");
        row("leading =", "=x", "'=x'");
        row("later =", "a=b", "'a=b'");
        row("brace alone", "{", "'{'");
        row("brace among others", "a{b", "a{b");
        row("dollar", "$HOME", "'$HOME'");
        row("backslash", "a\\b", "'a\\b'");
        row("question mark", "a?b", "'a?b'");
        row("double quote", "a\"b", "'a\"b'");
        row("backquote", "a`b", "'a`b'");
        row("closing bracket", "a]b", "a]b");
    }
    void aNameIsQuotedOnlyWhereAShellWouldMisreadIt()
    {
        QFETCH(QString, name);
        QTEST(shellQuoted(name), "quoted");
    }
};

TRESSALINE_REGISTER_TEST(ShellQuotingTest)
#include "shell_quoting_test.moc"
