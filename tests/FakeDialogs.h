#pragma once

#include "bridge/UserDialogs.h"

#include <QStringList>

// Answers the bridge's dialogs from a script and records its warnings.
struct FakeDialogs : UserDialogs
{
    QString nextPath;            // what the next file dialog returns ("" = cancelled)
    QStringList warnings;        // "title|text"
    QStringList filters;         // filter of every file dialog shown
    QStringList captions;        // … its caption
    QStringList suggested;       // … the folder or file it suggested

    FakeDialogs() { UserDialogs::install(this); }
    ~FakeDialogs() override { UserDialogs::install(nullptr); }

    QString openFile(QWidget*, const QString& caption, const QString& dir, const QString& filter) override
    {
        filters << filter;
        captions << caption;
        suggested << dir;
        return nextPath;
    }
    QString saveFile(QWidget*, const QString& caption, const QString& dir, const QString& filter) override
    {
        filters << filter;
        captions << caption;
        suggested << dir;
        return nextPath;
    }
    void warning(const QString& title, const QString& text) override
    {
        warnings << title + "|" + text;
    }
};
