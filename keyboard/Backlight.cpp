/*
 * Converts the keyboard's two backlight bytes to the five control positions and back.
 * encodeKeeping first runs encode and then, control by control, puts back the stored bits of every
 * control whose position still equals `shown`. For that to work, `shown` must be what decode gave
 * for `stored`.
 */
#include "keyboard/Backlight.h"

#include <cstddef>

Backlight::Fields Backlight::decode(int bl0, int bl1)
{
    bl0 &= 0xFF;
    bl1 &= 0xFF;
    Fields f;
    f.effect = bl0 & 0x1F;
    f.brightness = (bl0 >> 5) & 7;
    // Worked example: a stored speed of 3 shows at position 5, and speed 0 shows at 0. Going back,
    // encode turns position 0 into 8, and the 0x07 mask makes that 0 again.
    f.speed = (8 - (bl1 & 7)) % 8;
    f.colour = (bl1 >> 3) & 7;
    // Only bit 6 is read, so the position is always 1 or 2 and bit 7 is lost here; encodeKeeping
    // can still send it back.
    f.direction = ((bl1 >> 6) & 1) + 1;
    return f;
}

Backlight::Bytes Backlight::encode(const Fields& now)
{
    const int speed = 8 - now.speed;
    const int direction = now.direction - 1;
    const int bl0 = (now.effect & 0x1F) | ((now.brightness * 32) & 0xE0);
    const int bl1 = (speed & 0x07) | ((now.colour * 8) & 0x38) | ((direction * 64) & 0xC0);
    return {bl0, bl1};
}

Backlight::Bytes Backlight::encodeKeeping(const Fields& now, const Fields& shown, const Bytes& stored)
{
    Bytes bytes = encode(now);
    // Each control: its byte, its bits, and whether it was left alone.
    const struct
    {
        int byte;
        int mask;
        bool untouched;
    } bits[] = {{0, 0x1F, now.effect == shown.effect},
                {0, 0xE0, now.brightness == shown.brightness},
                {1, 0x07, now.speed == shown.speed},
                {1, 0x38, now.colour == shown.colour},
                {1, 0xC0, now.direction == shown.direction}};
    for (const auto& b : bits) {
        // An untouched control clears its field in the freshly encoded byte and copies in the
        // stored bits under the same mask. Changed controls keep encode's bits.
        if (b.untouched)
            bytes[std::size_t(b.byte)] = (bytes[std::size_t(b.byte)] & ~b.mask & 0xFF) | (stored[std::size_t(b.byte)] & b.mask);
    }
    return bytes;
}
