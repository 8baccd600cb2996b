#include "platform/process/local_time.h"

namespace vosket {

bool HostLocalTime(std::time_t moment, std::tm& local) {
  // localtime_r alone need not notice a changed TZ.
  ::tzset();
  return ::localtime_r(&moment, &local) != nullptr;
}

}  // namespace vosket
