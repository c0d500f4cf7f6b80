/*
 * Checks the conversions between the program's values and the keyboard's bytes, with each _data
 * slot supplying rows to the slot of the same name. A KeyMatrix goes to wire bytes with the
 * firmware's entry shift. fromWire takes it back, filling the position the keyboard does not hold
 * from the program's own matrix, and the same type reads profile byte lists and macro slots. The
 * colour table and the picture planes carry colours in quarters, so values return rounded down to
 * a multiple of 4. LedType maps the lighting sliders' positions to bytes and back. Backlight
 * splits two bytes into fields, and encodeKeeping returns every bit no control touched exactly as
 * it came.
 */
#include "keyboard/Backlight.h"
#include "keyboard/ColourTable.h"
#include "keyboard/KeyCode.h"
#include "keyboard/KeyMatrix.h"
#include "keyboard/LedType.h"
#include "keyboard/Picture.h"

#include <QTest>

// The keyboard's values between the program's units and the keyboard's
// bytes: the key matrix with the firmware's entry shift, the seven-colour
// table and the pictures' planes.
class TestKeyboardValues : public QObject
{
    Q_OBJECT
private slots:
    void matrixShift_data();
    void matrixShift();
    void matrixRoundTrip();
    void matrixFromProfileBytes_data();
    void matrixFromProfileBytes();
    void matrixMacroSlots_data();
    void matrixMacroSlots();
    void colourTable_data();
    void colourTable();
    void pictures_data();
    void pictures();
    void lightingControls_data();
    void lightingControls();
    void lightingBytesShown_data();
    void lightingBytesShown();
    void backlightFields_data();
    void backlightFields();
    void backlightKeepsWhatWasNotTouched();
};

namespace {

// Codes 1000H + position, so every entry is told apart.
KeyMatrix numbered()
{
    QVector<int> codes;
    for (int i = 0; i < KeyMatrix::positions; ++i)
        codes << 0x1000 + i;
    return KeyMatrix(codes);
}

// Reads one entry of the wire bytes low byte first, so entry n is bytes 2n and 2n+1. uchar keeps a
// byte above 0x7F from turning negative.
int wireEntry(const QByteArray& bytes, int entry)
{
    return int(uchar(bytes.at(2 * entry))) | int(uchar(bytes.at(2 * entry + 1))) << 8;
}

}

// Which profile position each keyboard entry holds.
void TestKeyboardValues::matrixShift_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("holds");

    // The rows show entries 61, 77 and 93 each holding the position 16 below, while entry 45 keeps
    // its own. Position 93 therefore sits on no entry.
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("45 keeps its own") << 45 << 45;
    QTest::newRow("61 holds 45") << 61 << 45;
    QTest::newRow("77 holds 61") << 77 << 61;
    QTest::newRow("93 holds 77") << 93 << 77;
    QTest::newRow("after the shift") << 94 << 94;
    QTest::newRow("last") << 127 << 127;
}

void TestKeyboardValues::matrixShift()
{
    QFETCH(int, entry);
    QFETCH(int, holds);
    const QByteArray bytes = numbered().wireBytes();
    // The wire form has a fixed size, checked before any entry is read.
    QCOMPARE(bytes.size(), KeyMatrix::wireSize);
    QCOMPARE(wireEntry(bytes, entry), 0x1000 + holds);
}

// Back from the keyboard, the shift is undone and position 93, which the
// keyboard does not hold, is the program's own.
void TestKeyboardValues::matrixRoundTrip()
{
    const KeyMatrix own = numbered();
    // With the program's own matrix as the source for position 93, a trip to the wire and back
    // gives the same matrix.
    QCOMPARE(KeyMatrix::fromWire(own.wireBytes(), own), own);

    QVector<int> other = own.codes();
    // 0x7777 marks the unheld position, so the test can see that it comes from the second
    // argument.
    other[KeyMatrix::notHeld] = 0x7777;
    const KeyMatrix back = KeyMatrix::fromWire(own.wireBytes(), KeyMatrix(other));
    QCOMPARE(back.at(KeyMatrix::notHeld), 0x7777);
    // Position 77 is read from entry 93, where the shift put it.
    QCOMPARE(back.at(77), 0x1000 + 77);
    // Read as held, entry 93 shows position 77's code.
    QCOMPARE(KeyMatrix::heldOnWire(own.wireBytes()).at(93), 0x1000 + 77);
    // A short answer counts the missing entries as 0.
    QCOMPARE(KeyMatrix::heldOnWire(QByteArray(3, '\x01')).codes().mid(0, 3), (QVector<int>{0x0101, 0x0001, 0}));
}

