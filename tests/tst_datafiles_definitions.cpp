// The hardware definition and the key name table (keyboard/).

#include "BridgeFixture.h"
#include "DataFilesFixture.h"
#include "FakeDialogs.h"

class TestDataFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartupEnvironment::ensureThreadPool(); }

    void hardwareDefinition_data();
    void hardwareDefinition();
    void keyNameTable();
};

void TestDataFiles::hardwareDefinition_data()
{
    // Each expected string starts with the hardware total and the firmware total, then six values
    // per key, all joined by single spaces, so an empty key name shows as two adjacent spaces.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two keys")
        << QByteArray("[3]\ntotal_HW=2\ntotal_FW=128\n1=10, 20, 1, Esc, 0, 41\n2=50, 20, 1, F1, 1, 58\n")
        << "2 128 10 20 1 Esc 0 41 50 20 1 F1 1 58";
    // With no file at all, only the two totals are returned, both 0.
    QTest::newRow("missing file") << QByteArray() << "0 0";
    // An entry with only two of its six fields is padded with zeros and an empty name, giving "10
    // 20 0  0 0".
    QTest::newRow("short entry padded")
        << QByteArray("[3]\ntotal_HW=1\ntotal_FW=128\n1=10, 20\n") << "1 128 10 20 0  0 0";
    // total_HW asks for two keys but only entry 1 exists, so key 2 comes out fully padded, and the
    // absent total_FW reads as 0.
    QTest::newRow("keys beyond the entries")
        << QByteArray("[3]\ntotal_HW=2\n1=1, 1, 1, A, 4, 4\n") << "2 0 1 1 1 A 4 4 0 0 0  0 0";
    // A huge key count is capped at 512 padded keys, and a negative firmware total reads as 0.
    QTest::newRow("hostile count") << QByteArray("[3]\ntotal_HW=2000000000\ntotal_FW=-3\n")
                                   << QString("512 0") + QString(" 0 0 0  0 0").repeated(512);
}

void TestDataFiles::hardwareDefinition()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // An empty ini column writes no file, which is how the missing-file row is produced.
    if (!ini.isEmpty())
        BridgeFixture::write(dir.filePath("HWDef.bin"), ini);
    QStringList values;
    for (const QVariant& v : Layout::read(dir.filePath("HWDef.bin")).drawing(3))
        values << v.toString();
    QCOMPARE(values.join(' '), expected);
}

void TestDataFiles::keyNameTable()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("KeyCodeDef.bin");
    // Five names meet four codes, so "Extra" has no code; "0x05" is not decimal, and 300 does not
    // fit in a byte.
    BridgeFixture::write(file, "[common]\nusbStr=A, B, C, A, Extra\nusbCode=4, 0x05, 300, 7\n");
    const QMap<QString, quint8> table = KeyCodeTable::build(file);
    QCOMPARE(table.value("A"), quint8(7)); // the last occurrence wins
    QCOMPARE(table.value("B"), quint8(0)); // not a decimal number
    // 300 & 0xFF is 44, so only the low byte is kept.
    QCOMPARE(table.value("C"), quint8(300 & 0xFF));
    QVERIFY(!table.contains("Extra"));
    // codes() keeps the raw text of each entry, so index 1 is still "0x05" even though build()
    // stored 0 for it.
    QCOMPARE(KeyCodeTable::codes(file).value(1).toString(), QString("0x05"));
}

QTEST_MAIN(TestDataFiles)
#include "tst_datafiles_definitions.moc"
