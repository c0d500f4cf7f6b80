/*
 * Qt Test cases that drive the language, macro, settings, profile, definition and sound code of
 * the program against files written for each test, and against a simulated keyboard whose HID
 * calls are recorded in the q3sim trace. Most tests build a BridgeFixture, which gives a view
 * (f.view) and a HID link (f.hid) working on relative modules/... paths in the current folder;
 * library-level tests use a QTemporaryDir instead. Data-driven tests pair a *_data slot that adds
 * columns and rows with a test slot that QFETCHes one row at a time. Shared state is reset by each
 * test before it counts anything: the file-level messages list filled while collectMessages is
 * installed, the q3sim trace, and the StorageReport singleton. FakeDialogs stands in for file and
 * warning dialogs: tests set nextPath before a call and read back filters, captions, suggested
 * paths and warnings afterwards.
 */
#include "BridgeFixture.h"
#include "FakeDialogs.h"

#include "app/StartupEnvironment.h"
#include "keyboard/Layout.h"
#include "bridge/KeyCodeTable.h"
#include "bridge/LanguageFiles.h"
#include "bridge/MacroDecoder.h"
#include "bridge/MacroEncoder.h"
#include "bridge/MacroLibrary.h"
#include "bridge/NoticeTexts.h"
#include "bridge/SoundEffects.h"
#include "bridge/WindowNotices.h"
#include "sound/LoopingSoundStream.h"
#include "sound/PhononSoundBackend.h"
#include "storage/DataFileCheck.h"
#include "storage/FileReplace.h"
#include "storage/SettingsCommit.h"
#include "storage/StorageReport.h"
#include "FileSizeLimit.h"
#include "storage/StreamedValueScan.h"

#include <phonon/MediaObject>
#include <phonon/MediaSource>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// Log lines caught while collectMessages is the installed handler; tests clear it first and
// reinstall the default handler before asserting, so a filter over it counts only the calls in
// between.
QStringList messages;
// Message handler for qInstallMessageHandler: keeps only the text and drops the message type and
// context, so tests match on words alone.
void collectMessages(QtMsgType, const QMessageLogContext&, const QString& text)
{
    messages.append(text);
}

// Resident memory of this process in KiB.
long residentKiB()
{
    // /proc/self/statm holds page counts; its second field is resident pages, multiplied by 4 on
    // the assumption of 4 KiB pages. Where the file cannot be opened the result is -1.
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return QString(f.readAll()).split(' ').value(1).toLong() * 4;
}

// Reads a whole file for byte-for-byte comparison; the open is not checked, so a missing file
// reads as an empty byte array.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Build action strings the way the macro code spells them, a key name followed by the encoder's
// tag; delay takes its milliseconds as text so that non-numbers and negatives can be fed in.
QString down(const QString& key) { return key + MacroEncoder::downTag; }
QString up(const QString& key) { return key + MacroEncoder::upTag; }
QString delay(const QString& ms) { return ms + MacroEncoder::delayTag; }

// Formats encoder output as lowercase hex pairs separated by spaces, e.g. {0, 1, 0, 0} becomes "00
// 01 00 00", the form the encoder rows are written in.
QString hex(const QList<uchar>& bytes)
{
    QByteArray b;
    for (uchar c : bytes)
        b.append(char(c));
    return b.toHex(' ');
}

// A slot payload: `head` (bytes in the keyboard's order), zeros up to 128.
QByteArray slotPayload(const QByteArray& head)
{
    // QByteArray::fromHex skips the spaces the rows use to group words. Padding goes up to
    // deviceBufferSize (128); a longer head is kept whole, which lets rows test bytes past the
    // slot.
    QByteArray payload = QByteArray::fromHex(head);
    if (payload.size() < MacroEncoder::deviceBufferSize)
        payload.append(QByteArray(MacroEncoder::deviceBufferSize - payload.size(), '\0'));
    return payload;
}

// The start marker and `count` presses of key 04, filling 2 + 2 * count bytes.
QByteArray startAndPresses(int count)
{
    // "0100" is the start word 00 01 written low byte first, "0401" a press (01) of key 04. With
    // count 63 the result is 2 + 126 = 128 bytes: a full slot with no room for an end word.
    return QByteArray::fromHex("0100") + QByteArray::fromHex("0401").repeated(count);
}

// A language file with the given strings and check value.
QByteArray languageFile(const QStringList& strings, const QString& cs)
{
    // total is the number of strings, cs the check value under test; strings are numbered from 1,
    // and the font family is what getGlobalStrings returns first.
    QByteArray text = "[font]\nfamily=Sans\ntotal=" + QByteArray::number(strings.size())
                      + "\ncs=" + cs.toUtf8() + "\n[strings]\n";
    for (int i = 0; i < strings.size(); ++i)
        text += QByteArray::number(i + 1) + "=" + strings.at(i).toUtf8() + "\n";
    // The fourth message is quoted because QSettings drops unquoted trailing spaces;
    // languageVerification expects "Cannot open " with its space.
    text += "[msg]\n0=Too long\n1=The macro does not fit.\n2=Picture\n3=\"Cannot open \"\n";
    return text;
}

// Sums QString sizes in UTF-16 units, so "Größe" counts 5. This sum is what
// LanguageFiles::checkValue is computed from in languageVerification.
int lengths(const QStringList& strings)
{
    int sum = 0;
    for (const QString& s : strings)
        sum += s.size();
    return sum;
}

// Slot numbers of the macro writes in the trace: feature reports whose byte 1 is 0x10, taking byte
// 3 as the slot. The size check keeps short reports from being indexed past their end.
QList<int> sentMacroSlots()
{
    QList<int> slotsSent;
    for (const q3sim::TraceEntry& e : q3sim::trace())
        if (e.call == "hid_send_feature_report" && e.data.size() > 3 && e.data[1] == 0x10)
            slotsSent << e.data[3];
    return slotsSent;
}

}

class TestDataFiles : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before any test so that every test, including those that build views, starts with
    // the thread pool in place.
    void initTestCase() { StartupEnvironment::ensureThreadPool(); }

    // languages
    void checkValue_data();
    void checkValue();
    void languageVerification_data();
    void everyNoticeIsTranslated();
    void languageVerification();
    void missingLanguageStopsTheLink();
    void displayNames_data();
    void displayNames();
    void sameDisplayNameLaterWins();

    // macros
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

    // settings and profiles
    void settingsList();
    void settingsReset();
    void skinChoice_data();
    void skinChoice();
    void customPicture();
    void profileExport_data();
    void profileExport();
    void profileResetAndImport();
    void profileReplaceFailuresKeepTheProfile_data();
    void profileReplaceFailuresKeepTheProfile();
    void keydefineAndDefaults();
    void replacementIsAlwaysNewer();
    void fullDiskKeepsTheFile_data();
    void fullDiskKeepsTheFile();
    void oddKeysDoNotFailWrites_data();
    void oddKeysDoNotFailWrites();
    void quickSameSizeWritesAreKept();
    void writesOfAnActionGoOnceAtItsEnd_data();
    void writesOfAnActionGoOnceAtItsEnd();

    // definitions
    void hardwareDefinition_data();
    void hardwareDefinition();
    void keyNameTable();

    // values in Qt's binary form
    void streamedValues_data();
    void streamedValues();
    void shippedFilesHoldNoStreamedValue();
    void settingsHoldingStreamedValueAreKeptOnSave();

    // sounds
    void sounds();
    void soundsOffMakeNoPlayers();
    void soundsWithoutPlugin();
    void backgroundLoopKeepsMemoryFlat();
};

void TestDataFiles::checkValue_data()
{
    QTest::addColumn<int>("sum");
    QTest::addColumn<QString>("value");
    // Fixed expected strings for three character sums, zero included; any change to how
    // LanguageFiles::checkValue derives its value shows up as a failed row.
    QTest::newRow("no strings") << 0 << "7418700";
    QTest::newRow("sum 100") << 100 << "17431881";
    QTest::newRow("sum 69") << 69 << "14302220";
}

void TestDataFiles::checkValue()
{
    QFETCH(int, sum);
    QFETCH(QString, value);
    QCOMPARE(LanguageFiles::checkValue(sum), value);
}

// Each shipped language has its own text for every notice of the window; an
// English text among German ones would be a text someone forgot.
void TestDataFiles::everyNoticeIsTranslated()
{
    // The notice keys come from NoticeTexts itself, so a notice added there without translations
    // fails here; the lower bound guards against an empty key list passing trivially.
    const QStringList keys = NoticeTexts().keys();
    QVERIFY(keys.size() > 40);
    const QDir folder(QString(Q3_SOURCE_DIR) + "/modules/i18n");
    const QStringList files = folder.entryList({"lang_*.ini"}, QDir::Files);
    // Exactly four shipped language files are expected, so a file dropped from the folder or a
    // pattern that matches nothing is caught as well.
    QCOMPARE(files.size(), 4);
    for (const QString& file : files) {
        QSettings ini(folder.filePath(file), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        QStringList missing;
        for (const QString& key : keys) {
            // A key that is absent and one that is present but empty both read as an empty string
            // and count as missing.
            if (ini.value("notice/" + key).toString().isEmpty())
                missing << key;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(file + ": " + missing.join(", ")));
    }
}

void TestDataFiles::languageVerification_data()
{
    QTest::addColumn<QStringList>("edited");
    QTest::addColumn<bool>("verified");
    // The check depends only on the total length: replacing a character keeps the sum 7 + 4 + 5 =
    // 16 and still verifies, while adding or removing one makes it 17 or 15 and fails.
    const QStringList original{"OPTIONS", "LOOP", "Größe"};
    QTest::newRow("as written") << original << true;
    QTest::newRow("a character replaced") << QStringList{"OPTIONX", "LOOP", "Größe"} << true;
    QTest::newRow("a character added") << QStringList{"OPTIONS", "LOOPS", "Größe"} << false;
    QTest::newRow("a character removed") << QStringList{"OPTIONS", "LOOP", "Größ"} << false;
}

void TestDataFiles::languageVerification()
{
    QFETCH(QStringList, edited);
    QFETCH(bool, verified);
    BridgeFixture f;
    QDir().mkpath("modules/i18n");
    const QStringList original{"OPTIONS", "LOOP", "Größe"};
    // The check value always comes from the original strings, so the file's cs describes what was
    // written before editing, as it would after a hand edit.
    BridgeFixture::write("modules/i18n/lang_031000.ini",
                         languageFile(edited, LanguageFiles::checkValue(lengths(original))));

    // Expected result: the font family first, then the strings in file order; the [msg] section
    // fills globalMsgs.
    const QStringList strings = f.view->getGlobalStrings("031000");
    QCOMPARE(strings, QStringList{"Sans"} + edited);
    QCOMPARE(f.view->globalMsgs,
             (QStringList{"Too long", "The macro does not fit.", "Picture", "Cannot open "}));
    // Only the sum decides stringsVerified; the HID link reads that flag before it talks to the
    // keyboard.
    QCOMPARE(f.hid->stringsVerified(), verified);

    // The link follows the flag.
    uchar sens = 9;
    // Any HID request would serve; this one sends one feature report when the link is allowed and
    // none when it is blocked.
    f.hid->hid_84H_GetButtonSensitivity(sens);
    QCOMPARE(q3sim::countCalls("hid_send_feature_report"), verified ? 1 : 0);
}

void TestDataFiles::missingLanguageStopsTheLink()
{
    BridgeFixture f;
    // An unknown language code yields a single empty string and four empty messages, and leaves
    // the link blocked.
    QCOMPARE(f.view->getGlobalStrings("099000"), QStringList{""});
    QCOMPARE(f.view->globalMsgs, (QStringList{"", "", "", ""}));
    QVERIFY(!f.hid->stringsVerified());
    // A code shaped like a relative path into another folder is refused the same way, so no file
    // outside the language folder is read as a language.
    QCOMPARE(f.view->getGlobalStrings("../setting/HWDef"), QStringList{""});
    QVERIFY(!f.hid->stringsVerified());
}

void TestDataFiles::displayNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // Codes map to names by their digits; rows cover a code with 000 after the language part and
    // codes with a region part.
    QTest::newRow("English") << "031000" << "ENGLISH";
    QTest::newRow("Chinese, China") << "025044" << "CHINESE (Simp)";
    QTest::newRow("Chinese, Taiwan") << "025208" << "CHINESE (Trad)";
    QTest::newRow("English, United States") << "031225" << "ENGLISH (UNITED STATES)";
    QTest::newRow("German, Germany") << "042082" << "GERMAN (GERMANY)";
    QTest::newRow("Japanese") << "059000" << "JAPANESE";
    QTest::newRow("Korean, Korea") << "066114" << "KOREAN (REPUBLIC OF KOREA)";
    QTest::newRow("French") << "037000" << "FRENCH";
}

