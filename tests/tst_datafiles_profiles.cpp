// Settings and profile files: lists, resets, skins, export and import, and writes that never lose a file (bridge/ and storage/).

#include "BridgeFixture.h"
#include "DataFilesFixture.h"
#include "FakeDialogs.h"

// Qt Test runs each private slot as a test function; a slot ending in _data fills the rows that
// the slot of the same name without the suffix reads with QFETCH.
class TestDataFiles : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test function, so every test below can rely on the thread pool
    // that StartupEnvironment sets up.
    void initTestCase() { StartupEnvironment::ensureThreadPool(); }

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
};

void TestDataFiles::settingsList()
{
    BridgeFixture f;
    // With no settings file yet, the list loads empty.
    QCOMPARE(f.view->loadApConfig(), QVariantList{});
    QVariantList entries;
    // Thirty-two entries alternate between strings at even indices (s0, s2 and so on) and ints at
    // odd ones; the load hands every entry back as a string, so the expected list holds each
    // entry's toString().
    for (int i = 0; i < 32; ++i)
        entries << (i % 2 ? QVariant(i) : QVariant(QString("s%1").arg(i)));
    f.view->saveApConfig(entries);
    QVariantList expected;
    for (const QVariant& v : entries)
        expected << v.toString();
    QCOMPARE(f.view->loadApConfig(), expected);

    // Saving three entries after thirty-two shows that the load counts only the newer entries,
    // however many keys of the older save remain.
    f.view->saveApConfig({1, "two", 3});
    QCOMPARE(f.view->loadApConfig(), (QVariantList{"1", "two", "3"}));
    // Writes the view's cached settings to disk so that the separate QSettings opened below reads
    // the current file.
    f.view->apConfigSettings->sync();
    QCOMPARE(QSettings("modules/setting/apConfig.bin", QSettings::IniFormat).value("common/31").toString(),
             QString("31")); // the tail of the longer list stays in the file

    // A file whose total far exceeds what it holds: once the reset keeps it, the load stops at
    // 1024 entries instead of 99999999.
    BridgeFixture::write("modules/setting/apConfig.bin", "[common]\ntotal=99999999\n");
    f.view->resetApconfig(); // no factory file: the current file stays
    QCOMPARE(f.view->loadApConfig().size(), 1024);
}

void TestDataFiles::settingsReset()
{
    BridgeFixture f;
    f.view->saveApConfig({1, 2, 3});
    f.view->resetApconfig(); // no factory file yet
    QCOMPARE(f.view->loadApConfig(), (QVariantList{"1", "2", "3"}));

    // A factory file apConfigD.bin with two entries; once it exists, the reset makes the current
    // file a byte-for-byte copy of it, as the last check compares.
    BridgeFixture::write("modules/setting/apConfigD.bin", "[common]\ntotal=2\n0=5\n1=six\n");
    f.view->resetApconfig();
    QCOMPARE(f.view->loadApConfig(), (QVariantList{"5", "six"}));
    QCOMPARE(readAll("modules/setting/apConfig.bin"), readAll("modules/setting/apConfigD.bin"));
}

void TestDataFiles::skinChoice_data()
{
    // Skins are offered only when modules/img holds at least two folders; one folder or none gives
    // false.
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
    // A plain file beside the folders, added only when folders exist, shows that files are not
    // counted as skins.
    if (!folders.isEmpty())
        BridgeFixture::write("modules/img/readme.txt", "files do not count");
    QCOMPARE(f.view->getIsSkinShow(), shown);
}

void TestDataFiles::customPicture()
{
    FakeDialogs dialogs;
    BridgeFixture f;
    // The warning is built from entries 2 and 3 of globalMsgs as title|text followed by the chosen
    // path, as the second check spells out.
    f.view->globalMsgs = QStringList{"", "", "Picture", "Cannot open "};

    // No path set on the fake dialog acts as a cancel: an empty result and no warning, and the
    // only filter offered is PNG images.
    QCOMPARE(f.view->getCustomFilePath(), QString());
    QCOMPARE(dialogs.filters, QStringList{"Image Files(*.png)"});
    QVERIFY(dialogs.warnings.isEmpty());

    // A chosen file that does not exist gives an empty path and exactly one warning naming it.
    const QString missing = QDir::current().absoluteFilePath("missing.png");
    dialogs.nextPath = missing;
    QCOMPARE(f.view->getCustomFilePath(), QString());
    QCOMPARE(dialogs.warnings, QStringList{"Picture|Cannot open " + missing});

    // An existing file's absolute path is returned as chosen.
    const QString present = QDir::current().absoluteFilePath("back.png");
    BridgeFixture::write(present, "png");
    dialogs.nextPath = present;
    QCOMPARE(f.view->getCustomFilePath(), present);
}

