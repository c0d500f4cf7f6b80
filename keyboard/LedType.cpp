/*
 * Converts each lighting byte to and from the lighting page's control position, as plain
 * arithmetic with no state.
 */
#include "keyboard/LedType.h"

#include <algorithm>
#include <cstdlib>

int LedType::speedByte(int position)
{
    return (8 - position) % 8;
}

int LedType::speedPosition(int speedByte)
{
    return speedByte >= 7 || speedByte <= 0 ? 1 : 8 - speedByte;
}

int LedType::directionByte(int position)
{
    // Positions 0 and 1 both give 0; position 2 gives 1.
    return std::max(position - 1, 0) % 2;
}

int LedType::directionPosition(int directionByte)
{
    return std::abs(directionByte) % 2 + 1;
}

int LedType::brightnessPosition(int storedBrightness)
{
    const int top = brightnessPositions - 1;
    const int b = std::clamp(storedBrightness, 0, maxBrightness);
    return (b * top + maxBrightness / 2) / maxBrightness;
}

int LedType::brightnessToSend(int position, int storedBrightness)
{
    const int top = brightnessPositions - 1;
    const bool stored = storedBrightness >= 0 && storedBrightness <= maxBrightness;
    if (stored && position == brightnessPosition(storedBrightness))
        return storedBrightness;
    const int p = std::clamp(position, 0, top);
    // Example: position 4 sends (4·63+3)/7 = 36. With 35 stored, position 4 is where 35 shows, so
    // 35 goes out instead.
    return (p * maxBrightness + top / 2) / top;
}
