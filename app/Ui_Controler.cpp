/*
 * Sets up the frameless, translucent main window around a Quick view and serves the scene's
 * requests to move, close and show the busy overlay. setupWindow() registers the scene's types and
 * loads the scene. It then publishes the view, the window's link object and the controller, sizes
 * the window to the view and attaches a WindowFit that follows the scene's size. The move slots
 * take offsets, not positions.
 */
#include "app/Ui_Controler.h"

#include "app/Widget.h"
#include "app/WindowFit.h"
#include "bridge/BridgeTypes.h"
#include "bridge/myQQuickView.h"
#include "bridge/SceneCall.h"
#include "bridge/WindowNotices.h"
#include "preview/PreviewTypes.h"
#include "storage/DataFileCheck.h"
#include "storage/DataPaths.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QSettings>
#include <QUrl>
#include <QWidget>

Ui_Controler::Ui_Controler(QObject* parent)
    : QObject(parent)
{
}

void Ui_Controler::setupWindow(QWidget* w)
{
    // Only a window without a name is renamed.
    if (w->objectName().isEmpty())
        w->setObjectName("Widget");
    window = w;
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    window->setWindowOpacity(1.0);
    window->setAttribute(Qt::WA_TranslucentBackground, true);
    window->setStyleSheet("background:transparent;");

    registerPreviewTypes();
    registerBridgeTypes();
    view = new myQQuickView(window);
    view->setObjectName("ui_View");
    // The scene is loaded before the context properties exist; it only
    // uses them from functions that run later.
    view->setSource(QUrl("qrc:modules/qml/main.qml"));

    QQmlContext* ctx = view->rootContext();
    ctx->setContextProperty("ui_View", view);
    auto* owner = qobject_cast<Widget*>(window);
    // When the window is not a Widget, "hid" is published as null.
    ctx->setContextProperty("hid", owner ? static_cast<QObject*>(&owner->hid) : nullptr);
    ctx->setContextProperty("ui_Ctl", this);

    window->resize(view->geometry().width(), view->geometry().height());
    // Without a root object no WindowFit is created, and fit stays null.
    if (QQuickItem* scene = view->rootObject()) {
        fit = new WindowFit(window, view, scene, this);
        // Queued, so the fit runs on a later pass of the event loop rather than inside the notice
        // change.
        connect(view->notices, &WindowNotices::noticeChanged, fit, &WindowFit::keepRoomOnScreen,
                Qt::QueuedConnection);
    }
    // The keys typed into the window go to the scene.
    view->setFocus(Qt::OtherFocusReason);
    applyWindowTitle();
}

void Ui_Controler::applyWindowTitle()
{
    QSettings ini(DataFileCheck::parsable(DataPaths::appSettings()), QSettings::IniFormat);
    window->setWindowTitle(ini.value("common/name", QString()).toString());
}

void Ui_Controler::onMinimize()
{
    // Closes the window; nothing here minimises it.
    if (window)
        window->close();
}

void Ui_Controler::onXChanged(int x)
{
    // x is a distance: 5 moves the window 5 pixels to the right of where it is now.
    if (window)
        window->move(window->x() + x, window->y());
}

void Ui_Controler::onYChanged(int y)
{
    if (window)
        window->move(window->x(), window->y() + y);
}

void Ui_Controler::setBusy(int busyTime)
{
    // The direct connection runs the scene function before setBusy returns.
    if (view)
        callScene(view->rootObject(), "setProtectUI", {QVariant(int(busyTime))},
                  Qt::DirectConnection);
}

void Ui_Controler::setBusy()
{
    setBusy(0);
}