void TestKeyboardValues::matrixFromProfileBytes_data()
{
    QTest::addColumn<QVector<int>>("bytes");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");

    // Profile bytes come in pairs, low byte first: 0x05 then 0x41 gives 0x4105.
    QTest::newRow("low byte first") << QVector<int>{0x05, 0x41} << 0 << 0x4105;
    // Each value is cut to its low byte before pairing. 0x1FF and -1 both give 0xFF, so the code
    // is 0xFFFF.
    QTest::newRow("each cut to a byte") << QVector<int>{0x1FF, -1} << 0 << 0xFFFF;
    // A list of odd length takes 0 as the missing high byte, and a position past the list reads as
    // 0.
    QTest::newRow("missing count as 0") << QVector<int>{0x04} << 0 << 0x04;
    QTest::newRow("beyond the list") << QVector<int>{0x04, 0} << 1 << 0;
}

void TestKeyboardValues::matrixFromProfileBytes()
{
    QFETCH(QVector<int>, bytes);
    QFETCH(int, position);
    QFETCH(int, code);
    QCOMPARE(KeyMatrix::fromProfileBytes(bytes).at(position), code);
}

void TestKeyboardValues::matrixMacroSlots_data()
{
    QTest::addColumn<QVector<int>>("codes");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<QList<int>>("slotList");
    QTest::addColumn<int>("repeatOfSlot2");

    // Neither 0x04 nor 0x30E9 is a macro key, so there are no slots and slot 2 has no repeat, -1.
    QTest::newRow("none") << QVector<int>{0x04, 0x3000 | 0xE9} << 16 << QList<int>{} << -1;
    // Slots come out ascending and once each: 5, 2, 5 gives {2, 5}. Slot 2's repeat is the 3 given
    // to macroKey.
    QTest::newRow("ascending, each once")
        << QVector<int>{KeyCode::macroKey(5, 1), KeyCode::macroKey(2, 3), KeyCode::macroKey(5, 2)} << 16
        << QList<int>{2, 5} << 3;
    // With a count of 16, slot 16 is past the end and is dropped.
    QTest::newRow("slots the keyboard lacks left out")
        << QVector<int>{KeyCode::macroKey(2, 1), KeyCode::macroKey(16, 1)} << 16 << QList<int>{2} << 1;
    // Two keys sit on slot 2 with repeats 4 and 1; the first in position order gives 4.
    QTest::newRow("first key on a slot gives the repeat")
        << QVector<int>{KeyCode::macroKey(2, 4), KeyCode::macroKey(2, 1)} << 16 << QList<int>{2} << 4;
}

void TestKeyboardValues::matrixMacroSlots()
{
    QFETCH(QVector<int>, codes);
    QFETCH(int, slotCount);
    QFETCH(QList<int>, slotList);
    QFETCH(int, repeatOfSlot2);
    const KeyMatrix matrix(codes);
    QCOMPARE(matrix.macroSlots(slotCount), slotList);
    QCOMPARE(matrix.repeatOf(2), repeatOfSlot2);
}

