#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Every harness defines this; libFuzzer calls it once per input. Exceptions of
// the program's one error type are an expected outcome of bad input; anything
// else (a crash, a sanitizer report, another exception) is a finding.
void FuzzOne(std::span<const std::uint8_t> input);
