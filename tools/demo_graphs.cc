#include "demo_graphs.h"

#include <cstdint>
#include <string>

#include "bbsdata/history_record.h"
#include "platform/files/files.h"

namespace vosket {

namespace {

struct DemoDay {
  std::string_view Date;
  std::uint16_t DayCalls;
  std::uint16_t UsageMinutes;
};

// Oldest first; the last day is in progress. Among them a day the board was
// down, a whole day of use (100.0%), exactly 144 minutes (10.0%), a minute
// short of a whole day (99.9%) and a day on which two lines were busy for
// more than 24 hours together.
constexpr DemoDay kDemoDays[] = {
    {"02/15/25", 23, 310},  {"02/16/25", 41, 655},  {"02/17/25", 18, 190},  {"02/18/25", 0, 0},
    {"02/19/25", 35, 512},  {"02/20/25", 52, 840},  {"02/21/25", 61, 1012}, {"02/22/25", 77, 1290},
    {"02/23/25", 96, 1650}, {"02/24/25", 29, 402},  {"02/25/25", 33, 455},  {"02/26/25", 38, 530},
    {"02/27/25", 57, 905},  {"02/28/25", 66, 1104}, {"03/01/25", 84, 1380}, {"03/02/25", 71, 1440},
    {"03/03/25", 25, 144},  {"03/04/25", 12, 100},  {"03/05/25", 48, 808},  {"03/06/25", 59, 1439},
    {"03/07/25", 9, 86},
};

}  // namespace

void WriteDemoHistory(std::string_view dataDirectory) {
  std::string path(dataDirectory);
  path += "HISTORY.DAT";
  RecordFile file = RecordFile::Create(path, HistoryRecord::kSize);
  for (const DemoDay& day : kDemoDays) {
    HistoryRecord record;
    record.SetDate(day.Date);
    record.SetDayCalls(day.DayCalls);
    record.SetUsageMinutes(day.UsageMinutes);
    file.Write(record.Raw);
  }
  file.Flush();
  file.Close();
}

}  // namespace vosket
