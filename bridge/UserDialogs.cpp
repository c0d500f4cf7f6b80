#include "bridge/UserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QWindow>

namespace {
UserDialogs* installed = nullptr;

// A dialog over the window in the toolkit's own look. The window is
// translucent and transparent all through (its style sheet reaches every
// child widget), so the dialog is no child of it, which would draw black on
// black: it is a window of its own, modal, kept above the program's window
// and centred on it. The first pattern of the filter ("Profile(*.pf)") gives
// the suffix a typed name gets when it has none.
QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                      const QString& dir, const QString& filter)
{
    QWidget* over = parent ? parent->window() : nullptr;
    QFileDialog dialog(nullptr, caption);
    dialog.setPalette(QApplication::style()->standardPalette());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (over) {
        dialog.winId();
        if (QWindow* handle = dialog.windowHandle())
            handle->setTransientParent(over->windowHandle());
        dialog.adjustSize();
        dialog.move(over->geometry().center() - dialog.rect().center());
    }
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    const QRegularExpressionMatch suffix = QRegularExpression(R"(\*\.(\w+))").match(filter);
    if (suffix.hasMatch())
        dialog.setDefaultSuffix(suffix.captured(1));
    const QFileInfo suggested(dir);
    if (!suggested.isDir() && !suggested.fileName().isEmpty()) {
        dialog.setDirectory(suggested.absolutePath());
        dialog.selectFile(suggested.fileName());
    } else {
        dialog.setDirectory(dir);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}
}

QString UserDialogs::openFile(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter)
{
    return runFileDialog(parent, QFileDialog::AcceptOpen, caption, dir, filter);
}

QString UserDialogs::saveFile(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter)
{
    return runFileDialog(parent, QFileDialog::AcceptSave, caption, dir, filter);
}

void UserDialogs::warning(const QString& title, const QString& text)
{
    QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
}

UserDialogs& UserDialogs::instance()
{
    static UserDialogs toolkit;
    return installed ? *installed : toolkit;
}

void UserDialogs::install(UserDialogs* dialogs)
{
    installed = dialogs;
}
