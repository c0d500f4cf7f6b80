// The sound files and the sound plug-in (sound/).

#include "BridgeFixture.h"
#include "DataFilesFixture.h"
#include "FakeDialogs.h"

class TestDataFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartupEnvironment::ensureThreadPool(); }

    void sounds();
    void soundsOffMakeNoPlayers();
    void soundsWithoutPlugin();
    void backgroundLoopKeepsMemoryFlat();
};

void TestDataFiles::sounds()
{
    BridgeFixture f;
    QVERIFY(f.view->sounds->audioEnabled);

    f.view->playMedia_Index(2);
    auto* s = static_cast<PhononSoundBackend*>(f.view->sounds->backend());
    QVERIFY(s);
    QVERIFY(s->mediaEffects[1]->currentSource().url().path().endsWith("modules/media/02.wav"));
    f.view->playMedia_Index(5);
    for (int i : {0, 2, 3})
        QVERIFY(s->mediaEffects[size_t(i)]->currentSource().type() == Phonon::MediaSource::Empty);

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
    f.view->playMedia_Background(); // ignores the switch
    QVERIFY(playingBackground());

    // The end of effect 1 (the start-up sound) starts the background.
    f.view->clearAllMedia();
    QMetaObject::invokeMethod(s->mediaEffects[0], "finished");
    QVERIFY(playingBackground());
    f.view->clearAllMedia();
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
    QVERIFY(!f.view->sounds->backend());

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
    QVERIFY(QFileInfo::exists(f.view->sounds->pluginPath));
    f.view->sounds->pluginPath = QDir::current().absoluteFilePath("no-such-plugin.so");
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
    f.view->playMedia_Index(1);
    const bool silent = !f.view->sounds->backend();

    f.view->sounds->pluginPath = SoundEffects::pluginFile();
    f.view->playMedia_Index(0);
    f.view->playMedia_Background();
    f.view->playMedia_Index(4);
    f.view->clearAllMedia();
    qInstallMessageHandler(previous);
    QVERIFY(silent);
    QVERIFY(!f.view->sounds->backend());
    const QStringList told = messages.filter("sounds off: the sound plug-in could not be loaded");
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
    QVERIFY(f.view->sounds->ensurePlayers());
    auto* s = static_cast<PhononSoundBackend*>(f.view->sounds->backend());
    s->backgroundStream->passesPerSecond = 20;
    f.view->playMedia_Index(0);
    QTRY_VERIFY_WITH_TIMEOUT(s->backgroundStream->passes() >= 10, 60000);
    const long before = residentKiB();
    const qint64 from = s->backgroundStream->passes();
    QTRY_VERIFY_WITH_TIMEOUT(s->backgroundStream->passes() >= from + 60, 90000);
    const long growth = residentKiB() - before;
    QVERIFY2(growth < 2 * 1024, qPrintable(QString("%1 KiB more after %2 passes")
                                               .arg(growth).arg(s->backgroundStream->passes() - from)));
    QCOMPARE(s->mediaBackground->state() == Phonon::ErrorState, false);

    // Fed at its own pace of one pass a second, the sink gets no more.
    s->backgroundStream->passesPerSecond = 1;
    f.view->playMedia_Index(0);
    QTest::qWait(2500);
    QVERIFY2(s->backgroundStream->passes() <= 3, qPrintable(QString::number(s->backgroundStream->passes())));
    QVERIFY(s->backgroundStream->passes() >= 1);
    f.view->clearAllMedia();
}

QTEST_MAIN(TestDataFiles)
#include "tst_datafiles_sounds.moc"
