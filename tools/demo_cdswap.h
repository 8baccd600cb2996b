#pragma once

#include <string_view>

namespace vosket {

/// The demo board's CD swapper: CDCFG.VSK naming drive D: and the bulletin
/// CDROM, the folder CD that scripts/demo.sh mounts as drive D: with the
/// label PHOTOS, and the prepared PHOTOS.ANS and PHOTOS.ASC in the bulletin
/// directory. Both directories are given with their trailing separator.
void WriteCdSwapDemo(std::string_view mainDirectory, std::string_view bulletinDirectory);

}  // namespace vosket
