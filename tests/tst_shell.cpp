/*
 * Qt Test suite that builds the real Widget with its controller, QML view and HID link against the
 * simulated keyboard, and checks how they behave from outside. It covers the frame and context
 * properties, the title read from the config file, the order of scene start-up, how device
 * notifications are debounced into one keyboard check, unplug and replug, notices that resize the
 * window, WindowFit placement and the executable-directory helper. initTestCase must run first: it
 * makes a temporary directory current, so every relative config path, the test's own and the
 * Widget's, resolves inside it. init then resets the simulator and rewrites a default config
 * before every test function and data row.
 */
#include "app/StartupEnvironment.h"
#include "app/Ui_Controler.h"
#include "app/UserEvent.h"
#include "app/Widget.h"
#include "app/WindowFit.h"
#include "bridge/myQQuickView.h"
#include "bridge/WindowNotices.h"

#include <q3sim.h>

#include <QDir>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QGuiApplication>
#include <QScreen>

// The window and the scene, as main builds them, in a working directory that
// holds a modules/setting/apConfig.bin.
class TestShell : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test: creating modules/setting and switching the current directory
    // there lets writeConfig and Widget use the same relative path.
    void initTestCase();
    // Qt Test calls this before each data row as well, so no row sees simulator state or a config
    // left by an earlier one.
    void init();

    void windowSetup();
    void title_data();
    void title();
    void startupOrder();
    void otherUserEventsChangeNothing();
    void moves_data();
    void moves();
    void busyWithoutArgumentIsZero();
    void minimizeClosesTheWindow();
    void notificationsAreCoalesced();
    void checkDeviceFindsKeyboard();
    void replugIsFoundThroughDeviceNotifications();
    void differencesGoWithTheKeyboard();
    void indicatorSaysWhichKeyboard();
    void noticeHangsBelowTheFrame();
    void windowKeepsItsRoomOnScreen_data();
    void windowKeepsItsRoomOnScreen();
    void executableDirectory_data();
    void executableDirectory();

private:
    // Truncates the file, so each write replaces the whole config rather than appending a section.
    void writeConfig(const QByteArray& text);
    QQuickItem* root(Widget& w) { return w.controller->view->rootObject(); }

    // Removed with everything in it when the test object is destroyed at the end of the run.
    QTemporaryDir workDir;
};

void TestShell::initTestCase()
{
    QVERIFY(workDir.isValid());
    QVERIFY(QDir(workDir.path()).mkpath("modules/setting"));
    QVERIFY(QDir::setCurrent(workDir.path()));
}

void TestShell::init()
{
    q3sim::reset();
    writeConfig("[common]\nname=Q3 Test Title\n");
}

void TestShell::writeConfig(const QByteArray& text)
{
    QFile f("modules/setting/apConfig.bin");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

void TestShell::windowSetup()
{
    Widget w;
    QCOMPARE(w.objectName(), QString("Widget"));
    // Comparing as int makes a mismatch print the flag values as numbers.
    QCOMPARE(int(w.windowFlags()),
             int(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint));
    QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
    // Other tests rely on this 1000x600 base size, for example noticeHangsBelowTheFrame expects it
    // back after a notice closes.
    QCOMPARE(w.size(), QSize(1000, 600));

    myQQuickView* view = w.controller->view;
    QVERIFY(view);
    QCOMPARE(view->parentWidget(), &w);
    QCOMPARE(view->objectName(), QString("ui_View"));
    QCOMPARE(view->link(), &w.hid);
    QCOMPARE(view->status(), QQuickWidget::Ready);
    QCOMPARE(w.controller->window, &w);

    QQmlContext* ctx = view->rootContext();
    QCOMPARE(ctx->contextProperty("ui_View").value<QObject*>(), view);
    QCOMPARE(ctx->contextProperty("ui_Ctl").value<QObject*>(), w.controller);
    QCOMPARE(ctx->contextProperty("hid").value<QObject*>(), &w.hid);

    // A single-shot timer of 2048 ms that stays idle until a device notification starts it;
    // restarting it on each notice is what coalesces a burst into one check.
    QCOMPARE(w.deviceCheckTimer.interval(), 2048);
    QVERIFY(w.deviceCheckTimer.isSingleShot());
    QVERIFY(!w.deviceCheckTimer.isActive());
}

void TestShell::title_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("title");
    QTest::newRow("name") << QByteArray("[common]\nname=Q3 Test Title\n") << "Q3 Test Title";
    QTest::newRow("no name") << QByteArray("[common]\ntotal=0\n") << "";
    // An empty config means the file is deleted before the Widget is built, so the title comes
    // from no file at all.
    QTest::newRow("no file") << QByteArray() << "";
}

