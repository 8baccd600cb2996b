#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/console/console_pipes.h"
#include "platform/console/terminal_codes.h"

namespace vosket::testing {

struct ConsolePipes::Ends {
  int Input[2] = {-1, -1};
  int Output[2] = {-1, -1};
};

ConsolePipes::ConsolePipes() : ends_(std::make_unique<Ends>()) {
  EXPECT_EQ(::pipe(ends_->Input), 0);
  EXPECT_EQ(::pipe(ends_->Output), 0);
  ::fcntl(ends_->Output[0], F_SETFL, O_NONBLOCK);
}

ConsolePipes::~ConsolePipes() {
  for (const int fd : {ends_->Input[0], ends_->Input[1], ends_->Output[0], ends_->Output[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

void ConsolePipes::Type(std::string_view text) {
  EXPECT_EQ(::write(ends_->Input[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

void ConsolePipes::EndInput() {
  ::close(ends_->Input[1]);
  ends_->Input[1] = -1;
}

std::unique_ptr<Console> ConsolePipes::Make() {
  return terminal::MakeDescriptorConsole(ends_->Input[0], ends_->Output[1]);
}

std::string ConsolePipes::Shown() {
  std::string shown;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(ends_->Output[0], buffer, sizeof buffer)) > 0) {
    shown.append(buffer, static_cast<std::size_t>(got));
  }
  return shown;
}

}  // namespace vosket::testing
