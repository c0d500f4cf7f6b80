/*
 * Finds the keyboard's command and event HID interfaces through hidapi and opens them by path,
 * keeping the found list under a mutex because workers read it from other threads. refreshDevices
 * builds a fresh list with one slot per catalogue entry, but only the first entry is searched.
 * openInterface closes the caller's previous handle before opening again. A failed open clears the
 * stored path, so the link reads as absent until the next refresh. A refresh, a failed open and an
 * open that ends a refusal emit linkChanged.
 */
#include "device/Hid_Thread.h"

#include "device/OpenFailure.h"

#include <hidapi.h>

#include <mutex>

#include <cerrno>

Hid_Thread::Hid_Thread(QObject* parent)
    : QThread(parent)
{
}

Hid_Thread::~Hid_Thread()
{
    // Pool workers may still be running with this object.
    stopListener();
    // The last set command's worker must finish before the list it reads is cleared.
    lastSet.waitForFinished();
    // The list goes under its lock, the last worker's reads ordered before.
    std::lock_guard<std::mutex> lock(devicesLock);
    devices.clear();
}

void Hid_Thread::refreshDevices(const QList<DevInfo>& catalogue)
{
    QList<HidDevice> found;
    // One empty entry per catalogue entry keeps list positions equal to catalogue positions;
    // entries after the first stay empty.
    for (int i = 0; i < catalogue.size(); ++i)
        found.append(HidDevice());

    if (!catalogue.isEmpty()) {
        const DevInfo& info = catalogue.first();
        QString cmdPath, evtPath, product, manufacturer;
        const auto text = [](const wchar_t* s) { return s ? QString::fromWCharArray(s).trimmed() : QString(); };
        hid_device_info* list = hid_enumerate(info.vid, info.pid);
        for (hid_device_info* it = list; it; it = it->next) {
            if (it->usage_page == info.usagePage && it->usage == info.usage) {
                cmdPath = QString::fromLocal8Bit(it->path);
                product = text(it->product_string);
                manufacturer = text(it->manufacturer_string);
            }
            if (it->usage_page == info.usagePage2 && it->usage == info.usage2)
                evtPath = QString::fromLocal8Bit(it->path);
            // The entry is filled only once both paths are known, and later matches overwrite the
            // locals, so the last matching interface of each kind wins.
            if (!cmdPath.isEmpty() && !evtPath.isEmpty()) {
                found[0].path = cmdPath;
                found[0].path2 = evtPath;
                found[0].reportLength = info.reportLength;
                found[0].product = product;
                found[0].manufacturer = manufacturer;
            }
        }
        hid_free_enumeration(list);
    }

    {
        std::lock_guard<std::mutex> lock(devicesLock);
        devices = found;
        catalogueEntry = catalogue.isEmpty() ? DevInfo() : catalogue.first();
    }
    emit linkChanged();
}

Hid_Thread::LinkState Hid_Thread::linkState() const
{
    // A refused open outranks presence: it is reported even while both paths are stored.
    if (openDenied.load())
        return LinkState::Refused;
    const HidDevice d = device(curDevice);
    return !d.path.isEmpty() && !d.path2.isEmpty() ? LinkState::Connected : LinkState::Absent;
}

HidDevice Hid_Thread::device(uint did) const
{
    std::lock_guard<std::mutex> lock(devicesLock);
    // An id past the list yields an empty device, which linkState reads as Absent.
    return did < uint(devices.size()) ? devices.at(int(did)) : HidDevice();
}

int Hid_Thread::deviceCount() const
{
    std::lock_guard<std::mutex> lock(devicesLock);
    return devices.size();
}

void Hid_Thread::swichCurDevice(uint did)
{
    curDevice = did;
    startListener(did);
}

hid_device* Hid_Thread::openInterface(uint did, bool eventInterface, hid_device*& h)
{
    QString path;
    {
        std::lock_guard<std::mutex> lock(devicesLock);
        if (did >= uint(devices.size()))
            return nullptr;
        const HidDevice& d = devices.at(int(did));
        path = eventInterface ? d.path2 : d.path;
    }
    if (path.isEmpty())
        return nullptr;

    if (h) {
        hid_close(h);
        h = nullptr;
    }
    // Cleared so that a value left by an earlier call is not taken as this open's cause.
    errno = 0;
    h = hid_open_path(path.toLocal8Bit().constData());
    const int openErrno = errno;
    if (h) {
        // exchange clears the refusal and signals only when it had been set.
        if (openDenied.exchange(false))
            emit linkChanged();
        hid_set_nonblocking(h, 0);
        return h;
    }
    // Only a permission failure marks the link refused; other failures just drop the path.
    if (OpenFailure::classify(openErrno, path) == OpenFailure::Reason::PermissionDenied)
        openDenied = true;

    // The interface has gone: it counts as absent until the next refresh.
    {
        std::lock_guard<std::mutex> lock(devicesLock);
        if (did < uint(devices.size())) {
            HidDevice& d = devices[int(did)];
            QString& p = eventInterface ? d.path2 : d.path;
            // The path is cleared only if it is still the one tried, so a newer path from a
            // refresh in between survives.
            if (p == path)
                p.clear();
        }
    }
    emit linkChanged();
    return nullptr;
}

hid_device* Hid_Thread::openDevice(uint did)
{
    return openInterface(did, false, handle);
}

hid_device* Hid_Thread::openDevice2(uint did)
{
    return openInterface(did, true, handle2);
}

void Hid_Thread::closeDevice()
{
    // The handle is reset after closing, so a second call does nothing.
    if (handle) {
        hid_close(handle);
        handle = nullptr;
    }
}

void Hid_Thread::closeDevice2()
{
    if (handle2) {
        hid_close(handle2);
        handle2 = nullptr;
    }
}