void TestDataFiles::displayNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(LanguageFiles::displayName(code), name);
}

void TestDataFiles::sameDisplayNameLaterWins()
{
    QTemporaryDir dir;
    // Each file has only a [font] section with total=0; only the file names differ, two of them
    // starting with the same English code.
    for (const char* file : {"lang_031000.ini", "lang_031000b.ini", "lang_042000.ini"})
        BridgeFixture::write(dir.filePath(file), "[font]\ntotal=0\n");
    const QVariantMap languages = LanguageFiles::list(dir.path());
    // Keys are display names, so files that give the same name yield one entry; the expected list
    // is sorted, as QVariantMap keys are.
    QCOMPARE(languages.keys(), (QStringList{"ENGLISH", "GERMAN"}));
    QCOMPARE(languages.value("ENGLISH").toString(), QString("031000"));
}

void TestDataFiles::encoder_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("bytes");
    // Encoder output is high byte first: start 00 01, A down as 01 04 (flag 01, code 4), A up as
    // 81 04 (flag 81), end 00 00.
    QTest::newRow("A down, A up") << QStringList{down("A"), up("A")} << "00 01 01 04 81 04 00 00";
    // A delay is the word 7f 00 and a value word in units of 10 ms: 1000 ms gives 100 = 0x64,
    // written 00 64.
    QTest::newRow("delay 1000") << QStringList{delay("1000")} << "00 01 7f 00 00 64 00 00";
    // 5 ms is 0 units but the delay is still written; only a delay of 0 ms as given is left out.
    QTest::newRow("delay 5") << QStringList{delay("5")} << "00 01 7f 00 00 00 00 00";
    QTest::newRow("delay 0 skipped") << QStringList{delay("0")} << "00 01 00 00";
    // Division truncates: 25 ms becomes 2 units (20 ms), which decoderRoundTrip reads back as
    // delay 20.
    QTest::newRow("delay 25 truncated") << QStringList{delay("25")} << "00 01 7f 00 00 02 00 00";
    // 2560 ms is 256 units = 0x0100, so the value word's high byte carries it.
    QTest::newRow("delay 2560 high byte") << QStringList{delay("2560")} << "00 01 7f 00 01 00 00 00";
    QTest::newRow("delay not a number") << QStringList{delay("ab")} << "00 01 00 00";
    // A negative delay is dropped and the next action is still encoded.
    QTest::newRow("negative delay skipped") << QStringList{delay("-100"), down("A")} << "00 01 01 04 00 00";
    QTest::newRow("empty list") << QStringList{} << "00 01 00 00";
    // A name not in the table is dropped; Enter's code 40 is 0x28, written with the up flag 81.
    QTest::newRow("unknown key") << QStringList{down("Nope"), up("Enter")} << "00 01 81 28 00 00";
    // A table entry of code 0 is dropped too, since 0 cannot be told apart from padding.
    QTest::newRow("key of code 0") << QStringList{down("Dead")} << "00 01 00 00";
    // Entries without a known tag, a bare key name and an empty string all leave only start and
    // end.
    QTest::newRow("unknown tag or short") << QStringList{"A  [Press]", "A", ""} << "00 01 00 00";
}

void TestDataFiles::encoder()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, bytes);
    // A minimal table so each row controls which names exist; "Dead" gives a name whose code is 0.
    const QMap<QString, quint8> table{{"A", 4}, {"Enter", 40}, {"Dead", 0}};
    QCOMPARE(hex(MacroEncoder::encode(actions, table)), bytes);
}

void TestDataFiles::deviceBuffer()
{
    const QByteArray buffer =
        MacroEncoder::deviceBuffer(MacroEncoder::encode({down("A"), up("A")}, {{"A", 4}}));
    // deviceBuffer swaps each two-byte word into the keyboard's low-byte-first order (00 01
    // becomes 01 00) and pads with zeros to 128 bytes.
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
    // 5 ms encodes as 0 units and so decodes as delay 0; the action survives, its length does not.
    QTest::newRow("delay 5 kept as 0 units") << QStringList{delay("5")} << QStringList{delay("0")};
    QTest::newRow("delay 0 skipped") << QStringList{delay("0")} << QStringList{};
    QTest::newRow("delay 25 truncated") << QStringList{delay("25")} << QStringList{delay("20")};
    QTest::newRow("delay 2560 high byte") << QStringList{delay("2560")} << QStringList{delay("2560")};
    // The value word holds at most 65535 units, 655350 ms.
    QTest::newRow("largest delay") << QStringList{delay("655350")} << QStringList{delay("655350")};
    // 655370 ms is 65537 units, which wraps modulo 65536 to 1 unit, i.e. 10 ms.
    QTest::newRow("delay past 16 bits wraps") << QStringList{delay("655370")} << QStringList{delay("10")};
    QTest::newRow("delay not a number") << QStringList{delay("ab")} << QStringList{};
    QTest::newRow("negative delay skipped") << QStringList{delay("-100"), down("A")} << QStringList{down("A")};
    QTest::newRow("empty list") << QStringList{} << QStringList{};
    // The unknown press is gone, so only Enter's release is decoded.
    QTest::newRow("unknown key") << QStringList{down("Nope"), up("Enter")} << QStringList{up("Enter")};
    QTest::newRow("key of code 0") << QStringList{down("Dead")} << QStringList{};
    QTest::newRow("unknown tag or short") << QStringList{"A  [Press]", "A", ""} << QStringList{};
    // Return and Enter share code 40; decoding gives the name that comes first in the table's key
    // order, here Enter.
    QTest::newRow("shared code reads as the first name")
        << QStringList{down("Return"), up("Enter")} << QStringList{down("Enter"), up("Enter")};
    QTest::newRow("mixed, in order")
        << QStringList{down("Enter"), delay("120"), down("A"), up("Enter"), delay("30"), up("A")}
        << QStringList{down("Enter"), delay("120"), down("A"), up("Enter"), delay("30"), up("A")};
    QStringList fullSlot; // 62 actions: start, 62 words and the end fill 128 bytes
    // 31 pairs of 2-byte words: 2 + 124 + 2 = 128 bytes, the largest macro that still has its end
    // word in the slot.
    for (int i = 0; i < 31; ++i)
        fullSlot << down("A") << up("A");
    QTest::newRow("full slot") << fullSlot << fullSlot;
}

void TestDataFiles::decoderRoundTrip()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, decoded);
    // Return shares Enter's code so one row can show which name a shared code decodes to.
    const QMap<QString, quint8> table{{"A", 4}, {"Enter", 40}, {"Return", 40}, {"Dead", 0}};
    const MacroDecoder::Decoded result =
        MacroDecoder::decode(MacroEncoder::deviceBuffer(MacroEncoder::encode(actions, table)), table);
    // Every encoder output goes through deviceBuffer and must decode without a problem and never
    // read as an empty slot, since the start word is always there.
    QCOMPARE(result.problem, QString());
    QVERIFY(result.ok);
    QVERIFY(!result.empty);
    QCOMPARE(result.actions, decoded);
}

void TestDataFiles::decoderRefusesDamagedPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("problem");
    const QStringList none;

    // All zeros, like a slot the keyboard never wrote, is ok and empty with no actions.
    QTest::newRow("all zeros: empty slot") << slotPayload("") << true << true << none << "";
    // A zero-length payload is treated as empty the same way, so a failed or short read does not
    // become a decode error.
    QTest::newRow("no bytes: empty slot") << QByteArray() << true << true << none << "";
    // Start then end with nothing between is a valid macro without actions, not an empty slot.
    QTest::newRow("start and end only") << slotPayload("0100 0000") << true << false << none << "";
    // Bytes 2c 01 read low byte first give 0x012c = 300 units, i.e. 3000 ms.
    QTest::newRow("delay value is little-endian")
        << slotPayload("0100 007f 2c01 0000") << true << false << QStringList{delay("3000")} << "";
    // The word after a delay marker is always its value, even 00 00, so it cannot end the macro;
    // decoding goes on to A down.
    QTest::newRow("delay value 00 00 is not the end")
        << slotPayload("0100 007f 0000 0401 0000") << true << false << QStringList{delay("0"), down("A")} << "";
    // Decoding stops at the first end word; the unknown words after it would otherwise fail the
    // payload.
    QTest::newRow("bytes after the end are not read")
        << slotPayload("0100 0481 0000 1205 ffff") << true << false << QStringList{up("A")} << "";

    // The start word must be 01 00 in the first two bytes; the same bytes swapped, or a start word
    // later on, fail.
    QTest::newRow("start marker high byte first")
        << slotPayload("0001 0401 0000") << false << false << none << "no start marker";
    QTest::newRow("start marker not first")
        << slotPayload("0000 0100 0000") << false << false << none << "no start marker";
    QTest::newRow("one byte") << QByteArray::fromHex("01") << false << false << none << "no start marker";
    // The problem names the word high byte first (bytes 12 05 read as 05 12) and its byte offset
    // from the payload start.
    QTest::newRow("unknown pair")
        << slotPayload("0100 0401 1205 0000") << false << false << none << "unknown pair 05 12 at byte 4";
    // A start word inside the body is not a marker there but an unknown word.
    QTest::newRow("second start marker")
        << slotPayload("0100 0100 0000") << false << false << none << "unknown pair 00 01 at byte 2";
    // Only 7f with low byte 00 is a delay marker; 7f with a code is unknown.
    QTest::newRow("pause marker with a code")
        << slotPayload("0100 047f 0100 0000") << false << false << none << "unknown pair 7F 04 at byte 2";
    // A key code the table has no name for fails the whole payload, with the code shown in hex.
    QTest::newRow("unnamed key")
        << slotPayload("0100 0401 a581 0000") << false << false << none << "no name for key code 0xA5";
    QTest::newRow("key code 0") << slotPayload("0100 0001 0000") << false << false << none
                                << "no name for key code 0x00";
    // Running out of bytes before an end word fails even when every word read was valid.
    QTest::newRow("short, no end") << QByteArray::fromHex("0100 0401") << false << false << none
                                   << "no end marker";
    // A trailing single zero byte is not half an end word.
    QTest::newRow("odd byte is not half an end")
        << QByteArray::fromHex("0100 0401 00") << false << false << none << "no end marker";
    // A delay marker whose value word is missing fails the same way as a missing end.
    QTest::newRow("delay without its value at the end")
        << QByteArray::fromHex("0100 007f") << false << false << none << "no end marker";
    // Full 128 bytes without an end; what lies beyond them is not read.
    QTest::newRow("full, end only past 128 bytes")
        << startAndPresses(63) + QByteArray(2, '\0') << false << false << none << "no end marker";
    // 2 + 124 bytes of presses put the delay marker at bytes 126 and 127, so its value and the end
    // lie past the slot.
    QTest::newRow("delay value only past 128 bytes")
        << startAndPresses(62) + QByteArray::fromHex("007f 0100 0000") << false << false << none
        << "no end marker";
    QStringList tooLong;
    for (int i = 0; i < 63; ++i)
        tooLong << down("A");
    // 63 presses need 2 + 126 + 2 = 130 bytes; the end word falls past 128 and the decoder, which
    // reads no further, reports it missing.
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
    // A small table: A is code 4, and Dead exists with code 0 so that the "key code 0" row tests
    // the code, not a missing name.
    const MacroDecoder::Decoded result = MacroDecoder::decode(payload, {{"A", 4}, {"Dead", 0}});
    QCOMPARE(result.problem, problem);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.empty, empty);
    QCOMPARE(result.actions, actions);
}

