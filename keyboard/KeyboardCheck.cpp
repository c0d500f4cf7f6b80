/*
 * Reads the keyboard through the HID thread and compares it with the program. run reads the two
 * halves of the key matrix, the keyboard option, the macro slots worth reading, and the lighting
 * parts the profile still marks as unsent. The first failed read ends it with an empty result.
 * When anything differs, the reading is kept in `kept` together with its profile. adopt and
 * adoptKeys apply it only while that profile is current, and forget drops it.
 */
#include "keyboard/KeyboardCheck.h"

#include "device/Hid_Thread.h"
#include "keyboard/DeviceConversions.h"
#include "keyboard/MacroEncoder.h"
#include "keyboard/MacroLibrary.h"
#include "keyboard/ProfileStore.h"
#include "keyboard/UnsentParts.h"

namespace {

bool readOk(const KeyboardCheck::Sources& sources)
{
    // The failure status is taken before afterRead runs. afterRead runs after every read, whether
    // it failed or not.
    const bool ok = sources.hid->lastGetFailure() == TransferFailure::None;
    if (sources.afterRead)
        sources.afterRead();
    return ok;
}

constexpr int ledTypeBytes = 7;
constexpr int colourComponents = 21;
// A first LED type byte from this value up to pictureCount - 1 above it selects user picture 0 to
// 4.
constexpr int firstPictureType = 0x33;
constexpr int pictureCount = 5;
constexpr int picturePlanes = 4;
constexpr int planeBytes = 128;

bool sameLedType(const QVariantList& own, const QVariantList& keyboard)
{
    // A list shorter than seven entries on either side counts as differing.
    if (own.size() < ledTypeBytes || keyboard.size() < ledTypeBytes)
        return false;
    for (int i = 0; i < ledTypeBytes; ++i) {
        // Only low bytes are compared, so 0x100 equals 0.
        if ((own.at(i).toInt() & 0xFF) != (keyboard.at(i).toInt() & 0xFF))
            return false;
    }
    return true;
}

// The lighting parts the profile marks as not yet taken by the keyboard are
// read and compared; a marked part the keyboard holds already loses its
// mark. False when a read failed.
bool compareUnsentLighting(const KeyboardCheck::Sources& sources, KeyboardDifferences::Keyboard& keyboard,
                           KeyboardDifferences::Found& found)
{
    using namespace UnsentParts;
    ProfileStore& profiles = *sources.profiles;
    QList<Part> settled;
    const QVariantList ownLedType = profiles.value(valueKey(Lighting)).toList();

    // Lighting is read and compared only while the profile marks it unsent.
    if (isMarked(profiles, Lighting)) {
        uchar v[ledTypeBytes] = {};
        const bool read = sources.hid->hid_88H_GetLEDType(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
        if (!readOk(sources) || !read)
            return false;
        keyboard.lightingKnown = true;
        keyboard.ledType = DeviceConversions::byteList(v, ledTypeBytes);
        found.lighting = !sameLedType(ownLedType, keyboard.ledType);
        if (!found.lighting)
            settled << Lighting;
    }

    if (isMarked(profiles, Colours)) {
        QByteArray table(64, '\0');
        const bool read = sources.hid->hid_B0H_GetSevenColor(reinterpret_cast<uchar*>(table.data()));
        if (!readOk(sources) || !read)
            return false;
        keyboard.coloursKnown = true;
        keyboard.colours = table;
        const QVariantList own = profiles.value(valueKey(Colours)).toList();
        // Only the 21 component bytes are compared; the rest of the 64-byte table is ignored. A
        // profile list with fewer than 21 components counts as differing.
        found.colours = own.size() < colourComponents
                        || DeviceConversions::sevenColourTable(own).left(colourComponents)
                               != table.left(colourComponents);
        if (!found.colours)
            settled << Colours;
    }

    // Only the picture in use reaches the keyboard, so only it is compared.
    const int index = ownLedType.value(0, -1).toInt() - firstPictureType;
    if (isMarked(profiles, Picture) && index >= 0 && index < pictureCount) {
        QByteArray planes(picturePlanes * planeBytes, '\0');
        for (int p = 0; p < picturePlanes; ++p) {
            sources.hid->hid_92H_GetUserPicture(uchar(index), uchar(p),
                                                reinterpret_cast<uchar*>(planes.data()) + p * planeBytes);
            // Only the HID thread's last-failure status decides whether a plane read succeeded.
            if (!readOk(sources))
                return false;
        }
        keyboard.picture = index;
        keyboard.picturePlanes = planes;
        QByteArray own;
        for (const QByteArray& plane : DeviceConversions::userPicturePlanes(
                 profiles.value(QString("userPicture/%1").arg(index)).toList()))
            own += plane;
        found.picture = own != planes;
        if (!found.picture)
            settled << Picture;
    }
    // This is reached only when every read succeeded. An early return clears no mark.
    clear(profiles, settled);
    return true;
}

}

KeyboardDifferences::Program KeyboardCheck::programSide(const Sources& sources)
{
    KeyboardDifferences::Program program;
    program.codes = sources.profiles->keyCodes(sources.profiles->curProfile, sources.keyGroup, sources.defaults);
    bool remapped = false;
    for (int i = 0; i < program.codes.size(); ++i)
        remapped = remapped || program.codes.at(i) != sources.defaults.value(i, 0);

    const QVariant kept = sources.profiles->value(KeyboardAdoption::gamingModeKey);
    bool known = false;
    const int mode = kept.toInt(&known);
    // A kept 0 or 1 is used as it is. Otherwise the expected mode is 1 for a remapped matrix and
    // -1 for one that is not.
    if (known && (mode == 0 || mode == 1))
        program.gamingMode = mode;
    else
        program.gamingMode = remapped ? 1 : -1;
    return program;
}

void KeyboardCheck::addMacros(KeyboardDifferences::Program& program, const Sources& sources,
                              const QList<int>& slotList)
{
    for (const int slot : slotList) {
        const QString name = sources.library->nameBoundTo(slot);
        // A slot that no file is bound to gets no macro on the program side.
        if (name.isEmpty())
            continue;
        const QList<uchar> encoded = MacroEncoder::encode(sources.library->load(name), sources.keyCodes);
        // A macro too large for the device buffer is listed as unsendable instead of being given a
        // buffer.
        if (encoded.size() > MacroEncoder::deviceBufferSize)
            program.unsendable.insert(slot);
        else
            program.macros.insert(slot, MacroEncoder::deviceBuffer(encoded));
    }
}

KeyboardDifferences::Found KeyboardCheck::run(const Sources& sources)
{
    forget();
    // forget has already run, so missing sources leave nothing pending.
    if (!sources.hid || !sources.profiles || !sources.library)
        return {};
    KeyboardDifferences::Keyboard keyboard;

    // The first read that fails ends the look: what it left unknown cannot
    // be compared, and a keyboard that does not answer would hold every
    // further read up for its whole wait.
    QByteArray matrix(KeyboardDifferences::matrixBytes, '\0');
    // The first half of the matrix is filled by 8CH, the second half by 8DH.
    uchar* bytes = reinterpret_cast<uchar*>(matrix.data());
    sources.hid->hid_8CH_GetKeyMatrix_1(bytes);
    if (!readOk(sources))
        return {};
    sources.hid->hid_8DH_GetKeyMatrix_2(bytes + KeyboardDifferences::matrixBytes / 2);
    if (!readOk(sources))
        return {};
    keyboard.matrixKnown = true;
    keyboard.matrix = matrix;

    uchar mode = 0, byte2 = 0, byte3 = 0;
    const bool modeRead = sources.hid->hid_82H_GetKeyboardoption(mode, byte2, byte3);
    if (!readOk(sources) || !modeRead)
        return {};
    keyboard.modeKnown = true;
    keyboard.mode = mode;

    KeyboardDifferences::Program program = programSide(sources);
    // The slots are chosen from the program side and the keyboard's matrix before any macro is
    // read.
    const QList<int> slotList = KeyboardDifferences::slotsToRead(program, keyboard.matrix, sources.slotCount);
    for (const int slot : slotList) {
        QByteArray payload(MacroEncoder::deviceBufferSize, '\0');
        sources.hid->hid_90H_GetMacroKey(uchar(slot), reinterpret_cast<uchar*>(payload.data()));
        if (!readOk(sources))
            return {};
        keyboard.macros.insert(slot, payload);
    }

    // The program's macros are built for exactly the slots that were read, so both sides cover the
    // same slots.
    addMacros(program, sources, slotList);
    KeyboardDifferences::Found found = KeyboardDifferences::compare(program, keyboard, sources.keyCodes);
    // The lighting comparison adds its findings to `found`, so it must run after compare.
    if (!compareUnsentLighting(sources, keyboard, found))
        return {};
    // The reading is kept only when something differs. Otherwise `kept` stays empty from the
    // forget at the start.
    if (found.any()) {
        kept.valid = true;
        kept.profile = sources.profiles->curProfile;
        kept.keyboard = keyboard;
        kept.found = found;
        // The program's codes are kept so that adoption can give position 93 the program's own
        // code.
        kept.codes = program.codes;
        kept.expectedMode = program.gamingMode;
    }
    return found;
}

bool KeyboardCheck::pending(int profile) const
{
    return kept.valid && kept.profile == profile;
}

KeyboardAdoption::Target KeyboardCheck::adoptionTarget(const Sources& sources)
{
    KeyboardAdoption::Target target;
    target.profiles = sources.profiles;
    target.keyGroup = sources.keyGroup;
    target.library = sources.library;
    target.keyCodes = sources.keyCodes;
    target.deviceIndex = sources.deviceIndex;
    return target;
}

KeyboardAdoption::Result KeyboardCheck::adopt(const Sources& sources)
{
    KeyboardAdoption::Result result;
    // If the current profile is not the one the reading was taken for, for example after a profile
    // switch, nothing is adopted and the reading is dropped.
    if (!sources.profiles || !sources.library || !pending(sources.profiles->curProfile)) {
        forget();
        return result;
    }
    result = KeyboardAdoption::adopt(kept.keyboard, kept.found, kept.codes, adoptionTarget(sources));
    forget();
    return result;
}

KeyboardDifferences::Found KeyboardCheck::adoptKeys(const Sources& sources, KeyboardAdoption::Result* result)
{
    if (!sources.profiles || !sources.library || !pending(sources.profiles->curProfile)) {
        forget();
        return {};
    }
    // Only the key and gaming-mode findings are copied into a fresh Found before adopting.
    KeyboardDifferences::Found keys;
    keys.keys = kept.found.keys;
    keys.gamingMode = kept.found.gamingMode;
    const KeyboardAdoption::Result taken =
        KeyboardAdoption::adopt(kept.keyboard, keys, kept.codes, adoptionTarget(sources));
    if (result)
        *result = taken;
    // The key findings are cleared so the remaining ones, such as lighting and macros, stay
    // pending. The reading is forgotten only when nothing is left.
    kept.found.keys = false;
    kept.found.gamingMode = false;
    kept.found.differingKeys.clear();
    const KeyboardDifferences::Found left = kept.found;
    if (!left.any())
        forget();
    return left;
}

void KeyboardCheck::forget()
{
    kept = Reading();
}
