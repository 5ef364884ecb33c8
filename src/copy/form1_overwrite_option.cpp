#include "app/form1.h"

#include "core/error_report.h"
#include "core/settings.h"
#include "core/statement_runner.h"

#include <QRadioButton>

void Form1::Option1_Click()
{
    saveOverwriteOption(QStringLiteral("Form1.Option1_Click"));
}

void Form1::Option2_Click()
{
    saveOverwriteOption(QStringLiteral("Form1.Option2_Click"));
}

// Both options are saved on every click, so the store always holds the pair as shown.
void Form1::saveOverwriteOption(const QString& handler)
{
    StatementRunner run(m_services.dialogs, errorContext(handler));
    const auto flag = [](const QRadioButton* option) {
        return option->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    };
    run(100, [&] { Settings::write(QStringLiteral("Option1"), flag(Option1)); });
    run(102, [&] { Settings::write(QStringLiteral("Option2"), flag(Option2)); });
}