void TestDataFiles::profileExport_data()
{
    // Profiles are numbered from 0 but their files from 1: index 9 is stored in p10.bin.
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
    // maxProfile=10 makes index 9 a valid profile for the tenth row.
    BridgeFixture f(QByteArray("[common]\nkbLayoutType=3\nmaxMacro=16\nmaxProfile=10\n") + BridgeFixture::oneKeyLayout);
    // Selects the profile and sets its lighting, then waits for the simulated link so the LED type
    // is stored before the export.
    f.view->ui_21H_SetCurrentProfile(profile);
    f.view->ui_08H_SetLEDType(3, 3, 3, 3, 3, 3, 3);
    f.waitForLink();

    const QString target = QDir::current().absoluteFilePath("export.pf");
    // An earlier file at the target path shows that the export overwrites it.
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
    // Only plain.pf is written; no file named plain appears.
    QVERIFY(!QFile::exists("plain"));
    QCOMPARE(readAll("plain.pf"), readAll("modules/setting/" + file));
}

using FileAction = std::function<void(BridgeFixture&)>;
// Registers the std::function type with Qt's meta-type system, which QTest::addColumn<FileAction>
// and QFETCH need.
Q_DECLARE_METATYPE(FileAction)

void TestDataFiles::profileResetAndImport()
{
    FakeDialogs dialogs;
    BridgeFixture f;
    // Factory profile pD.bin, used by resetProfile; profile index 2 lives in p3.bin.
    BridgeFixture::write("modules/setting/pD.bin", "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n");
    f.view->ui_21H_SetCurrentProfile(2);
    f.view->ui_08H_SetLEDType(9, 9, 9, 9, 9, 9, 9);
    f.waitForLink();

    // The reset succeeds and the view now reads the factory LED type instead of the seven 9s set
    // before.
    QVERIFY(f.view->resetProfile(2));
    QCOMPARE(f.view->ui_88H_GetLEDType(), (QVariantList{"1", "2", "3", "4", "5", "6", "7"}));
    // The default values, marked as not yet on the keyboard: a read-back
    // does not write the keyboard's lighting over them.
    {
        QSettings reset("modules/setting/p3.bin", QSettings::IniFormat);
        QCOMPARE(reset.allKeys(), (QStringList{"color/ledType", "unsent/ledType"}));
    }

    const QString imported = QDir::current().absoluteFilePath("in.pf");
    BridgeFixture::write(imported, "[color]\ncolor=4, 8, 12\n");
    dialogs.nextPath = imported;
    // The import replaces the whole profile: the imported color is read back, and ledType, absent
    // from the imported file, reads as an empty list.
    QVERIFY(f.view->loadProfile(2));
    QCOMPARE(f.view->ui_B0H_GetColor(), (QVariantList{"4", "8", "12"}));
    QCOMPARE(f.view->ui_88H_GetLEDType(), QVariantList{});
    {
        QSettings loaded("modules/setting/p3.bin", QSettings::IniFormat);
        QCOMPARE(loaded.allKeys(), (QStringList{"color/color", "unsent/color"}));
    }
    // Changes after the replacement reach the new file.
    f.view->ui_08H_SetLEDType(5, 5, 5, 5, 5, 5, 5);
    // ledType set after the import is stored beside the imported color, so both keys sit in the
    // profile's file.
    QCOMPARE(f.stored(2, "color/ledType").toList().size(), 7);
    QCOMPARE(f.stored(2, "color/color").toList().size(), 3);
}

