// Virtual-key codes the keyboard rules take (Win32 values, without its
// headers, so the rules stay pure and are tested natively).
#pragma once

namespace lm {

constexpr int kKeyTab = 0x09;
constexpr int kKeyReturn = 0x0D;
constexpr int kKeyEscape = 0x1B;
constexpr int kKeySpace = 0x20;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;

// Bit 30 of a key message's lParam: the key was already down (auto-repeat).
constexpr long kKeyRepeatBit = 1L << 30;

}  // namespace lm
