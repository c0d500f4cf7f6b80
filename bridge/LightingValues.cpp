/*
 * Converts between the lighting pages' control positions and the bytes the keyboard stores,
 * handing each conversion to LedType or Backlight. backlightFields decodes two backlight bytes
 * into five positions. backlightBytes turns five positions back into two bytes, keeping the stored
 * bits of unchanged positions when the shown positions are given.
 */
#include "bridge/LightingValues.h"

#include "keyboard/Backlight.h"
#include "keyboard/LedType.h"

namespace {

Backlight::Fields fieldsOf(const QVariantList& list)
{
    // Missing trailing entries read as 0, so a short or empty list still yields all five fields.
    const auto at = [&](int i) { return i < list.size() ? list.at(i).toInt() : 0; };
    Backlight::Fields f;
    f.effect = at(0);
    f.brightness = at(1);
    f.speed = at(2);
    f.colour = at(3);
    f.direction = at(4);
    return f;
}

}

int LightingValues::speedByte(int position) const
{
    return LedType::speedByte(position);
}

int LightingValues::speedPosition(int speedByte) const
{
    return LedType::speedPosition(speedByte);
}

int LightingValues::directionByte(int position) const
{
    return LedType::directionByte(position);
}

int LightingValues::directionPosition(int directionByte) const
{
    return LedType::directionPosition(directionByte);
}

QVariantList LightingValues::backlightFields(int bl0, int bl1) const
{
    const Backlight::Fields f = Backlight::decode(bl0, bl1);
    return {f.effect, f.brightness, f.speed, f.colour, f.direction};
}

QVariantList LightingValues::backlightBytes(const QVariantList& fields, const QVariant& shownFields,
                                            int storedBl0, int storedBl1) const
{
    const Backlight::Fields now = fieldsOf(fields);
    const QVariantList shown = shownFields.toList();
    // The shown positions count only when they form a list of exactly five; anything else encodes
    // from the current positions alone. Each stored byte is masked to its low eight bits first.
    const Backlight::Bytes bytes = shown.size() == 5
        ? Backlight::encodeKeeping(now, fieldsOf(shown), {storedBl0 & 0xFF, storedBl1 & 0xFF})
        : Backlight::encode(now);
    return {bytes[0], bytes[1]};
}
