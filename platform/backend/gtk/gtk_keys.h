#pragma once
// Keys of the X keyboard as the platform's virtual keys. The virtual key of a hardware key comes
// from the key's first symbol in the first layout group (as a Windows layout names its keys), so a
// shortcut such as Ctrl+C works alike with Shift held or with another layout active.
#include "platform/win/win_types.h"

// Virtual keys the platform's key table does not name.
constexpr WORD kVkOem3 = 0xC0;   // ` ~
constexpr WORD kVkOem4 = 0xDB;   // [ {
constexpr WORD kVkOem5 = 0xDC;   // \ |
constexpr WORD kVkOem6 = 0xDD;   // ] }
constexpr WORD kVkOem7 = 0xDE;   // ' "
constexpr WORD kVkOem102 = 0xE2; // the extra key beside the left Shift
constexpr WORD kVkPacket = 0xE7; // a key that only types a character

// The virtual key of an X key symbol (0 for symbols with none). Letters map to their capitals
// whatever their case; keypad keys to the numeric pad keys.
WORD VirtualKeyFromKeysym(unsigned keysym);