void TestDataFiles::decoderRandomPayloads()
{
    // Codes from 0xF8 up have no name, so that presses of them are refused.
    QMap<QString, quint8> table;
    // Codes 1 to 247 get the names K1 to K247; code 0 has no name either.
    for (int code = 1; code < 0xF8; ++code)
        table.insert(QString("K%1").arg(code), quint8(code));

    // A fixed seed makes every round repeatable, and each failure prints the payload in hex.
    QRandomGenerator random(23);
    // Appends a word in the keyboard's order: low byte first, then high.
    const auto word = [](QByteArray& bytes, int high, int low) { bytes.append(char(low)).append(char(high)); };
    int decodedMacros = 0;
    int zeroDelays = 0;
    for (int round = 0; round < 4000; ++round) {
        // Lengths 0 to 200, so about a third of payloads run past the 128-byte slot.
        const int length = random.bounded(201);
        QByteArray payload;
        // Even rounds are plain random bytes; odd rounds are built from words so that enough
        // payloads decode to test re-encoding.
        if (round % 2 == 0) {
            // Any bytes.
            for (int i = 0; i < length; ++i)
                payload.append(char(random.bounded(256)));
        } else {
            // Mostly well-formed words, now and then a wrong one, then zeros
            // as the keyboard pads a slot, cut or padded to the length.
            if (random.bounded(20) != 0)
                word(payload, 0x00, 0x01);
            // Up to 39 words; the start word is left out in 1 of 20 rounds.
            for (int n = random.bounded(40); n > 0; --n) {
                switch (random.bounded(60)) {
                // 1 in 60: an arbitrary word, usually unknown.
                case 0: word(payload, random.bounded(256), random.bounded(256)); break;
                // 1 in 60: a delay with value 0, which feeds the zero-delay branch below.
                case 1: word(payload, 0x7F, 0x00); word(payload, 0x00, 0x00); break;
                // 6 in 60: a delay with a random value.
                case 2: case 3: case 4: case 5: case 6: case 7:
                    word(payload, 0x7F, 0x00);
                    word(payload, random.bounded(256), random.bounded(256));
                    break;
                // The remaining 52 in 60: a press (01) or release (81) of a code from 1 to 255, so
                // codes from 0xF8 up hit the no-name refusal.
                default: word(payload, random.bounded(2) ? 0x01 : 0x81, 1 + random.bounded(255)); break;
                }
            }
            // 9 rounds in 10 get an end word; the rest test the missing end.
            if (random.bounded(10) != 0)
                word(payload, 0x00, 0x00);
            // Cut to the drawn length or padded with zeros up to it, so ends may be lost and
            // padding may follow.
            payload = payload.left(length);
            payload.append(QByteArray(length - payload.size(), '\0'));
        }
        const QString seen = payload.toHex(' ');

        const MacroDecoder::Decoded result = MacroDecoder::decode(payload, table);
        // ok and an empty problem must always agree.
        QVERIFY2(result.ok == result.problem.isEmpty(), qPrintable(seen));
        // A failed decode returns no partial actions and is never reported as an empty slot.
        if (!result.ok)
            QVERIFY2(result.actions.isEmpty() && !result.empty, qPrintable(seen));
        // Bytes past 128 must never change the outcome: decoding the first 128 alone gives the
        // same result.
        if (payload.size() > MacroEncoder::deviceBufferSize) {
            const MacroDecoder::Decoded first128 =
                MacroDecoder::decode(payload.left(MacroEncoder::deviceBufferSize), table);
            QVERIFY2(result.ok == first128.ok && result.problem == first128.problem
                         && result.actions == first128.actions,
                     qPrintable(seen));
        }
        // Empty only when every byte read (at most 128) is zero; for a zero-length payload both
        // counts are 0.
        if (result.empty)
            QVERIFY2(payload.left(MacroEncoder::deviceBufferSize).count('\0')
                         == qMin(payload.size(), MacroEncoder::deviceBufferSize),
                     qPrintable(seen));
        // Only successful, non-empty decodes go on to the re-encoding check.
        if (!result.ok || result.empty)
            continue;

        ++decodedMacros;
        // Re-encoding uses the same table, so every decoded name maps back to its code.
        const QList<uchar> encoded = MacroEncoder::encode(result.actions, table);
        // The encoder drops delay 0, so these macros are compared by their actions after the zero
        // delays are removed.
        if (result.actions.contains(delay("0"))) {
            ++zeroDelays;
            // The encoder leaves zero delays out; everything else comes back.
            QStringList kept = result.actions;
            kept.removeAll(delay("0"));
            QVERIFY2(MacroDecoder::decode(MacroEncoder::deviceBuffer(encoded), table).actions == kept,
                     qPrintable(seen));
        } else {
            // Otherwise the re-encoded bytes up to the end word must equal the payload's own first
            // bytes.
            QVERIFY2(MacroEncoder::deviceBuffer(encoded).left(encoded.size()) == payload.left(encoded.size()),
                     qPrintable(seen));
        }
    }
    // Enough inputs decode for the re-encoding to have been checked.
    QVERIFY2(decodedMacros > 500 && zeroDelays > 20,
             qPrintable(QString("%1 decoded, %2 with a zero delay").arg(decodedMacros).arg(zeroDelays)));
}

void TestDataFiles::createSkipsTakenNames()
{
    QTemporaryDir dir;
    MacroLibrary lib(dir.path());
    BridgeFixture::write(dir.filePath("Macro. 001.bin"), "[config]\nindex=0\n");
    BridgeFixture::write(dir.filePath("Macro. 003.bin"), "[config]\nindex=2\n");
    // create takes the lowest free number: 001 and 003 exist, so 002; the next call skips 003 and
    // gives 004.
    QCOMPARE(lib.create(), QString("Macro. 002"));
    // A new macro is unbound with a repeat count of 1; loadConfig returns {index, repeat}.
    QCOMPARE(lib.loadConfig("Macro. 002"), (QVariantList{-1, 1}));
    QCOMPARE(lib.create(), QString("Macro. 004"));
}

void TestDataFiles::startupCleanUp()
{
    QTemporaryDir dir;
    MacroLibrary lib(dir.path());
    BridgeFixture::write(dir.filePath("a.bin"), "[config]\nindex=0\n");
    BridgeFixture::write(dir.filePath("b.bin"), "[config]\nindex=0\n");
    BridgeFixture::write(dir.filePath("c.bin"), "[config]\nindex=2\n");
    BridgeFixture::write(dir.filePath("d.bin"), "[config]\nindex=-1\n");
    BridgeFixture::write(dir.filePath("e.bin"), "[config]\nindex=4\n");

    // Slots 0 to 3 are checked: a and b both claim 0, e claims 4 which is out of range, d is
    // unbound; none of these hold actions.
    const QStringList removed = lib.reconcile(4);
    QCOMPARE(removed.size(), 3);
    // b, d and e are removed; free slots 1 and 3 get new files named by slot + 1, Macro. 002 and
    // Macro. 004.
    QCOMPARE(lib.fileNames(),
             (QStringList{"a.bin", "c.bin", "Macro. 002.bin", "Macro. 004.bin"}));
    // The new files are bound to their slots with repeat 1.
    QCOMPARE(lib.loadConfig("Macro. 002"), (QVariantList{1, 1}));
    QCOMPARE(lib.loadConfig("Macro. 004"), (QVariantList{3, 1}));
}

void TestDataFiles::startupCleanUpKeepsActions_data()
{
    // Slot 0 is taken by a.bin; x.bin is the file under test.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("index");  // x.bin's binding afterwards; -2: byte for byte unchanged; -3: removed
    QTest::addColumn<bool>("told");  // a line names x.bin on standard error
    const QByteArray actions = "[macro]\n0=A    [Down]\n1=A      [Up]\n";
    // index is x.bin's binding afterwards; -2 means the bytes must not change at all, -3 that the
    // file is removed.
    QTest::newRow("index far out of range") << "[config]\nindex=99999\ntotal=2\n" + actions << -1 << true;
    QTest::newRow("negative index") << "[config]\nindex=-7\ntotal=2\n" + actions << -1 << true;
    QTest::newRow("index not a number") << "[config]\nindex=seven\ntotal=2\n" + actions << -1 << true;
    // a.bin already claims slot 0, so x.bin, which holds actions, is kept but unbound and named on
    // standard error.
    QTest::newRow("second claim on a slot") << "[config]\nindex=0\ntotal=2\n" + actions << -1 << true;
    // A file cut before its [config] section keeps its actions and reads as unbound without a
    // message.
    QTest::newRow("truncated before its binding") << QByteArray("[macro]\n0=A    [Down]\n1=A   ") << -1 << false;
    QTest::newRow("deliberately unbound") << "[config]\nindex=-1\ntotal=2\n" + actions << -1 << false;
    // Unreadable bytes are left exactly as they are, neither removed nor rewritten.
    QTest::newRow("random bytes") << QByteArray("\x8f\x03[\xff\x00=\x91\xe2garbage\x01\x02\n\xfe\xfd", 20) << -2 << false;
    // A file with no actions and no binding is removed, whether empty or a settings file of
    // another kind.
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
    // a.bin claims slot 0 with no actions, so any second claim comes from x.bin.
    BridgeFixture::write(dir.filePath("a.bin"), "[config]\nindex=0\ntotal=0\n");
    BridgeFixture::write(dir.filePath("x.bin"), file);
    // Actions are read before reconcile so that the test can show they survive it.
    const QStringList before = lib.load("x");

    messages.clear();
    qInstallMessageHandler(collectMessages);
    QStringList unbound;
    // Three slots; unbound collects the names whose binding the clean-up dropped.
    const QStringList removed = lib.reconcile(3, nullptr, &unbound);
    qInstallMessageHandler(nullptr);
    const QStringList naming = messages.filter("x.bin");
    QCOMPARE(naming.size(), told ? 1 : 0);
    // The window names what the clean-up unbound.
    QCOMPARE(unbound, told ? QStringList{"x"} : QStringList{});
    // Removed paths are full paths into the library folder.
    if (index == -3) {
        QCOMPARE(removed, QStringList{dir.filePath("x.bin")});
        QVERIFY(!lib.exists("x"));
    } else {
        QCOMPARE(removed, QStringList{});
        QVERIFY(lib.exists("x"));
        QCOMPARE(lib.load("x"), before);
    }
    // For unreadable bytes only the file's bytes are compared, since a binding cannot be read from
    // them.
    if (index == -2) {
        QFile f(dir.filePath("x.bin"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), file);
    } else if (index != -3) {
        QCOMPARE(lib.loadConfig("x").value(0).toInt(), index);
    }
    // Every slot still has exactly one file.
    QSet<int> bound;
    // A slot may have only one file; unbound files (-1) may repeat, so only slots of 0 and above
    // are checked for duplicates.
    for (const QString& name : lib.fileNames()) {
        const int slot = lib.loadConfig(name.chopped(4)).value(0).toInt();
        if (slot >= 0)
            QVERIFY2(!bound.contains(slot), qPrintable(name));
        bound.insert(slot);
    }
    // Reconcile filled every one of the three slots, with new files where needed.
    QVERIFY(bound.contains(0) && bound.contains(1) && bound.contains(2));

    // With no usable slot count nothing is decided at all.
    BridgeFixture::write(dir.filePath("y.bin"), "[config]\nindex=-1\ntotal=0\n");
    // With a slot count of 0 reconcile returns at once, so even an unbound file without actions is
    // kept.
    QCOMPARE(lib.reconcile(0), QStringList{});
    QVERIFY(lib.exists("y"));
}

