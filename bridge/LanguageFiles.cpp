/*
 * Turns the six-digit codes in a folder's lang_*.ini file names into display names and maps those
 * names back to the codes. Reading, checking and locating a single file are handed on to
 * LanguageFile. displayName splits a code into a three-digit language number and a three-digit
 * country number, looks each up in the fixed tables before falling back to QLocale, and list
 * applies it to every matching file name.
 */
#include "bridge/LanguageFiles.h"

#include "keyboard/LanguageFile.h"

#include <QDir>
#include <QHash>
#include <QLocale>

namespace {

// Qt 4's numbering of languages and countries, with the names its locale
// class gave them. Later Qt versions renumbered some entries and renamed
// others, so the files' codes are looked up here first.
const QHash<uint, QString>& languageNames()
{
    static const QHash<uint, QString> names{
        {8, "ARABIC"}, {25, "CHINESE"}, {28, "CZECH"}, {29, "DANISH"}, {30, "DUTCH"},
        {31, "ENGLISH"}, {36, "FINNISH"}, {37, "FRENCH"}, {42, "GERMAN"}, {43, "GREEK"},
        {48, "HEBREW"}, {50, "HUNGARIAN"}, {52, "INDONESIAN"}, {58, "ITALIAN"},
        {59, "JAPANESE"}, {66, "KOREAN"}, {85, "NORWEGIAN"}, {89, "PERSIAN"}, {90, "POLISH"},
        {91, "PORTUGUESE"}, {95, "ROMANIAN"}, {96, "RUSSIAN"}, {111, "SPANISH"},
        {114, "SWEDISH"}, {120, "THAI"}, {125, "TURKISH"}, {129, "UKRAINIAN"},
        {132, "VIETNAMESE"}};
    return names;
}

const QHash<uint, QString>& countryNames()
{
    static const QHash<uint, QString> names{
        {13, "AUSTRALIA"}, {14, "AUSTRIA"}, {21, "BELGIUM"}, {30, "BRAZIL"}, {38, "CANADA"},
        {44, "CHINA"}, {74, "FRANCE"}, {82, "GERMANY"}, {97, "HONG KONG"}, {105, "ISRAEL"},
        {106, "ITALY"}, {108, "JAPAN"}, {114, "REPUBLIC OF KOREA"}, {139, "MEXICO"},
        {151, "NETHERLANDS"}, {173, "PORTUGAL"}, {178, "RUSSIAN FEDERATION"},
        {190, "SINGAPORE"}, {197, "SPAIN"}, {206, "SWITZERLAND"}, {208, "TAIWAN"},
        {224, "UNITED KINGDOM"}, {225, "UNITED STATES"}};
    return names;
}

// A number missing from the table falls back to QLocale's name for that number, upper-cased to
// match the table's style.
QString languageName(uint number)
{
    const auto it = languageNames().constFind(number);
    if (it != languageNames().constEnd())
        return *it;
    return QLocale::languageToString(QLocale::Language(number)).toUpper();
}

QString countryName(uint number)
{
    const auto it = countryNames().constFind(number);
    if (it != countryNames().constEnd())
        return *it;
    return QLocale::countryToString(QLocale::Country(number)).toUpper();
}

}

QString LanguageFiles::displayName(const QString& code)
{
    // The first three characters are the language number and the next three the country number;
    // non-digits or a short code read as 0. Example: "031225" gives 31 and 225, so the name is
    // "ENGLISH (UNITED STATES)".
    const uint language = code.left(3).toUInt();
    const uint country = code.mid(3, 3).toUInt();
    QString name = languageName(language);
    // Countries 44 (CHINA) and 208 (TAIWAN) add a script marker instead of the country name, so
    // "025044" gives "CHINESE (Simp)". Country 0 adds nothing, so "031000" gives just "ENGLISH".
    if (country == 44)
        name += " (Simp)";
    else if (country == 208)
        name += " (Trad)";
    else if (country != 0)
        name += " (" + countryName(country) + ")";
    return name;
}

QVariantMap LanguageFiles::list(const QString& folder)
{
    QVariantMap languages;
    const QStringList entries =
        QDir(folder).entryList({"lang_*.ini"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries) {
        // Skips the five characters of "lang_" and takes the six-digit code, so "lang_031225.ini"
        // gives "031225".
        const QString code = entry.mid(5, 6);
        languages.insert(displayName(code), code);
    }
    return languages;
}

QString LanguageFiles::checkValue(int sum)
{
    return LanguageFile::checkValue(sum);
}

LanguageFiles::Strings LanguageFiles::load(const QString& folder, const QString& code)
{
    return LanguageFile::read(folder, code);
}

bool LanguageFiles::isSafeCode(const QString& code)
{
    return LanguageFile::isSafeCode(code);
}

QString LanguageFiles::fileOf(const QString& folder, const QString& code)
{
    return LanguageFile::fileOf(folder, code);
}
