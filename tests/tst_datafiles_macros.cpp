// Macro files: the encoder and decoder, the library at start-up, saving, slots, names, import and export (bridge/).

#include "BridgeFixture.h"
#include "DataFilesFixture.h"
#include "FakeDialogs.h"

// Checks the macro stack from the byte format up to the window's file commands. MacroEncoder turns
// action strings into words and then into a 128-byte slot buffer stored low byte first, and
// MacroDecoder reads such a buffer back; the round-trip and random-payload tests tie the two
// together. The MacroLibrary tests run in a QTemporaryDir and cover naming, the start-up reconcile
// that gives each slot one file, and choosing a free slot. The myQQuickView tests go through
// BridgeFixture, which works on the current directory's modules folder and the q3sim keyboard, and
// afterwards check the files, device traffic, dialogs and notices. Each _data function fills the
// rows that QTest runs through the test of the same name.
class TestDataFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartupEnvironment::ensureThreadPool(); }

    void encoder_data();
    void encoder();
    void deviceBuffer();
    void decoderRoundTrip_data();
    void decoderRoundTrip();
    void decoderRefusesDamagedPayloads_data();
    void decoderRefusesDamagedPayloads();
    void decoderRandomPayloads();
    void createSkipsTakenNames();
    void startupCleanUp();
    void startupCleanUpKeepsBoundFileUnderSlotName();
    void startupCleanUpKeepsActions_data();
    void startupCleanUpKeepsActions();
    void unusableDefinitionTouchesNoFile_data();
    void unusableDefinitionTouchesNoFile();
    void staleLockFilesDoNotStall();
    void saveResendsFirstSeventeenSlots_data();
    void saveResendsFirstSeventeenSlots();
    void savedMacroReachesTheSlot();
    void tooLongMacroWarnsAndSendsNothing();
    void hostileNamesAreRefused_data();
    void hostileNamesAreRefused();
    void macroConfig();
    void macroImportExport();
    void freeSlotForAnUnboundMacro_data();
    void refusedRenameIsSaid_data();
    void refusedRenameIsSaid();
    void freeSlotForAnUnboundMacro();
};

// The expected bytes are the hex of encode's output, which writes each word high byte first. 00 01
// opens the macro, 01 nn presses key nn, 81 nn releases it, 7f 00 starts a delay whose next word
// is its length in 10 ms units, and 00 00 ends it. For example, 2560 ms is 256 units, written 01
// 00.
void TestDataFiles::encoder_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("A down, A up") << QStringList{down("A"), up("A")} << "00 01 01 04 81 04 00 00";
    // 1000 ms is 100 units, which is 0x64.
    QTest::newRow("delay 1000") << QStringList{delay("1000")} << "00 01 7f 00 00 64 00 00";
    // 5 ms is less than one unit, so the delay is kept with the value 00 00 rather than dropped.
    QTest::newRow("delay 5") << QStringList{delay("5")} << "00 01 7f 00 00 00 00 00";
    QTest::newRow("delay 0 skipped") << QStringList{delay("0")} << "00 01 00 00";
    // 25 ms / 10 gives 2 units, and the 5 ms remainder is lost.
    QTest::newRow("delay 25 truncated") << QStringList{delay("25")} << "00 01 7f 00 00 02 00 00";
    QTest::newRow("delay 2560 high byte") << QStringList{delay("2560")} << "00 01 7f 00 01 00 00 00";
    QTest::newRow("delay not a number") << QStringList{delay("ab")} << "00 01 00 00";
    // The negative delay is dropped, but the press after it is still written.
    QTest::newRow("negative delay skipped") << QStringList{delay("-100"), down("A")} << "00 01 01 04 00 00";
    QTest::newRow("empty list") << QStringList{} << "00 01 00 00";
    // Nope has no code in the table, so only the Enter release is written (0x28 = 40).
    QTest::newRow("unknown key") << QStringList{down("Nope"), up("Enter")} << "00 01 81 28 00 00";
    // A table code of 0 is treated like a missing key, so the press gives no word.
    QTest::newRow("key of code 0") << QStringList{down("Dead")} << "00 01 00 00";
    // Strings without a known tag give no word, and neither does the empty string.
    QTest::newRow("unknown tag or short") << QStringList{"A  [Press]", "A", ""} << "00 01 00 00";
}

void TestDataFiles::encoder()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, bytes);
    // A = 4 and Enter = 40 are the codes that appear in the expected bytes; Dead maps to 0.
    const QMap<QString, quint8> table{{"A", 4}, {"Enter", 40}, {"Dead", 0}};
    QCOMPARE(hex(MacroEncoder::encode(actions, table)), bytes);
}

// deviceBuffer swaps each word into device order, so 00 01 becomes 01 00, and pads the result with
// zeros to 128 bytes.
void TestDataFiles::deviceBuffer()
{
    const QByteArray buffer =
        MacroEncoder::deviceBuffer(MacroEncoder::encode({down("A"), up("A")}, {{"A", 4}}));
    QCOMPARE(buffer.size(), 128);
    QCOMPARE(buffer.left(8).toHex(' '), QByteArray("01 00 04 01 04 81 00 00"));
    QCOMPARE(buffer.mid(8), QByteArray(120, '\0'));
}