void TestDataFiles::refusedRenameIsSaid_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("empty") << QString();
    QTest::newRow("a path") << "a/b";
    QTest::newRow("hidden") << ".hidden";
    // 300 characters is longer than common file systems allow in a file name.
    QTest::newRow("too long for a file name") << QString(300, 'x');
    QTest::newRow("taken") << "Macro. 002";
}

// A rename the library refuses keeps the macro's name, and the window says
// why instead of snapping back without a word.
void TestDataFiles::refusedRenameIsSaid()
{
    QFETCH(QString, newName);
    BridgeFixture f;
    f.view->renameMacroIniFile("Macro. 001", newName);
    QVERIFY(f.view->macroLibrary.exists("Macro. 001"));
    QCOMPARE(f.view->notices->messageKey(), QString("macroNotRenamed"));
    QVERIFY(f.view->notices->noticeText().contains("the name “Macro. 001”"));
    // The notice stays short even when the refused name is long.
    QVERIFY(f.view->notices->noticeText().size() < 400);

    // A rename that works says nothing.
    f.view->notices->dismissNotice();
    f.view->renameMacroIniFile("Macro. 001", "mine");
    QVERIFY(f.view->macroLibrary.exists("mine"));
    QVERIFY(!f.view->notices->noticeShown());
}

void TestDataFiles::freeSlotForAnUnboundMacro_data()
{
    QTest::addColumn<QByteArrayList>("slotFiles");  // slot n's file; empty: none
    QTest::addColumn<QList<int>>("usedByKeys");
    QTest::addColumn<int>("free");
    // blank holds no actions, holding one; each slot file is written with index set to its slot
    // number.
    const QByteArray blank("total=0\n");
    const QByteArray holding("total=1\n[macro]\n0=\"A    [Down]\"\n");
    QTest::newRow("a blank slot") << QByteArrayList{holding, blank, holding} << QList<int>{} << 1;
    QTest::newRow("a slot without a file") << QByteArrayList{holding, QByteArray(), holding} << QList<int>{} << 1;
    // Slot 0 is blank but a key uses it, so the first free slot is 1.
    QTest::newRow("a key's slot is not free") << QByteArrayList{blank, blank, holding} << QList<int>{0} << 1;
    // Slot 1 is the only blank one and a key uses it, so none is free and freeSlot returns -1.
    QTest::newRow("none free") << QByteArrayList{holding, blank, holding} << QList<int>{1} << -1;
}

void TestDataFiles::freeSlotForAnUnboundMacro()
{
    QFETCH(QByteArrayList, slotFiles);
    QFETCH(QList<int>, usedByKeys);
    QFETCH(int, free);
    QTemporaryDir dir;
    MacroLibrary lib(dir.path());
    // Slot n's file is named sn.bin; an empty entry writes no file, leaving that slot without one.
    for (int slot = 0; slot < slotFiles.size(); ++slot) {
        if (!slotFiles.at(slot).isEmpty())
            BridgeFixture::write(dir.filePath(QString("s%1.bin").arg(slot)),
                                 QByteArray("[config]\nindex=") + QByteArray::number(slot) + "\n" + slotFiles.at(slot));
    }
    // The unbound macro to place, with one action of its own.
    BridgeFixture::write(dir.filePath("mine.bin"), "[config]\nindex=-1\ntotal=1\n[macro]\n0=\"B    [Down]\"\n");

    // The slot count comes from the row, so the search covers exactly the slots listed.
    QCOMPARE(lib.freeSlot(slotFiles.size(), usedByKeys), free);
    if (free < 0)
        return;
    // After binding, the slot's blank file no longer claims it and only mine does.
    QVERIFY(lib.bindTo("mine", free, 0));
    // One slot, one macro: the blank file that held it lets it go.
    QCOMPARE(lib.nameBoundTo(free), QString("mine"));
    for (const QString& file : lib.fileNames()) {
        if (file != "mine.bin")
            QVERIFY2(lib.loadConfig(file.chopped(4)).value(0).toInt() != free, qPrintable(file));
    }
    // Binding keeps mine's one action.
    QCOMPARE(lib.load("mine").size(), 1);
}

void TestDataFiles::unusableDefinitionTouchesNoFile_data()
{
    QTest::addColumn<QString>("setting");  // what modules/setting is
    QTest::addColumn<QByteArray>("hwDef"); // HWDef.bin's text; empty: no file
    QTest::newRow("no definition") << "folder" << QByteArray();
    // A single space, since an empty byte array in this column means no file is written.
    QTest::newRow("empty definition") << "folder" << QByteArray(" ");
    // BridgeFixture::oneKeyLayout adds a key so that only the bad count makes the definition
    // unusable.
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
    // The view reads modules/... relative to the current folder, so the test works inside its
    // temporary folder and leaves it at the end.
    QDir::setCurrent(dir.path());
    QDir().mkpath("modules/macro");
    if (setting == "folder")
        QDir().mkpath("modules/setting");
    else if (setting == "file")
        BridgeFixture::write("modules/setting", "not a folder");
    if (!hwDef.isEmpty())
        BridgeFixture::write("modules/setting/HWDef.bin", hwDef);
    // A macro bound to slot 3 and an unbound one numbered past any slot: if the start-up clean-up
    // ran it would move, rename or remove them.
    const QByteArray recorded = "[config]\nindex=3\ntotal=2\ndid=0\nrepeat=1\n[macro]\n0=A    [Down]\n1=A      [Up]\n";
    const QByteArray unbound = "[config]\nindex=-1\ntotal=0\n";
    BridgeFixture::write("modules/macro/Macro. 004.bin", recorded);
    BridgeFixture::write("modules/macro/Macro. 040.bin", unbound);

    messages.clear();
    qInstallMessageHandler(collectMessages);
    {
        // Building and destroying the view runs its start-up and shutdown inside the message
        // capture.
        myQQuickView view;
        QCOMPARE(int(view.maxMacro), 0);
        QCOMPARE(int(view.getMaxProfile()), 0);
        // With no profiles there is nowhere to store the setting; the call must not create a
        // profile file.
        view.ui_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7); // no profile to store it in
    }
    qInstallMessageHandler(nullptr);

    // Both macro files keep their names and bytes, and no other file appears.
    QCOMPARE(QDir("modules/macro").entryList(QDir::Files), (QStringList{"Macro. 004.bin", "Macro. 040.bin"}));
    QCOMPARE(readAll("modules/macro/Macro. 004.bin"), recorded);
    QCOMPARE(readAll("modules/macro/Macro. 040.bin"), unbound);
    // No profile file p*.bin is made in the setting folder.
    QVERIFY(QDir("modules/setting").entryList({"p*.bin"}, QDir::Files).isEmpty());
    // The unusable definition is said once in the log, naming HWDef.bin.
    const QStringList said = messages.filter("HWDef.bin");
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains("cannot be used"), qPrintable(said.first()));
    // Leaves the temporary folder before QTemporaryDir deletes it.
    QDir::setCurrent(QDir::tempPath());
}

void TestDataFiles::staleLockFilesDoNotStall()
{
    // A killed write left empty lock files; a live process's lock stays.
    BridgeFixture f;
    // Destroying the view first means no live object holds a lock while the stale lock files are
    // made.
    f.view.reset();
    BridgeFixture::write("modules/setting/p1.bin.lock", "");
    BridgeFixture::write("modules/setting/apConfig.bin.lock", "");
    QDir().mkpath("modules/macro");
    BridgeFixture::write("modules/macro/Macro. 001.bin.lock", "");
    // A lock held by this process through QLockFile stays live, so the new view must leave it in
    // place.
    QLockFile held(QDir::current().absoluteFilePath("modules/setting/p2.bin.lock"));
    QVERIFY(held.tryLock(0));

    // The new view removes empty lock files nobody holds, the ones a killed write would leave.
    f.view = std::make_unique<myQQuickView>();
    // The HID link's lighting reports are pointed at the new view, through the fixture so that
    // f.view is read on each call.
    f.hid->setLightingReportHandler([&f](const QVariantList& l) { f.view->storeLightingReport(l); });
    QVERIFY(!QFile::exists("modules/setting/p1.bin.lock"));
    QVERIFY(!QFile::exists("modules/setting/apConfig.bin.lock"));
    QVERIFY(!QFile::exists("modules/macro/Macro. 001.bin.lock"));
    QVERIFY(QFile::exists("modules/setting/p2.bin.lock"));

    QElapsedTimer clock;
    clock.start();
    // Profile 0 is p1.bin; its stale lock was removed, so storing and flushing need not wait for
    // it.
    f.view->storeLightingReport({7, 5, 3, 1, 2, 9, 9});
    f.view->profiles.flush(0);
    // Five seconds is well short of what waiting on a stale lock would cost.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QSettings stored("modules/setting/p1.bin", QSettings::IniFormat);
    QCOMPARE(stored.value("color/ledType").toList().value(0).toInt(), 7);
}

