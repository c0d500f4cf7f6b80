/*
 * Parses key codes and matrix positions from the scene's lists, builds name and matrix lookups
 * from them, and exposes those lookups, the key code helpers and the macro tags to the scene.
 * setNames and setKeys each clear and refill their own maps, then emit one change signal.
 * parseCode is the single reader of codes, so the lookups and the encoder's byte table agree on
 * which text counts as a number. The static helpers read a file into a temporary table and return
 * its lists or its encoder table.
 */
#include "bridge/KeyCodeTable.h"

#include "keyboard/KeyCode.h"
#include "keyboard/KeyNames.h"
#include "keyboard/MacroEncoder.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Only numeric variant types count; a numeric string such as "5" does not.
bool isNumber(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A missing entry, or null or undefined handed over by the scene.
bool isMissing(const QVariant& value)
{
    return !value.isValid() || value.userType() == QMetaType::Nullptr;
}

// A number as the scene's integer operators take it: truncated, wrapped to
// 32 bits; NaN, infinities and anything but a number give 0.
int scriptInt(const QVariant& value)
{
    if (!isNumber(value))
        return 0;
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return 0;
    // For example, -1.7 truncates to -1, fmod keeps -1, and adding 2^32 gives 4294967295, which
    // reads as -1 once cast to int. 4294967297 wraps to 1.
    const double wrapped = std::fmod(std::trunc(d), 4294967296.0);
    return int(quint32(qint64(wrapped < 0 ? wrapped + 4294967296.0 : wrapped)));
}

// The key must have parsed and the entry must be present; a key that failed to parse must not
// match whatever its value field happens to hold.
QVariant numberOrNothing(const QMap<qint64, qint64>& map, const KeyCodeTable::Code& key)
{
    const auto it = map.constFind(key.value);
    return key.ok && it != map.constEnd() ? QVariant(it.value()) : QVariant();
}

// Keys become decimal text because the scene's maps index by string; for example, 4 becomes "4".
// The result is then ordered as text, not as numbers.
template<typename Value>
QVariantMap textKeyed(const QMap<qint64, Value>& map)
{
    QVariantMap result;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        result.insert(QString::number(it.key()), it.value());
    return result;
}

}

KeyCodeTable::KeyCodeTable(QObject* parent)
    : QObject(parent)
{
}

QVariantList KeyCodeTable::names(const QString& keyCodeDefFile)
{
    return KeyNames::read(keyCodeDefFile).names;
}

QVariantList KeyCodeTable::codes(const QString& keyCodeDefFile)
{
    return KeyNames::read(keyCodeDefFile).codes;
}

QMap<QString, quint8> KeyCodeTable::build(const QString& keyCodeDefFile)
{
    // A temporary table reads the file and only its encoder table is handed back.
    KeyCodeTable table;
    table.load(KeyNames::read(keyCodeDefFile));
    return table.macroCodes();
}

KeyCodeTable::Code KeyCodeTable::parseCode(const QVariant& value)
{
    Code code;
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // Integer types always count as decimal, so they reach the encoder's byte table.
        code.value = value.toLongLong(&code.ok);
        code.decimal = code.ok;
        return code;
    case QMetaType::ULongLong:
        // Values above the qint64 maximum are marked not ok; the cast value is stored but never
        // used.
        code.ok = value.toULongLong() <= quint64(std::numeric_limits<qint64>::max());
        code.value = qint64(value.toULongLong());
        code.decimal = code.ok;
        return code;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Whole numbers only, and only those a 64-bit integer holds.
        const double d = value.toDouble();
        code.ok = std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9223372036854775808.0;
        code.value = code.ok ? qint64(d) : 0;
        code.decimal = code.ok;
        return code;
    }
    default:
        break;
    }
    // Other types, such as bool, are tried as text below and fail both patterns unless their text
    // is a number.
    if (isMissing(value) || !value.canConvert<QString>())
        return code;
    static const QRegularExpression hex("^0[xX]([0-9a-fA-F]+)$");
    static const QRegularExpression decimal("^[+-]?[0-9]+$");
    const QString text = value.toString().trimmed();
    const QRegularExpressionMatch hexMatch = hex.match(text);
    // Hex text is ok but not decimal, so the encoder table gives it 0; "0x1F" reads as 31 here.
    // Too many digits make toLongLong fail and leave ok false.
    if (hexMatch.hasMatch()) {
        code.value = hexMatch.captured(1).toLongLong(&code.ok, 16);
    } else if (decimal.match(text).hasMatch()) {
        code.value = text.toLongLong(&code.ok, 10);
        code.decimal = code.ok;
    }
    return code;
}