void TestDataFiles::decoderRoundTrip_data()
{
    // The encoder's cases: what it keeps comes back, what it leaves out does not.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("decoded");
    QTest::newRow("A down, A up") << QStringList{down("A"), up("A")} << QStringList{down("A"), up("A")};
    QTest::newRow("delay 1000") << QStringList{delay("1000")} << QStringList{delay("1000")};
    // 5 ms encodes as 0 units, so it comes back as a zero delay instead of vanishing.
    QTest::newRow("delay 5 kept as 0 units") << QStringList{delay("5")} << QStringList{delay("0")};
    QTest::newRow("delay 0 skipped") << QStringList{delay("0")} << QStringList{};
    // 25 ms loses its remainder when encoded and returns as 20 ms.
    QTest::newRow("delay 25 truncated") << QStringList{delay("25")} << QStringList{delay("20")};
    QTest::newRow("delay 2560 high byte") << QStringList{delay("2560")} << QStringList{delay("2560")};
    // 65535 units, the largest 16-bit value, times 10 ms.
    QTest::newRow("largest delay") << QStringList{delay("655350")} << QStringList{delay("655350")};
    // 655370 ms is 65537 units; only the low 16 bits survive, which is 1 unit and decodes as 10
    // ms.
    QTest::newRow("delay past 16 bits wraps") << QStringList{delay("655370")} << QStringList{delay("10")};
    QTest::newRow("delay not a number") << QStringList{delay("ab")} << QStringList{};
    QTest::newRow("negative delay skipped") << QStringList{delay("-100"), down("A")} << QStringList{down("A")};
    QTest::newRow("empty list") << QStringList{} << QStringList{};
    QTest::newRow("unknown key") << QStringList{down("Nope"), up("Enter")} << QStringList{up("Enter")};
    QTest::newRow("key of code 0") << QStringList{down("Dead")} << QStringList{};
    QTest::newRow("unknown tag or short") << QStringList{"A  [Press]", "A", ""} << QStringList{};
    // Enter and Return share code 40, and the decoder names that code Enter in both places.
    QTest::newRow("shared code reads as the first name")
        << QStringList{down("Return"), up("Enter")} << QStringList{down("Enter"), up("Enter")};
    QTest::newRow("mixed, in order")
        << QStringList{down("Enter"), delay("120"), down("A"), up("Enter"), delay("30"), up("A")}
        << QStringList{down("Enter"), delay("120"), down("A"), up("Enter"), delay("30"), up("A")};
    QStringList fullSlot; // 62 actions: start, 62 words and the end fill 128 bytes
    for (int i = 0; i < 31; ++i)
        fullSlot << down("A") << up("A");
    QTest::newRow("full slot") << fullSlot << fullSlot;
}

// Each row takes the full path: encode, then deviceBuffer, then decode. A clean decode must report
// no problem, ok, and a slot that is not empty, even when no action survives, because the start
// and end markers are still present.
void TestDataFiles::decoderRoundTrip()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, decoded);
    const QMap<QString, quint8> table{{"A", 4}, {"Enter", 40}, {"Return", 40}, {"Dead", 0}};
    const MacroDecoder::Decoded result =
        MacroDecoder::decode(MacroEncoder::deviceBuffer(MacroEncoder::encode(actions, table)), table);
    QCOMPARE(result.problem, QString());
    QVERIFY(result.ok);
    QVERIFY(!result.empty);
    QCOMPARE(result.actions, decoded);
}

// These payloads are in device order, so each word reads as its second byte then its first. The
// problem text prints a pair in that order and gives the byte offset of the word. ok with empty
// marks a blank slot, ok without empty marks a macro, and any failure leaves actions empty.
void TestDataFiles::decoderRefusesDamagedPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("problem");
    const QStringList none;

    // Zero bytes, whether padded or absent, read as an unused slot rather than as damage.
    QTest::newRow("all zeros: empty slot") << slotPayload("") << true << true << none << "";
    QTest::newRow("no bytes: empty slot") << QByteArray() << true << true << none << "";
    // A start and an end with nothing between them is a valid macro with no actions, not an empty
    // slot.
    QTest::newRow("start and end only") << slotPayload("0100 0000") << true << false << none << "";
    // 2c 01 is 0x012c = 300 units, which is 3000 ms.
    QTest::newRow("delay value is little-endian")
        << slotPayload("0100 007f 2c01 0000") << true << false << QStringList{delay("3000")} << "";
    // Inside a delay the next word is always the value, so 00 00 there is a zero delay and not the
    // end marker.
    QTest::newRow("delay value 00 00 is not the end")
        << slotPayload("0100 007f 0000 0401 0000") << true << false << QStringList{delay("0"), down("A")} << "";
    // Decoding stops at the first end marker, so the 12 05 after it is never checked.
    QTest::newRow("bytes after the end are not read")
        << slotPayload("0100 0481 0000 1205 ffff") << true << false << QStringList{up("A")} << "";

    QTest::newRow("start marker high byte first")
        << slotPayload("0001 0401 0000") << false << false << none << "no start marker";
    QTest::newRow("start marker not first")
        << slotPayload("0000 0100 0000") << false << false << none << "no start marker";
    QTest::newRow("one byte") << QByteArray::fromHex("01") << false << false << none << "no start marker";
    // 12 05 at offset 4 is the word 0x0512. It is neither a press, a release nor a delay, so it is
    // reported high byte first.
    QTest::newRow("unknown pair")
        << slotPayload("0100 0401 1205 0000") << false << false << none << "unknown pair 05 12 at byte 4";
    QTest::newRow("second start marker")
        << slotPayload("0100 0100 0000") << false << false << none << "unknown pair 00 01 at byte 2";
    // A delay marker needs a zero low byte; 04 7f reads as 0x7F04 and is refused.
    QTest::newRow("pause marker with a code")
        << slotPayload("0100 047f 0100 0000") << false << false << none << "unknown pair 7F 04 at byte 2";
    // a5 81 releases code 0xA5, which has no name in this table.
    QTest::newRow("unnamed key")
        << slotPayload("0100 0401 a581 0000") << false << false << none << "no name for key code 0xA5";
    // Dead maps to 0 in the table, yet a key of code 0 is still refused as having no name.
    QTest::newRow("key code 0") << slotPayload("0100 0001 0000") << false << false << none
                                << "no name for key code 0x00";
    QTest::newRow("short, no end") << QByteArray::fromHex("0100 0401") << false << false << none
                                   << "no end marker";
    // A single trailing 00 is not a whole word, so it cannot end the macro.
    QTest::newRow("odd byte is not half an end")
        << QByteArray::fromHex("0100 0401 00") << false << false << none << "no end marker";
    // The delay marker is the last word and has no value word after it.
    QTest::newRow("delay without its value at the end")
        << QByteArray::fromHex("0100 007f") << false << false << none << "no end marker";
    // Full 128 bytes without an end; what lies beyond them is not read.
    QTest::newRow("full, end only past 128 bytes")
        << startAndPresses(63) + QByteArray(2, '\0') << false << false << none << "no end marker";
    // The delay marker takes the last word of the 128 bytes, so its value falls outside them.
    QTest::newRow("delay value only past 128 bytes")
        << startAndPresses(62) + QByteArray::fromHex("007f 0100 0000") << false << false << none
        << "no end marker";
    QStringList tooLong;
    for (int i = 0; i < 63; ++i)
        tooLong << down("A");
    // 63 presses need 2 + 126 + 2 = 130 bytes, so no end marker lies within the 128 bytes the
    // decoder reads.
    QTest::newRow("encoding too long for the slot")
        << MacroEncoder::deviceBuffer(MacroEncoder::encode(tooLong, {{"A", 4}})) << false << false << none
        << "no end marker";
}

