// The mailer's activity file: the window's counters come from record 0 as
// read, and every row of the screen keeps the frame's columns (the counters
// are 16 and 32 bits, so each fits its slot) in both forms.

#include <algorithm>
#include <string>

#include "fuzz_main.h"
#include "mailer/mailer_activity_record.h"
#include "mailer/yesterday_activity.h"
#include "output/twin_screen.h"
#include "record_input.h"

using vosket::MailerActivityRecord;
using vosket::fuzzing::Expect;

void FuzzOne(std::span<const std::uint8_t> input) {
  const MailerActivityRecord record = vosket::fuzzing::RecordAt<MailerActivityRecord>(input, 0);
  const vosket::WindowValues values = vosket::ActivityWindowValues(record);
  Expect(values[2] == record.HumanCallers() && values[4] == record.BytesSent() &&
         values[7] == record.BytesReceived() && values[9] == record.FailedSessions());
  const vosket::TwinScreen screen = vosket::ActivityScreen(values);
  const std::string& plain = screen.Bytes(vosket::ScreenForm::Plain);
  // The plain form is the screen as seen: 21 rows of 76 or 77 columns; the
  // ANSI form has one row more, its closing reset.
  Expect(plain.size() == 76 + 20 * 77 + 21 * 2);
  Expect(plain.find('\x1B') == std::string::npos);
  std::size_t start = 0;
  std::size_t row = 0;
  for (std::size_t end = plain.find("\r\n"); end != std::string::npos;
       end = plain.find("\r\n", start), ++row) {
    Expect(end - start == (row == 0 ? 76U : 77U));
    start = end + 2;
  }
  const std::string& ansi = screen.Bytes(vosket::ScreenForm::Ansi);
  Expect(std::count(ansi.begin(), ansi.end(), '\n') == 22);
}