void TestShell::title()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, title);
    if (config.isEmpty())
        QVERIFY(QFile::remove("modules/setting/apConfig.bin"));
    else
        writeConfig(config);

    Widget w;
    QCOMPARE(w.windowTitle(), title);

    // Read once at start, not followed later.
    writeConfig("[common]\nname=Changed\n");
    // Lets any queued reaction to the rewrite run before the title is compared again.
    QCoreApplication::processEvents();
    QCOMPARE(w.windowTitle(), title);
}

void TestShell::startupOrder()
{
    Widget w;
    QQuickItem* scene = root(w);
    QVERIFY(scene);

    bool initialisedWhenShown = false;
    int shownCount = 0;
    // Counts only changes to visible, and records sceneInitialised at that moment, so the test
    // fails if the scene were shown before it was initialised.
    connect(scene, &QQuickItem::visibleChanged, this, [&] {
        if (scene->isVisible()) {
            ++shownCount;
            initialisedWhenShown = scene->property("sceneInitialised").toBool();
        }
    });

    // Same call order as at program start: device check, show, then scene start.
    w.checkDevice();
    w.showNormal();
    w.startScene();

    // Busy at once, scene neither initialised nor visible until the queue runs.
    QVERIFY(scene->property("busy").toBool());
    QVERIFY(!w.controller->view->isEnabled());
    QVERIFY(!scene->property("sceneInitialised").toBool());
    QVERIFY(!scene->isVisible());

    // QTRY_VERIFY keeps processing events for up to five seconds, which lets the queued start
    // event be delivered.
    QTRY_VERIFY(scene->isVisible());
    QCOMPARE(shownCount, 1);
    QVERIFY(initialisedWhenShown);
    // The start event released the overlay.
    QTRY_VERIFY(!scene->property("busy").toBool());
    QVERIFY(w.controller->view->isEnabled());
}

void TestShell::otherUserEventsChangeNothing()
{
    Widget w;
    QQuickItem* scene = root(w);
    w.showNormal();

    // None of these is the SceneStart code, and plain QEvent::User and User+1 carry no code; the
    // 100 ms wait lets all four be delivered before the checks.
    QCoreApplication::postEvent(&w, new UserEvent(2176));
    QCoreApplication::postEvent(&w, new UserEvent(0));
    QCoreApplication::postEvent(&w, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&w, new QEvent(QEvent::Type(QEvent::User + 1)));
    QTest::qWait(100);

    QVERIFY(!scene->isVisible());
    QVERIFY(!scene->property("busy").toBool());
    QVERIFY(w.controller->view->isEnabled());

    // The right code does start it.
    QCoreApplication::postEvent(&w, new UserEvent(UserEvent::SceneStart));
    QTRY_VERIFY(scene->isVisible());
}

void TestShell::moves_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("left 30") << -30 << 0;
    QTest::newRow("down 12") << 0 << 12;
    QTest::newRow("both") << 25 << -7;
}

