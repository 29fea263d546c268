#pragma once
// The player's ship: the held-key bit set, movement, clamps and the four
// weapons.

#include <cstdint>

namespace zekra {

inline constexpr std::uint16_t maskUp = 1;
inline constexpr std::uint16_t maskDown = 2;
inline constexpr std::uint16_t maskRight = 4;
inline constexpr std::uint16_t maskLeft = 8;
inline constexpr std::uint16_t maskFire = 16;

// Virtual-key codes of the key table.
inline constexpr std::uint16_t vkSpace = 0x20;
inline constexpr std::uint16_t vkLeft = 0x25;
inline constexpr std::uint16_t vkUp = 0x26;
inline constexpr std::uint16_t vkRight = 0x27;
inline constexpr std::uint16_t vkDown = 0x28;
inline constexpr std::uint16_t vkNumpad2 = 0x62;
inline constexpr std::uint16_t vkNumpad4 = 0x64;
inline constexpr std::uint16_t vkNumpad6 = 0x66;
inline constexpr std::uint16_t vkNumpad8 = 0x68;

// Sets or clears the key's bit in `keys`; keys outside the table are ignored.
void pressKey(std::uint16_t virtualKey);
void releaseKey(std::uint16_t virtualKey);
// Every key let go at once (keys becomes 0): the window lost the keyboard,
// so it will not see their key-ups.
void releaseAllKeys();

void updatePlayer();

}  // namespace zekra
