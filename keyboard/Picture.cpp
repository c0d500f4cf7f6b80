/*
 * Converts a picture between the program's 512 values, four per key (mode, R, G, B), and the
 * keyboard's four 128-byte planes. fromPlanes multiplies components by 4 and planes() divides
 * them, so component values that are multiples of 4 survive a round trip.
 */
#include "keyboard/Picture.h"

Picture::Picture()
    : entries(values, 0)
{
}

Picture::Picture(const QVector<int>& values512)
    : entries(values, 0)
{
    for (int k = 0; k < values && k < values512.size(); ++k)
        entries[k] = values512.at(k);
}

Picture Picture::fromPlanes(const QByteArray& planes512)
{
    const auto byteAt = [&](int k) { return k < planes512.size() ? int(uchar(planes512.at(k))) : 0; };
    Picture picture;
    for (int i = 0; i < keys; ++i) {
        picture.entries[4 * i] = byteAt(i);
        // Plane c starts at byte 128 * c: key 5's G (c = 2) is byte 261, stored times 4 at entry
        // 22.
        for (int c = 1; c < planeCount; ++c)
            picture.entries[4 * i + c] = byteAt(keys * c + i) * 4;
    }
    return picture;
}

std::array<QByteArray, Picture::planeCount> Picture::planes() const
{
    std::array<QByteArray, planeCount> planeBytes;
    for (QByteArray& p : planeBytes)
        p = QByteArray(keys, '\0');
    for (int i = 0; i < keys; ++i) {
        planeBytes[0][i] = char(entries.at(4 * i) & 0xFF);
        for (int c = 1; c < planeCount; ++c)
            planeBytes[size_t(c)][i] = char((entries.at(4 * i + c) / 4) & 0xFF);
    }
    return planeBytes;
}