void TestDataFiles::startupCleanUpKeepsBoundFileUnderSlotName()
{
    // "Macro. 002" is kept for slot 2; slot 1's own name is taken.
    QTemporaryDir dir;
    MacroLibrary lib(dir.path());
    BridgeFixture::write(dir.filePath("Macro. 001.bin"), "[config]\nindex=0\n");
    BridgeFixture::write(dir.filePath("Macro. 002.bin"),
                         "[config]\nindex=2\ntotal=1\n[macro]\n0=\"A    [Down]\"\n");
    // Slot 2 keeps Macro. 002 and its action; slot 1 would be named Macro. 002 by the slot + 1
    // rule, but that name is taken, so it gets the next free name, Macro. 003.
    lib.reconcile(3);
    QCOMPARE(lib.loadConfig("Macro. 002"), (QVariantList{2, 1}));
    QCOMPARE(lib.load("Macro. 002"), QStringList{down("A")});
    QCOMPARE(lib.fileNames().size(), 3);
    QCOMPARE(lib.loadConfig("Macro. 003"), (QVariantList{1, 1}));
}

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
    BridgeFixture f(QByteArray("[common]\nkbLayoutType=3\nmaxMacro=32\nmaxProfile=3\n") + BridgeFixture::oneKeyLayout);
    // Reads the keyboard's state first so that later saves can reach it.
    f.view->syncFW();
    const QString name = f.view->createMacroIni().toString();
    // Binds the new macro to the row's slot with repeat 1 before the save.
    f.view->setMacroIniConfig(name, {index, 1});
    // Clears the trace so that only the save's traffic is counted.
    q3sim::clearTrace();

    QVERIFY(f.view->saveMacroIni(name, {down("A"), up("A")}).toBool());
    f.waitForLink();
    QCOMPARE(f.view->loadMacroIni(name), (QStringList{down("A"), up("A")}));
    // Slots 0 to 16 are sent on save; slot 17 and an unbound macro are stored in the file only.
    QCOMPARE(sentMacroSlots(), sent ? QList<int>{index} : QList<int>{});
    // Saving a macro that was never created fails and creates nothing.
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
    // Start, A down (code 04), delay marker and 100 units for 1000 ms, Enter up (0x28), end: 12
    // bytes, plus 116 zeros for a 128-byte slot.
    const QByteArray expected = QByteArray::fromHex("010004 01007f 6400 2881 0000").append(QByteArray(116, '\0'));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(stored.data()), 128), expected);
    // Filled with 0xEE so that a byte the read left unwritten would not match the expected zeros.
    std::vector<unsigned char> slot(128, 0xEE);
    f.hid->hid_90H_GetMacroKey(3, slot.data());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(slot.data()), 128), expected);
}

void TestDataFiles::tooLongMacroWarnsAndSendsNothing()
{
    FakeDialogs dialogs;
    BridgeFixture f;
    f.view->syncFW();
    // The warning's title comes from globalMsgs[0] and its text from globalMsgs[1]; FakeDialogs
    // records them as "title|text".
    f.view->globalMsgs = QStringList{"Macro", "Too long", "", ""};
    QStringList actions;
    for (int i = 0; i < 32; ++i)
        actions << down("A") << up("A"); // 4 bytes each: 256 + 4
    f.view->setMacroIniConfig("Macro. 001", {0, 1});
    q3sim::clearTrace();
    // 64 actions of 2 bytes each need 2 + 128 + 2 = 132 bytes, past the 128-byte slot, so the save
    // warns and sends nothing.
    f.view->saveMacroIni("Macro. 001", actions);
    f.waitForLink();
    QCOMPARE(dialogs.warnings, QStringList{"Macro|Too long"});
    QCOMPARE(sentMacroSlots(), QList<int>{});

    // 31 pairs and the end fit exactly: 2 + 124 + 2 bytes.
    actions = actions.mid(0, 62);
    actions.removeLast();
    f.view->saveMacroIni("Macro. 001", actions);
    f.waitForLink();
    // The shorter macro fits: no second warning, and slot 0 is sent.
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

void TestDataFiles::hostileNamesAreRefused()
{
    QFETCH(QString, name);
    FakeDialogs dialogs;
    BridgeFixture f;
    const QByteArray hwDef = readAll("modules/setting/HWDef.bin");
    const QStringList before = f.view->getMacroIniNames();
    // Should any refused call still open a file dialog, its answer would point at a definition
    // file; dialogs.filters stays empty because none opens.
    dialogs.nextPath = QDir::current().absoluteFilePath("modules/setting/KeyCodeDef.bin");
    q3sim::clearTrace();

    // The name goes both ways, as the new name and as the source, through every macro call the
    // view offers.
    f.view->renameMacroIniFile("Macro. 001", name);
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
    // Not a single HID call is made for any of these names.
    QCOMPARE(q3sim::trace().size(), size_t(0));
}

void TestDataFiles::macroConfig()
{
    BridgeFixture f;
    // Selects the current device so that the saved config records it as did.
    f.hid->swichCurDevice(0);
    f.view->setMacroIniConfig("Macro. 002", {5, 3});
    // setMacroIniConfig takes {index, repeat}: slot 5, repeat 3.
    QCOMPARE(f.view->loadMacroIniConfig("Macro. 002"), (QVariantList{5, 3}));
    QCOMPARE(QSettings("modules/macro/Macro. 002.bin", QSettings::IniFormat).value("config/did").toInt(), 0);
    QCOMPARE(f.view->loadMacroIniConfig("Missing"), QVariantList{});
    QVERIFY(f.view->deleteMacroIni("Macro. 002").toBool());
    // A second delete of the same macro reports failure.
    QVERIFY(!f.view->deleteMacroIni("Macro. 002").toBool());
    f.view->renameMacroIniFile("Macro. 003", "Intro");
    QVERIFY(f.view->getMacroIniNames().contains("Intro.bin"));
    QVERIFY(!f.view->getMacroIniNames().contains("Macro. 003.bin"));
    // An empty macro encodes as the start word and the end word only.
    QCOMPARE(f.view->macroIncode({}), (QList<uchar>{0, 1, 0, 0}));
}

void TestDataFiles::macroImportExport()
{
    FakeDialogs dialogs;
    BridgeFixture f;
    f.view->saveMacroIni("Macro. 001", {down("A")});

    // Export replaces an existing file.
    const QString exported = QDir::current().absoluteFilePath("out.mc");
    BridgeFixture::write(exported, "old");
    dialogs.nextPath = exported;
    f.view->saveMacroIniToFile("Macro. 001");
    // The export is the macro's file copied as it stands, replacing the older out.mc.
    QCOMPARE(readAll(exported), readAll("modules/macro/Macro. 001.bin"));
    QCOMPARE(dialogs.filters.last(), QString("Macro(*.mc)"));
    QCOMPARE(dialogs.captions.last(), QString("Save macro “Macro. 001”"));
    QVERIFY(dialogs.suggested.last().endsWith("/Macro. 001.mc"));
    QCOMPARE(f.view->notices->messageKey(), QString("macroSaved"));

    // Import copies over an existing macro, which keeps its own slot: the
    // file's slot 7 belongs to "Macro. 008" here, and one slot has one macro.
    BridgeFixture::write(exported, "[config]\nindex=7\nrepeat=2\ntotal=1\n[macro]\n0=\"B      [Up]\"\n");
    f.view->loadMacroIniFromFile("Macro. 002");
    QCOMPARE(f.view->loadMacroIni("Macro. 002"), QStringList{up("B")});
    // The imported actions and repeat count are taken, but the slot stays 1: slot 7 belongs to
    // Macro. 008 and a slot keeps one macro.
    QCOMPARE(f.view->loadMacroIniConfig("Macro. 002"), (QVariantList{1, 2}));
    QCOMPARE(f.view->macroLibrary.nameBoundTo(7), QString("Macro. 008"));

    // An unreadable source or a cancelled dialog leave the macro alone.
    const QByteArray before = readAll("modules/macro/Macro. 001.bin");
    dialogs.nextPath = QDir::current().absoluteFilePath("missing.mc");
    f.view->loadMacroIniFromFile("Macro. 001");
    dialogs.nextPath = QDir::current().absoluteFilePath("foreign.mc");
    // The action is a streamed value with its @ written as \x40; the import must refuse it all the
    // same.
    BridgeFixture::write(dialogs.nextPath, "[config]\nindex=0\ntotal=1\n[macro]\n0=\\x40Variant(\\0\\0\\0G)30)\n");
    f.view->loadMacroIniFromFile("Macro. 001");
    // An empty path stands for a cancelled dialog.
    dialogs.nextPath.clear();
    f.view->loadMacroIniFromFile("Macro. 001");
    QCOMPARE(readAll("modules/macro/Macro. 001.bin"), before);
    // Importing into a macro that does not exist creates nothing.
    dialogs.nextPath = exported;
    // The target macro must already exist, so the import is dropped.
    f.view->loadMacroIniFromFile("Nothing");
    QVERIFY(!QFile::exists("modules/macro/Nothing.bin"));
}

void TestDataFiles::settingsList()
{
    BridgeFixture f;
    QCOMPARE(f.view->loadApConfig(), QVariantList{});
    QVariantList entries;
    // Odd entries are numbers, even ones text; all of them read back as text.
    for (int i = 0; i < 32; ++i)
        entries << (i % 2 ? QVariant(i) : QVariant(QString("s%1").arg(i)));
    f.view->saveApConfig(entries);
    QVariantList expected;
    for (const QVariant& v : entries)
        expected << v.toString();
    QCOMPARE(f.view->loadApConfig(), expected);

    // A shorter list rewrites total and its entries; higher entries stay in the file but are no
    // longer read.
    f.view->saveApConfig({1, "two", 3});
    QCOMPARE(f.view->loadApConfig(), (QVariantList{"1", "two", "3"}));
    f.view->apConfigSettings->sync();
    QCOMPARE(QSettings("modules/setting/apConfig.bin", QSettings::IniFormat).value("common/31").toString(),
             QString("31")); // the tail of the longer list stays in the file

    // A hostile count in the file; apConfig.bin is replaced under the open settings object.
    BridgeFixture::write("modules/setting/apConfig.bin", "[common]\ntotal=99999999\n");
    f.view->resetApconfig(); // no factory file: the current file stays
    // The count is capped at 1024, and the missing entries are read as well.
    QCOMPARE(f.view->loadApConfig().size(), 1024);
}

void TestDataFiles::settingsReset()
{
    BridgeFixture f;
    f.view->saveApConfig({1, 2, 3});
    f.view->resetApconfig(); // no factory file yet
    // Without apConfigD.bin the reset changes nothing.
    QCOMPARE(f.view->loadApConfig(), (QVariantList{"1", "2", "3"}));

    BridgeFixture::write("modules/setting/apConfigD.bin", "[common]\ntotal=2\n0=5\n1=six\n");
    f.view->resetApconfig();
    QCOMPARE(f.view->loadApConfig(), (QVariantList{"5", "six"}));
    // With a factory file the reset copies it byte for byte.
    QCOMPARE(readAll("modules/setting/apConfig.bin"), readAll("modules/setting/apConfigD.bin"));
}

void TestDataFiles::skinChoice_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no image folder") << QStringList{} << false;
    QTest::newRow("one skin") << QStringList{"skin1"} << false;
    QTest::newRow("two skins") << QStringList{"skin1", "skin2"} << true;
}

void TestDataFiles::skinChoice()
{
    QFETCH(QStringList, folders);
    QFETCH(bool, shown);
    BridgeFixture f;
    for (const QString& folder : folders)
        QDir().mkpath("modules/img/" + folder);
    // A plain file in modules/img is added to show that only folders count as skins.
    if (!folders.isEmpty())
        BridgeFixture::write("modules/img/readme.txt", "files do not count");
    // The skin choice shows only with two or more skin folders.
    QCOMPARE(f.view->getIsSkinShow(), shown);
}

