#include "boardcheck/boardcheck.h"

#include "boardcheck/check_report.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "text/upper_case.h"

namespace vosket {

int RunBoardCheck(Console& console, const std::vector<std::string>& words,
                  const WordRefusal& notCarriedOut) {
  if (!FileExists("KORVANTA.DAT")) {
    console.SetColour(colour::kRed);
    console.WriteLine("No KORVANTA.DAT here: run Vosket in the BBS's main directory");
    return 1;
  }
  std::string shown;
  for (const std::string& word : words) shown += (shown.empty() ? "" : " ") + UpperCase(word);
  if (shown.empty()) {
    for (const std::string_view word : ParameterlessWords()) {
      shown += (shown.empty() ? "" : " ") + std::string(word);
    }
  }
  return ReportBoardCheck(console, InspectBoard(words, notCarriedOut), shown);
}

}  // namespace vosket
