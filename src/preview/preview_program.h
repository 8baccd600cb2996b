#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "preview/bulletin_roles.h"

namespace vosket {

/// Where the program's messages go: UTF-8 lines without their line end.
using PreviewSay = std::function<void(std::string_view line)>;

/// The names the board gives its bulletins: the base names of VOSKET.CFG and
/// the CD bulletin's name in CDCFG.VSK beside it. Without `configPath` (a
/// host path) they are found in the current directory as vosket finds them;
/// where there is no VOSKET.CFG there, the default base names hold, which
/// `say` tells. A VOSKET.CFG named but missing is a RunError.
BulletinNames ReadBulletinNames(const std::string* configPath, const PreviewSay& say);

/// The BBS's name (UTF-8) from the KORVANTA.DAT beside VOSKET.CFG: in the
/// directory of `configPath`, or without it in the current directory, as
/// vosket reads it. Empty where there is none, which `say` tells; one shorter
/// than its record is a RunError.
std::string ReadBoardName(const std::string* configPath, const PreviewSay& say);

/// Why the gallery cannot be written as asked, or an empty text: pictures in
/// the bulletin directory itself would be listed to the callers by the BBS.
std::string GalleryRefusal(std::string_view bulletinDirectory, std::string_view outputDirectory);

/// Draws every .ANS, .ASC, .LST and .RIP file of `bulletinDirectory` (host
/// paths, as typed) into a PNG named after it in `outputDirectory`, which is
/// made when missing, and writes index.html there, the gallery of the board
/// `boardName` that links them, each titled with what it is by `names` and in
/// the order of the command words. A bulletin that gets no picture is listed
/// with the reason, on the page and through `say`. Failures of the files are
/// RunErrors.
void MakeGallery(std::string_view bulletinDirectory, std::string_view outputDirectory,
                 const BulletinNames& names, std::string_view boardName, const PreviewSay& say);

/// Writes one bulletin as a caller's 80-column screen shows it, row by row,
/// through `write`: its glyphs in UTF-8 and, with `colours`, the terminal's
/// colours. A .RIP file gets a line that says it needs a RIPscrip client.
/// Returns why the bulletin was not shown (nothing written then), or an empty
/// text when it was whole.
[[nodiscard]] std::string ShowBulletin(std::string_view path, bool colours,
                                       const std::function<void(std::string_view text)>& write);

}  // namespace vosket
