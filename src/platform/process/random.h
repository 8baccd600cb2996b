#pragma once

namespace vosket {

/// A pseudo-random number from 0 to `bound` - 1 (0 when `bound` is 1 or less).
int RandomBelow(int bound);

}  // namespace vosket