void TestDataFiles::customPicture()
{
    FakeDialogs dialogs;
    BridgeFixture f;
    f.view->globalMsgs = QStringList{"", "", "Picture", "Cannot open "};

    // No path set in FakeDialogs acts as a cancel: an empty result, no warning, and the dialog
    // filtered to .png files.
    QCOMPARE(f.view->getCustomFilePath(), QString());
    QCOMPARE(dialogs.filters, QStringList{"Image Files(*.png)"});
    QVERIFY(dialogs.warnings.isEmpty());

    const QString missing = QDir::current().absoluteFilePath("missing.png");
    dialogs.nextPath = missing;
    QCOMPARE(f.view->getCustomFilePath(), QString());
    // A missing file gives the warning titled by globalMsgs[2] with globalMsgs[3] before the path,
    // and an empty result.
    QCOMPARE(dialogs.warnings, QStringList{"Picture|Cannot open " + missing});

    const QString present = QDir::current().absoluteFilePath("back.png");
    BridgeFixture::write(present, "png");
    dialogs.nextPath = present;
    QCOMPARE(f.view->getCustomFilePath(), present);
}

void TestDataFiles::profileExport_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("file");
    QTest::newRow("first") << 0 << "p1.bin";
    QTest::newRow("tenth") << 9 << "p10.bin";
}

void TestDataFiles::profileExport()
{
    QFETCH(int, profile);
    QFETCH(QString, file);
    FakeDialogs dialogs;
    BridgeFixture f(QByteArray("[common]\nkbLayoutType=3\nmaxMacro=16\nmaxProfile=10\n") + BridgeFixture::oneKeyLayout);
    // Profile n is stored in p{n+1}.bin, so row 9 writes p10.bin.
    f.view->ui_21H_SetCurrentProfile(profile);
    f.view->ui_08H_SetLEDType(3, 3, 3, 3, 3, 3, 3);
    f.waitForLink();

    const QString target = QDir::current().absoluteFilePath("export.pf");
    BridgeFixture::write(target, "older export");
    dialogs.nextPath = target;
    // Stored just now, with no event loop pass to write it back.
    f.view->profiles.setValue("color/color", QVariantList{1, 2, 3});
    f.view->saveProfile(profile);
    QCOMPARE(dialogs.filters, QStringList{"Profile(*.pf)"});
    // The export holds what was just set, not only what had reached the disk.
    QCOMPARE(readAll(target), readAll("modules/setting/" + file));
    QVERIFY(readAll(target).contains("ledType"));
    QVERIFY(readAll(target).contains("color=1, 2, 3"));
    // The dialog says what it saves and suggests the profile's name; the
    // window confirms the save.
    const QString name = QString("P%1").arg(profile + 1, 2, 10, QChar('0'));
    QCOMPARE(dialogs.captions, QStringList{"Save profile " + name});
    QVERIFY2(dialogs.suggested.first().endsWith("/" + name + ".pf"), qPrintable(dialogs.suggested.first()));
    QCOMPARE(f.view->notices->messageKey(), QString("profileSaved"));
    QVERIFY(f.view->notices->noticeText().contains("export.pf"));

    // A name typed without an extension gets ".pf".
    dialogs.nextPath = QDir::current().absoluteFilePath("plain");
    f.view->saveProfile(profile);
    QVERIFY(!QFile::exists("plain"));
    QCOMPARE(readAll("plain.pf"), readAll("modules/setting/" + file));
}

using FileAction = std::function<void(BridgeFixture&)>;
// Registers the std::function type so that QTest can store it in a data column.
Q_DECLARE_METATYPE(FileAction)

// A write that fails part-way (a full disk) leaves the file exactly as it
// was, is told once, and the same write goes through once there is room.
void TestDataFiles::fullDiskKeepsTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<FileAction>("action");
    // The 512 picture values make the profile larger than it was, so the write needs more room
    // than the limit leaves.
    QVariantList picture;
    for (int i = 0; i < 512; ++i)
        picture << (i * 7) % 256;
    const QString profile = "modules/setting/p1.bin";
    QTest::newRow("lighting") << profile << FileAction([picture](BridgeFixture& f) {
        f.view->ui_12H_SetUserPicture(1, 255, picture);
    });
    QTest::newRow("key matrix") << profile << FileAction([](BridgeFixture& f) {
        QVariantList keys;
        for (int i = 0; i < 256; ++i)
            keys << (i % 2 ? 0 : 4);
        f.view->ui_0C0DH_SetKeyMatrix(keys);
    });
    // The reset copies pD.bin, which holds 3000 characters of picture data, far more than p1.bin.
    QTest::newRow("profile reset") << profile << FileAction([](BridgeFixture& f) {
        f.view->resetProfile(0);
    });
    // 80 actions make the macro file longer than before.
    QTest::newRow("macro") << "modules/macro/Macro. 001.bin" << FileAction([](BridgeFixture& f) {
        QStringList actions;
        for (int i = 0; i < 40; ++i)
            actions << down("A") << up("A");
        f.view->saveMacroIni("Macro. 001", actions);
    });
    // 32 entries replace the single entry written below, making the file longer.
    QTest::newRow("program settings") << "modules/setting/apConfig.bin" << FileAction([](BridgeFixture& f) {
        QVariantList entries;
        for (int i = 0; i < 32; ++i)
            entries << 1000 + i;
        f.view->saveApConfig(entries);
    });
}

void TestDataFiles::fullDiskKeepsTheFile()
{
    QFETCH(QString, file);
    QFETCH(FileAction, action);
    BridgeFixture f;
    BridgeFixture::write("modules/setting/apConfig.bin", "[common]\ntotal=1\n0=1\n");
    // The factory profile pD.bin for the reset row.
    BridgeFixture::write("modules/setting/pD.bin", "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n[userPicture]\n3="
                                                   + QByteArray(3000, '1') + "\n");
    // Writes p1.bin once before the limit, so that every row has a file with content to keep.
    f.view->ui_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
    f.waitForLink();
    // Counts only the reports caused by the limited write.
    StorageReport::instance().reset();
    const QByteArray before = readAll(file);
    QVERIFY(!before.isEmpty());
    {
        // The limit is the file's current size, at least 60 bytes, so the longer write fails
        // partway; leaving the block lifts the limit.
        FileSizeLimit full(qMax(before.size(), 60));
        action(f);
        f.waitForLink();
    }
    // The failed write leaves the old file byte for byte, with one report that names the file's
    // folder.
    QCOMPARE(readAll(file), before);
    QCOMPARE(StorageReport::instance().reports(), 1);
    QVERIFY(StorageReport::instance().lastFolder().endsWith(QFileInfo(file).dir().dirName()));
    // No *.kept or *.check* side file is left behind.
    const QStringList leftOver = QDir(QFileInfo(file).absolutePath()).entryList({"*.kept", "*.check*"});
    QVERIFY2(leftOver.isEmpty(), qPrintable(leftOver.join(", ")));

    // The same action goes through once there is room, and raises no second report.
    action(f);
    f.waitForLink();
    QVERIFY(readAll(file) != before);
    QCOMPARE(StorageReport::instance().reports(), 1);
}

// Keys a hand-edited file may spell in ways the settings class reads as
// they stand but looks up (and so writes back) as another key.
void TestDataFiles::oddKeysDoNotFailWrites_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("trailing slash") << QByteArray("[keydefine3]\n10/=67, 0\n10=41, 0\n");
    QTest::newRow("trailing slash alone") << QByteArray("[keydefine3]\n10/=67, 0\n");
    QTest::newRow("backslash") << QByteArray("[keydefine3]\n1\\2=3\n");
    QTest::newRow("double slash") << QByteArray("[a]\nb//c=1\nb/c=2\n");
    // A key before any section heading, starting with a slash.
    QTest::newRow("leading slash") << QByteArray("/loledType=1\n");
    QTest::newRow("group with bracket") << QByteArray("[[color]\nledType=2, 63\n[color]\ncolor=1\n");
    // An escape that reads as half of a UTF-16 pair: no encoding can write
    // that character back.
    QTest::newRow("lone surrogate") << QByteArray("[color]\nname=\\555555\n");
    QTest::newRow("lone surrogate, key after a byte-order mark") << QByteArray("\xef\xbb\xbf=\\555555\n");
    QTest::newRow("nul, lone surrogate, digit") << QByteArray("\xef\xbb\xbf=\\0\\xDDDD\\\t2\n");
}

void TestDataFiles::oddKeysDoNotFailWrites()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath("p1.bin");
    BridgeFixture::write(path, content);
    StorageReport::instance().reset();
    // A plain QSettings opened on the odd file, as the program would open a hand-edited one.
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue("color/ledType", QVariantList{1, 2, 3, 4, 5, 6, 7});
    QString problem;
    // The commit returns false and fills problem when it fails; here it must succeed without a
    // report.
    QVERIFY2(SettingsCommit::commit(settings, &problem), qPrintable(problem));
    QCOMPARE(StorageReport::instance().reports(), 0);
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("color/ledType").toList().size(), 7);
}

// Writes of the same size within one millisecond: each is checked against
// what it wrote, not against the previous one.
void TestDataFiles::quickSameSizeWritesAreKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("apConfig.bin");
    StorageReport::instance().reset();
    for (int i = 0; i < 300; ++i) {
        QSettings settings(path, QSettings::IniFormat);
        // Values 100 to 399 all have three digits, so every write has the same size.
        settings.setValue("common/0", 100 + i % 900);
        QString problem;
        QVERIFY2(SettingsCommit::commit(settings, &problem), qPrintable(QString("%1: %2").arg(i).arg(problem)));
    }
    QCOMPARE(StorageReport::instance().reports(), 0);
    // No side files are left from the checks of the writes.
    QVERIFY(QDir(dir.path()).entryList({"*.check*", "*.kept"}).isEmpty());
}

// Within a device action the profile's writes stay in memory (reads see
// them) and reach the file once, when the outermost action ends; a file that
// cannot be written then is left as it was and told once.
void TestDataFiles::writesOfAnActionGoOnceAtItsEnd_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("room") << false;
    QTest::newRow("disk full") << true;
}

void TestDataFiles::writesOfAnActionGoOnceAtItsEnd()
{
    QFETCH(bool, diskFull);
    BridgeFixture f;
    const QString file = "modules/setting/p1.bin";
    f.view->ui_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
    f.waitForLink();
    StorageReport::instance().reset();
    const QByteArray before = readAll(file);
    QVariantList picture;
    for (int i = 0; i < 512; ++i)
        picture << (i * 5) % 256;

    // Actions nest; the inner begin and end must not write the file.
    f.view->beginDeviceAction("lighting");
    f.view->ui_12H_SetUserPicture(1, 255, picture);
    f.view->beginDeviceAction("inner");
    f.view->ui_08H_SetLEDType(7, 6, 5, 4, 3, 2, 1);
    f.view->endDeviceAction();
    // After the inner end the file is still as it was.
    QCOMPARE(readAll(file), before);
    QStringList shown;
    // Reads see the values held in memory: the inner action's LED type.
    for (const QVariant& v : f.view->ui_88H_GetLEDType())
        shown << v.toString();
    QCOMPARE(shown, (QStringList{"7", "6", "5", "4", "3", "2", "1"}));
    {
        // 1 << 30 bytes acts as no limit in the room row.
        FileSizeLimit full(diskFull ? qMax(before.size(), 60) : 1 << 30);
        // The outer end writes everything in one go.
        f.view->endDeviceAction();
        f.waitForLink();
    }
    if (diskFull) {
        QCOMPARE(readAll(file), before);
        QCOMPARE(StorageReport::instance().reports(), 1);
    } else {
        QSettings written(file, QSettings::IniFormat);
        QCOMPARE(written.value("color/ledType").toStringList(), (QStringList{"7", "6", "5", "4", "3", "2", "1"}));
        QCOMPARE(written.value("userPicture/1").toList().size(), 512);
        QCOMPARE(StorageReport::instance().reports(), 0);
    }
}