void TestKeyboardValues::colourTable_data()
{
    QTest::addColumn<QVector<int>>("components");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QVector<int>>("back");

    const QByteArray zeros(ColourTable::wireSize, '\0');
    QByteArray quarters = zeros;
    // Each component is sent as a quarter, rounded towards zero: 255 gives 63, 127 gives 31 and 7
    // gives 1.
    quarters[0] = char(63);
    quarters[1] = char(31);
    quarters[20] = char(1);
    QVector<int> back(ColourTable::size, 0);
    // Read back, each byte is multiplied by 4, so 63 returns as 252 and the two low bits are lost.
    back[0] = 252;
    back[1] = 124;
    back[20] = 4;
    QVector<int> given(ColourTable::size, 0);
    given[0] = 255;
    given[1] = 127;
    given[20] = 7;
    QTest::newRow("quarters, towards zero") << given << quarters << back;

    QVector<int> odd(ColourTable::size, 0);
    odd[0] = 1024;  // 256: its low byte
    odd[1] = -3;    // -0.75 towards zero
    QTest::newRow("beyond the scale") << odd << zeros << QVector<int>(ColourTable::size, 0);
    // A list shorter than the table sends its values first and zeros after. Here 8 goes out as 2
    // and returns as 8, followed by 20 zeros, which makes the read table 21 long.
    QTest::newRow("short list") << QVector<int>{8} << QByteArray("\x02", 1) + QByteArray(63, '\0')
                                << QVector<int>{8} + QVector<int>(20, 0);
}

void TestKeyboardValues::colourTable()
{
    QFETCH(QVector<int>, components);
    QFETCH(QByteArray, wire);
    QFETCH(QVector<int>, back);
    const QByteArray sent = ColourTable(components).wireBytes();
    QCOMPARE(sent, wire);
    // The components read back are the sent quarters times four.
    QCOMPARE(ColourTable::fromWire(sent).components(), back);
    // Only the first 21 bytes of the keyboard's table count.
    QByteArray longer = sent;
    // Byte 40 lies past the 21 components, so changing it leaves the table read back as before.
    longer[40] = char(9);
    QCOMPARE(ColourTable::fromWire(longer).components(), back);
}

void TestKeyboardValues::pictures_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QVector<int>>("entry");  // mode, R, G, B
    QTest::addColumn<QVector<int>>("planes"); // the bytes in the four planes
    QTest::addColumn<QVector<int>>("back");

    // The mode passes through, while the three colours go out as quarters: 255, 128, 3 become 63,
    // 32, 0 and read back as 252, 128, 0.
    QTest::newRow("first key") << 0 << QVector<int>{0x10, 255, 128, 3} << QVector<int>{0x10, 63, 32, 0}
                               << QVector<int>{0x10, 252, 128, 0};
    // Key 127 is the last. Its colours 4, 8 and 12 are multiples of 4, so they survive unchanged.
    QTest::newRow("last key") << 127 << QVector<int>{0x27, 4, 8, 12} << QVector<int>{0x27, 1, 2, 3}
                              << QVector<int>{0x27, 4, 8, 12};
    // 0x130 loses its high bits and goes out as 0x30.
    QTest::newRow("mode cut to a byte") << 5 << QVector<int>{0x130, 0, 0, 0} << QVector<int>{0x30, 0, 0, 0}
                                        << QVector<int>{0x30, 0, 0, 0};
}

void TestKeyboardValues::pictures()
{
    QFETCH(int, key);
    QFETCH(QVector<int>, entry);
    QFETCH(QVector<int>, planes);
    QFETCH(QVector<int>, back);
    // A picture is a flat list of four values per key (mode, then R, G, B), so key k's entry
    // starts at 4 * k.
    QVector<int> values(Picture::values, 0);
    for (int c = 0; c < 4; ++c)
        values[4 * key + c] = entry.at(c);
    // planes() gives four byte arrays, one per value, each indexed by key.
    const auto sent = Picture(values).planes();
    QByteArray all;
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(sent[size_t(c)].size(), Picture::keys);
        QCOMPARE(int(uchar(sent[size_t(c)].at(key))), planes.at(c));
        // The planes are joined in order into one buffer, the form fromPlanes reads.
        all += sent[size_t(c)];
    }
    const Picture read = Picture::fromPlanes(all);
    QCOMPARE(read.list().mid(4 * key, 4), back);
    // Every other key stays empty.
    QCOMPARE(read.list().count(0), Picture::values - 4 + back.count(0));
}

