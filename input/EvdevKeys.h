#pragma once

// The keys of a Linux keyboard as the program knows them: a Linux input
// event code (evdev's numbering) gives the USB keyboard usage of the same
// physical key. X key codes are Linux input codes + 8 (the evdev and
// libinput drivers, Xwayland and Xvfb all number keys this way), so the X11
// capture and the window-key fallback read their keys here.

#include <cstdint>

namespace EvdevKeys {

constexpr int codeCount = 248;  // Linux input codes 0 … 247 (X key codes 8 … 255)

// 0 for a code the program does not capture. The key at KEY_BACKSLASH is
// 32H (non-US #) when nonUsHash is set, 31H (backslash) otherwise.
std::uint8_t usageOf(int code, bool nonUsHash);

inline std::uint8_t usageOfXKeyCode(int xKeyCode, bool nonUsHash)
{
    return usageOf(xKeyCode - 8, nonUsHash);
}

}