void TestDataFiles::profileResetAndImport()
{
    FakeDialogs dialogs;
    BridgeFixture f;
    // The factory profile holds only the LED type.
    BridgeFixture::write("modules/setting/pD.bin", "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n");
    f.view->ui_21H_SetCurrentProfile(2);
    f.view->ui_08H_SetLEDType(9, 9, 9, 9, 9, 9, 9);
    f.waitForLink();

    // Profile 2 is p3.bin; the reset replaces it with pD.bin's values.
    QVERIFY(f.view->resetProfile(2));
    QCOMPARE(f.view->ui_88H_GetLEDType(), (QVariantList{"1", "2", "3", "4", "5", "6", "7"}));
    // The default values, marked as not yet on the keyboard: a read-back
    // does not write the keyboard's lighting over them.
    {
        QSettings reset("modules/setting/p3.bin", QSettings::IniFormat);
        // Each reset value is also recorded under unsent/, so a read-back from the keyboard does
        // not write over it.
        QCOMPARE(reset.allKeys(), (QStringList{"color/ledType", "unsent/ledType"}));
    }

    const QString imported = QDir::current().absoluteFilePath("in.pf");
    BridgeFixture::write(imported, "[color]\ncolor=4, 8, 12\n");
    dialogs.nextPath = imported;
    QVERIFY(f.view->loadProfile(2));
    QCOMPARE(f.view->ui_B0H_GetColor(), (QVariantList{"4", "8", "12"}));
    // An import replaces the whole profile: the LED type set before is gone.
    QCOMPARE(f.view->ui_88H_GetLEDType(), QVariantList{});
    {
        QSettings loaded("modules/setting/p3.bin", QSettings::IniFormat);
        QCOMPARE(loaded.allKeys(), (QStringList{"color/color", "unsent/color"}));
    }
    // Changes after the replacement reach the new file.
    f.view->ui_08H_SetLEDType(5, 5, 5, 5, 5, 5, 5);
    QCOMPARE(f.stored(2, "color/ledType").toList().size(), 7);
    QCOMPARE(f.stored(2, "color/color").toList().size(), 3);
}

void TestDataFiles::profileReplaceFailuresKeepTheProfile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("import of a missing file") << "import missing";
    QTest::newRow("import cancelled") << "import cancelled";
    QTest::newRow("import of a file that is not text") << "import binary";
    QTest::newRow("import of a value in Qt's binary form") << "import streamed";
    QTest::newRow("reset without factory profile") << "reset";
    QTest::newRow("reset of a profile that does not exist") << "reset out of range";
}

void TestDataFiles::profileReplaceFailuresKeepTheProfile()
{
    QFETCH(QString, how);
    FakeDialogs dialogs;
    BridgeFixture f;
    // Gives p1.bin a known LED type, flushed to disk, so that each failure can be compared byte
    // for byte.
    f.view->ui_08H_SetLEDType(9, 9, 9, 9, 9, 9, 9);
    f.waitForLink();
    f.view->profiles.flush(0);
    const QByteArray before = readAll("modules/setting/p1.bin");

    if (how == "import missing") {
        dialogs.nextPath = QDir::current().absoluteFilePath("gone.pf");
        f.view->loadProfile(0);
    } else if (how == "import cancelled") {
        f.view->loadProfile(0);
    } else if (how == "import binary" || how == "import streamed") {
        dialogs.nextPath = QDir::current().absoluteFilePath("foreign.pf");
        BridgeFixture::write(dialogs.nextPath, how == "import binary"
                                                   ? QByteArray("\x01\x02[color]\nledType=1\n")
                                                   : QByteArray("[color]\nledType=@Variant(\\0\\0\\0G)30)\n"));
        f.view->loadProfile(0);
    } else if (how == "reset") {
        f.view->resetProfile(0);
    } else {
        BridgeFixture::write("modules/setting/pD.bin", "[color]\nledType=1\n");
        // With maxProfile 3 there are profiles 0 to 2 only; profile 3, profile -1 and profile 7
        // are all out of range.
        f.view->resetProfile(3);
        f.view->resetProfile(-1);
        f.view->loadProfile(7);
    }
    QCOMPARE(readAll("modules/setting/p1.bin"), before);
    QCOMPARE(f.view->ui_88H_GetLEDType().size(), 7);
    // A chosen file that cannot be read as a profile is said in the window.
    if (how == "import missing" || how == "import binary" || how == "import streamed") {
        QCOMPARE(f.view->notices->noticeKind(), QString("message"));
        QCOMPARE(f.view->notices->messageKey(), QString("profileNotLoaded"));
        QVERIFY(f.view->notices->noticeText().contains(how == "import missing" ? "gone.pf" : "foreign.pf"));
    } else {
        QVERIFY(!f.view->notices->noticeShown());
    }
}

void TestDataFiles::keydefineAndDefaults()
{
    BridgeFixture f;
    BridgeFixture::write("modules/setting/pD.bin", "[color]\nledType=1, 2\n");
    f.view->syncFW();
    QVariantList matrix;
    for (int i = 0; i < 256; ++i)
        matrix << (i == 90 ? 0x2C : 0);
    f.view->ui_0C0DH_SetKeyMatrix(matrix);
    QCOMPARE(f.view->getKeydefine(45), (QVariantList{"44", "0"}));
    // The key number may be given as text as well.
    QCOMPARE(f.view->getKeydefine("45"), (QVariantList{"44", "0"}));
    // 256 entries give 128 pairs, so key 200 has no define and the result is empty.
    QCOMPARE(f.view->getKeydefine(200), QVariantList{});
    // Values come from pD.bin; a key it does not hold gives an invalid QVariant.
    QCOMPARE(f.view->loadDefaultProfile("color/ledType").toStringList(), (QStringList{"1", "2"}));
    QVERIFY(!f.view->loadDefaultProfile("color/color").isValid());
}

void TestDataFiles::replacementIsAlwaysNewer()
{
    // An open settings file replaced by one of the same size must not look
    // unchanged to the settings cache, even within one clock tick.
    QTemporaryDir dir;
    const QString target = dir.filePath("p1.bin");
    const QString source = dir.filePath("pD.bin");
    BridgeFixture::write(target, "[color]\nledType=9, 9, 9, 9, 9, 9, 9\n");
    BridgeFixture::write(source, "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n");
    // The target's time is set 30 seconds ahead, so a copy stamped with the current time would
    // look older than the file it replaced.
    const QDateTime later = QDateTime::currentDateTime().addSecs(30);
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(later, QFileDevice::FileModificationTime));
    }
    QCOMPARE(QSettings(target, QSettings::IniFormat).value("color/ledType").toStringList().value(0),
             QString("9"));

    // The two files have the same size, so only the modification time can show the settings cache
    // that the file changed.
    QVERIFY(FileReplace::copyOver(source, target));
    QVERIFY(QFileInfo(target).lastModified() > later);
    QCOMPARE(QSettings(target, QSettings::IniFormat).value("color/ledType").toStringList().value(0),
             QString("1"));
}

void TestDataFiles::hardwareDefinition_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");
    // drawing(3) reads section [3]: total_HW, total_FW, then six fields per key.
    QTest::newRow("two keys")
        << QByteArray("[3]\ntotal_HW=2\ntotal_FW=128\n1=10, 20, 1, Esc, 0, 41\n2=50, 20, 1, F1, 1, 58\n")
        << "2 128 10 20 1 Esc 0 41 50 20 1 F1 1 58";
    // A missing file gives two zero counts and no keys.
    QTest::newRow("missing file") << QByteArray() << "0 0";
    // Missing fields are padded as 0, an empty name and 0 0, which shows as a double space.
    QTest::newRow("short entry padded")
        << QByteArray("[3]\ntotal_HW=1\ntotal_FW=128\n1=10, 20\n") << "1 128 10 20 0  0 0";
    // total_HW says 2 but one entry exists, so a padded key is added; a missing total_FW reads as
    // 0.
    QTest::newRow("keys beyond the entries")
        << QByteArray("[3]\ntotal_HW=2\n1=1, 1, 1, A, 4, 4\n") << "2 0 1 1 1 A 4 4 0 0 0  0 0";
    // The key count is capped at 512 padded keys and a negative firmware count reads as 0.
    QTest::newRow("hostile count") << QByteArray("[3]\ntotal_HW=2000000000\ntotal_FW=-3\n")
                                   << QString("512 0") + QString(" 0 0 0  0 0").repeated(512);
}

void TestDataFiles::hardwareDefinition()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    if (!ini.isEmpty())
        BridgeFixture::write(dir.filePath("HWDef.bin"), ini);
    QStringList values;
    // Each value is turned into text so that one string comparison covers the whole drawing.
    for (const QVariant& v : Layout::read(dir.filePath("HWDef.bin")).drawing(3))
        values << v.toString();
    QCOMPARE(values.join(' '), expected);
}

void TestDataFiles::keyNameTable()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("KeyCodeDef.bin");
    BridgeFixture::write(file, "[common]\nusbStr=A, B, C, A, Extra\nusbCode=4, 0x05, 300, 7\n");
    // usbStr and usbCode pair by position; Extra has no code at its position.
    const QMap<QString, quint8> table = KeyCodeTable::build(file);
    // A appears twice, with 4 and then 7, and the later one wins.
    QCOMPARE(table.value("A"), quint8(7)); // the last occurrence wins
    // Codes are read as decimal, so 0x05 becomes 0.
    QCOMPARE(table.value("B"), quint8(0)); // not a decimal number
    // 300 keeps its low byte, 300 & 0xFF = 44.
    QCOMPARE(table.value("C"), quint8(300 & 0xFF));
    QVERIFY(!table.contains("Extra"));
    // codes keeps the raw text of each code, unlike build.
    QCOMPARE(KeyCodeTable::codes(file).value(1).toString(), QString("0x05"));
}