void TestShell::moves()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    Widget w;
    w.move(200, 150);
    w.showNormal();
    // The position is read after showing, not taken from move(), because the window system may
    // place the window differently.
    const QPoint start = w.pos();

    QPoint afterX;
    // afterX is taken between the two calls so each axis is checked on its own: with the "both"
    // row, a start of (200,150) goes to (225,150) and then to (225,143).
    w.controller->onXChanged(dx);
    afterX = w.pos();
    w.controller->onYChanged(dy);

    QCOMPARE(afterX, start + QPoint(dx, 0));
    QCOMPARE(w.pos(), start + QPoint(dx, dy));
}

void TestShell::busyWithoutArgumentIsZero()
{
    Widget w;
    QQuickItem* scene = root(w);

    // Even with no argument the overlay appears at once and the view is disabled; both clear again
    // within 500 ms.
    w.controller->setBusy();
    QVERIFY(scene->property("busy").toBool());
    QVERIFY(!w.controller->view->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!scene->property("busy").toBool(), 500);
    QVERIFY(w.controller->view->isEnabled());

    // A controller without a window or view does nothing.
    Ui_Controler bare;
    bare.setBusy(5);
    bare.onXChanged(10);
    bare.onMinimize();
}

void TestShell::minimizeClosesTheWindow()
{
    Widget w;
    w.showNormal();
    QVERIFY(w.isVisible());
    w.controller->onMinimize();
    // Hidden rather than minimised: isVisible is false while isMinimized stays false.
    QVERIFY(!w.isVisible());
    QVERIFY(!w.isMinimized());
}

