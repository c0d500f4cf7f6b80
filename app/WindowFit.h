#pragma once

#include <QObject>

class QQuickItem;
class QWidget;

// Keeps the window and the view that shows the scene the size of the scene. The scene grows below its frame
// while a notice hangs there; when that room would fall off the bottom of
// the screen the window rises by what is missing, and goes back down by the
// same amount when the room is given back.
class WindowFit : public QObject
{
    Q_OBJECT
public:
    WindowFit(QWidget* window, QWidget* view, QQuickItem* scene, QObject* parent = nullptr);

    // How far the window was raised to keep the scene's room on screen.
    int raisedBy() const { return raised; }

    // Raises the window when the room below its frame is off the screen (a
    // notice shown again after the window was moved down).
    void keepRoomOnScreen();

private:
    void fit();

    QWidget* window;
    QWidget* view;
    QQuickItem* scene;
    int baseHeight = 0;
    int raised = 0;
};