void KeyCodeTable::load(const KeyNames& file)
{
    setNames(file.names, file.codes);
}

void KeyCodeTable::setNames(const QVariantList& names, const QVariantList& codes)
{
    // All three maps are rebuilt from scratch, so a call with empty lists empties them.
    codeByName.clear();
    nameByCode.clear();
    encoderCodes.clear();
    const int count = qMin(names.size(), codes.size());
    for (int i = 0; i < count; ++i) {
        const QString name = names.at(i).toString();
        const Code code = parseCode(codes.at(i));
        // For example, "300" gives byte 44. A negative value, a value above the quint32 maximum or
        // hex text gives 0.
        const bool byte = code.ok && code.decimal && code.value >= 0
                          && code.value <= std::numeric_limits<quint32>::max();
        // The encoder entry is written before the validity check, so a later pair with no usable
        // code overwrites an earlier byte for the same name with 0.
        encoderCodes[name] = byte ? quint8(code.value & 0xFF) : 0;
        if (!code.ok || isMissing(names.at(i)))
            continue;
        // When a code repeats, nameByCode points to the later name, while the earlier name still
        // maps to that code in codeByName.
        codeByName[name] = code.value;
        nameByCode[code.value] = name;
    }
    emit namesChanged();
}

void KeyCodeTable::setKeys(const QVariantList& hw)
{
    codeByMatrix.clear();
    matrixByCode.clear();
    legendByCode.clear();
    sharedLegends.clear();
    QSet<QString> seenLegends;
    const Code declared = parseCode(hw.value(0));
    // The count and positions take the first two entries, then six entries follow per key. For
    // example, 14 entries fit 2 keys, so a declared count of 5 reads only 2, and a negative or
    // unparsable count reads none.
    const qint64 fitting = (qint64(hw.size()) - 2) / 6;
    const qint64 keys = qMin(declared.ok ? declared.value : 0, fitting);
    for (qint64 k = 0; k < keys; ++k) {
        // Key k's legend, matrix position and default code sit at indices 5+6k, 6+6k and 7+6k.
        const Code matrix = parseCode(hw.at(int(6 + 6 * k)));
        const Code code = parseCode(hw.at(int(7 + 6 * k)));
        if (!matrix.ok || !code.ok)
            continue;
        codeByMatrix[matrix.value] = code.value;
        matrixByCode[code.value] = matrix.value;
        const QVariant legend = hw.at(int(5 + 6 * k));
        const QString text = isMissing(legend) ? QString() : legend.toString().trimmed();
        if (text.isEmpty())
            continue;
        // A legend seen before is marked shared. Both keys keep their legendByCode entries, and
        // shortNameOf falls back to key names for them.
        if (seenLegends.contains(text))
            sharedLegends.insert(text);
        seenLegends.insert(text);
        legendByCode[code.value] = text;
    }
    emit keysChanged();
}

QVariant KeyCodeTable::codeOfName(const QVariant& name) const
{
    if (isMissing(name))
        return {};
    // The lookup uses the exact text of the name, with no trimming.
    const auto it = codeByName.constFind(name.toString());
    return it != codeByName.constEnd() ? QVariant(it.value()) : QVariant();
}

QVariant KeyCodeTable::nameOfCode(const QVariant& code) const
{
    // Text and numbers find the same entry: "0x04", "4" and 4 all look up code 4.
    const Code key = parseCode(code);
    const auto it = nameByCode.constFind(key.value);
    return key.ok && it != nameByCode.constEnd() ? QVariant(it.value()) : QVariant();
}