void TestDataFiles::decoderRefusesDamagedPayloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, ok);
    QFETCH(bool, empty);
    QFETCH(QStringList, actions);
    QFETCH(QString, problem);
    // This table names only codes 4 and 0.
    const MacroDecoder::Decoded result = MacroDecoder::decode(payload, {{"A", 4}, {"Dead", 0}});
    QCOMPARE(result.problem, problem);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.empty, empty);
    QCOMPARE(result.actions, actions);
}

// Fuzzes decode with a fixed seed so that a failure repeats. It checks rules that hold for any
// input: ok is set exactly when no problem is set, a failure carries no actions and is not empty,
// bytes past 128 never change the result, empty means every byte read is zero, and a clean decode
// re-encodes to the same bytes.
void TestDataFiles::decoderRandomPayloads()
{
    // Codes from 0xF8 up have no name, so that presses of them are refused.
    QMap<QString, quint8> table;
    for (int code = 1; code < 0xF8; ++code)
        table.insert(QString("K%1").arg(code), quint8(code));

    QRandomGenerator random(23);
    // Appends one word low byte first, as the device stores it.
    const auto word = [](QByteArray& bytes, int high, int low) { bytes.append(char(low)).append(char(high)); };
    int decodedMacros = 0;
    int zeroDelays = 0;
    for (int round = 0; round < 4000; ++round) {
        // Lengths run from 0 to 200, so the payloads include both short ones and ones longer than
        // the slot.
        const int length = random.bounded(201);
        QByteArray payload;
        if (round % 2 == 0) {
            // Any bytes.
            for (int i = 0; i < length; ++i)
                payload.append(char(random.bounded(256)));
        } else {
            // Mostly well-formed words, now and then a wrong one, then zeros
            // as the keyboard pads a slot, cut or padded to the length.
            if (random.bounded(20) != 0)
                word(payload, 0x00, 0x01);
            // Up to 39 words follow. Most are presses or releases of codes 1 to 255, and the codes
            // from 0xF8 up fail the table lookup.
            for (int n = random.bounded(40); n > 0; --n) {
                switch (random.bounded(60)) {
                // One time in 60 the word is arbitrary, which is usually an unknown pair.
                case 0: word(payload, random.bounded(256), random.bounded(256)); break;
                // A delay with the value zero; it feeds the zero-delay count checked at the end.
                case 1: word(payload, 0x7F, 0x00); word(payload, 0x00, 0x00); break;
                // Six times in 60 the word is a delay with a random 16-bit value.
                case 2: case 3: case 4: case 5: case 6: case 7:
                    word(payload, 0x7F, 0x00);
                    word(payload, random.bounded(256), random.bounded(256));
                    break;
                default: word(payload, random.bounded(2) ? 0x01 : 0x81, 1 + random.bounded(255)); break;
                }
            }
            // One time in ten the end marker is left out.
            if (random.bounded(10) != 0)
                word(payload, 0x00, 0x00);
            // The words are cut to the drawn length, or padded with zeros if they fell short;
            // cutting can drop the end marker.
            payload = payload.left(length);
            payload.append(QByteArray(length - payload.size(), '\0'));
        }
        // The hex dump is the failure message, so a failing case can be replayed by hand.
        const QString seen = payload.toHex(' ');

        const MacroDecoder::Decoded result = MacroDecoder::decode(payload, table);
        QVERIFY2(result.ok == result.problem.isEmpty(), qPrintable(seen));
        if (!result.ok)
            QVERIFY2(result.actions.isEmpty() && !result.empty, qPrintable(seen));
        // deviceBufferSize is the 128-byte slot, so a longer payload must decode exactly as its
        // first 128 bytes do.
        if (payload.size() > MacroEncoder::deviceBufferSize) {
            const MacroDecoder::Decoded first128 =
                MacroDecoder::decode(payload.left(MacroEncoder::deviceBufferSize), table);
            QVERIFY2(result.ok == first128.ok && result.problem == first128.problem
                         && result.actions == first128.actions,
                     qPrintable(seen));
        }
        // An empty result is allowed only when every byte read is zero, whether the payload is
        // shorter or longer than the slot.
        if (result.empty)
            QVERIFY2(payload.left(MacroEncoder::deviceBufferSize).count('\0')
                         == qMin(payload.size(), MacroEncoder::deviceBufferSize),
                     qPrintable(seen));
        if (!result.ok || result.empty)
            continue;

        ++decodedMacros;
        const QList<uchar> encoded = MacroEncoder::encode(result.actions, table);
        // A zero delay decodes from the value 00 00, but encode drops it, so the bytes would
        // differ; the decoded actions are compared instead.
        if (result.actions.contains(delay("0"))) {
            ++zeroDelays;
            // The encoder leaves zero delays out; everything else comes back.
            QStringList kept = result.actions;
            kept.removeAll(delay("0"));
            QVERIFY2(MacroDecoder::decode(MacroEncoder::deviceBuffer(encoded), table).actions == kept,
                     qPrintable(seen));
        } else {
            // Without zero delays, the re-encoded buffer must match the payload byte for byte up
            // to the encoded length; anything after the end marker is ignored.
            QVERIFY2(MacroEncoder::deviceBuffer(encoded).left(encoded.size()) == payload.left(encoded.size()),
                     qPrintable(seen));
        }
    }
    // Enough inputs decode for the re-encoding to have been checked.
    QVERIFY2(decodedMacros > 500 && zeroDelays > 20,
             qPrintable(QString("%1 decoded, %2 with a zero delay").arg(decodedMacros).arg(zeroDelays)));
}

