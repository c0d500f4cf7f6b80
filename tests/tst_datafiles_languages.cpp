// Language files: check values, verification, the translated notices and the display names (bridge/, over keyboard/LanguageFile).

#include "BridgeFixture.h"
#include "DataFilesFixture.h"
#include "FakeDialogs.h"

class TestDataFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartupEnvironment::ensureThreadPool(); }

    void checkValue_data();
    void checkValue();
    void languageVerification_data();
    void everyNoticeIsTranslated();
    void languageVerification();
    void missingLanguageStopsTheLink();
    void displayNames_data();
    void displayNames();
    void sameDisplayNameLaterWins();
};

void TestDataFiles::checkValue_data()
{
    // Each row maps a sum to the exact text the check value must produce.
    QTest::addColumn<int>("sum");
    QTest::addColumn<QString>("value");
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

void TestDataFiles::languageVerification_data()
{
    // The check value is always built from the original strings, so an edit that keeps every
    // length still verifies, while adding or removing a character does not.
    QTest::addColumn<QStringList>("edited");
    QTest::addColumn<bool>("verified");
    const QStringList original{"OPTIONS", "LOOP", "Größe"};
    QTest::newRow("as written") << original << true;
    QTest::newRow("a character replaced") << QStringList{"OPTIONX", "LOOP", "Größe"} << true;
    QTest::newRow("a character added") << QStringList{"OPTIONS", "LOOPS", "Größe"} << false;
    QTest::newRow("a character removed") << QStringList{"OPTIONS", "LOOP", "Größ"} << false;
}

// Each shipped language has its own text for every notice of the window; an
// English text among German ones would be a text someone forgot.
void TestDataFiles::everyNoticeIsTranslated()
{
    const QStringList keys = NoticeTexts().keys();
    // Requiring more than 40 keys keeps an empty key list from passing this test by default.
    QVERIFY(keys.size() > 40);
    // The shipped language files are read straight from the source tree, and exactly four are
    // expected.
    const QDir folder(QString(Q3_SOURCE_DIR) + "/modules/i18n");
    const QStringList files = folder.entryList({"lang_*.ini"}, QDir::Files);
    QCOMPARE(files.size(), 4);
    for (const QString& file : files) {
        QSettings ini(folder.filePath(file), QSettings::IniFormat);
        // The files hold non-ASCII text, so they are read as UTF-8.
        ini.setIniCodec("UTF-8");
        QStringList missing;
        for (const QString& key : keys) {
            // A key that is absent and a key whose text is empty both count as missing.
            if (ini.value("notice/" + key).toString().isEmpty())
                missing << key;
        }
        // The failure message names the file and every missing key at once.
        QVERIFY2(missing.isEmpty(), qPrintable(file + ": " + missing.join(", ")));
    }
}

void TestDataFiles::languageVerification()
{
    QFETCH(QStringList, edited);
    QFETCH(bool, verified);
    BridgeFixture f;
    QDir().mkpath("modules/i18n");
    const QStringList original{"OPTIONS", "LOOP", "Größe"};
    // The file holds the edited strings but the check value of the original ones, as a hand-edited
    // file would.
    BridgeFixture::write("modules/i18n/lang_031000.ini",
                         languageFile(edited, LanguageFiles::checkValue(lengths(original))));

    const QStringList strings = f.view->getGlobalStrings("031000");
    // The returned list has "Sans" ahead of the strings taken from the file.
    QCOMPARE(strings, QStringList{"Sans"} + edited);
    // Loading a language also fills the window's four notices.
    QCOMPARE(f.view->globalMsgs,
             (QStringList{"Too long", "The macro does not fit.", "Picture", "Cannot open "}));
    QCOMPARE(f.hid->stringsVerified(), verified);

    // The link follows the flag.
    uchar sens = 9;
    // The sensitivity request sends a feature report only when the strings were verified, so the
    // call count is 1 or 0.
    f.hid->hid_84H_GetButtonSensitivity(sens);
    QCOMPARE(q3sim::countCalls("hid_send_feature_report"), verified ? 1 : 0);
}

void TestDataFiles::missingLanguageStopsTheLink()
{
    BridgeFixture f;
    // An unknown language code gives one empty string and four empty notices, and verification
    // stays off.
    QCOMPARE(f.view->getGlobalStrings("099000"), QStringList{""});
    QCOMPARE(f.view->globalMsgs, (QStringList{"", "", "", ""}));
    QVERIFY(!f.hid->stringsVerified());
    // A code that is a relative path to another data file is not loaded either.
    QCOMPARE(f.view->getGlobalStrings("../setting/HWDef"), QStringList{""});
    QVERIFY(!f.hid->stringsVerified());
}

void TestDataFiles::displayNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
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
    // The minimal content "[font]\ntotal=0" is enough for a file to be listed.
    for (const char* file : {"lang_031000.ini", "lang_031000b.ini", "lang_042000.ini"})
        BridgeFixture::write(dir.filePath(file), "[font]\ntotal=0\n");
    const QVariantMap languages = LanguageFiles::list(dir.path());
    // The map is keyed by display name, so the two English files give a single ENGLISH key, and
    // the keys come out sorted.
    QCOMPARE(languages.keys(), (QStringList{"ENGLISH", "GERMAN"}));
    // The single ENGLISH entry is expected to hold the code 031000.
    QCOMPARE(languages.value("ENGLISH").toString(), QString("031000"));
}

QTEST_MAIN(TestDataFiles)
#include "tst_datafiles_languages.moc"
