/*
 * Produces the diagnose report: version, data folder, each HID interface of the catalogued
 * keyboard and whether it opens, then firmware and profile, language files, key capture and sound
 * plug-in. The report ends in a one-line result. run() gathers these facts in order, and only the
 * closing result section sets the return code. It names the first problem found, from missing
 * interfaces to an unverified language in use. probe() opens each interface once to classify it,
 * and firmware is queried only when both the command and event interfaces open.
 */
#include "app/Diagnostics.h"

#include "bridge/LanguageFiles.h"
#include "bridge/SoundEffects.h"
#include "device/DevInfo.h"
#include "device/Hid_Thread.h"
#include "device/OpenFailure.h"
#include "storage/DataFileCheck.h"
#include "storage/DataPaths.h"

#include <hidapi.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

#include <cerrno>

#ifndef Q3CONFIG_VERSION
#define Q3CONFIG_VERSION "unknown"
#endif

namespace {

QString hex4(uint value)
{
    // Zero-padded four-digit lower-case hex: 0x1a2 gives "01a2".
    return QString("%1").arg(value, 4, 16, QChar('0'));
}

QString fromWide(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// One enumerated interface; failure stays None when the open succeeded, and number is printed only
// when it is not negative.
struct Interface
{
    QString path;
    quint16 usagePage = 0;
    quint16 usage = 0;
    int number = -1;
    QString role;
    OpenFailure::Reason failure = OpenFailure::Reason::None;
    QString why;
};

Interface probe(const hid_device_info* info, const DevInfo& entry)
{
    Interface i;
    i.path = QString::fromLocal8Bit(info->path);
    i.usagePage = info->usage_page;
    i.usage = info->usage;
    i.number = info->interface_number;
    // The role comes from the catalogue entry's two usage-page/usage pairs; when both match, the
    // first pair wins.
    if (i.usagePage == entry.usagePage && i.usage == entry.usage)
        i.role = "commands";
    else if (i.usagePage == entry.usagePage2 && i.usage == entry.usage2)
        i.role = "events";
    else
        i.role = "not used by q3config";

    // errno is cleared before the open and saved right after it, so later calls cannot change the
    // cause that classify() reads.
    errno = 0;
    hid_device* h = hid_open_path(info->path);
    const int openErrno = errno;
    if (h) {
        // Closed at once: only whether the open succeeds matters here.
        hid_close(h);
        i.why = "opens";
        return i;
    }
    i.failure = OpenFailure::classify(openErrno, i.path);
    i.why = OpenFailure::describe(i.failure, openErrno);
    const QString hidapiMessage = fromWide(hid_error(nullptr));
    // hidapi's own message is added only for causes other than permission denied, and only when it
    // is not empty or "Success".
    if (i.failure != OpenFailure::Reason::PermissionDenied && !hidapiMessage.isEmpty()
        && hidapiMessage != "Success") {
        i.why += " (" + hidapiMessage + ")";
    }
    return i;
}

// The language the program shows: entry [4] of its settings is a position
// in the language list, ordered by display name.
QString languageInUse(const QVariantMap& languages)
{
    QSettings settings(DataFileCheck::parsable(DataPaths::appSettings()), QSettings::IniFormat);
    bool ok = false;
    const int position = settings.value("common/4").toInt(&ok);
    const QVariantList codes = languages.values();
    // Position 2 with three languages picks the third code in key order; a missing, non-numeric or
    // out-of-range value gives an empty code, which then matches no file.
    if (!ok || position < 0 || position >= codes.size())
        return QString();
    return codes.at(position).toString();
}

} // namespace

QString Diagnostics::accessAdvice()
{
    return QStringLiteral(
        "Install q3config's udev rule (70-q3config.rules, part of the package) and reload it with\n"
        "  sudo udevadm control --reload-rules && sudo udevadm trigger --subsystem-match=hidraw\n"
        "or unplug the keyboard and plug it in again.");
}

int Diagnostics::run(QTextStream& out, const DataFolder::Choice& folder, KeyCapture capture)
{
    out << "q3config " << Q3CONFIG_VERSION << "\n";
    out << "hidapi " << hid_version_str() << "\n";
    out << "data folder: " << QDir::toNativeSeparators(QDir::currentPath());
    if (folder.perUser)
        out << " (per user; shipped data in " << QDir::toNativeSeparators(folder.shippedModules) << ")";
    out << "\n";

    // The keyboard: every HID interface it shows, and whether it opens.
    const QList<DevInfo> catalogue = DevInfoCatalogue::read(":/DevInfo.ini");
    // Without a catalogue entry there is no keyboard to look for, so the report ends here.
    if (catalogue.isEmpty()) {
        out << "result: the device catalogue is empty; this build is damaged\n";
        return NotUsable;
    }
    // Only the first catalogue entry is examined.
    const DevInfo& entry = catalogue.first();
    out << "keyboard " << hex4(entry.vid) << ":" << hex4(entry.pid) << ":\n";
    QList<Interface> interfaces;
    hid_device_info* list = hid_enumerate(entry.vid, entry.pid);
    for (const hid_device_info* info = list; info; info = info->next)
        interfaces << probe(info, entry);
    hid_free_enumeration(list);
    if (interfaces.isEmpty())
        out << "  not found\n";
    // found[0] stands for the command role and found[1] for the event role; denied records a
    // refused permission on any interface, whatever its role.
    bool commandOk = false, eventOk = false, found[2] = {false, false}, denied = false;
    for (const Interface& i : interfaces) {
        out << "  " << i.path << "  usage page " << hex4(i.usagePage) << " usage " << hex4(i.usage);
        if (i.number >= 0)
            out << "  interface " << i.number;
        out << "  " << i.role << ": " << i.why << "\n";
        const bool opens = i.failure == OpenFailure::Reason::None;
        denied = denied || i.failure == OpenFailure::Reason::PermissionDenied;
        if (i.role == "commands") {
            found[0] = true;
            commandOk = commandOk || opens;
        } else if (i.role == "events") {
            found[1] = true;
            eventOk = eventOk || opens;
        }
    }

    // Firmware and profile, when the keyboard answers.
    bool answers = false;
    // Needs an opening interface of each role; otherwise answers stays false.
    if (commandOk && eventOk) {
        Hid_Thread link;
        link.refreshDevices(catalogue);
        const ushort unanswered = 0xFFFF;
        ushort version = unanswered;
        uchar layout = 0;
        link.hid_80H_GetFWVersion(version, layout);
        // Any value other than 0xFFFF means the keyboard replied to the query.
        answers = version != unanswered;
        if (answers) {
            uchar profile = 0;
            link.hid_A1H_GetCurrentProfile(profile);
            // High and low byte as two-digit upper-case hex: 0x0105 prints "01 05".
            out << "firmware: " << QString("%1 %2").arg(version >> 8, 2, 16, QChar('0'))
                                       .arg(version & 0xFF, 2, 16, QChar('0')).toUpper()
                << ", layout mode " << layout << "\n";
            // Shown counting from 1.
            out << "current profile: " << (profile + 1) << "\n";
        } else {
            out << "firmware: the keyboard does not answer\n";
        }
    }

    // Language files: a file whose check value does not match stops every
    // exchange with the keyboard while it is the language in use.
    const QString languageFolder = DataPaths::languageFolder();
    const QVariantMap languages = LanguageFiles::list(languageFolder);
    const QString inUse = languageInUse(languages);
    // Stays true when no language is in use, so that case does not fail the result.
    bool inUseVerified = true;
    out << "language files:" << (languages.isEmpty() ? " none\n" : "\n");
    for (auto it = languages.constBegin(); it != languages.constEnd(); ++it) {
        const QString code = it.value().toString();
        const bool verified = LanguageFiles::load(languageFolder, code).verified;
        out << "  lang_" << code << ".ini  " << it.key() << ": "
            << (verified ? "check value ok" : "check value WRONG") << (code == inUse ? " (in use)" : "")
            << "\n";
        if (code == inUse)
            inUseVerified = verified;
    }

    out << "key capture: ";
    switch (capture) {
    case KeyCapture::SystemWide:
#ifdef _WIN32
        out << "low-level hooks (system-wide)\n";
#else
        out << "XInput 2.2 (system-wide)\n";
#endif
        break;
    case KeyCapture::WindowOnly:
        out << "window-only (keys reach the program only while its window has the focus)\n";
        break;
    case KeyCapture::None:
        out << "none (no display)\n";
        break;
    }

    // A missing plug-in is only reported; it does not change the result.
    const QString soundPlugin = SoundEffects::pluginFile();
    out << "sound plug-in: " << QDir::toNativeSeparators(soundPlugin)
        << (QFileInfo::exists(soundPlugin) ? "\n" : " missing (the program stays silent)\n");

    out << "result: ";
    // The checks run in a fixed order and the first match ends the report: no interfaces, one role
    // missing, an interface that will not open, no answer, then a failing language file.
    if (interfaces.isEmpty() || (!found[0] && !found[1])) {
        out << "no Q3 keyboard found; plug it in\n";
        return NotUsable;
    }
    // Only one of the two roles was found.
    if (!found[0] || !found[1]) {
        out << "the keyboard shows only its " << (found[0] ? "command" : "event")
            << " interface; unplug it and plug it in again\n";
        return NotUsable;
    }
    if (!commandOk || !eventOk) {
        if (denied) {
            out << "the keyboard is connected, but this user may not open it (permission denied).\n"
                << accessAdvice() << "\n";
        } else {
            out << "the keyboard is connected, but its interfaces cannot be opened\n";
        }
        return NotUsable;
    }
    if (!answers) {
        out << "the keyboard does not answer; unplug it and plug it in again\n";
        return NotUsable;
    }
    if (!inUseVerified) {
        out << "the language in use (lang_" << inUse << ".ini) fails its check value, so the "
            << "program sends nothing to the keyboard; choose another language or reinstall\n";
        return NotUsable;
    }
    out << "keyboard usable\n";
    return Usable;
}