// Names are numbered from 001, and create takes the lowest free number: 002 between 001 and 003,
// then 004 once 002 exists. A new macro is unbound, with index -1 and repeat 1.
void TestDataFiles::createSkipsTakenNames()
{
    QTemporaryDir dir;
    MacroLibrary lib(dir.path());
    BridgeFixture::write(dir.filePath("Macro. 001.bin"), "[config]\nindex=0\n");
    BridgeFixture::write(dir.filePath("Macro. 003.bin"), "[config]\nindex=2\n");
    QCOMPARE(lib.create(), QString("Macro. 002"));
    QCOMPARE(lib.loadConfig("Macro. 002"), (QVariantList{-1, 1}));
    QCOMPARE(lib.create(), QString("Macro. 004"));
}

// reconcile(4) covers slots 0 to 3. The three files removed are b.bin as a second claim on slot 0,
// d.bin as unbound and e.bin as pointing past slot 3; none of them holds any actions. Slots 1 and
// 3 are left without a file and get new ones named after the slot number plus one.
void TestDataFiles::startupCleanUp()
{
    QTemporaryDir dir;
    MacroLibrary lib(dir.path());
    BridgeFixture::write(dir.filePath("a.bin"), "[config]\nindex=0\n");
    BridgeFixture::write(dir.filePath("b.bin"), "[config]\nindex=0\n");
    BridgeFixture::write(dir.filePath("c.bin"), "[config]\nindex=2\n");
    BridgeFixture::write(dir.filePath("d.bin"), "[config]\nindex=-1\n");
    BridgeFixture::write(dir.filePath("e.bin"), "[config]\nindex=4\n");

    // reconcile returns the files it removed.
    const QStringList removed = lib.reconcile(4);
    QCOMPARE(removed.size(), 3);
    QCOMPARE(lib.fileNames(),
             (QStringList{"a.bin", "c.bin", "Macro. 002.bin", "Macro. 004.bin"}));
    QCOMPARE(lib.loadConfig("Macro. 002"), (QVariantList{1, 1}));
    QCOMPARE(lib.loadConfig("Macro. 004"), (QVariantList{3, 1}));
}

void TestDataFiles::startupCleanUpKeepsBoundFileUnderSlotName()
{
    // "Macro. 002" is kept for slot 2; slot 1's own name is taken.
    QTemporaryDir dir;
    MacroLibrary lib(dir.path());
    BridgeFixture::write(dir.filePath("Macro. 001.bin"), "[config]\nindex=0\n");
    BridgeFixture::write(dir.filePath("Macro. 002.bin"),
                         "[config]\nindex=2\ntotal=1\n[macro]\n0=\"A    [Down]\"\n");
    // Slot 1's own name, Macro. 002, is already used by the slot-2 file, so slot 1's new file
    // takes the next free name, Macro. 003.
    lib.reconcile(3);
    QCOMPARE(lib.loadConfig("Macro. 002"), (QVariantList{2, 1}));
    // The slot-2 file keeps its action as well as its name.
    QCOMPARE(lib.load("Macro. 002"), QStringList{down("A")});
    QCOMPARE(lib.fileNames().size(), 3);
    QCOMPARE(lib.loadConfig("Macro. 003"), (QVariantList{1, 1}));
}

void TestDataFiles::startupCleanUpKeepsActions_data()
{
    // Slot 0 is taken by a.bin; x.bin is the file under test.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("index");  // x.bin's binding afterwards; -2: byte for byte unchanged; -3: removed
    QTest::addColumn<bool>("told");  // a line names x.bin on standard error
    const QByteArray actions = "[macro]\n0=A    [Down]\n1=A      [Up]\n";
    // Each bad claim keeps the file's actions but leaves it unbound, and the clean-up reports it
    // once.
    QTest::newRow("index far out of range") << "[config]\nindex=99999\ntotal=2\n" + actions << -1 << true;
    QTest::newRow("negative index") << "[config]\nindex=-7\ntotal=2\n" + actions << -1 << true;
    QTest::newRow("index not a number") << "[config]\nindex=seven\ntotal=2\n" + actions << -1 << true;
    QTest::newRow("second claim on a slot") << "[config]\nindex=0\ntotal=2\n" + actions << -1 << true;
    // With no config section the file quietly reads as unbound.
    QTest::newRow("truncated before its binding") << QByteArray("[macro]\n0=A    [Down]\n1=A   ") << -1 << false;
    QTest::newRow("deliberately unbound") << "[config]\nindex=-1\ntotal=2\n" + actions << -1 << false;
    // Bytes that do not parse as a settings file are neither removed nor rewritten.
    QTest::newRow("random bytes") << QByteArray("\x8f\x03[\xff\x00=\x91\xe2garbage\x01\x02\n\xfe\xfd", 20) << -2 << false;
    // Files that hold nothing, or only other sections, contain no macro and are removed.
    QTest::newRow("zero bytes") << QByteArray() << -3 << false;
    QTest::newRow("foreign settings file") << QByteArray("[window]\nwidth=3\n") << -3 << false;
}

