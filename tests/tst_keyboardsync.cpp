// The keyboard beside the program: the entry shift undone, the comparison of
// keys, GAMING MODE and macro slots, and taking the keyboard's side into the
// profile file and the macro library.

#include "keyboard/KeyboardAdoption.h"
#include "keyboard/KeyboardDifferences.h"
#include "keyboard/MacroEncoder.h"
#include "keyboard/MacroLibrary.h"
#include "keyboard/ProfileStore.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace KeyboardDifferences;

namespace {

// Key names mapped to the byte values the macro encoder writes. The same table is passed to
// compare, sameMacro and adopt, so that all three read macro actions alike.
const QMap<QString, quint8> table{{"A", 4}, {"B", 5}, {"H", 11}, {"I", 12}};

// Gives every profile position a distinct code, 0x100 plus its index, so a test can tell which
// position an entry came from.
QVector<int> plainCodes()
{
    QVector<int> codes(positions);
    for (int i = 0; i < positions; ++i)
        codes[i] = 0x100 + i;
    return codes;
}

// Turns a list of actions into the bytes a keyboard slot holds. It encodes with the table, then
// lays the result out as the device buffer, the form in which slots are compared.
QByteArray payload(const QStringList& actions)
{
    return MacroEncoder::deviceBuffer(MacroEncoder::encode(actions, table));
}

// Two macros that differ: hi presses H then I, while ab presses A, waits 50 and presses B.
const QStringList hi{"H    [Down]", "H      [Up]", "I    [Down]", "I      [Up]"};
const QStringList ab{"A    [Down]", "A      [Up]", "50   [Delay]", "B    [Down]", "B      [Up]"};

}

class tst_KeyboardSync : public QObject
{
    Q_OBJECT

private slots:
    void shiftIsUndone();
    void differences_data();
    void differences();
    void slotsOfBothSides();
    void adoption_data();
    void adoption();
    void adoptedKeysAndMode();
    void slotNameTaken();
};

// Keyboard 61, 77 and 93 hold profile 45, 61 and 77; profile 93 is not held,
// so it comes from the program and is never compared.
void tst_KeyboardSync::shiftIsUndone()
{
    const QVector<int> codes = plainCodes();
    // The bytes as the keyboard holds them, with the entry shift applied to the program's codes.
    const QByteArray held = keyboardMatrixOf(codes);
    // Read back entry by entry with the shift left in place. Entry 61 therefore shows 0x100 + 45 =
    // 0x12D, and entry 94, past the shift, keeps its own code.
    const QVector<int> onKeyboard = codesOf(held);
    QCOMPARE(onKeyboard.at(45), 0x100 + 45);
    QCOMPARE(onKeyboard.at(61), 0x100 + 45);
    QCOMPARE(onKeyboard.at(77), 0x100 + 61);
    QCOMPARE(onKeyboard.at(93), 0x100 + 77);
    QCOMPARE(onKeyboard.at(94), 0x100 + 94);

    // Undoing the shift gives the codes back. Position 93 is taken from the second argument, which
    // is why 0x7777 placed there shows through.
    QCOMPARE(profileCodesFromKeyboard(held, codes), codes);
    QVector<int> own = codes;
    own[93] = 0x7777;
    QCOMPARE(profileCodesFromKeyboard(held, own).at(93), 0x7777);

    Program program;
    program.codes = codes;
    Keyboard keyboard;
    keyboard.matrixKnown = true;
    keyboard.matrix = held;
    program.codes[93] = 0x0004;  // not held: no difference
    QVERIFY(!compare(program, keyboard, table).keys);
    program.codes[61] = 0x0004;  // held at keyboard 77
    QVERIFY(compare(program, keyboard, table).keys);
}

// Each row sets GAMING MODE and slot 3 on both sides, then says which of the two should be found
// to differ.
void tst_KeyboardSync::differences_data()
{
    QTest::addColumn<int>("programMode");
    QTest::addColumn<int>("keyboardMode");
    QTest::addColumn<QStringList>("programMacro");  // slot 3's bound file; "-" for none
    QTest::addColumn<QByteArray>("keyboardMacro");
    QTest::addColumn<bool>("modeDiffers");
    QTest::addColumn<bool>("macroDiffers");

    const QStringList none{"-"};
    // 128 zero bytes serve as a slot with nothing in it.
    const QByteArray zero(128, '\0');
    QTest::newRow("agree") << 1 << 1 << hi << payload(hi) << false << false;
    QTest::newRow("mode off on the keyboard") << 1 << 0 << hi << payload(hi) << true << false;
    // Mode 7 on the keyboard still matches program mode 1, so the mode is compared only as on or
    // off.
    QTest::newRow("any non-zero mode is on") << 1 << 7 << hi << payload(hi) << false << false;
    // A program mode of -1 is not compared, so even a keyboard at 0 gives no difference.
    QTest::newRow("no expectation") << -1 << 0 << hi << payload(hi) << false << false;
    QTest::newRow("slot empty") << 1 << 1 << hi << zero << false << true;
    QTest::newRow("slot holds another macro") << 1 << 1 << hi << payload(ab) << false << true;
    // An empty action list still matches an empty slot, and so does having no file at all in the
    // next row.
    QTest::newRow("blank file, empty slot") << 1 << 1 << QStringList() << zero << false << false;
    QTest::newRow("no file, empty slot") << 1 << 1 << none << zero << false << false;
    QTest::newRow("no file, slot holds a macro") << 1 << 1 << none << payload(hi) << false << true;
    QByteArray trailing = payload(hi);
    trailing[100] = char(0x55);  // after the end marker: not part of the macro
    QTest::newRow("bytes after the end") << 1 << 1 << hi << trailing << false << false;
    QByteArray foreign = payload(hi);
    foreign[3] = char(0x44);  // a pair the encoder never writes
    QTest::newRow("undecodable slot") << 1 << 1 << hi << foreign << false << true;
}

