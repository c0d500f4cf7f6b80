/*
 * Decides which folder the program works in and fills a per-user copy of the shipped data.
 * choose() keeps the executable's folder when its modules folder is writable. Otherwise, when
 * shipped data exists under ../share, it picks a per-user folder under the data home. prepare()
 * makes the choice current. For a per-user folder it first runs layOut(), which copies shipped
 * files that are missing, empty or changed, leaves files the program writes in place and creates
 * numbered profiles from the factory profile. If the folder cannot be entered, it falls back to
 * the shipped data.
 */
#include "app/DataFolder.h"

#include "app/StartupEnvironment.h"
#include "keyboard/Layout.h"
#include "storage/FileReplace.h"
#include "storage/WrittenByProgram.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const applicationFolder = "q3config";
constexpr int maxProfileFiles = 10;

bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    // Sizes are compared before opening, so files of different length are never read.
    if (fa.size() != fb.size())
        return false;
    // A file that cannot be opened counts as different, which leads the caller to copy.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        const QByteArray chunk = fa.read(64 * 1024);
        // The sizes are equal, so a short last chunk from a meets an equally short read from b.
        if (chunk != fb.read(chunk.size()))
            return false;
    }
    return true;
}

// A file of the program's own that holds nothing at all (left by a write
// that failed on a full disk). One that holds something unreadable is the
// settings readers' to move aside and report; it is never written over here.
bool needsLayingOutAgain(const QString& target)
{
    const QFileInfo info(target);
    return info.isFile() && info.size() == 0;
}

bool copyInto(const QString& source, const QString& target, QStringList* errors)
{
    // A failure to create the folder or to copy adds one message to errors, when given, and
    // returns false.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !FileReplace::copyOver(source, target)) {
        if (errors)
            errors->append(QString("cannot write %1").arg(QDir::toNativeSeparators(target)));
        return false;
    }
    return true;
}

} // namespace

QString DataFolder::installedDataOf(const QString& executableDir)
{
    // An executable in /usr/bin gives /usr/share/q3config/modules once cleanPath resolves the
    // "..".
    return QDir::cleanPath(executableDir + "/../share/" + applicationFolder + "/modules");
}

QString DataFolder::userDataHome()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules treat it as invalid, and the platform
    // default is used.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
#ifdef _WIN32
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    return QDir::homePath() + "/.local/share";
#endif
}

DataFolder::Choice DataFolder::choose(const QString& executableDir, const QString& dataHome)
{
    Choice choice;
    choice.workingDirectory = executableDir;
    const QFileInfo beside(executableDir + "/modules");
    // When neither branch applies, the choice keeps the executable's folder with perUser false.
    if (beside.isDir() && beside.isWritable())
        return choice;
    const QString shipped = installedDataOf(executableDir);
    if (QFileInfo(shipped).isDir() && !dataHome.isEmpty()) {
        choice.workingDirectory = QDir::cleanPath(dataHome + "/" + applicationFolder);
        choice.shippedModules = shipped;
        choice.perUser = true;
    }
    return choice;
}

bool DataFolder::isWrittenByProgram(const QString& relativePath)
{
    // Compiled once, on first use.
    static const QRegularExpression own(QString::fromLatin1(DataPaths::writtenByProgramPattern));
    return own.match(relativePath).hasMatch();
}

bool DataFolder::layOut(const QString& shippedModules, const QString& targetModules, QStringList* errors)
{
    bool ok = QDir().mkpath(targetModules);
    if (!ok && errors)
        errors->append(QString("cannot create %1").arg(QDir::toNativeSeparators(targetModules)));

    const QDir shipped(shippedModules);
    QDirIterator it(shippedModules, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString rel = shipped.relativeFilePath(source);
        const QString target = targetModules + "/" + rel;
        const bool present = QFileInfo::exists(target);
        // A file the program writes keeps the user's version unless it is empty; any other shipped
        // file is replaced only when its content differs.
        if (present && isWrittenByProgram(rel) && !needsLayingOutAgain(target))
            continue;
        if (present && !isWrittenByProgram(rel) && sameContent(source, target))
            continue;
        // copyInto runs before ok is tested, so each file is still tried after an earlier failure.
        ok = copyInto(source, target, errors) && ok;
    }

    const QString factoryProfile = targetModules + "/setting/pD.bin";
    if (QFileInfo::exists(factoryProfile)) {
        // The count the definition declares, bounded; 0 when absent.
        const int profiles = int(qMin<uint>(Layout::read(targetModules + "/setting/HWDef.bin").declaredProfiles,
                                            maxProfileFiles));
        // A definition declaring 4 gives p1.bin to p4.bin; one declaring 200 stops at p10.bin.
        for (int i = 1; i <= profiles; ++i) {
            const QString profile = QString("%1/setting/p%2.bin").arg(targetModules).arg(i);
            // Profiles that exist and hold data are kept; missing or empty ones get the factory
            // profile.
            if (!QFileInfo::exists(profile) || needsLayingOutAgain(profile))
                ok = copyInto(factoryProfile, profile, errors) && ok;
        }
    }
    return ok;
}

DataFolder::Choice DataFolder::prepare(const QString& applicationFilePath)
{
    const QString executableDir = QFileInfo(applicationFilePath).absolutePath();
    Choice choice = choose(executableDir, userDataHome());
    if (!choice.perUser) {
        // An executable-side folder is only made current; nothing is copied into it.
        StartupEnvironment::makeExecutableDirectoryCurrent(applicationFilePath);
        return choice;
    }
    QStringList errors;
    // Copy failures are printed, but start-up goes on.
    if (!layOut(choice.shippedModules, choice.workingDirectory + "/modules", &errors)) {
        for (const QString& error : errors)
            std::fprintf(stderr, "q3config: %s\n", qPrintable(error));
    }
    if (!QDir::setCurrent(choice.workingDirectory)) {
        // Without a folder of its own the program still runs on the shipped
        // data; what it would write is lost.
        std::fprintf(stderr, "q3config: cannot use %s; running on the shipped data, settings will not be kept\n",
                     qPrintable(QDir::toNativeSeparators(choice.workingDirectory)));
        // The parent of the shipped modules folder, so relative paths to modules/ still resolve
        // there.
        choice.workingDirectory = QFileInfo(choice.shippedModules).absolutePath();
        choice.perUser = false;
        QDir::setCurrent(choice.workingDirectory);
    }
    return choice;
}
