/*
 * Keeps the frameless window and its view the size of the scene. When the window grows past its
 * starting height, it is lifted so its bottom stays on the screen, and it moves back down once it
 * shrinks again; raised holds how far it was lifted.
 */
#include "app/WindowFit.h"

#include <QQuickItem>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

WindowFit::WindowFit(QWidget* window, QWidget* view, QQuickItem* scene, QObject* parent)
    : QObject(parent)
    , window(window)
    , view(view)
    , scene(scene)
{
    // After the scene's own change is complete: resizing the view sizes the
    // scene again.
    connect(scene, &QQuickItem::widthChanged, this, &WindowFit::fit, Qt::QueuedConnection);
    connect(scene, &QQuickItem::heightChanged, this, &WindowFit::fit, Qt::QueuedConnection);
    fit();
    // Taken after the first fit, so it is the height the scene first asked for.
    baseHeight = window->height();
}

void WindowFit::fit()
{
    const QSize size(int(std::lround(scene->width())), int(std::lround(scene->height())));
    // Empty sizes and sizes already applied end here, which also stops the queued repeat after the
    // resize.
    if (size.isEmpty() || (size == window->size() && size == view->size()))
        return;
    const bool growing = size.height() > window->height();
    view->resize(size);
    window->resize(size);
    if (growing) {
        keepRoomOnScreen();
    } else if (raised > 0 && size.height() <= baseHeight) {
        window->move(window->x(), window->y() + raised);
        raised = 0;
    }
}

void WindowFit::keepRoomOnScreen()
{
    if (window->height() <= baseHeight)
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // A bottom 50 px past the usable area with 30 px free above the window gives a rise of 30.
    const int below = window->frameGeometry().bottom() - free.bottom();
    // Never above the top of the screen: the frame's own controls stay reachable.
    const int rise = std::min(below, window->y() - free.top());
    if (rise > 0) {
        window->move(window->x(), window->y() - rise);
        raised += rise;
    }
}