void TestDataFiles::startupCleanUpKeepsActions()
{
    QFETCH(QByteArray, file);
    QFETCH(int, index);
    QFETCH(bool, told);
    QTemporaryDir dir;
    MacroLibrary lib(dir.path());
    BridgeFixture::write(dir.filePath("a.bin"), "[config]\nindex=0\ntotal=0\n");
    BridgeFixture::write(dir.filePath("x.bin"), file);
    // The actions are read before the clean-up so the comparison afterwards shows that none were
    // lost.
    const QStringList before = lib.load("x");

    // Messages are collected only around reconcile, so the count of lines naming x.bin belongs to
    // it alone.
    messages.clear();
    qInstallMessageHandler(collectMessages);
    QStringList unbound;
    // The third argument receives the names that reconcile unbound.
    const QStringList removed = lib.reconcile(3, nullptr, &unbound);
    qInstallMessageHandler(nullptr);
    const QStringList naming = messages.filter("x.bin");
    QCOMPARE(naming.size(), told ? 1 : 0);
    // The window names what the clean-up unbound.
    QCOMPARE(unbound, told ? QStringList{"x"} : QStringList{});
    if (index == -3) {
        QCOMPARE(removed, QStringList{dir.filePath("x.bin")});
        QVERIFY(!lib.exists("x"));
    } else {
        QCOMPARE(removed, QStringList{});
        QVERIFY(lib.exists("x"));
        QCOMPARE(lib.load("x"), before);
    }
    if (index == -2) {
        QFile f(dir.filePath("x.bin"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), file);
    } else if (index != -3) {
        QCOMPARE(lib.loadConfig("x").value(0).toInt(), index);
    }
    // Every slot still has exactly one file.
    QSet<int> bound;
    // Files with index -1 may repeat, but each slot from 0 up must appear only once. Slots 1 and
    // 2, free after a.bin took 0, must have been filled.
    for (const QString& name : lib.fileNames()) {
        const int slot = lib.loadConfig(name.chopped(4)).value(0).toInt();
        if (slot >= 0)
            QVERIFY2(!bound.contains(slot), qPrintable(name));
        bound.insert(slot);
    }
    QVERIFY(bound.contains(0) && bound.contains(1) && bound.contains(2));

    // With no usable slot count nothing is decided at all.
    BridgeFixture::write(dir.filePath("y.bin"), "[config]\nindex=-1\ntotal=0\n");
    // reconcile(0) removes nothing, not even y.bin, an empty unbound file of the kind
    // startupCleanUp shows being removed.
    QCOMPARE(lib.reconcile(0), QStringList{});
    QVERIFY(lib.exists("y"));
}

// Each row makes the keyboard definition unusable in a different way: missing, blank, with zero
// macro slots, with a negative profile count, with no keys, or with no setting folder at all.
void TestDataFiles::unusableDefinitionTouchesNoFile_data()
{
    QTest::addColumn<QString>("setting");  // what modules/setting is
    QTest::addColumn<QByteArray>("hwDef"); // HWDef.bin's text; empty: no file
    QTest::newRow("no definition") << "folder" << QByteArray();
    // The definition is a single space, because an empty value means no file is written.
    QTest::newRow("empty definition") << "folder" << QByteArray(" ");
    QTest::newRow("maxMacro 0") << "folder" << QByteArray("[common]\nkbLayoutType=3\nmaxMacro=0\nmaxProfile=3\n") + BridgeFixture::oneKeyLayout;
    QTest::newRow("maxProfile negative") << "folder" << QByteArray("[common]\nkbLayoutType=3\nmaxMacro=32\nmaxProfile=-1\n") + BridgeFixture::oneKeyLayout;
    QTest::newRow("no keys") << "folder" << QByteArray("[common]\nkbLayoutType=3\nmaxMacro=32\nmaxProfile=3\n");
    QTest::newRow("no setting folder") << "missing" << QByteArray();
    QTest::newRow("setting is a file") << "file" << QByteArray();
}

void TestDataFiles::unusableDefinitionTouchesNoFile()
{
    QFETCH(QString, setting);
    QFETCH(QByteArray, hwDef);
    QTemporaryDir dir;
    // Paths under modules/ are relative, so the test runs in a fresh temporary folder.
    QDir::setCurrent(dir.path());
    QDir().mkpath("modules/macro");
    if (setting == "folder")
        QDir().mkpath("modules/setting");
    else if (setting == "file")
        BridgeFixture::write("modules/setting", "not a folder");
    if (!hwDef.isEmpty())
        BridgeFixture::write("modules/setting/HWDef.bin", hwDef);
    // One bound macro with actions and one unbound empty macro. Start-up clean-up removes files
    // like the second, so both surviving shows the clean-up did not run.
    const QByteArray recorded = "[config]\nindex=3\ntotal=2\ndid=0\nrepeat=1\n[macro]\n0=A    [Down]\n1=A      [Up]\n";
    const QByteArray unbound = "[config]\nindex=-1\ntotal=0\n";
    BridgeFixture::write("modules/macro/Macro. 004.bin", recorded);
    BridgeFixture::write("modules/macro/Macro. 040.bin", unbound);

    messages.clear();
    qInstallMessageHandler(collectMessages);
    {
        // The view lives in its own scope so it is destroyed before the files are checked.
        myQQuickView view;
        QCOMPARE(int(view.maxMacro), 0);
        QCOMPARE(int(view.getMaxProfile()), 0);
        view.ui_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7); // no profile to store it in
    }
    qInstallMessageHandler(nullptr);

    QCOMPARE(QDir("modules/macro").entryList(QDir::Files), (QStringList{"Macro. 004.bin", "Macro. 040.bin"}));
    QCOMPARE(readAll("modules/macro/Macro. 004.bin"), recorded);
    QCOMPARE(readAll("modules/macro/Macro. 040.bin"), unbound);
    // The LED call created no profile file.
    QVERIFY(QDir("modules/setting").entryList({"p*.bin"}, QDir::Files).isEmpty());
    const QStringList said = messages.filter("HWDef.bin");
    // The unusable definition is reported exactly once.
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains("cannot be used"), qPrintable(said.first()));
    // Leave the temporary folder before it is deleted at the end of the function.
    QDir::setCurrent(QDir::tempPath());
}