// Every position of the lighting page's sliders and the byte it sends.
void TestKeyboardValues::lightingControls_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("brightness");

    // Speed runs backwards: position 0 sends 0, and positions 1 to 7 send 7 down to 1. Brightness
    // is 9 per position, so position 7 sends 63.
    const int speeds[] = {0, 7, 6, 5, 4, 3, 2, 1};
    const int brightnesses[] = {0, 9, 18, 27, 36, 45, 54, 63};
    for (int p = 0; p < 8; ++p)
        QTest::addRow("position %d", p) << p << speeds[p] << brightnesses[p];
}

void TestKeyboardValues::lightingControls()
{
    QFETCH(int, position);
    QFETCH(int, speed);
    QFETCH(int, brightness);
    QCOMPARE(LedType::speedByte(position), speed);
    // Nothing stored: the position's own value.
    QCOMPARE(LedType::brightnessToSend(position, -1), brightness);
    // brightnessPosition inverts the step: 45 reads as position 5.
    QCOMPARE(LedType::brightnessPosition(brightness), position);
}

// Where a stored byte shows, and what an untouched control sends back.
void TestKeyboardValues::lightingBytesShown_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("speedAt");
    QTest::addColumn<int>("directionAt");
    QTest::addColumn<int>("brightnessAt");
    QTest::addColumn<int>("brightnessSent");  // from brightnessAt, untouched

    // The rows fit these rules. A stored byte from 1 to 7 shows speed at 8 minus the byte, while
    // 0, -1 and anything from 8 up show 1. Odd bytes and -1 show direction 2; even ones show 1.
    QTest::newRow("0") << 0 << 1 << 1 << 0 << 0;
    QTest::newRow("1") << 1 << 7 << 2 << 0 << 1;
    QTest::newRow("2") << 2 << 6 << 1 << 0 << 2;
    QTest::newRow("3") << 3 << 5 << 2 << 0 << 3;
    QTest::newRow("4") << 4 << 4 << 1 << 0 << 4;
    // Brightness shows at the nearest step of 9: 4 is nearer 0, 5 is nearer 9, 40 is nearer 36,
    // and 63 or more sits at 7.
    QTest::newRow("5") << 5 << 3 << 2 << 1 << 5;
    QTest::newRow("6") << 6 << 2 << 1 << 1 << 6;
    QTest::newRow("7") << 7 << 1 << 2 << 1 << 7;
    QTest::newRow("8") << 8 << 1 << 1 << 1 << 8;
    // An untouched brightness sends the stored byte back: 40 stays 40, but 255 goes out as 63 and
    // -1 as 0.
    QTest::newRow("40") << 40 << 1 << 1 << 4 << 40;
    QTest::newRow("63") << 63 << 1 << 2 << 7 << 63;
    QTest::newRow("255") << 255 << 1 << 2 << 7 << 63;
    QTest::newRow("-1") << -1 << 1 << 2 << 0 << 0;
}

void TestKeyboardValues::lightingBytesShown()
{
    QFETCH(int, stored);
    QFETCH(int, speedAt);
    QFETCH(int, directionAt);
    QFETCH(int, brightnessAt);
    QFETCH(int, brightnessSent);
    QCOMPARE(LedType::speedPosition(stored), speedAt);
    QCOMPARE(LedType::directionPosition(stored), directionAt);
    QCOMPARE(LedType::brightnessPosition(stored), brightnessAt);
    QCOMPARE(LedType::brightnessToSend(brightnessAt, stored), brightnessSent);
    // Moved one step, the brightness is the position's own.
    const int moved = brightnessAt == 7 ? 6 : brightnessAt + 1;
    // A moved slider sends its position's own value, whatever was stored.
    QCOMPARE(LedType::brightnessToSend(moved, stored), LedType::brightnessToSend(moved, -1));
}

