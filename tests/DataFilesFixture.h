/*
 * Test helpers that the using-directive at the end brings into the global namespace. A message
 * handler adds every log text to one shared list; the other helpers build byte payloads, macro tag
 * texts and language files, or read the simulated keyboard's trace.
 */
#pragma once

// What the data file tests share: collected log messages, file reading,
// macro action texts, slot payloads and language files.

#include "FileSizeLimit.h"

#include "app/StartupEnvironment.h"
#include "bridge/KeyCodeTable.h"
#include "bridge/LanguageFiles.h"
#include "bridge/NoticeTexts.h"
#include "bridge/SoundEffects.h"
#include "bridge/WindowNotices.h"
#include "keyboard/Layout.h"
#include "keyboard/MacroDecoder.h"
#include "keyboard/MacroEncoder.h"
#include "keyboard/MacroLibrary.h"
#include "sound/LoopingSoundStream.h"
#include "sound/PhononSoundBackend.h"
#include "storage/DataFileCheck.h"
#include "storage/FileReplace.h"
#include "storage/SettingsCommit.h"
#include "storage/StorageReport.h"
#include "storage/StreamedValueScan.h"

#include <q3sim.h>

#include <phonon/MediaObject>
#include <phonon/MediaSource>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>

namespace datafiles {

// Shared by every test that installs collectMessages. Nothing here clears it, so a test clears it
// before it counts messages.
inline QStringList messages;
inline void collectMessages(QtMsgType, const QMessageLogContext&, const QString& text)
{
    messages.append(text);
}

// Resident memory of this process in KiB.
inline long residentKiB()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The second field of statm is resident pages, taken here as 4 KiB each: "900 250 ..." gives
    // 1000. Gives -1 where the file cannot be opened.
    return QString(f.readAll()).split(' ').value(1).toLong() * 4;
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    // The result of open is not checked: a missing file gives an empty array.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline QString down(const QString& key) { return key + MacroEncoder::downTag; }
inline QString up(const QString& key) { return key + MacroEncoder::upTag; }
inline QString delay(const QString& ms) { return ms + MacroEncoder::delayTag; }

inline QString hex(const QList<uchar>& bytes)
{
    QByteArray b;
    for (uchar c : bytes)
        b.append(char(c));
    // Lower-case pairs with spaces between them: {0x04, 0x01} gives "04 01".
    return b.toHex(' ');
}

// A slot payload: `head` (bytes in the keyboard's order), zeros up to 128.
inline QByteArray slotPayload(const QByteArray& head)
{
    QByteArray payload = QByteArray::fromHex(head);
    // A head longer than the device buffer is kept whole, not cut.
    if (payload.size() < MacroEncoder::deviceBufferSize)
        payload.append(QByteArray(MacroEncoder::deviceBufferSize - payload.size(), '\0'));
    return payload;
}

// The start marker and `count` presses of key 04, filling 2 + 2 * count bytes.
inline QByteArray startAndPresses(int count)
{
    // For example, count 2 gives "01 00 04 01 04 01", which is six bytes.
    return QByteArray::fromHex("0100") + QByteArray::fromHex("0401").repeated(count);
}

// A language file with the given strings and check value.
inline QByteArray languageFile(const QStringList& strings, const QString& cs)
{
    QByteArray text = "[font]\nfamily=Sans\ntotal=" + QByteArray::number(strings.size())
                      + "\ncs=" + cs.toUtf8() + "\n[strings]\n";
    // Keys are numbered from 1, and total is the count of strings, whatever cs says.
    for (int i = 0; i < strings.size(); ++i)
        text += QByteArray::number(i + 1) + "=" + strings.at(i).toUtf8() + "\n";
    text += "[msg]\n0=Too long\n1=The macro does not fit.\n2=Picture\n3=\"Cannot open \"\n";
    return text;
}

inline int lengths(const QStringList& strings)
{
    int sum = 0;
    for (const QString& s : strings)
        sum += s.size();
    return sum;
}

inline QList<int> sentMacroSlots()
{
    QList<int> slotsSent;
    for (const q3sim::TraceEntry& e : q3sim::trace())
        if (e.call == "hid_send_feature_report" && e.data.size() > 3 && e.data[1] == 0x10)
            slotsSent << e.data[3];
    return slotsSent;
}

}

using namespace datafiles;