void TestDataFiles::staleLockFilesDoNotStall()
{
    // A killed write left empty lock files; a live process's lock stays.
    BridgeFixture f;
    // The first view is destroyed so that the next view's start-up finds the lock files.
    f.view.reset();
    BridgeFixture::write("modules/setting/p1.bin.lock", "");
    BridgeFixture::write("modules/setting/apConfig.bin.lock", "");
    QDir().mkpath("modules/macro");
    BridgeFixture::write("modules/macro/Macro. 001.bin.lock", "");
    // This lock is held by the test process itself, so it is live and must survive.
    QLockFile held(QDir::current().absoluteFilePath("modules/setting/p2.bin.lock"));
    QVERIFY(held.tryLock(0));

    // The lighting handler is registered again for the new view; the lambda reaches the view
    // through f.
    f.view = std::make_unique<myQQuickView>();
    f.hid->setLightingReportHandler([&f](const QVariantList& l) { f.view->storeLightingReport(l); });
    QVERIFY(!QFile::exists("modules/setting/p1.bin.lock"));
    QVERIFY(!QFile::exists("modules/setting/apConfig.bin.lock"));
    QVERIFY(!QFile::exists("modules/macro/Macro. 001.bin.lock"));
    QVERIFY(QFile::exists("modules/setting/p2.bin.lock"));

    QElapsedTimer clock;
    clock.start();
    // Profile 0 is written to p1.bin, whose stale lock is gone; finishing within 5 seconds shows
    // the write did not wait on that lock.
    f.view->storeLightingReport({7, 5, 3, 1, 2, 9, 9});
    f.view->profiles.flush(0);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QSettings stored("modules/setting/p1.bin", QSettings::IniFormat);
    QCOMPARE(stored.value("color/ledType").toList().value(0).toInt(), 7);
}

// Slots 0 to 16 are sent to the keyboard after a save; slot 17 and an unbound macro are not.
void TestDataFiles::saveResendsFirstSeventeenSlots_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("sent");
    QTest::newRow("slot 0") << 0 << true;
    QTest::newRow("slot 16") << 16 << true;
    QTest::newRow("slot 17") << 17 << false;
    QTest::newRow("unbound") << -1 << false;
}

void TestDataFiles::saveResendsFirstSeventeenSlots()
{
    QFETCH(int, index);
    QFETCH(bool, sent);
    // The definition offers 32 macro slots, so slot 17 exists but lies past the first seventeen.
    BridgeFixture f(QByteArray("[common]\nkbLayoutType=3\nmaxMacro=32\nmaxProfile=3\n") + BridgeFixture::oneKeyLayout);
    f.view->syncFW();
    const QString name = f.view->createMacroIni().toString();
    f.view->setMacroIniConfig(name, {index, 1});
    // The device trace is cleared so only the save's reports are counted.
    q3sim::clearTrace();

    QVERIFY(f.view->saveMacroIni(name, {down("A"), up("A")}).toBool());
    // Device traffic is queued, so the test waits for it before reading the trace.
    f.waitForLink();
    QCOMPARE(f.view->loadMacroIni(name), (QStringList{down("A"), up("A")}));
    QCOMPARE(sentMacroSlots(), sent ? QList<int>{index} : QList<int>{});
    // Saving a macro that has no file fails instead of creating one.
    QVERIFY(!f.view->saveMacroIni("Never made", {}).toBool());
}

void TestDataFiles::savedMacroReachesTheSlot()
{
    BridgeFixture f;
    f.view->syncFW();
    f.view->setMacroIniConfig("Macro. 004", {3, 1});
    f.view->saveMacroIni("Macro. 004", {down("A"), delay("1000"), up("Enter")});
    f.waitForLink();

    // The keyboard's own memory of slot 3, and the same read back over the wire.
    const q3sim::KeyboardState state = q3sim::keyboardState();
    const auto& stored = state.macros[3];
    // 01 00 is the start, 04 01 presses A, 00 7f and 64 00 are a delay of 100 units (1000 ms), 28
    // 81 releases Enter, and 00 00 ends it, followed by 116 zeros to make 128 bytes.
    const QByteArray expected = QByteArray::fromHex("010004 01007f 6400 2881 0000").append(QByteArray(116, '\0'));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(stored.data()), 128), expected);
    // The buffer is prefilled with 0xEE so that any byte the read leaves unset would show.
    std::vector<unsigned char> slot(128, 0xEE);
    f.hid->hid_90H_GetMacroKey(3, slot.data());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(slot.data()), 128), expected);
}

