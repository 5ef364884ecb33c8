#pragma once

#include <QString>

/// The program's settings in the per-user store. Values are text; every read names its
/// default, every write is saved at once.
class Settings
{
public:
    /// The stored text, or `defaultValue` when the key is absent.
    static QString read(const QString& key, const QString& defaultValue);
    /// Stores the text at once; throws Failure when the store cannot be written.
    static void write(const QString& key, const QString& value);
};
