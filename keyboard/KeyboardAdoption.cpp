/*
 * Takes into the program what a keyboard check found. adopt collects the key pairs, the gaming
 * mode and the lighting parts into a single setValues call, and clears the unsent marks of the
 * lighting parts it took. It then runs takeSlot for each differing macro slot. takeSlot decodes
 * the slot, finds or creates a file for it, unbinds every file that claims the slot and binds the
 * taker. Failures go into Result.problems, and the remaining parts are still processed.
 */
#include "keyboard/KeyboardAdoption.h"

#include "keyboard/DeviceConversions.h"
#include "keyboard/KeyCode.h"
#include "keyboard/MacroDecoder.h"
#include "keyboard/MacroEncoder.h"
#include "keyboard/MacroLibrary.h"
#include "keyboard/ProfileStore.h"
#include "keyboard/UnsentParts.h"

const QString KeyboardAdoption::gamingModeKey = "keyboard/gamingMode";

namespace {

using KeyboardAdoption::Result;
using KeyboardAdoption::Target;

// The repeat mode used when no bound file gives one.
constexpr int defaultRepeat = 1;

// An unbound file that makes the keyboard do what payload does.
QString unboundMatch(const MacroLibrary& library, const QByteArray& payload, const QMap<QString, quint8>& keyCodes)
{
    for (const QString& file : library.fileNames()) {
        // The last four characters of the file name are cut off to get the macro's name.
        const QString name = file.chopped(4);
        // Skips names that isSafeName rejects, and files whose config binds them to a slot. A file
        // with no config counts as unbound, through value(0, -1).
        if (!MacroLibrary::isSafeName(name) || library.loadConfig(name).value(0, -1).toInt() != -1)
            continue;
        const QList<uchar> encoded = MacroEncoder::encode(library.load(name), keyCodes);
        // An encoding larger than the device buffer is skipped, because the keyboard could not
        // hold it and so it cannot match the slot.
        if (encoded.size() <= MacroEncoder::deviceBufferSize
            && KeyboardDifferences::sameMacro(MacroEncoder::deviceBuffer(encoded), payload, keyCodes)) {
            return name;
        }
    }
    return {};
}

void takeSlot(int slot, const QByteArray& payload, int repeat, const Target& target, Result& result)
{
    MacroLibrary& library = *target.library;
    const MacroDecoder::Decoded decoded = MacroDecoder::decode(payload, target.keyCodes);
    if (!decoded.ok) {
        result.ok = false;
        result.problems << QString("slot %1: %2").arg(slot).arg(decoded.problem);
        return;
    }
    const QString bound = library.nameBoundTo(slot);
    // The repeat mode comes from the second config entry of the file currently bound to this slot,
    // or defaultRepeat.
    const int keptRepeat = bound.isEmpty() ? defaultRepeat : library.loadConfig(bound).value(1, defaultRepeat).toInt();
    // A negative repeat from the caller falls back to the kept repeat mode.
    if (repeat < 0)
        repeat = keptRepeat;

    QString taker;
    // An empty slot decodes to no actions, so no file takes it and the loop below only unbinds.
    if (!decoded.actions.isEmpty()) {
        taker = unboundMatch(library, payload, target.keyCodes);
        if (taker.isEmpty()) {
            taker = library.createNamed(KeyboardAdoption::slotMacroName(slot));
            // A file that was created but could not be saved is removed again, so no empty "Slot
            // <n>" file is left in the library.
            if (taker.isEmpty() || library.save(taker, decoded.actions) == MacroLibrary::notSaved) {
                if (!taker.isEmpty())
                    library.remove(taker);
                result.ok = false;
                result.problems << QString("slot %1: the macro file could not be written").arg(slot);
                return;
            }
            result.newMacros << taker;
        }
    }
    // Every file that claims the slot gives it up; the files stay.
    for (QString claimant = library.nameBoundTo(slot); !claimant.isEmpty(); claimant = library.nameBoundTo(slot)) {
        const QVariantList config = library.loadConfig(claimant);
        // Only the slot entry becomes -1; the claimant's repeat mode is kept in its config.
        if (!library.setConfig(claimant, {-1, config.value(1, defaultRepeat)}, target.deviceIndex)) {
            result.ok = false;
            result.problems << QString("slot %1: %2 could not be unbound").arg(slot).arg(claimant);
            return;
        }
    }
    // The taker is bound only after every claimant has been cleared, so it ends up the slot's only
    // file.
    if (!taker.isEmpty() && !library.setConfig(taker, {slot, repeat}, target.deviceIndex)) {
        result.ok = false;
        result.problems << QString("slot %1: %2 could not be bound").arg(slot).arg(taker);
    }
}

}

QString KeyboardAdoption::slotMacroName(int slot)
{
    return QString("Slot %1").arg(slot);
}

KeyboardAdoption::Result KeyboardAdoption::adopt(const KeyboardDifferences::Keyboard& keyboard,
                                                 const KeyboardDifferences::Found& found,
                                                 const QVector<int>& ownCodes, const Target& target)
{
    Result result;
    QList<QPair<QString, QVariant>> values;
    // Key pairs are written as keyGroup plus the position number, each as a low, high pair. The
    // shift is undone with ownCodes supplying position 93.
    if (found.keys && keyboard.matrixKnown) {
        const QVector<int> codes = KeyboardDifferences::profileCodesFromKeyboard(keyboard.matrix, ownCodes);
        for (int i = 0; i < codes.size(); ++i) {
            const int code = codes.at(i);
            values.append({target.keyGroup + QString::number(i),
                           QVariantList{KeyCode::lowByte(code), KeyCode::highByte(code)}});
        }
    }
    // The gaming mode is written whenever it was read, differing or not. Any nonzero mode is
    // stored as 1.
    if (keyboard.modeKnown)
        values.append({gamingModeKey, keyboard.mode != 0 ? 1 : 0});
    // The lighting the program had not sent yet gives way to the keyboard's.
    QList<UnsentParts::Part> taken;
    if (found.lighting && keyboard.lightingKnown) {
        values.append({UnsentParts::valueKey(UnsentParts::Lighting), keyboard.ledType});
        taken << UnsentParts::Lighting;
    }
    if (found.colours && keyboard.coloursKnown) {
        values.append({UnsentParts::valueKey(UnsentParts::Colours),
                       DeviceConversions::sevenColoursFromDevice(keyboard.colours)});
        taken << UnsentParts::Colours;
    }
    if (found.picture && keyboard.picture >= 0) {
        values.append({QString("userPicture/%1").arg(keyboard.picture),
                       DeviceConversions::userPictureFromPlanes(keyboard.picturePlanes)});
        taken << UnsentParts::Picture;
    }
    // All values go in one write. If that write fails, no unsent mark is cleared, so the lighting
    // parts stay marked.
    if (!values.isEmpty() && !target.profiles->setValues(values)) {
        result.ok = false;
        result.problems << "the profile file could not be written";
    } else {
        UnsentParts::clear(*target.profiles, taken);
    }

    const QVector<int> keyboardCodes = keyboard.matrixKnown ? KeyboardDifferences::codesOf(keyboard.matrix)
                                                            : QVector<int>();
    // Macro slots are taken even when the profile write failed. A slot the keyboard gave no
    // payload for is skipped.
    for (const int slot : found.macroSlots) {
        if (keyboard.macros.contains(slot))
            takeSlot(slot, keyboard.macros.value(slot), KeyboardDifferences::repeatModeOf(keyboardCodes, slot),
                     target, result);
    }
    return result;
}
