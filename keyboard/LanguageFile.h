#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// One language file "lang_<code>.ini", read once: every value it holds by
// its key ("notice/offlineTitle", "strings/114", …) for the window's texts,
// and the numbered strings with their check value for the pages and the
// keyboard's gate. A code that would name a file outside the folder, or a
// file that cannot be parsed, reads as an empty file.
class LanguageFile
{
public:
    // Bound on "font/total".
    static constexpr int maxStrings = 10000;

    static LanguageFile read(const QString& folder, const QString& code);

    // The file of a language code: "<folder>/lang_<code>.ini".
    static QString fileOf(const QString& folder, const QString& code);
    // False for a code that would name a file outside the folder.
    static bool isSafeCode(const QString& code);
    // The check value of strings whose lengths add up to sum.
    static QString checkValue(int sum);

    // The value under key as text, empty when the file has none (or holds
    // a list there).
    QString text(const QString& key) const { return values.value(key).toString(); }

    QStringList strings;   // font family, then strings 1 … N
    QStringList messages;  // msg/0 … msg/3
    bool verified = false; // the check value matches "font/cs"

private:
    QHash<QString, QVariant> values;
};
