#pragma once

#include <QByteArray>
#include <QVector>

#include <array>

// One of a profile's five painted pictures: for each of the 128 key
// positions a mode byte and the colour R, G, B on the program's scale
// (0-255), 512 values in all. The keyboard keeps it as four planes of 128
// bytes: the modes as they are, then each component as a quarter.
class Picture
{
public:
    static constexpr int keys = 128;
    static constexpr int values = 4 * keys;
    static constexpr int planeCount = 4;

    Picture();
    // Missing values are 0; values are kept as given.
    explicit Picture(const QVector<int>& values512);

    // The four planes as the keyboard gives them back (512 bytes, plane
    // after plane), the components times 4; missing bytes count as 0.
    static Picture fromPlanes(const QByteArray& planes512);

    const QVector<int>& list() const { return entries; }
    // The planes sent: modes cut to a byte, components divided by 4 (towards
    // zero) and cut to a byte.
    std::array<QByteArray, planeCount> planes() const;

    bool operator==(const Picture& other) const { return entries == other.entries; }

private:
    QVector<int> entries;
};
