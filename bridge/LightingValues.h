#pragma once

#include <QObject>
#include <QVariantList>

// The lighting and backlighting pages' control mappings for the scene (the
// singleton "LightingValues" of Q3.Bridge): which byte a control's position
// sends and where a stored byte shows. The rules themselves are the
// keyboard floor's (LedType, Backlight).
class LightingValues : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE int speedByte(int position) const;
    Q_INVOKABLE int speedPosition(int speedByte) const;
    Q_INVOKABLE int directionByte(int position) const;
    Q_INVOKABLE int directionPosition(int directionByte) const;

    // The backlighting page's five control positions (effect, brightness,
    // speed, colour, direction) for the backlight bytes bl0 and bl1.
    Q_INVOKABLE QVariantList backlightFields(int bl0, int bl1) const;
    // The two bytes for the five positions `fields`. With `shownFields`
    // (the positions that showed the stored bytes), each position left
    // where it was keeps the stored bits of storedBl0/storedBl1.
    Q_INVOKABLE QVariantList backlightBytes(const QVariantList& fields, const QVariant& shownFields,
                                            int storedBl0, int storedBl1) const;
};
