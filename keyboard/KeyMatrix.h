#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

// A profile's key matrix: one 16-bit assignment code (see KeyCode) per
// position, 128 positions in profile order. The keyboard holds the same
// codes in 256 bytes, low byte first, with the firmware's fixed shift of
// three entries: the keyboard's entry 93 holds the profile's entry 77, 77
// holds 61 and 61 holds 45, while 45 keeps its own. Entry 93 of the profile
// is therefore never held by the keyboard. This class is the one place that
// shift is written.
class KeyMatrix
{
public:
    static constexpr int positions = 128;
    static constexpr int wireSize = 2 * positions;
    static constexpr int notHeld = 93;

    KeyMatrix();
    // Codes in profile order; missing positions are 0, each code is cut to
    // 16 bits.
    explicit KeyMatrix(const QVector<int>& codes);

    // 256 values in profile order, two per position (low, high), each cut
    // to a byte; missing values count as 0.
    static KeyMatrix fromProfileBytes(const QVector<int>& bytes256);
    // The keyboard's 256 bytes, the shift undone; the position the keyboard
    // does not hold comes from `own`.
    static KeyMatrix fromWire(const QByteArray& matrix256, const KeyMatrix& own);
    // The keyboard's 256 bytes read as they are, unshifted (its own entries).
    static KeyMatrix heldOnWire(const QByteArray& matrix256);

    const QVector<int>& codes() const { return codeList; }
    int at(int position) const;

    // The 256 bytes sent to the keyboard, shifted.
    QByteArray wireBytes() const;

    // The macro slots below slotCount that the matrix's macro keys use,
    // ascending, each once.
    QList<int> macroSlots(int slotCount) const;
    // The repeat mode of the first macro key on slot, -1 when none uses it.
    int repeatOf(int slot) const;

    bool operator==(const KeyMatrix& other) const { return codeList == other.codeList; }
    bool operator!=(const KeyMatrix& other) const { return !(*this == other); }

private:
    QVector<int> codeList;
};
