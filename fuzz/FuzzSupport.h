#pragma once

// Shared by the fuzz harnesses: one application object for the run, a fresh
// folder for every input, quiet logging and checks that abort, so that both
// libFuzzer and the corpus replay notice them.

#include "app/StartupEnvironment.h"

#include <QGuiApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <vector>

#define FUZZ_CHECK(cond)                                                                      \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

namespace fuzz {

// The readers log what they refuse; a million lines of it would only slow
// the run. Fatal messages still end it. Q3_FUZZ_MESSAGES=1 shows them all,
// for looking into one input.
inline void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    static const bool shown = qEnvironmentVariableIntValue("Q3_FUZZ_MESSAGES") != 0;
    if (shown || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
    if (type == QtFatalMsg) {
        std::abort();
    }
}

// The event loop, the thread pool and queued calls need an application
// object; made once, on the first input. It is the program's kind, so that
// Qt's graphics types are known to Qt's readers as they are in the program.
inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "q3fuzz";
    static char* argv[] = {name, nullptr};
    qInstallMessageHandler(quietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
    StartupEnvironment::ensureThreadPool();
}

// The folder the inputs are written to, emptied for every input. QSettings
// keeps what it parsed by path and looks only at size and modification
// time, so every file written here gets a modification time of its own:
// an input is never answered from the previous one's cache. (A fresh path
// per input would grow that cache instead, and the leak check after every
// input would then take most of the time.)
class Scratch
{
public:
    // The folder, empty.
    QString fresh()
    {
        QDir dir(root.path() + "/input");
        if (dir.exists()) {
            for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (!dir.remove(entry))
                    QDir(dir.filePath(entry)).removeRecursively();
            }
        } else {
            dir.mkpath(".");
        }
        return dir.path();
    }

    // Writes the input to `name` inside the folder; returns its path.
    QString write(const QString& name, const uint8_t* data, size_t size)
    {
        const QString path = root.path() + "/input/" + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(reinterpret_cast<const char*>(data), qint64(size));
            f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000 + qint64(++count)),
                          QFileDevice::FileModificationTime);
        }
        return path;
    }

    // Leaves Qt's cache of parsed settings files as it was before the input.
    // Called after the input's own settings objects are gone. Without it the
    // cache keeps what the input parsed (the files of the folder and the
    // copies the writer checks its writes under, each under a name of its
    // own), an input that parses more than the one before looks like a leak
    // to libFuzzer, and the leak check that follows takes ten times as long
    // as the input itself.
    void settle()
    {
        // Every file the folder has held, parsed again as an empty file,
        // leaves the cache (the settings class keeps no empty file).
        QDir dir(root.path() + "/input");
        for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
            seen.insert(entry);
        for (const QString& entry : seen) {
            const bool existed = dir.exists(entry);
            write(entry, nullptr, 0);
            QSettings(dir.filePath(entry), QSettings::IniFormat).contains("-");
            if (!existed)
                dir.remove(entry);
        }
        // The cache holds files up to a cost of 100, ten for a small file:
        // a dozen unchanging small files push out whatever else it holds.
        QDir fillers(root.path() + "/fillers");
        if (!fillers.exists())
            fillers.mkpath(".");
        for (int n = 0; n < 12; ++n) {
            const QString path = fillers.filePath(QString("%1.ini").arg(n));
            if (!QFile::exists(path)) {
                QFile f(path);
                if (f.open(QIODevice::WriteOnly))
                    f.write("[a]\nb=1\n");
            }
            QSettings(path, QSettings::IniFormat).contains("-");
        }
    }

private:
    QTemporaryDir root;
    quint64 count = 0;
    QSet<QString> seen;
};

inline Scratch& scratch()
{
    static Scratch s;
    return s;
}

// A shipped data file, from the source tree.
inline QString shippedFile(const char* relative)
{
    return QString(Q3_SOURCE_DIR) + "/" + relative;
}

// Reads the input as a sequence of fields.
class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : p(data), end(data + size) {}
    bool atEnd() const { return p >= end; }
    uint8_t byte() { return p < end ? *p++ : 0; }
    // Up to `max` bytes, fewer at the end of the input.
    std::vector<unsigned char> bytes(size_t max)
    {
        const size_t n = std::min(max, size_t(end - p));
        std::vector<unsigned char> out(p, p + n);
        p += n;
        return out;
    }

private:
    const uint8_t* p;
    const uint8_t* end;
};

}