void TestShell::notificationsAreCoalesced()
{
    Widget w;
    // Clears the call trace so the count below sees only enumerations caused by this test.
    q3sim::clearTrace();

    // Three notifications at about 0, 500 and 1000 ms; each restarts the 2048 ms timer, so only
    // the last one counts.
    for (int i = 0; i < 3; ++i) {
        if (i)
            QTest::qWait(500);
        w.deviceChangeNotified();
    }
    QElapsedTimer sinceLast;
    sinceLast.start();

    // 1500 ms after the last notification no check has run yet; within the next second exactly one
    // runs, at least 2040 ms after the last notification, and 600 ms later there is still only
    // one.
    QTest::qWait(1500);
    QCOMPARE(q3sim::countCalls("hid_enumerate"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(q3sim::countCalls("hid_enumerate"), 1, 1000);
    QVERIFY2(sinceLast.elapsed() >= 2040, qPrintable(QString::number(sinceLast.elapsed())));
    QTest::qWait(600);
    QCOMPARE(q3sim::countCalls("hid_enumerate"), 1);
}

void TestShell::checkDeviceFindsKeyboard()
{
    Widget w;
    // No device is known until checkDevice has enumerated.
    QCOMPARE(w.hid.deviceCount(), 0);
    w.checkDevice();
    QCOMPARE(w.hid.deviceCount(), 1);
    QCOMPARE(w.hid.device(0).path,
             QString::fromStdString(q3sim::interfacePath(q3sim::CommandInterface)));
    QCOMPARE(w.hid.device(0).path2,
             QString::fromStdString(q3sim::interfacePath(q3sim::EventInterface)));

    q3sim::setPlugged(false);
    w.checkDevice();
    // After an unplug the device entry remains but its path is emptied, which is what later tests
    // poll for.
    QVERIFY(w.hid.device(0).path.isEmpty());
}

void TestShell::replugIsFoundThroughDeviceNotifications()
{
    Widget w;
    w.checkDevice();
    QVERIFY(w.hid.isListening());
    const QString eventPath = QString::fromStdString(q3sim::interfacePath(q3sim::EventInterface));

    // Unplugged: the listener notices at once; the check 2048 ms after the
    // notification finds no keyboard.
    q3sim::setPlugged(false);
    QTRY_VERIFY_WITH_TIMEOUT(!w.hid.isListening(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(w.hid.device(0).path.isEmpty(), 4000);
    // Both interfaces were announced; the check runs once after the last.
    QTRY_VERIFY_WITH_TIMEOUT(!w.deviceCheckTimer.isActive(), 4000);

    // Plugged again: found once the notifications have been quiet for 2048 ms.
    q3sim::clearTrace();
    // The clock starts before the replug, so the elapsed time covers the whole quiet period before
    // enumeration.
    QElapsedTimer sincePlug;
    sincePlug.start();
    q3sim::setPlugged(true);
    QTRY_VERIFY_WITH_TIMEOUT(q3sim::countCalls("hid_enumerate") >= 1, 5000);
    QVERIFY2(sincePlug.elapsed() >= 2040, qPrintable(QString::number(sincePlug.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(w.hid.isListening(), 1000);
    QCOMPARE(w.hid.device(0).path2, eventPath);

    // The restarted listener delivers the keyboard's reports again.
    q3sim::pushInputReport(q3sim::EventInterface, {0, 0, 0, 0, 3, 4, 5, 6, 7, 8, 9, 0});
    // The queue drains to zero only if the restarted listener reads the report.
    QTRY_COMPARE_WITH_TIMEOUT(q3sim::queuedInputReports(q3sim::EventInterface), size_t(0), 2000);
}

// A reading of a keyboard that has gone cannot be chosen any more: its
// notice closes with the unplug, and the keyboard is read again when back.
void TestShell::differencesGoWithTheKeyboard()
{
    Widget w;
    w.checkDevice();
    QTRY_COMPARE_WITH_TIMEOUT(w.controller->view->notices->keyboard(), int(WindowNotices::Connected), 2000);
    KeyboardDifferences::Found found;
    found.keys = true;
    // Shows a differences notice for keyboard 1 with only the keys flag set.
    w.controller->view->notices->showDifferences(1, found);
    QCOMPARE(w.controller->view->notices->noticeKind(), QString("differences"));

    q3sim::setPlugged(false);
    QTRY_VERIFY_WITH_TIMEOUT(!w.controller->view->notices->noticeShown(), 3000);
    QVERIFY(w.controller->view->notices->noticeChoices().isEmpty());
}

// The indicator names the keyboard the window talks to while it is there.
void TestShell::indicatorSaysWhichKeyboard()
{
    Widget w;
    w.checkDevice();
    const WindowNotices* notices = w.controller->view->notices;
    QTRY_COMPARE_WITH_TIMEOUT(notices->keyboardDetail(), QString("Q3-KEYBOARD by Q3 simulation, firmware 01.0A"),
                              2000);
    q3sim::setPlugged(false);
    QTRY_COMPARE_WITH_TIMEOUT(notices->keyboardDetail(), QString(), 3000);
}

// A notice takes room below the frame: the window grows by it and gives it
// back when the notice closes.
void TestShell::noticeHangsBelowTheFrame()
{
    Widget w;
    w.move(40, 0);
    w.show();
    // Waiting for exposure makes the window's geometry and the scene's sizes real before the
    // heights are compared.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.startScene();
    QTRY_VERIFY(root(w)->property("sceneInitialised").toBool());
    WindowNotices* notices = w.controller->view->notices;

    notices->showMessage("profileSetAside", {"P02"});
    QTRY_VERIFY(w.height() > 600);
    const QQuickItem* notice = root(w)->findChild<QQuickItem*>("noticeItem");
    QVERIFY(notice);
    QVERIFY(notice->y() >= 598);
    // The notice's bottom edge meets the window's bottom edge, and the view grows with the window.
    QTRY_COMPARE(int(notice->y() + notice->height()), w.height());
    QCOMPARE(w.controller->view->height(), w.height());

    notices->dismissNotice();
    QTRY_COMPARE(w.size(), QSize(1000, 600));
    QCOMPARE(w.controller->view->size(), QSize(1000, 600));
    // At y 40 there is room below, so showing and closing the notice never moves the window.
    QCOMPARE(w.pos(), QPoint(40, 0));
}

// The room below the frame stays on screen: the window rises by what is
// missing (never above the screen's top), also for a notice shown again
// after the window was moved down, and goes back down when the room goes.
void TestShell::windowKeepsItsRoomOnScreen_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fromBottom");  // window top, counted up from the screen's bottom
    QTest::addColumn<int>("grownBy");
    QTest::addColumn<bool>("movedAfter");  // moved there while grown
    QTest::addColumn<int>("rise");

    // Worked case for "partly off the screen": a 200 px window with its top 150 px above the
    // screen's bottom grows to 260, so 110 px are missing and the window rises by 110; in "just
    // enough room" 260 px fit exactly, so it stays put.
    QTest::newRow("room below") << 200 << 400 << 60 << false << 0;
    QTest::newRow("just enough room") << 200 << 260 << 60 << false << 0;
    QTest::newRow("at the bottom") << 200 << 200 << 60 << false << 60;
    QTest::newRow("partly off the screen") << 200 << 150 << 60 << false << 110;
    QTest::newRow("only up to the top") << 560 << 590 << 100 << false << 10;
    QTest::newRow("moved down while grown") << 200 << 200 << 60 << true << 60;
}

void TestShell::windowKeepsItsRoomOnScreen()
{
    QFETCH(int, height);
    QFETCH(int, fromBottom);
    QFETCH(int, grownBy);
    QFETCH(bool, movedAfter);
    QFETCH(int, rise);

    QWidget window;
    QWidget view(&window);
    QQuickItem scene;
    scene.setSize(QSizeF(300, height));
    // Constructing WindowFit already sizes the window to the scene, as the next check shows.
    WindowFit fit(&window, &view, &scene);
    QCOMPARE(window.size(), QSize(300, height));
    const QRect screen = window.screen()->availableGeometry();
    // Precondition: the screen must be tall enough for every placement in the data.
    QVERIFY(screen.height() >= height + 30);
    // QRect::bottom() is the last row inside the rectangle, so the +1 puts the top exactly
    // fromBottom pixels above the screen's lower edge.
    const QPoint placed(20, screen.bottom() + 1 - fromBottom);

    // For movedAfter the window grows while at the screen's top, where nothing is missing; it is
    // then moved down and keepRoomOnScreen is called, so the rise comes only from that call.
    window.move(movedAfter ? QPoint(20, screen.top()) : placed);
    scene.setHeight(height + grownBy);
    QTRY_COMPARE(window.height(), height + grownBy);
    QCOMPARE(view.height(), height + grownBy);
    if (movedAfter) {
        QCOMPARE(window.pos(), QPoint(20, screen.top()));
        window.move(placed);
        fit.keepRoomOnScreen();
    }
    QCOMPARE(window.pos(), placed - QPoint(0, rise));
    QCOMPARE(fit.raisedBy(), rise);

    // Shrinking gives the rise back: the window returns to where it was placed and raisedBy drops
    // to 0.
    scene.setHeight(height);
    QTRY_COMPARE(window.height(), height);
    QCOMPARE(window.pos(), placed);
    QCOMPARE(fit.raisedBy(), 0);
}

void TestShell::executableDirectory_data()
{
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("dir");
    QTest::newRow("nested") << workDir.path() + "/bin/q3config" << workDir.path() + "/bin";
    QTest::newRow("with spaces") << workDir.path() + "/my app/q3config" << workDir.path() + "/my app";
}

void TestShell::executableDirectory()
{
    QFETCH(QString, exe);
    QFETCH(QString, dir);
    // Only the directory is created; the executable path passed in need not exist as a file.
    QVERIFY(QDir().mkpath(dir));
    const QString before = QDir::currentPath();
    StartupEnvironment::makeExecutableDirectoryCurrent(exe);
    const QString now = QDir::currentPath();
    // Restores the working directory before comparing, so a failed comparison cannot leave later
    // tests in another directory; canonicalPath resolves symbolic links in the temporary path on
    // both sides.
    QDir::setCurrent(before);
    QCOMPARE(QDir(now).canonicalPath(), QDir(dir).canonicalPath());
}

// The moc output is included because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
