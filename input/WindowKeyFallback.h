#pragma once

// Key events for the scene when the global capture is not there: on an X
// server without XInput 2.2, under a native Wayland session, or wherever the
// capture could not be installed. The window's own key presses and releases
// (it receives them while it has the focus) go to GlobalInputHook as the
// same USB usage codes the capture gives for the same physical keys, so they
// reach the same receiver as captured keys.
//
// Native scan codes are read as X key codes (xcb and Wayland both report
// Linux input event codes + 8; EvdevKeys) or, on Windows, as set-1 scan
// codes with the extended flag in bit 8 (the low-level keyboard procedure). Auto-repeated events are dropped; keys still held
// when the window loses the focus are released.

#include <QObject>
#include <QPointer>
#include <QSet>

class QWindow;

class WindowKeyFallback : public QObject
{
public:
    explicit WindowKeyFallback(QObject* parent = nullptr);
    ~WindowKeyFallback() override;

    // Whether the window's own keys are needed: the capture is not
    // installed, or the window does not live on the X server the capture
    // watches.
    static bool needed(bool captureInstalled, const QString& platformName);

    // Starts watching window (one at a time); null stops watching.
    void attach(QWindow* window);
    QWindow* window() const { return watched; }


protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void deliver(quint32 nativeScanCode, bool pressed);
    void releaseHeld();

    QPointer<QWindow> watched;
    QSet<quint32> held;
};
