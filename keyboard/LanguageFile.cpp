#include "keyboard/LanguageFile.h"

#include "storage/DataFileCheck.h"

#include <QSettings>

// Loads every key of the INI into values, then builds strings (the font family, then strings 1 …
// total, with total held to 0 … maxStrings) and messages. The file is verified when checkValue of
// the strings' summed lengths equals font/cs.
LanguageFile LanguageFile::read(const QString& folder, const QString& code)
{
    LanguageFile file;
    // A code that would name a file outside the folder reads as a missing file.
    const bool outside = !isSafeCode(code);
    QSettings ini(outside ? QString() : DataFileCheck::parsable(fileOf(folder, code)), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    for (const QString& key : ini.allKeys())
        file.values.insert(key, ini.value(key));

    file.strings << file.text("font/family");
    const int total = qBound(0, file.values.value("font/total", 0).toInt(), maxStrings);
    int sum = 0;
    for (int i = 1; i <= total; ++i) {
        const QString s = file.text(QString("strings/%1").arg(i));
        file.strings << s;
        sum += s.size();
    }
    for (int i = 0; i < 4; ++i)
        file.messages << file.text(QString("msg/%1").arg(i));
    // The font family and the messages are not part of the sum.
    file.verified = checkValue(sum) == file.text("font/cs");
    return file;
}

QString LanguageFile::fileOf(const QString& folder, const QString& code)
{
    return folder + "/lang_" + code + ".ini";
}

bool LanguageFile::isSafeCode(const QString& code)
{
    return !code.contains('/') && !code.contains('\\') && !code.contains("..");
}

QString LanguageFile::checkValue(int sum)
{
    const auto low = [](qint64 v) { return QString::number(uint(v) & 0xFF); };
    const qint64 s = sum;
    // Four low bytes joined as decimals. For sum 10 they are 84, 197 (−59 wraps), 188 and 0, which
    // gives "841971880".
    return low(s + 74) + low(s - 69) + low(s * 70) + low(s / 70);
}
