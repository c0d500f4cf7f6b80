#pragma once

#include <QByteArray>
#include <QVector>

// The seven-colour table: seven colours of three components on the
// program's scale (0-255), in the order R, G, B of colour 1, then colour 2,
// and so on. The keyboard keeps each component as a quarter (0-63) in the
// first 21 bytes of a 64-byte table; the rest of the table is 0.
class ColourTable
{
public:
    static constexpr int size = 21;
    static constexpr int wireSize = 64;

    ColourTable();
    // Missing components are 0; values are kept as given.
    explicit ColourTable(const QVector<int>& components21);

    // The keyboard's table back on the program's scale (each byte times 4).
    static ColourTable fromWire(const QByteArray& table64);

    const QVector<int>& components() const { return values; }
    // Each component divided by 4 (towards zero), cut to its low byte.
    QByteArray wireBytes() const;

    bool operator==(const ColourTable& other) const { return values == other.values; }

private:
    QVector<int> values;
};
