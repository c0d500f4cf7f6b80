/*
 * Parses the hardware definition INI into a Layout. Every numbered group becomes a drawing list,
 * then the common limits are checked and clamped. Drawings are stored before the file's
 * readability is checked, so drawing() and defaultCodes() still answer for an unusable definition.
 * defaultCodes turns a drawing back into per-position codes and trusts no count inside it.
 */
#include "keyboard/Layout.h"

#include "storage/DataFileCheck.h"

#include <QSettings>

namespace {

// A missing or non-numeric value reads as 0.
uint readUnsigned(const QSettings& ini, const QString& key)
{
    bool ok = false;
    const uint v = ini.value(key, 0).toUInt(&ok);
    return ok ? v : 0;
}

QVariantList readDrawing(const QSettings& ini, const QString& group)
{
    const int totalHW = ini.value(group + "/total_HW", 0).toInt();
    // The key count comes from total_HW alone, held to 0 … maxKeys. The first element records that
    // bounded count, so it always matches the entries appended after it.
    const int totalFW = qBound(0, ini.value(group + "/total_FW", 0).toInt(), Layout::maxMatrix);
    const int keys = qBound(0, totalHW, Layout::maxKeys);
    QVariantList result{keys, totalFW};
    for (int i = 1; i <= keys; ++i) {
        QVariantList key = ini.value(group + "/" + QString::number(i)).toList();
        // A short entry is padded rather than read past its end.
        while (key.size() < 6)
            key.append(QVariant());
        // Six entries per key, in the fixed order x, y, keyType, name, matrix, keyCode. A padded
        // entry reads as 0 or an empty name.
        result << key.at(0).toInt() << key.at(1).toInt() << key.at(2).toInt() << key.at(3).toString()
               << key.at(4).toInt() << key.at(5).toUInt();
    }
    return result;
}

bool hasKeys(const QSettings& ini, uint layout)
{
    bool ok = false;
    // A group whose total_HW is missing, not a number or 0 has no keys.
    const int keys = ini.value(QString::number(layout) + "/total_HW", 0).toInt(&ok);
    return ok && keys > 0;
}

}

Layout Layout::read(const QString& hwDefFile)
{
    Layout layout;
    QSettings ini(DataFileCheck::parsable(hwDefFile), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");

    // Every layout group the file names by a number a layout can have.
    for (const QString& group : ini.childGroups()) {
        bool ok = false;
        const int number = group.toInt(&ok);
        // Only canonical decimal names 0 … 255 count. "03" parses as 3 but is skipped, because it
        // does not round-trip.
        if (ok && number >= 0 && number <= 0xFF && QString::number(number) == group)
            layout.drawings.insert(number, readDrawing(ini, group));
    }

    layout.problem = DataFileCheck::unreadable(hwDefFile);
    if (!layout.problem.isEmpty())
        return layout;
    const uint stored = readUnsigned(ini, "common/kbLayoutType");
    // hwMode keeps only the low byte, so a stored 259 gives 3, while hasKeys still looks up the
    // full stored number.
    layout.hwMode = quint8(stored & 0xFF);
    const uint macros = readUnsigned(ini, "common/maxMacro");
    const uint profiles = readUnsigned(ini, "common/maxProfile");
    layout.declaredProfiles = profiles;

    // The running program always draws layout 3; the stored layout number
    // names the group read before the keyboard has been asked.
    if (!hasKeys(ini, stored) && !hasKeys(ini, 3)) {
        layout.problem = "it defines no keys";
    } else if (macros == 0) {
        layout.problem = "common/maxMacro is missing, not a number or below 1";
    } else if (profiles == 0) {
        layout.problem = "common/maxProfile is missing, not a number or below 1";
    } else {
        // Counts above the caps are clamped: maxMacro 300 becomes 255, and maxProfile 12 becomes
        // 10.
        layout.maxMacro = macros <= 254 ? quint8(macros) : 255;
        layout.maxProfile = profiles <= 9 ? quint8(profiles) : 10;
        layout.usable = true;
    }
    return layout;
}

QVariantList Layout::drawing(int layout) const
{
    return drawings.value(layout, QVariantList{0, 0});
}

QVector<int> Layout::defaultCodes(const QVariantList& drawing, int count)
{
    QVector<int> codes(qMax(0, count), 0);
    // The key count is bounded by the entries actually present: a drawing of 14 values that claims
    // 5 keys yields 2.
    const int keys = drawing.isEmpty() ? 0 : qBound(0, drawing.at(0).toInt(), (drawing.size() - 2) / 6);
    for (int i = 0; i < keys; ++i) {
        const int base = 2 + 6 * i;
        const int matrix = drawing.at(base + 4).toInt();
        // Matrix positions outside 0 … count-1 are skipped, and a later key of the same position
        // overwrites an earlier one.
        if (matrix >= 0 && matrix < codes.size())
            codes[matrix] = int(drawing.at(base + 5).toUInt() & 0xFFFF);
    }
    return codes;
}
