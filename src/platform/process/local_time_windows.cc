#include "platform/process/local_time.h"

namespace vosket {

bool HostLocalTime(std::time_t moment, std::tm& local) {
  // The C runtime takes TZ when it is set, else the zone of Windows' settings.
  ::_tzset();
  return ::localtime_s(&local, &moment) == 0;
}

}  // namespace vosket
