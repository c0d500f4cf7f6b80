#pragma once

#include <array>

// The second backlight layer, kept by the keyboard in the last two bytes of
// the LED type:
//   bl0: bits 0-4 the effect, bits 5-7 the brightness (0-7);
//   bl1: bits 0-2 the speed, bits 3-5 the colour slot, bit 6-7 the direction.
// The backlighting page shows them on five controls; Fields are those
// controls' positions, mapped exactly as the page has always mapped them:
// the speed slider's position p stands for speed 8 - p (so a stored speed s
// shows at (8 - s) % 8), the direction wheel's position p for direction
// p - 1.
namespace Backlight {

struct Fields
{
    int effect = 0;
    int brightness = 0;
    int speed = 0;
    int colour = 0;
    int direction = 0;
    bool operator==(const Fields& o) const
    {
        return effect == o.effect && brightness == o.brightness && speed == o.speed && colour == o.colour
            && direction == o.direction;
    }
};

using Bytes = std::array<int, 2>;  // bl0, bl1

Fields decode(int bl0, int bl1);
Bytes encode(const Fields& now);
// As encode, but each control that still stands where it showed the stored
// bytes (`shown`) keeps the stored bits, so what the user did not touch is
// sent back as it was (also values no control can show).
Bytes encodeKeeping(const Fields& now, const Fields& shown, const Bytes& stored);

}