void TestDataFiles::profileReplaceFailuresKeepTheProfile_data()
{
    // Each row names one way a replace of profile 0 can fail; all of them must leave p1.bin byte
    // for byte as it was.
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
    f.view->ui_08H_SetLEDType(9, 9, 9, 9, 9, 9, 9);
    f.waitForLink();
    // Flushes profile 0 so the bytes taken as before already hold the seven 9s set above.
    f.view->profiles.flush(0);
    const QByteArray before = readAll("modules/setting/p1.bin");

    if (how == "import missing") {
        dialogs.nextPath = QDir::current().absoluteFilePath("gone.pf");
        f.view->loadProfile(0);
    } else if (how == "import cancelled") {
        // No path on the fake dialog: the import is cancelled.
        f.view->loadProfile(0);
    } else if (how == "import binary" || how == "import streamed") {
        dialogs.nextPath = QDir::current().absoluteFilePath("foreign.pf");
        // One file starts with control bytes before its text; the other holds an @Variant value
        // that the settings reader would decode.
        BridgeFixture::write(dialogs.nextPath, how == "import binary"
                                                   ? QByteArray("\x01\x02[color]\nledType=1\n")
                                                   : QByteArray("[color]\nledType=@Variant(\\0\\0\\0G)30)\n"));
        f.view->loadProfile(0);
    } else if (how == "reset") {
        f.view->resetProfile(0);
    } else {
        // A factory file exists here, so these calls fail for their profile indices alone.
        BridgeFixture::write("modules/setting/pD.bin", "[color]\nledType=1\n");
        f.view->resetProfile(3);
        f.view->resetProfile(-1);
        f.view->loadProfile(7);
    }
    // The file is unchanged and the view still reads the seven LED values set above.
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
    // A factory profile with a two-value ledType for loadDefaultProfile below.
    BridgeFixture::write("modules/setting/pD.bin", "[color]\nledType=1, 2\n");
    f.view->syncFW();
    QVariantList matrix;
    // Only entry 90 is set, to 0x2C (44): key 45 reads entries 90 and 91, so it gives 44 and 0.
    for (int i = 0; i < 256; ++i)
        matrix << (i == 90 ? 0x2C : 0);
    f.view->ui_0C0DH_SetKeyMatrix(matrix);
    QCOMPARE(f.view->getKeydefine(45), (QVariantList{"44", "0"}));
    // The key may be given as a number or as its text.
    QCOMPARE(f.view->getKeydefine("45"), (QVariantList{"44", "0"}));
    // Key 200 would start at entry 400, past the 256 entries, and gives an empty list.
    QCOMPARE(f.view->getKeydefine(200), QVariantList{});
    QCOMPARE(f.view->loadDefaultProfile("color/ledType").toStringList(), (QStringList{"1", "2"}));
    // A key missing from the factory file gives an invalid QVariant, not an empty list.
    QVERIFY(!f.view->loadDefaultProfile("color/color").isValid());
}

void TestDataFiles::replacementIsAlwaysNewer()
{
    // An open settings file replaced by one of the same size must not look
    // unchanged to the settings cache, even within one clock tick.
    QTemporaryDir dir;
    const QString target = dir.filePath("p1.bin");
    const QString source = dir.filePath("pD.bin");
    // Both values have the same byte count, so the two files are the same size.
    BridgeFixture::write(target, "[color]\nledType=9, 9, 9, 9, 9, 9, 9\n");
    BridgeFixture::write(source, "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n");
    // The target's modification time is set 30 s ahead, so a copy stamped with only the current
    // time would look older than it.
    const QDateTime later = QDateTime::currentDateTime().addSecs(30);
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(later, QFileDevice::FileModificationTime));
    }
    // Reading the target once puts its content into the settings cache before the replace.
    QCOMPARE(QSettings(target, QSettings::IniFormat).value("color/ledType").toStringList().value(0),
             QString("9"));

    // copyOver must give the target a modification time after that future time; only then does a
    // new QSettings read the copied 1 rather than the cached 9.
    QVERIFY(FileReplace::copyOver(source, target));
    QVERIFY(QFileInfo(target).lastModified() > later);
    QCOMPARE(QSettings(target, QSettings::IniFormat).value("color/ledType").toStringList().value(0),
             QString("1"));
}

