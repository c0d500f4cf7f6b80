#pragma once

// The lighting of a profile as the keyboard keeps it, seven bytes: the
// effect type, brightness (0-63), speed, direction, colour slot, and the
// backlight's two bytes (see Backlight). The lighting page shows them on
// controls of its own; these are the positions of those controls for each
// byte and back, exactly as the page has always mapped them.
namespace LedType {

constexpr int size = 7;
enum Byte { Type = 0, Brightness, Speed, Direction, Colour, Backlight0, Backlight1 };

// Speed: eight slider positions. Position p sends (8 - p) % 8, so position
// 0 sends 0 and position 1 the slowest, 7; a stored 1-6 shows at 8 - s,
// anything else (0, 7 and above, below 0) at position 1.
int speedByte(int position);
int speedPosition(int speedByte);

// Direction: the steering wheel's positions 1 (right) and 2 (left) send 0
// and 1; position 0 (none) sends 0. A stored byte shows at |d| % 2 + 1.
int directionByte(int position);
int directionPosition(int directionByte);

// Brightness: the keyboard keeps 0-63, the slider has eight positions. A
// stored value shows at round(value * 7 / 63); a position goes out as
// round(position * 63 / 7). A position that still stands where the stored
// value was shown sends the stored value itself, so a brightness the user
// never touched is never changed by Apply. storedBrightness outside 0-63
// (nothing stored) always sends the position's value.
constexpr int maxBrightness = 63;
constexpr int brightnessPositions = 8;
int brightnessPosition(int storedBrightness);
int brightnessToSend(int position, int storedBrightness);

}