void TestDataFiles::tooLongMacroWarnsAndSendsNothing()
{
    FakeDialogs dialogs;
    BridgeFixture f;
    f.view->syncFW();
    // The expected warning below is built from these first two entries.
    f.view->globalMsgs = QStringList{"Macro", "Too long", "", ""};
    QStringList actions;
    for (int i = 0; i < 32; ++i)
        actions << down("A") << up("A"); // 4 bytes each: 256 + 4
    f.view->setMacroIniConfig("Macro. 001", {0, 1});
    q3sim::clearTrace();
    // The list is too long for the slot, so the save warns and nothing reaches the keyboard.
    f.view->saveMacroIni("Macro. 001", actions);
    f.waitForLink();
    QCOMPARE(dialogs.warnings, QStringList{"Macro|Too long"});
    QCOMPARE(sentMacroSlots(), QList<int>{});

    // 31 pairs and the end fit exactly: 2 + 124 + 2 bytes.
    actions = actions.mid(0, 62);
    actions.removeLast();
    // This list fits, so there is still only one warning and slot 0 is sent once.
    f.view->saveMacroIni("Macro. 001", actions);
    f.waitForLink();
    QCOMPARE(dialogs.warnings.size(), 1);
    QCOMPARE(sentMacroSlots(), QList<int>{0});
}

void TestDataFiles::hostileNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../setting/HWDef";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("slash") << "sub/name";
    QTest::newRow("backslash") << "sub\\name";
    QTest::newRow("empty") << "";
    QTest::newRow("newline") << "bad\nname";
    QTest::newRow("drive") << "C:name";
    QTest::newRow("hidden") << ".x";
    QTest::newRow("dot") << ".";
}

// Each refused name is tried with every macro entry point. None of them may change the macro list,
// touch HWDef.bin, open a file dialog or talk to the keyboard.
void TestDataFiles::hostileNamesAreRefused()
{
    QFETCH(QString, name);
    FakeDialogs dialogs;
    BridgeFixture f;
    const QByteArray hwDef = readAll("modules/setting/HWDef.bin");
    const QStringList before = f.view->getMacroIniNames();
    // An import is pointed at a real definition file, so a dialog that did open would have
    // something to copy.
    dialogs.nextPath = QDir::current().absoluteFilePath("modules/setting/KeyCodeDef.bin");
    q3sim::clearTrace();

    f.view->renameMacroIniFile("Macro. 001", name);
    // The same name is also tried as the source of a rename.
    f.view->renameMacroIniFile(name, "Macro. 099");
    QVERIFY(!f.view->deleteMacroIni(name).toBool());
    QVERIFY(!f.view->saveMacroIni(name, {down("A")}).toBool());
    QCOMPARE(f.view->loadMacroIni(name), QStringList{});
    QCOMPARE(f.view->loadMacroIniConfig(name), QVariantList{});
    f.view->setMacroIniConfig(name, {1, 1});
    f.view->loadMacroIniFromFile(name);
    f.view->saveMacroIniToFile(name);
    f.view->ui_10H_SetMacroKey(0, name);
    f.waitForLink();

    QCOMPARE(f.view->getMacroIniNames(), before);
    QCOMPARE(readAll("modules/setting/HWDef.bin"), hwDef);
    QCOMPARE(dialogs.filters, QStringList{});
    QCOMPARE(q3sim::trace().size(), size_t(0));
}

void TestDataFiles::macroConfig()
{
    BridgeFixture f;
    // Device 0 is selected, so the stored did is 0.
    f.hid->swichCurDevice(0);
    f.view->setMacroIniConfig("Macro. 002", {5, 3});
    QCOMPARE(f.view->loadMacroIniConfig("Macro. 002"), (QVariantList{5, 3}));
    QCOMPARE(QSettings("modules/macro/Macro. 002.bin", QSettings::IniFormat).value("config/did").toInt(), 0);
    QCOMPARE(f.view->loadMacroIniConfig("Missing"), QVariantList{});
    QVERIFY(f.view->deleteMacroIni("Macro. 002").toBool());
    // A second delete of the same macro fails.
    QVERIFY(!f.view->deleteMacroIni("Macro. 002").toBool());
    f.view->renameMacroIniFile("Macro. 003", "Intro");
    QVERIFY(f.view->getMacroIniNames().contains("Intro.bin"));
    QVERIFY(!f.view->getMacroIniNames().contains("Macro. 003.bin"));
    // The window's encoder gives the same bytes for an empty list as MacroEncoder does.
    QCOMPARE(f.view->macroIncode({}), (QList<uchar>{0, 1, 0, 0}));
}

void TestDataFiles::macroImportExport()
{
    FakeDialogs dialogs;
    BridgeFixture f;
    f.view->saveMacroIni("Macro. 001", {down("A")});

    // Export replaces an existing file.
    const QString exported = QDir::current().absoluteFilePath("out.mc");
    // The existing file must be replaced, not appended to.
    BridgeFixture::write(exported, "old");
    dialogs.nextPath = exported;
    f.view->saveMacroIniToFile("Macro. 001");
    QCOMPARE(readAll(exported), readAll("modules/macro/Macro. 001.bin"));
    QCOMPARE(dialogs.filters.last(), QString("Macro(*.mc)"));
    QCOMPARE(dialogs.captions.last(), QString("Save macro “Macro. 001”"));
    // The suggested path is the macro's name with the .mc extension.
    QVERIFY(dialogs.suggested.last().endsWith("/Macro. 001.mc"));
    QCOMPARE(f.view->notices->messageKey(), QString("macroSaved"));

    // Import copies over an existing macro, which keeps its own slot: the
    // file's slot 7 belongs to "Macro. 008" here, and one slot has one macro.
    BridgeFixture::write(exported, "[config]\nindex=7\nrepeat=2\ntotal=1\n[macro]\n0=\"B      [Up]\"\n");
    f.view->loadMacroIniFromFile("Macro. 002");
    QCOMPARE(f.view->loadMacroIni("Macro. 002"), QStringList{up("B")});
    // Repeat 2 comes from the imported file, while the index stays 1.
    QCOMPARE(f.view->loadMacroIniConfig("Macro. 002"), (QVariantList{1, 2}));
    QCOMPARE(f.view->macroLibrary.nameBoundTo(7), QString("Macro. 008"));

    // An unreadable source or a cancelled dialog leave the macro alone.
    const QByteArray before = readAll("modules/macro/Macro. 001.bin");
    dialogs.nextPath = QDir::current().absoluteFilePath("missing.mc");
    f.view->loadMacroIniFromFile("Macro. 001");
    dialogs.nextPath = QDir::current().absoluteFilePath("foreign.mc");
    BridgeFixture::write(dialogs.nextPath, "[config]\nindex=0\ntotal=1\n[macro]\n0=\\x40Variant(\\0\\0\\0G)30)\n");
    f.view->loadMacroIniFromFile("Macro. 001");
    // An empty path stands for a cancelled dialog.
    dialogs.nextPath.clear();
    f.view->loadMacroIniFromFile("Macro. 001");
    QCOMPARE(readAll("modules/macro/Macro. 001.bin"), before);
    // Importing into a macro that does not exist creates nothing.
    dialogs.nextPath = exported;
    f.view->loadMacroIniFromFile("Nothing");
    QVERIFY(!QFile::exists("modules/macro/Nothing.bin"));
}

