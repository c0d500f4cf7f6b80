/*
 * Holds 21 colour components on the 0-255 scale and moves them to and from the keyboard's quarter
 * scale. A round trip drops the two low bits: 203 is sent as 50 and comes back as 200.
 */
#include "keyboard/ColourTable.h"

ColourTable::ColourTable()
    : values(size, 0)
{
}

ColourTable::ColourTable(const QVector<int>& components21)
    : values(size, 0)
{
    for (int k = 0; k < size && k < components21.size(); ++k)
        values[k] = components21.at(k);
}

ColourTable ColourTable::fromWire(const QByteArray& table64)
{
    ColourTable table;
    for (int k = 0; k < size; ++k)
        table.values[k] = k < table64.size() ? int(uchar(table64.at(k))) * 4 : 0;
    return table;
}

QByteArray ColourTable::wireBytes() const
{
    QByteArray table(wireSize, '\0');
    for (int k = 0; k < size; ++k)
        table[k] = char((values.at(k) / 4) & 0xFF);
    return table;
}
