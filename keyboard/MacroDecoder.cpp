/*
 * Turns a macro payload read from a slot back into action strings, using the encoder's tags so the
 * result compares against what the encoder was given. decode walks the payload one little-endian
 * word at a time, from the start marker to the end marker. failure builds every result that is not
 * ok, so those results carry only a problem.
 */
#include "keyboard/MacroDecoder.h"

#include "keyboard/MacroEncoder.h"

#include <algorithm>

namespace {

MacroDecoder::Decoded failure(const QString& problem)
{
    MacroDecoder::Decoded result;
    result.problem = problem;
    return result;
}

QString hexByte(int value)
{
    return QString("%1").arg(value, 2, 16, QChar('0')).toUpper();
}

}

MacroDecoder::Decoded MacroDecoder::decode(const QByteArray& payload, const QMap<QString, quint8>& keyCodes)
{
    // A payload longer than the device buffer is cut, so only what the keyboard keeps is read.
    const int size = std::min<int>(payload.size(), MacroEncoder::deviceBufferSize);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(payload.constData());

    // This is checked before the start marker, so an all-zero slot counts as empty rather than as
    // a failure.
    if (std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; })) {
        Decoded result;
        result.ok = true;
        result.empty = true;
        return result;
    }

    // QMap iterates in key order, so the first name seen for a code is the
    // one that sorts first.
    QString names[256];
    for (auto it = keyCodes.constBegin(); it != keyCodes.constEnd(); ++it) {
        if (it.value() != 0 && names[it.value()].isNull())
            names[it.value()] = it.key();
    }

    // Integer division drops an odd last byte.
    const int words = size / 2;
    // Word k is bytes 2k (low) and 2k+1 (high); the encoder lists the high
    // byte of each pair first.
    const auto high = [bytes](int k) { return int(bytes[2 * k + 1]); };
    const auto low = [bytes](int k) { return int(bytes[2 * k]); };

    // Bytes 01 00 form word 0x0001, the start marker.
    if (words < 1 || high(0) != 0x00 || low(0) != 0x01)
        return failure("no start marker");

    QStringList actions;
    for (int k = 1; k < words; ++k) {
        const int type = high(k);
        const int code = low(k);
        if (type == 0x00 && code == 0x00) {
            Decoded result;
            result.ok = true;
            result.actions = actions;
            return result;
        }
        if (type == 0x01 || type == 0x81) {
            const QString& name = names[code];
            if (name.isNull())
                return failure("no name for key code 0x" + hexByte(code));
            actions << name + (type == 0x01 ? MacroEncoder::downTag : MacroEncoder::upTag);
        } else if (type == 0x7F && code == 0x00) {
            // A pause in the last word leaves the loop and reports "no end marker".
            if (++k >= words)
                break;
            const int units = high(k) * 256 + low(k);
            // The units span the word's two bytes: high 0x01 and low 0x2C give 300 units, read as
            // "3000" plus delayTag.
            actions << QString::number(units * 10) + MacroEncoder::delayTag;
        } else {
            return failure(QString("unknown pair %1 %2 at byte %3").arg(hexByte(type), hexByte(code)).arg(2 * k));
        }
    }
    return failure("no end marker");
}