void tst_KeyboardSync::differences()
{
    QFETCH(int, programMode);
    QFETCH(int, keyboardMode);
    QFETCH(QStringList, programMacro);
    QFETCH(QByteArray, keyboardMacro);
    QFETCH(bool, modeDiffers);
    QFETCH(bool, macroDiffers);

    Program program;
    program.codes = plainCodes();
    // Position 1 gets a code of the same form as the slot codes read in slotsOfBothSides, here
    // with 3 in the low byte.
    program.codes[1] = 0x4103;
    program.gamingMode = programMode;
    // The "-" row leaves slot 3 out of program.macros entirely. The empty list, by contrast,
    // inserts an encoded empty macro.
    if (programMacro != QStringList{"-"})
        program.macros.insert(3, payload(programMacro));
    Keyboard keyboard;
    keyboard.matrixKnown = true;
    // The keyboard's matrix is built from the program's own codes, so the keys never differ and
    // only the mode and the macro are under test.
    keyboard.matrix = keyboardMatrixOf(program.codes);
    keyboard.modeKnown = true;
    keyboard.mode = keyboardMode;
    keyboard.macros.insert(3, keyboardMacro);

    Found found = compare(program, keyboard, table);
    QVERIFY(!found.keys);
    QCOMPARE(found.gamingMode, modeDiffers);
    // Only slot 3 is filled on either side, so the list is either {3} or empty.
    QCOMPARE(found.macroSlots, macroDiffers ? QList<int>{3} : QList<int>{});
    QCOMPARE(found.any(), modeDiffers || macroDiffers);

    // What could not be read is not compared; a macro too long to send
    // cannot be on the keyboard either way.
    keyboard.modeKnown = false;
    program.unsendable.insert(3);
    found = compare(program, keyboard, table);
    // Both the mode and slot 3 are now left out, so no row finds anything, even the ones that
    // differed above.
    QVERIFY(!found.any());
}

// The slots to read are the union of those on the program's keys and those in the keyboard's
// matrix, ascending, each once, and cut to the keyboard's slot count.
void tst_KeyboardSync::slotsOfBothSides()
{
    Program program;
    program.codes = plainCodes();
    program.codes[1] = 0x4105;
    program.codes[2] = 0x4105;
    program.codes[3] = 0x4014;  // slot 20: beyond the keyboard's 16
    QVector<int> other = plainCodes();
    other[7] = 0x4202;
    // The program's keys give 5 twice and 20, which is dropped at a count of 16. The keyboard's
    // entry 7 gives 2, so the answer is {2, 5}.
    QCOMPARE(slotsToRead(program, keyboardMatrixOf(other), 16), (QList<int>{2, 5}));
    // The repeat is read from the keyboard side's codes: 0x4202 gives 2 for slot 2, while slot 5,
    // which no key there uses, gives -1.
    QCOMPARE(repeatModeOf(other, 2), 2);
    QCOMPARE(repeatModeOf(other, 5), -1);
}

// An adopted slot, by what the keyboard holds and what the library holds.
void tst_KeyboardSync::adoption_data()
{
    QTest::addColumn<QByteArray>("keyboardMacro");
    QTest::addColumn<bool>("unboundTwin");        // an unbound file sends the same
    QTest::addColumn<QString>("boundAfter");      // the file bound to slot 3 after
    QTest::addColumn<QStringList>("boundActions");

    // An empty keyboard slot leaves no file bound to slot 3. A new macro gets a file named Slot 3.
    // An unbound file that sends the same macro is bound instead of a new file being made.
    QTest::newRow("empty slot unbinds") << QByteArray(128, '\0') << false << QString() << QStringList();
    QTest::newRow("new macro becomes a file") << payload(ab) << false << QString("Slot 3") << ab;
    QTest::newRow("an unbound twin is bound") << payload(ab) << true << QString("Twin") << ab;
}