void TestKeyboardValues::backlightFields_data()
{
    QTest::addColumn<int>("bl0");
    QTest::addColumn<int>("bl1");
    QTest::addColumn<QVector<int>>("fields");  // effect, brightness, speed, colour, direction
    QTest::addColumn<QVector<int>>("encoded");

    // The rows fit this layout: bl0's low five bits are the effect and its top three the
    // brightness, so 0x82 gives effect 2 and brightness 4.
    QTest::newRow("all zero") << 0x00 << 0x00 << QVector<int>{0, 0, 0, 0, 1} << QVector<int>{0x00, 0x00};
    QTest::newRow("effect and brightness") << 0x82 << 0x00 << QVector<int>{2, 4, 0, 0, 1}
                                           << QVector<int>{0x82, 0x00};
    // In bl1, bits 0 to 2 are the raw speed, bits 3 to 5 the colour and bit 6 the direction, shown
    // as 2 when set. Raw speed 3 shows as position 5 and raw 7 as position 1, 8 minus the raw
    // value, while 0 stays 0.
    QTest::newRow("speed 3, colour 5, left") << 0x00 << (3 | 5 << 3 | 1 << 6) << QVector<int>{0, 0, 5, 5, 2}
                                             << QVector<int>{0x00, 3 | 5 << 3 | 1 << 6};
    QTest::newRow("speed 7 at position 1") << 0x1F << 0x07 << QVector<int>{31, 0, 1, 0, 1}
                                           << QVector<int>{0x1F, 0x07};
    // Bit 7 of bl1 has no control: it is not encoded again.
    QTest::newRow("bit 7 of bl1") << 0xFF << 0xFF << QVector<int>{31, 7, 1, 7, 2} << QVector<int>{0xFF, 0x7F};
}

void TestKeyboardValues::backlightFields()
{
    QFETCH(int, bl0);
    QFETCH(int, bl1);
    QFETCH(QVector<int>, fields);
    QFETCH(QVector<int>, encoded);
    const Backlight::Fields f = Backlight::decode(bl0, bl1);
    QCOMPARE((QVector<int>{f.effect, f.brightness, f.speed, f.colour, f.direction}), fields);
    // encode rebuilds the bytes from the fields alone, which is why the last row comes back as
    // 0x7F.
    const Backlight::Bytes bytes = Backlight::encode(f);
    QCOMPARE((QVector<int>{bytes[0], bytes[1]}), encoded);
}

// Controls left where they showed the stored bytes send those bytes back,
// every bit of every pair; a moved control changes its own bits only.
void TestKeyboardValues::backlightKeepsWhatWasNotTouched()
{
    // All 65536 pairs of bytes are tried, so no combination of fields escapes the check.
    for (int bl0 = 0; bl0 < 256; ++bl0) {
        for (int bl1 = 0; bl1 < 256; ++bl1) {
            const Backlight::Fields shown = Backlight::decode(bl0, bl1);
            // encodeKeeping takes the fields to send, the fields that were shown and the original
            // bytes. With nothing moved it must return the original pair, bit 7 of bl1 included,
            // unlike encode.
            const Backlight::Bytes kept = Backlight::encodeKeeping(shown, shown, {bl0, bl1});
            if (kept[0] != bl0 || kept[1] != bl1)
                QFAIL(qPrintable(QString("%1 %2 came back as %3 %4").arg(bl0).arg(bl1).arg(kept[0]).arg(kept[1])));
        }
    }
    Backlight::Fields shown = Backlight::decode(0xE2, 0xFF);
    Backlight::Fields moved = shown;
    // Only the colour moves, from the 7 that 0xFF shows to 2.
    moved.colour = 2;
    const Backlight::Bytes bytes = Backlight::encodeKeeping(moved, shown, {0xE2, 0xFF});
    QCOMPARE(bytes[0], 0xE2);
    // Colour sits in bits 3 to 5 of bl1, mask 0x38. 0xFF with those bits cleared is 0xC7, and 2 <<
    // 3 = 0x10 makes 0xD7, while bl0 keeps 0xE2.
    QCOMPARE(bytes[1], (0xFF & ~0x38) | (2 << 3));
}

// Builds main with no application object, since these slots only convert values.
QTEST_APPLESS_MAIN(TestKeyboardValues)

#include "tst_keyboardvalues.moc"