// A write that fails part-way (a full disk) leaves the file exactly as it
// was, is told once, and the same write goes through once there is room.
void TestDataFiles::fullDiskKeepsTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<FileAction>("action");
    // 512 picture values, each (i * 7) % 256: i = 40 gives 280 % 256 = 24.
    QVariantList picture;
    for (int i = 0; i < 512; ++i)
        picture << (i * 7) % 256;
    const QString profile = "modules/setting/p1.bin";
    // Each row names the file that its action writes.
    QTest::newRow("lighting") << profile << FileAction([picture](BridgeFixture& f) {
        f.view->ui_12H_SetUserPicture(1, 255, picture);
    });
    QTest::newRow("key matrix") << profile << FileAction([](BridgeFixture& f) {
        QVariantList keys;
        for (int i = 0; i < 256; ++i)
            keys << (i % 2 ? 0 : 4);
        f.view->ui_0C0DH_SetKeyMatrix(keys);
    });
    // The reset copies pD.bin, whose 3000-character userPicture entry, written by the test, makes
    // the new file larger than the limit.
    QTest::newRow("profile reset") << profile << FileAction([](BridgeFixture& f) {
        f.view->resetProfile(0);
    });
    // Forty presses and releases of A make 80 macro actions.
    QTest::newRow("macro") << "modules/macro/Macro. 001.bin" << FileAction([](BridgeFixture& f) {
        QStringList actions;
        for (int i = 0; i < 40; ++i)
            actions << down("A") << up("A");
        f.view->saveMacroIni("Macro. 001", actions);
    });
    QTest::newRow("program settings") << "modules/setting/apConfig.bin" << FileAction([](BridgeFixture& f) {
        QVariantList entries;
        // Thirty-two entries, 1000 to 1031, longer than the one-entry file the test starts from.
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
    // Small starting files, so that each action's write exceeds the size limit set below.
    BridgeFixture::write("modules/setting/apConfig.bin", "[common]\ntotal=1\n0=1\n");
    BridgeFixture::write("modules/setting/pD.bin", "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n[userPicture]\n3="
                                                   + QByteArray(3000, '1') + "\n");
    f.view->ui_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
    f.waitForLink();
    // Clears the report count left by the setup writes above.
    StorageReport::instance().reset();
    const QByteArray before = readAll(file);
    QVERIFY(!before.isEmpty());
    {
        // While in scope, writes are capped at the file's current size or 60 bytes, whichever is
        // larger; the action's write needs more and fails part-way.
        FileSizeLimit full(qMax(before.size(), 60));
        action(f);
        f.waitForLink();
    }
    // The file keeps its old bytes, the failure is reported exactly once for the file's folder,
    // and no .kept or .check files are left beside it.
    QCOMPARE(readAll(file), before);
    QCOMPARE(StorageReport::instance().reports(), 1);
    QVERIFY(StorageReport::instance().lastFolder().endsWith(QFileInfo(file).dir().dirName()));
    const QStringList leftOver = QDir(QFileInfo(file).absolutePath()).entryList({"*.kept", "*.check*"});
    QVERIFY2(leftOver.isEmpty(), qPrintable(leftOver.join(", ")));

    // With the limit gone, the same action writes the file, and the report count stays at one.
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
    // The odd file is read as it stands and one value is set; the commit must succeed without a
    // storage report, and a new reader then finds all seven values.
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue("color/ledType", QVariantList{1, 2, 3, 4, 5, 6, 7});
    QString problem;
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
    // 300 passes with values 100 + i % 900, so 100 to 399: each has three digits, so every write
    // gives a file of the same size.
    for (int i = 0; i < 300; ++i) {
        // A fresh settings object on each pass, committed at once.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("common/0", 100 + i % 900);
        QString problem;
        QVERIFY2(SettingsCommit::commit(settings, &problem), qPrintable(QString("%1: %2").arg(i).arg(problem)));
    }
    QCOMPARE(StorageReport::instance().reports(), 0);
    // No file matching *.check* or *.kept is left in the folder.
    QVERIFY(QDir(dir.path()).entryList({"*.check*", "*.kept"}).isEmpty());
}

// Within a device action the profile's writes stay in memory (reads see
// them) and reach the file once, when the outermost action ends; a file that
// cannot be written then is left as it was and told once.
void TestDataFiles::writesOfAnActionGoOnceAtItsEnd_data()
{
    // The same nested action ends once with room and once with the disk full.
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

    // Two nested actions: the inner end does not write, because the outer action is still open.
    f.view->beginDeviceAction("lighting");
    f.view->ui_12H_SetUserPicture(1, 255, picture);
    f.view->beginDeviceAction("inner");
    f.view->ui_08H_SetLEDType(7, 6, 5, 4, 3, 2, 1);
    f.view->endDeviceAction();
    // The file still holds the old bytes, while the view already reads the inner action's LED
    // values.
    QCOMPARE(readAll(file), before);
    QStringList shown;
    for (const QVariant& v : f.view->ui_88H_GetLEDType())
        shown << v.toString();
    QCOMPARE(shown, (QStringList{"7", "6", "5", "4", "3", "2", "1"}));
    {
        // With diskFull, writes are capped at the old size or 60 bytes; otherwise the cap is 1 <<
        // 30, that is 1073741824 bytes, more than these writes need.
        FileSizeLimit full(diskFull ? qMax(before.size(), 60) : 1 << 30);
        // Ending the outermost action makes the one write of both changes.
        f.view->endDeviceAction();
        f.waitForLink();
    }
    if (diskFull) {
        QCOMPARE(readAll(file), before);
        QCOMPARE(StorageReport::instance().reports(), 1);
    } else {
        // Both the inner action's LED type and the outer action's 512-value picture reached the
        // file, with no report.
        QSettings written(file, QSettings::IniFormat);
        QCOMPARE(written.value("color/ledType").toStringList(), (QStringList{"7", "6", "5", "4", "3", "2", "1"}));
        QCOMPARE(written.value("userPicture/1").toList().size(), 512);
        QCOMPARE(StorageReport::instance().reports(), 0);
    }
}

// Creates the application object and runs every slot of TestDataFiles in order.
QTEST_MAIN(TestDataFiles)
#include "tst_datafiles_profiles.moc"