QVariant KeyCodeTable::matrixOfCode(const QVariant& code) const
{
    return numberOrNothing(matrixByCode, parseCode(code));
}

QVariant KeyCodeTable::codeOfMatrix(const QVariant& matrix) const
{
    return numberOrNothing(codeByMatrix, parseCode(matrix));
}

QString KeyCodeTable::shortNameOf(int code) const
{
    const QString legend = legendByCode.value(code);
    // A legend carried by only one drawn key takes precedence over the key name.
    if (!legend.isEmpty() && !sharedLegends.contains(legend))
        return legend;
    QString name = nameByCode.value(code);
    // The lookahead needs a non-blank character after the space, so "Left Ctrl" becomes "L Ctrl"
    // while "Left " with nothing after it stays unchanged.
    static const QRegularExpression side("^(Left|Right) (?=\\S)");
    const QRegularExpressionMatch match = side.match(name);
    if (match.hasMatch())
        name.replace(0, match.capturedLength(), match.captured(1).left(1) + ' ');
    return name;
}

void KeyCodeTable::rebuild(const QVariant& hw, const QVariant& names, const QVariant& codes)
{
    // toList of anything but a list is empty, so the names are cleared in that case. When hw is
    // empty, the matrix lookups keep their previous content.
    setNames(names.toList(), codes.toList());
    const QVariantList keys = hw.toList();
    if (!keys.isEmpty())
        setKeys(keys);
}

QObject* KeyCodeTable::newTable() const
{
    // Without a parent: the scene's engine owns it.
    return new KeyCodeTable;
}

QString KeyCodeTable::kindOf(int code) const
{
    // This helper and the ones below forward to KeyCode; only the kind is translated into the
    // scene's words.
    switch (KeyCode::kindOf(code)) {
    case KeyCode::ordinaryKind:
        return "key";
    case KeyCode::mediaKind:
        return "media";
    case KeyCode::macroKind:
        return "macro";
    default:
        return {};
    }
}

int KeyCodeTable::usageOf(int code) const
{
    return KeyCode::usageOf(code);
}

int KeyCodeTable::slotOf(int code) const
{
    return KeyCode::slotOf(code);
}

bool KeyCodeTable::isUsage(int code) const
{
    return KeyCode::isUsage(code);
}

int KeyCodeTable::macroKey(int slot, int repeat) const
{
    return KeyCode::macroKey(slot, repeat);
}

int KeyCodeTable::keyCodeOf(int low, int high) const
{
    return KeyCode::fromBytes(low, high);
}

QVariantList KeyCodeTable::bytesOf(const QVariantList& codes) const
{
    QVariantList bytes;
    bytes.reserve(2 * codes.size());
    for (const QVariant& code : codes) {
        // Each code becomes two entries, low byte first, so n codes give 2n bytes.
        const int value = scriptInt(code);
        bytes << KeyCode::lowByte(value) << KeyCode::highByte(value);
    }
    return bytes;
}

QVariantMap KeyCodeTable::str2keycode() const
{
    QVariantMap result;
    // Names are already text, so only the values are copied across.
    for (auto it = codeByName.constBegin(); it != codeByName.constEnd(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

QVariantMap KeyCodeTable::keycode2str() const
{
    return textKeyed(nameByCode);
}

QVariantMap KeyCodeTable::matrix2keycode() const
{
    return textKeyed(codeByMatrix);
}

QVariantMap KeyCodeTable::keycode2matrix() const
{
    return textKeyed(matrixByCode);
}

QString KeyCodeTable::downTag() const
{
    // The tags are MacroEncoder's own, so the scene and the encoder use the same spelling.
    return MacroEncoder::downTag;
}

QString KeyCodeTable::upTag() const
{
    return MacroEncoder::upTag;
}

QString KeyCodeTable::delayTag() const
{
    return MacroEncoder::delayTag;
}
