// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <memory>

#include "platform/console/console.h"

namespace vosket::terminal {

/// The console attribute that shows DOS colour `colour` (16-23 blink, which
/// the Windows console cannot: they show as 0-7) on the background of
/// `original`. DOS and Windows number the colours alike.
unsigned short ConsoleAttribute(int colour, unsigned short original);

/// A console on the given input and output handles (HANDLE); MakeTerminalConsole
/// uses the standard ones.
std::unique_ptr<Console> MakeHandleConsole(void* input, void* output);

}  // namespace vosket::terminal
