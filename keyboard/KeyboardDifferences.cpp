/*
 * Compares the program's side of a profile with what the keyboard returned, part by part, and
 * fills a Found. The matrix helpers all go through KeyMatrix, so the wire layout and its entry
 * shift are handled in one place. slotsToRead picks the macro slots the caller reads, and compare
 * then judges each read slot with sameMacro or blankMacro. Only the parts the Keyboard marks as
 * known are compared.
 */
#include "keyboard/KeyboardDifferences.h"

#include "keyboard/KeyCode.h"
#include "keyboard/KeyMatrix.h"
#include "keyboard/MacroDecoder.h"
#include "keyboard/MacroEncoder.h"

#include <algorithm>
#include <set>

namespace {

// A position past the end of codes reads as 0. Only the low 16 bits count, so a profile code with
// stray high bits still matches the keyboard's 16-bit word.
int codeAt(const QVector<int>& codes, int i)
{
    return i < codes.size() ? codes.at(i) & 0xFFFF : 0;
}

}

QVector<int> KeyboardDifferences::codesOf(const QByteArray& matrix256)
{
    return KeyMatrix::heldOnWire(matrix256).codes();
}

QVector<int> KeyboardDifferences::profileCodesFromKeyboard(const QByteArray& matrix256, const QVector<int>& own)
{
    return KeyMatrix::fromWire(matrix256, KeyMatrix(own)).codes();
}

QByteArray KeyboardDifferences::keyboardMatrixOf(const QVector<int>& codes)
{
    return KeyMatrix(codes).wireBytes();
}

QList<int> KeyboardDifferences::macroSlotsOf(const QVector<int>& codes, int slotCount)
{
    return KeyMatrix(codes).macroSlots(slotCount);
}

int KeyboardDifferences::repeatModeOf(const QVector<int>& codes, int slot)
{
    return KeyMatrix(codes).repeatOf(slot);
}

QList<int> KeyboardDifferences::slotsToRead(const Program& program, const QByteArray& keyboardMatrix,
                                            int slotCount)
{
    // The union of the slots the profile's keys and the keyboard's keys point at, with no
    // duplicates and sorted. For example, profile {2, 5} and keyboard {5, 1} give {1, 2, 5}.
    QList<int> slotList = macroSlotsOf(program.codes, slotCount);
    for (const int slot : macroSlotsOf(codesOf(keyboardMatrix), slotCount)) {
        if (!slotList.contains(slot))
            slotList.append(slot);
    }
    std::sort(slotList.begin(), slotList.end());
    return slotList;
}

bool KeyboardDifferences::sameMacro(const QByteArray& a, const QByteArray& b,
                                    const QMap<QString, quint8>& keyCodes)
{
    const MacroDecoder::Decoded first = MacroDecoder::decode(a, keyCodes);
    const MacroDecoder::Decoded second = MacroDecoder::decode(b, keyCodes);
    // An empty slot decodes ok with no actions, so it counts as the same as a start-then-end
    // macro.
    if (first.ok && second.ok)
        return first.actions == second.actions;
    // When either side cannot be decoded, only the first deviceBufferSize bytes are compared, so
    // bytes past the buffer never count.
    return a.left(MacroEncoder::deviceBufferSize) == b.left(MacroEncoder::deviceBufferSize);
}

bool KeyboardDifferences::blankMacro(const QByteArray& payload, const QMap<QString, quint8>& keyCodes)
{
    const MacroDecoder::Decoded decoded = MacroDecoder::decode(payload, keyCodes);
    return decoded.ok && decoded.actions.isEmpty();
}

KeyboardDifferences::Found KeyboardDifferences::compare(const Program& program, const Keyboard& keyboard,
                                                        const QMap<QString, quint8>& keyCodes)
{
    Found found;
    if (keyboard.matrixKnown) {
        // The difference is decided on the wire bytes the profile would produce, so position 93,
        // which the keyboard does not hold, cannot count. The per-position list is built only when
        // those bytes differ.
        found.keys = keyboardMatrixOf(program.codes) != keyboard.matrix.left(matrixBytes);
        const QVector<int> theirs = profileCodesFromKeyboard(keyboard.matrix, program.codes);
        for (int i = 0; found.keys && i < positions; ++i) {
            if (codeAt(program.codes, i) != theirs.at(i))
                found.differingKeys.insert(i, {codeAt(program.codes, i), theirs.at(i)});
        }
    }
    // Only the on/off sense counts: keyboard mode 2 and profile 1 are both on, so there is no
    // difference.
    if (keyboard.modeKnown && program.gamingMode >= 0)
        found.gamingMode = (keyboard.mode != 0) != (program.gamingMode != 0);
    for (auto it = keyboard.macros.constBegin(); it != keyboard.macros.constEnd(); ++it) {
        const int slot = it.key();
        // Slots whose bound macro is too long to send are left out of the comparison.
        if (program.unsendable.contains(slot))
            continue;
        // A slot with no bound macro differs only when the keyboard's slot makes it do something.
        const bool differs = program.macros.contains(slot)
                                 ? !sameMacro(it.value(), program.macros.value(slot), keyCodes)
                                 : !blankMacro(it.value(), keyCodes);
        if (differs)
            found.macroSlots.append(slot);
    }
    return found;
}
