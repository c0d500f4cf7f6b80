#include "input/WindowKeyFallback.h"

#include "input/EvdevKeys.h"
#include "input/GlobalInputHook.h"

#include <QKeyEvent>
#include <QWindow>

namespace {

#ifdef _WIN32
// Windows gives the set-1 scan code, the extended flag in bit 8.
bool isKey(quint32 nativeScanCode)
{
    return (nativeScanCode & 0xFF) != 0;
}

void report(quint32 nativeScanCode, bool pressed)
{
    const std::uint32_t flags = ((nativeScanCode & 0x100) ? LowLevelInput::Extended : 0)
            | (pressed ? 0 : LowLevelInput::Up);
    GlobalInputHook::keyboardEvent(LowLevelInput::Action, pressed ? LowLevelInput::KeyDown : LowLevelInput::KeyUp,
                                   nativeScanCode & 0xFF, flags);
}
#else
// The X11 and Wayland platforms give the X key code.
std::uint8_t usageOf(quint32 nativeScanCode)
{
    return nativeScanCode > 255
        ? 0
        : EvdevKeys::usageOfXKeyCode(int(nativeScanCode), GlobalInputHook::currentUsesNonUsHash());
}

bool isKey(quint32 nativeScanCode)
{
    return usageOf(nativeScanCode) != 0;
}

void report(quint32 nativeScanCode, bool pressed)
{
    GlobalInputHook::usageEvent(usageOf(nativeScanCode), pressed);
}
#endif

}

WindowKeyFallback::WindowKeyFallback(QObject* parent)
    : QObject(parent)
{
}

WindowKeyFallback::~WindowKeyFallback()
{
    attach(nullptr);
}

bool WindowKeyFallback::needed(bool captureInstalled, const QString& platformName)
{
    // The X11 capture sees Xwayland's windows at most, never a native
    // Wayland window.
    return !captureInstalled || platformName.startsWith(QLatin1String("wayland"));
}

void WindowKeyFallback::attach(QWindow* window)
{
    if (watched) {
        releaseHeld();
        watched->removeEventFilter(this);
    }
    watched = window;
    if (watched)
        watched->installEventFilter(this);
}

void WindowKeyFallback::deliver(quint32 nativeScanCode, bool pressed)
{
    if (!isKey(nativeScanCode))
        return;
    if (pressed)
        held.insert(nativeScanCode);
    else
        held.remove(nativeScanCode);
    report(nativeScanCode, pressed);
}

// The releases would go to whichever window gets the focus next.
void WindowKeyFallback::releaseHeld()
{
    const QSet<quint32> keys = held;
    for (quint32 code : keys)
        deliver(code, false);
    held.clear();
}

bool WindowKeyFallback::eventFilter(QObject* object, QEvent* event)
{
    if (object != watched)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            deliver(key->nativeScanCode(), event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        releaseHeld();
        break;
    default:
        break;
    }
    // The window handles its keys as before.
    return false;
}
