/*
 * Adapts the scene's QVariantLists to the keyboard value types. A list goes through numbers() into
 * a fixed-length int vector, then into ColourTable, Picture or KeyMatrix, and comes out as wire
 * bytes. Keyboard data goes back through fromWire or fromPlanes and variants(). The two brightness
 * calls are passed straight to LedType.
 */
#include "keyboard/DeviceConversions.h"

#include "keyboard/ColourTable.h"
#include "keyboard/KeyMatrix.h"
#include "keyboard/LedType.h"
#include "keyboard/Picture.h"

namespace {
// The first `count` entries of a scene list as numbers; missing ones are 0.
QVector<int> numbers(const QVariantList& list, int count)
{
    QVector<int> values(count, 0);
    // Entries past `count` are ignored, and an entry that toInt cannot read gives 0.
    for (int i = 0; i < count && i < list.size(); ++i)
        values[i] = list.at(i).toInt();
    return values;
}

QVariantList variants(const QVector<int>& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const int v : values)
        list.append(v);
    return list;
}
}

QByteArray DeviceConversions::sevenColourTable(const QVariantList& src21)
{
    return ColourTable(numbers(src21, ColourTable::size)).wireBytes();
}

QVariantList DeviceConversions::sevenColoursFromDevice(const QByteArray& table64)
{
    return variants(ColourTable::fromWire(table64).components());
}

std::array<QByteArray, 4> DeviceConversions::userPicturePlanes(const QVariantList& src512)
{
    return Picture(numbers(src512, Picture::values)).planes();
}

QVariantList DeviceConversions::userPictureFromPlanes(const QByteArray& planes512)
{
    return variants(Picture::fromPlanes(planes512).list());
}

QByteArray DeviceConversions::keyMatrixForDevice(const QVariantList& src256)
{
    // Reads 256 values and pairs entries 2i and 2i+1 into code i before the shift is applied.
    return KeyMatrix::fromProfileBytes(numbers(src256, KeyMatrix::wireSize)).wireBytes();
}

QString DeviceConversions::firmwareVersionText(quint16 version)
{
    if (version == 0)
        return "unknown";
    // Each byte is padded to two hex digits before toUpper. For example, 0x1F03 gives "1F.03".
    return QString("%1.%2")
        .arg(version >> 8, 2, 16, QChar('0'))
        .arg(version & 0xFF, 2, 16, QChar('0'))
        .toUpper();
}

QVariantList DeviceConversions::byteList(const unsigned char* bytes, int count)
{
    QVariantList list;
    // Reads exactly `count` bytes from `bytes`. A count of 0 or less gives an empty list.
    for (int i = 0; i < count; ++i)
        list.append(int(bytes[i]));
    return list;
}

int DeviceConversions::brightnessPosition(int storedBrightness)
{
    return LedType::brightnessPosition(storedBrightness);
}

int DeviceConversions::brightnessToSend(int position, int storedBrightness)
{
    return LedType::brightnessToSend(position, storedBrightness);
}
