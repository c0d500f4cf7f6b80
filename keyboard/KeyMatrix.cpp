/*
 * Keeps 128 16-bit key codes in profile order and converts them to and from the keyboard's
 * 256-byte layout. wireBytes applies the firmware shift: keyboard entries 93, 77 and 61 receive
 * profile entries 77, 61 and 45. fromWire undoes the shift, and fills position 93 from a caller's
 * matrix because the keyboard holds nothing for it.
 */
#include "keyboard/KeyMatrix.h"

#include "keyboard/KeyCode.h"

#include <set>

namespace {

// Keyboard entry ← profile entry, for the shifted entries.
constexpr int shifted[][2] = {{93, 77}, {77, 61}, {61, 45}};

int byteAt(const QByteArray& bytes, int k)
{
    return k < bytes.size() ? int(uchar(bytes.at(k))) : 0;
}

}

KeyMatrix::KeyMatrix()
    : codeList(positions, 0)
{
}

KeyMatrix::KeyMatrix(const QVector<int>& codes)
    : codeList(positions, 0)
{
    for (int i = 0; i < positions && i < codes.size(); ++i)
        codeList[i] = codes.at(i) & 0xFFFF;
}

KeyMatrix KeyMatrix::fromProfileBytes(const QVector<int>& bytes256)
{
    const auto value = [&](int k) { return k < bytes256.size() ? bytes256.at(k) : 0; };
    KeyMatrix matrix;
    for (int i = 0; i < positions; ++i)
        matrix.codeList[i] = KeyCode::fromBytes(value(2 * i), value(2 * i + 1));
    return matrix;
}

KeyMatrix KeyMatrix::heldOnWire(const QByteArray& matrix256)
{
    KeyMatrix matrix;
    for (int i = 0; i < positions; ++i)
        matrix.codeList[i] = KeyCode::fromBytes(byteAt(matrix256, 2 * i), byteAt(matrix256, 2 * i + 1));
    return matrix;
}

KeyMatrix KeyMatrix::fromWire(const QByteArray& matrix256, const KeyMatrix& own)
{
    const KeyMatrix held = heldOnWire(matrix256);
    KeyMatrix matrix = held;
    for (const auto& entry : shifted)
        matrix.codeList[entry[1]] = held.codeList.at(entry[0]);
    // Without `own`, position 93 would get the keyboard's own entry 93, which really holds profile
    // entry 77.
    matrix.codeList[notHeld] = own.at(notHeld);
    return matrix;
}

int KeyMatrix::at(int position) const
{
    return position >= 0 && position < positions ? codeList.at(position) : 0;
}

QByteArray KeyMatrix::wireBytes() const
{
    QVector<int> held = codeList;
    for (const auto& entry : shifted)
        held[entry[0]] = codeList.at(entry[1]);
    QByteArray bytes(wireSize, '\0');
    for (int i = 0; i < positions; ++i) {
        bytes[2 * i] = char(KeyCode::lowByte(held.at(i)));
        bytes[2 * i + 1] = char(KeyCode::highByte(held.at(i)));
    }
    return bytes;
}

QList<int> KeyMatrix::macroSlots(int slotCount) const
{
    std::set<int> used;
    for (const int code : codeList) {
        // Slots at or above slotCount are skipped. The std::set gives each remaining slot once, in
        // ascending order.
        if (KeyCode::isMacro(code) && KeyCode::slotOf(code) < slotCount)
            used.insert(KeyCode::slotOf(code));
    }
    return QList<int>(used.begin(), used.end());
}

int KeyMatrix::repeatOf(int slot) const
{
    // When several macro keys use the same slot, the first one in profile order decides the repeat
    // mode.
    for (const int code : codeList) {
        if (KeyCode::isMacro(code) && KeyCode::slotOf(code) == slot)
            return KeyCode::repeatOf(code);
    }
    return -1;
}