// Slot n's file is sn.bin, bound to slot n; blank holds no actions and holding holds one.
// usedByKeys lists the slots that keys refer to, and free is the slot freeSlot must return, or -1
// for none.
void TestDataFiles::freeSlotForAnUnboundMacro_data()
{
    QTest::addColumn<QByteArrayList>("slotFiles");  // slot n's file; empty: none
    QTest::addColumn<QList<int>>("usedByKeys");
    QTest::addColumn<int>("free");
    const QByteArray blank("total=0\n");
    const QByteArray holding("total=1\n[macro]\n0=\"A    [Down]\"\n");
    QTest::newRow("a blank slot") << QByteArrayList{holding, blank, holding} << QList<int>{} << 1;
    QTest::newRow("a slot without a file") << QByteArrayList{holding, QByteArray(), holding} << QList<int>{} << 1;
    // Slot 0 is blank but a key uses it, so the first free slot is 1.
    QTest::newRow("a key's slot is not free") << QByteArrayList{blank, blank, holding} << QList<int>{0} << 1;
    QTest::newRow("none free") << QByteArrayList{holding, blank, holding} << QList<int>{1} << -1;
}

// Names that cover the reasons a rename is refused: empty, a path, hidden, too long for a file
// name, and already taken.
void TestDataFiles::refusedRenameIsSaid_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("empty") << QString();
    QTest::newRow("a path") << "a/b";
    QTest::newRow("hidden") << ".hidden";
    QTest::newRow("too long for a file name") << QString(300, 'x');
    QTest::newRow("taken") << "Macro. 002";
}

// A rename the library refuses keeps the macro's name, and the window says
// why instead of snapping back without a word.
void TestDataFiles::refusedRenameIsSaid()
{
    QFETCH(QString, newName);
    BridgeFixture f;
    // The refused rename leaves Macro. 001 in place and shows a notice that names it.
    f.view->renameMacroIniFile("Macro. 001", newName);
    QVERIFY(f.view->macroLibrary.exists("Macro. 001"));
    QCOMPARE(f.view->notices->messageKey(), QString("macroNotRenamed"));
    QVERIFY(f.view->notices->noticeText().contains("the name “Macro. 001”"));
    // The notice stays short even for the 300-character name.
    QVERIFY(f.view->notices->noticeText().size() < 400);

    // A rename that works says nothing.
    f.view->notices->dismissNotice();
    f.view->renameMacroIniFile("Macro. 001", "mine");
    QVERIFY(f.view->macroLibrary.exists("mine"));
    // After a successful rename no notice is shown.
    QVERIFY(!f.view->notices->noticeShown());
}

void TestDataFiles::freeSlotForAnUnboundMacro()
{
    QFETCH(QByteArrayList, slotFiles);
    QFETCH(QList<int>, usedByKeys);
    QFETCH(int, free);
    QTemporaryDir dir;
    MacroLibrary lib(dir.path());
    for (int slot = 0; slot < slotFiles.size(); ++slot) {
        if (!slotFiles.at(slot).isEmpty())
            BridgeFixture::write(dir.filePath(QString("s%1.bin").arg(slot)),
                                 QByteArray("[config]\nindex=") + QByteArray::number(slot) + "\n" + slotFiles.at(slot));
    }
    // mine.bin is the unbound macro with one action that takes the free slot.
    BridgeFixture::write(dir.filePath("mine.bin"), "[config]\nindex=-1\ntotal=1\n[macro]\n0=\"B    [Down]\"\n");

    // freeSlot looks only at slots 0 to count - 1 and skips any slot in usedByKeys.
    QCOMPARE(lib.freeSlot(slotFiles.size(), usedByKeys), free);
    if (free < 0)
        return;
    QVERIFY(lib.bindTo("mine", free, 0));
    // One slot, one macro: the blank file that held it lets it go.
    QCOMPARE(lib.nameBoundTo(free), QString("mine"));
    // No other file, blank or not, may still claim that slot.
    for (const QString& file : lib.fileNames()) {
        if (file != "mine.bin")
            QVERIFY2(lib.loadConfig(file.chopped(4)).value(0).toInt() != free, qPrintable(file));
    }
    // Binding leaves the macro's own action untouched.
    QCOMPARE(lib.load("mine").size(), 1);
}

// Expands to a main that runs every private slot of TestDataFiles; the moc include below provides
// its meta-object.
QTEST_MAIN(TestDataFiles)
#include "tst_datafiles_macros.moc"
