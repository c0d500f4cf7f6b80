/*
 * Converts between the scene's lists of integers and the byte tables the device takes: a colour
 * table, a user picture split into four planes and a key matrix. It also formats firmware versions
 * and maps a stored brightness to and from slider positions. Colour values are divided by four
 * going to the device and multiplied by four coming back, so only multiples of four survive a
 * round trip.
 */
#include "bridge/DeviceConversions.h"

namespace {
// Entries past the end of the list read as 0, so short lists are padded with zeros.
int valueAt(const QVariantList& list, int i)
{
    return i < list.size() ? list.at(i).toInt() : 0;
}
}

QByteArray DeviceConversions::sevenColourTable(const QVariantList& src21)
{
    // Only the first 21 bytes carry colours, and the rest of the 64 stay zero. For example, 255
    // becomes 63 here and comes back as 252.
    QByteArray table(64, '\0');
    for (int k = 0; k < 21; ++k)
        table[k] = char((valueAt(src21, k) / 4) & 0xFF);
    return table;
}

QVariantList DeviceConversions::sevenColoursFromDevice(const QByteArray& table64)
{
    QVariantList colours;
    for (int k = 0; k < 21; ++k)
        colours.append(k < table64.size() ? int(quint8(table64.at(k))) * 4 : 0);
    return colours;
}

std::array<QByteArray, 4> DeviceConversions::userPicturePlanes(const QVariantList& src512)
{
    std::array<QByteArray, 4> planes;
    for (QByteArray& p : planes)
        p = QByteArray(128, '\0');
    // The source holds 128 groups of four values. The first of each group goes to plane 0
    // unchanged; the other three are divided by four into planes 1 to 3.
    for (int i = 0; i < 128; ++i) {
        planes[0][i] = char(valueAt(src512, 4 * i) & 0xFF);
        for (int c = 1; c < 4; ++c)
            planes[size_t(c)][i] = char((valueAt(src512, 4 * i + c) / 4) & 0xFF);
    }
    return planes;
}

QVariantList DeviceConversions::userPictureFromPlanes(const QByteArray& planes512)
{
    // Plane c starts at byte 128*c, and bytes past the end read as 0, so the result always has 512
    // entries.
    const auto byteAt = [&](int k) { return k < planes512.size() ? int(quint8(planes512.at(k))) : 0; };
    QVariantList picture;
    picture.reserve(512);
    for (int i = 0; i < 128; ++i) {
        picture.append(byteAt(i));
        for (int c = 1; c < 4; ++c)
            picture.append(byteAt(128 * c + i) * 4);
    }
    return picture;
}

QByteArray DeviceConversions::keyMatrixForDevice(const QVariantList& src256)
{
    QByteArray plain(256, '\0');
    for (int k = 0; k < 256; ++k)
        plain[k] = char(valueAt(src256, k) & 0xFF);

    // Each move reads from plain, not from shifted, so their order does not matter. Entry 93 gets
    // entry 77's two bytes, 77 gets 61's and 61 gets 45's, while 45 keeps its own, so its bytes
    // appear twice.
    QByteArray shifted = plain;
    const auto copyEntry = [&](int to, int from) {
        shifted[2 * to] = plain[2 * from];
        shifted[2 * to + 1] = plain[2 * from + 1];
    };
    copyEntry(93, 77);
    copyEntry(77, 61);
    copyEntry(61, 45);
    return shifted;
}

QString DeviceConversions::firmwareVersionText(quint16 version)
{
    // For example, 0x0103 gives 01.03 and 0x1A2B gives 1A.2B.
    if (version == 0)
        return "unknown";
    return QString("%1.%2")
        .arg(version >> 8, 2, 16, QChar('0'))
        .arg(version & 0xFF, 2, 16, QChar('0'))
        .toUpper();
}

QVariantList DeviceConversions::byteList(const unsigned char* bytes, int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(int(bytes[i]));
    return list;
}

int DeviceConversions::brightnessPosition(int storedBrightness)
{
    const int top = brightnessPositions - 1;
    const int b = qBound(0, storedBrightness, maxBrightness);
    // Adding half the divisor rounds to the nearest position instead of truncating.
    return (b * top + maxBrightness / 2) / maxBrightness;
}

int DeviceConversions::brightnessToSend(int position, int storedBrightness)
{
    const int top = brightnessPositions - 1;
    const bool stored = storedBrightness >= 0 && storedBrightness <= maxBrightness;
    // A position that still maps to the stored brightness sends the stored value itself, so
    // leaving the slider alone never changes a brightness that lies between two positions.
    if (stored && position == brightnessPosition(storedBrightness))
        return storedBrightness;
    const int p = qBound(0, position, top);
    return (p * maxBrightness + top / 2) / top;
}