void tst_KeyboardSync::adoption()
{
    QFETCH(QByteArray, keyboardMacro);
    QFETCH(bool, unboundTwin);
    QFETCH(QString, boundAfter);
    QFETCH(QStringList, boundActions);

    QTemporaryDir dir;
    MacroLibrary library(dir.path() + "/macro");
    // After reconcile(4) a file is bound to slot 3. It is taken here as the user's own macro and
    // filled with hi, and save is expected to answer 3 for it.
    library.reconcile(4);
    const QString mine = library.nameBoundTo(3);
    QCOMPARE(library.save(mine, hi), 3);
    if (unboundTwin) {
        QCOMPARE(library.createNamed("Twin"), QString("Twin"));
        // Twin waits 55 where the keyboard's macro waits 50, yet the row expects it to be bound
        // and sameMacro to accept it.
        library.save("Twin", {"A    [Down]", "A      [Up]", "55   [Delay]", "B    [Down]", "B      [Up]"});
    }
    ProfileStore profiles;
    // Profile 1 is opened in the temporary directory, so the adoption writes only there.
    profiles.open(1, dir.path());

    Keyboard keyboard;
    keyboard.macros.insert(3, keyboardMacro);
    Found found;
    found.macroSlots = {3};
    // The target hands adopt the profile store, the key group for the profile's entries, the
    // library and the name table.
    KeyboardAdoption::Target target{&profiles, "keydefine3/", &library, table, 0};
    const KeyboardAdoption::Result result = KeyboardAdoption::adopt(keyboard, found, plainCodes(), target);
    // On failure, the problems adopt reports are joined into the test's message.
    QVERIFY2(result.ok, qPrintable(result.problems.join("; ")));

    QCOMPARE(library.nameBoundTo(3), boundAfter);
    if (!boundAfter.isEmpty()) {
        // Only a file created from the keyboard is compared action by action. Twin keeps its own
        // 55 delay, so it is checked through sameMacro alone.
        QVERIFY(sameMacro(payload(library.load(boundAfter)), keyboardMacro, table));
        if (boundAfter == "Slot 3")
            QCOMPARE(library.load(boundAfter), boundActions);
    }
    // The user's own macro is never lost: kept, unbound.
    QCOMPARE(library.load(mine), hi);
    // The user's file reads -1 as its first config value once it is unbound.
    QCOMPARE(library.loadConfig(mine).value(0).toInt(), -1);
    // newMacros names only files that adopt created; binding Twin or unbinding adds none.
    QCOMPARE(result.newMacros, boundAfter == "Slot 3" ? QStringList{"Slot 3"} : QStringList());
}

void tst_KeyboardSync::adoptedKeysAndMode()
{
    QTemporaryDir dir;
    MacroLibrary library(dir.path() + "/macro");
    ProfileStore profiles;
    profiles.open(1, dir.path());
    // The program's own codes differ from plainCodes only at 93, a position the keyboard does not
    // hold, so adoption has to keep 0x29 there.
    QVector<int> own = plainCodes();
    own[93] = 0x29;
    QVector<int> theirs = plainCodes();
    // The keyboard side changes positions 45 and 77. keyboardMatrixOf shifts them, and adopt must
    // undo the shift to land them back at 45 and 77.
    theirs[45] = 0xE0;
    theirs[77] = 0x4001;

    Keyboard keyboard;
    keyboard.matrixKnown = true;
    keyboard.matrix = keyboardMatrixOf(theirs);
    keyboard.modeKnown = true;
    keyboard.mode = 0;
    Found found;
    found.keys = true;
    found.gamingMode = true;
    KeyboardAdoption::Target target{&profiles, "keydefine3/", &library, table, 0};
    QVERIFY(KeyboardAdoption::adopt(keyboard, found, own, target).ok);

    // The profile file stores each position as its low byte then its high byte, in decimal: 0xE0
    // becomes "224", "0", and 0x4001 becomes "1", "64".
    QSettings file(dir.path() + "/p1.bin", QSettings::IniFormat);
    QCOMPARE(file.value("keydefine3/45").toStringList(), (QStringList{"224", "0"}));
    QCOMPARE(file.value("keydefine3/77").toStringList(), (QStringList{"1", "64"}));
    QCOMPARE(file.value("keydefine3/93").toStringList(), (QStringList{"41", "0"}));
    // GAMING MODE takes the keyboard's 0, written under the key that adopt uses.
    QCOMPARE(file.value(KeyboardAdoption::gamingModeKey).toInt(), 0);
}

void tst_KeyboardSync::slotNameTaken()
{
    QTemporaryDir dir;
    MacroLibrary library(dir.path());
    // A name already taken gets " (2)" appended. A name that climbs out of the directory with ../
    // is refused with an empty string.
    QCOMPARE(library.createNamed("Slot 3"), QString("Slot 3"));
    QCOMPARE(library.createNamed("Slot 3"), QString("Slot 3 (2)"));
    QCOMPARE(library.createNamed("../x"), QString());
}

// Builds main with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(tst_KeyboardSync)
#include "tst_keyboardsync.moc"
