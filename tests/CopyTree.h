#pragma once

// Copies every file below a folder into another, keeping the layout.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // A file gone since the listing was a passing one (another test
        // running at the same time writes next to the shipped files).
        if (!QFile::copy(source, target) && QFileInfo::exists(source))
            return false;
    }
    return true;
}