// The settings reader itself decides each row: the value reads as the
// number streamed inside exactly when the scan finds it.
void TestDataFiles::streamedValues_data()
{
    // A streamed int of value 5: type, value (and a null flag in the newer
    // stream format of the date and time marker).
    const QByteArray five = "\\0\\0\\0\\x2\\0\\0\\0\\x5)";
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("streamed");
    QTest::newRow("plain") << "@Variant(" + five << true;
    QTest::newRow("date and time marker") << QByteArray("@DateTime(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)") << true;
    QTest::newRow("quoted") << "\"@Variant(" + five + "\"" << true;
    QTest::newRow("marker split by quotes") << "@\"Var\"iant(" + five << true;
    QTest::newRow("at sign as hex escape") << "\\x40Variant(" + five << true;
    // The hex escape takes more digits than 16 bits hold and still reads as @.
    QTest::newRow("hex escape past 16 bits") << "\\x10040Variant(" + five << true;
    QTest::newRow("at sign as octal escape") << "\\100Variant(" + five << true;
    QTest::newRow("escape that stands for nothing") << "\\z@Vari\\qant(" + five << true;
    QTest::newRow("escaped line end") << "@\\\r\nVariant(" + five << true;
    QTest::newRow("second list item") << "1,  \"\"@Variant(" + five << true;
    // A doubled @ reads as a literal @ in the text, not a marker.
    QTest::newRow("doubled at sign is text") << "@@Variant(" + five << false;
    QTest::newRow("marker inside a text") << "a@Variant(" + five << false;
    // An escaped quote is plain text, so the marker follows a text character.
    QTest::newRow("escaped quote is text") << "\\\"@Variant(" + five << false;
    // A semicolon starts a comment, so what follows is never read.
    QTest::newRow("after a semicolon, a comment") << "1 ;@Variant(" + five << false;
    // Quoting keeps the comma and semicolon inside the text, and the marker is part of it.
    QTest::newRow("quoted comma and semicolon") << "\"1,;\"@Variant(" + five << false;
    QTest::newRow("other markers") << QByteArray("@ByteArray(x), @Rect(1 2 3 4), @Size(1 2), @String(s)") << false;
    QTest::newRow("at signs in text") << QByteArray("me@example.org, @home, \\x40") << false;
}

void TestDataFiles::streamedValues()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, streamed);
    const QByteArray text = "[common]\nname=Q3\nkey=" + value + "\n";
    // The scan must agree with the settings reader on every row.
    QCOMPARE(StreamedValueScan::found(text), streamed);

    QTemporaryDir dir;
    const QString file = dir.filePath("values.bin");
    BridgeFixture::write(file, text);
    const QVariant read = QSettings(file, QSettings::IniFormat).value("common/key");
    // A value with a comma reads as a list, so each item is tested for the int 5.
    const QVariantList items = read.userType() == QMetaType::QVariantList ? read.toList() : QVariantList{read};
    const bool readAsNumber = std::any_of(items.begin(), items.end(), [](const QVariant& v) {
        return v.userType() == QMetaType::Int && v.toInt() == 5;
    });
    QCOMPARE(readAsNumber, streamed);
}

void TestDataFiles::shippedFilesHoldNoStreamedValue()
{
    // Every shipped data file in the source tree, in all subfolders.
    QDirIterator it(QString(Q3_SOURCE_DIR) + "/modules", {"*.bin", "*.ini"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int checked = 0;
    for (; it.hasNext(); ++checked) {
        const QString file = it.next();
        QVERIFY2(DataFileCheck::unreadable(file).isEmpty(), qPrintable(file));
    }
    // At least nine files must be found, so a wrong folder does not pass with nothing checked.
    QVERIFY(checked >= 9);
}

// Settings the reader must not be given are not read, stay as they are
// until the user saves, and are then kept beside the new file.
void TestDataFiles::settingsHoldingStreamedValueAreKeptOnSave()
{
    BridgeFixture f;
    // apConfig.bin with a streamed value, which the program must not hand to the settings reader.
    const QByteArray foreign = "[common]\ntotal=2\n0=1\n1=@Variant(\\0\\0\\0G\\0\\x7f\\xff\\xff\\xff)\n";
    BridgeFixture::write("modules/setting/apConfig.bin", foreign);
    f.view = std::make_unique<myQQuickView>();
    // The file is not read: the list comes back empty.
    QCOMPARE(f.view->loadApConfig(), QVariantList{});
    f.view.reset();
    // A view that saves nothing leaves the file exactly as it was.
    QCOMPARE(readAll("modules/setting/apConfig.bin"), foreign);

    f.view = std::make_unique<myQQuickView>();
    f.view->saveApConfig({1, "two"});
    QCOMPARE(f.view->loadApConfig(), (QVariantList{"1", "two"}));
    f.view.reset();
    // A save first keeps the old file beside the new one as apConfig.bin.unreadable, then writes
    // the new list.
    QCOMPARE(readAll("modules/setting/apConfig.bin.unreadable"), foreign);
    QCOMPARE(QSettings("modules/setting/apConfig.bin", QSettings::IniFormat).value("common/1").toString(),
             QString("two"));
}

void TestDataFiles::sounds()
{
    BridgeFixture f;
    // Sounds are on at start.
    QVERIFY(f.view->sounds->audioEnabled);

    // Index 2 loads modules/media/02.wav into effect player 1, one below the index.
    f.view->playMedia_Index(2);
    auto* s = static_cast<PhononSoundBackend*>(f.view->sounds->backend());
    QVERIFY(s);
    QVERIFY(s->mediaEffects[1]->currentSource().url().path().endsWith("modules/media/02.wav"));
    f.view->playMedia_Index(5);
    // The effect players the calls did not load stay empty.
    for (int i : {0, 2, 3})
        QVERIFY(s->mediaEffects[size_t(i)]->currentSource().type() == Phonon::MediaSource::Empty);

    // With sounds off, clearing the players and playing leaves effects and the background empty.
    f.view->setEnableAudio(false);
    f.view->clearAllMedia();
    f.view->playMedia_Index(0);
    f.view->playMedia_Index(3);
    QVERIFY(s->mediaBackground->currentSource().type() == Phonon::MediaSource::Empty);
    QVERIFY(s->mediaEffects[2]->currentSource().type() == Phonon::MediaSource::Empty);
    QDir().mkpath("modules/media");
    QVERIFY(QFile::copy(":/tests/media/00.mp3", "modules/media/00.mp3"));
    const auto playingBackground = [s] {
        return s->mediaBackground->currentSource().type() == Phonon::MediaSource::Stream
               && s->backgroundStream->fileName().endsWith("modules/media/00.mp3");
    };
    // The background plays even when sounds are off, from a stream over the copied 00.mp3.
    f.view->playMedia_Background(); // ignores the switch
    QVERIFY(playingBackground());

    // The end of effect 1 (the start-up sound) starts the background.
    f.view->clearAllMedia();
    // effect 0 finishing starts the background again, even after clearAllMedia.
    QMetaObject::invokeMethod(s->mediaEffects[0], "finished");
    QVERIFY(playingBackground());
    f.view->clearAllMedia();
    // Another player finishing does not start the background.
    QMetaObject::invokeMethod(s->mediaEffects[1], "finished");
    QVERIFY(s->mediaBackground->currentSource().type() == Phonon::MediaSource::Empty);
}

// A start with sounds switched off (the settings page switches them off
// and clears the players) never makes a player; the first sound makes them.
void TestDataFiles::soundsOffMakeNoPlayers()
{
    BridgeFixture f;
    f.view->setEnableAudio(false);
    f.view->clearAllMedia();
    f.view->playMedia_Index(1);
    f.view->playMedia_Index(0);
    // Sounds off at start: no backend is made, not even to clear.
    QVERIFY(!f.view->sounds->backend());

    // Turning sounds on again and playing makes the backend and loads index 3 into effect player
    // 2.
    f.view->setEnableAudio(true);
    f.view->playMedia_Index(3);
    auto* s = static_cast<PhononSoundBackend*>(f.view->sounds->backend());
    QVERIFY(s);
    QVERIFY(s->mediaEffects[2]->currentSource().url().path().endsWith("modules/media/03.wav"));
    QVERIFY(s->mediaEffects[0]->currentSource().type() == Phonon::MediaSource::Empty);
    // Effect 1 ending still starts the background on the players made late.
    QMetaObject::invokeMethod(s->mediaEffects[0], "finished");
    QVERIFY(s->mediaBackground->currentSource().type() != Phonon::MediaSource::Empty);
}

// Without its sound plug-in the program stays silent: the first sound says
// why in the log, and later sounds neither load it again nor say it again.
void TestDataFiles::soundsWithoutPlugin()
{
    BridgeFixture f;
    // The real plug-in path is checked first, so the test is not passing only because of a missing
    // plug-in.
    QVERIFY(QFileInfo::exists(f.view->sounds->pluginPath));
    f.view->sounds->pluginPath = QDir::current().absoluteFilePath("no-such-plugin.so");
    messages.clear();
    // The previous handler is kept and put back, unlike other tests that reset to the default.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
    f.view->playMedia_Index(1);
    const bool silent = !f.view->sounds->backend();

    // Once the path is right again the backend still stays off: the plug-in is not loaded a second
    // time.
    f.view->sounds->pluginPath = SoundEffects::pluginFile();
    f.view->playMedia_Index(0);
    f.view->playMedia_Background();
    f.view->playMedia_Index(4);
    f.view->clearAllMedia();
    qInstallMessageHandler(previous);
    QVERIFY(silent);
    QVERIFY(!f.view->sounds->backend());
    const QStringList told = messages.filter("sounds off: the sound plug-in could not be loaded");
    // The failure is said once, naming the missing plug-in file.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains("no-such-plugin"), qPrintable(told.first()));
}

void TestDataFiles::backgroundLoopKeepsMemoryFlat()
{
    // The silent sink plays as fast as it is fed: many passes of the 12 s
    // background in a few seconds. Each restart of the sound used to cost
    // about 100 KiB that were never given back.
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back to catch late uses, so the
    // process grows regardless; its leak check covers this case there.
    QSKIP("memory growth is not measurable under AddressSanitizer");
#endif
    BridgeFixture f;
    QDir().mkpath("modules/media");
    QVERIFY(QFile::copy(":/tests/media/00.mp3", "modules/media/00.mp3"));
    // Makes the players up front so that the backend and its background stream exist before the
    // pass rate is set.
    QVERIFY(f.view->sounds->ensurePlayers());
    auto* s = static_cast<PhononSoundBackend*>(f.view->sounds->backend());
    // The stream is fed at 20 passes per second, far faster than the sound plays.
    s->backgroundStream->passesPerSecond = 20;
    f.view->playMedia_Index(0);
    // Ten passes warm up the players before memory is measured.
    QTRY_VERIFY_WITH_TIMEOUT(s->backgroundStream->passes() >= 10, 60000);
    const long before = residentKiB();
    const qint64 from = s->backgroundStream->passes();
    QTRY_VERIFY_WITH_TIMEOUT(s->backgroundStream->passes() >= from + 60, 90000);
    // Sixty more passes may add less than 2 MiB of resident memory.
    const long growth = residentKiB() - before;
    QVERIFY2(growth < 2 * 1024, qPrintable(QString("%1 KiB more after %2 passes")
                                               .arg(growth).arg(s->backgroundStream->passes() - from)));
    QCOMPARE(s->mediaBackground->state() == Phonon::ErrorState, false);

    // Fed at its own pace of one pass a second, the sink gets no more.
    s->backgroundStream->passesPerSecond = 1;
    f.view->playMedia_Index(0);
    // At one pass a second, 2.5 seconds give between one and three passes.
    QTest::qWait(2500);
    QVERIFY2(s->backgroundStream->passes() <= 3, qPrintable(QString::number(s->backgroundStream->passes())));
    QVERIFY(s->backgroundStream->passes() >= 1);
    f.view->clearAllMedia();
}

// QTEST_MAIN builds the application object the views and sound players need, then runs every
// private slot in order.
QTEST_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
