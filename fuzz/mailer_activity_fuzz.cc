// The mailer's activity file: the window's counters come from record 0 as
// read, every row of the screen keeps the frame's columns (the counters are
// 16 and 32 bits, so each fits its slot), and both forms are written.

#include <string>

#include "fuzz_main.h"
#include "mailer/mailer_activity_record.h"
#include "mailer/yesterday_activity.h"
#include "output/bulletin_file.h"
#include "record_input.h"

using vosket::MailerActivityRecord;
using vosket::ScreenRow;
using vosket::fuzzing::Expect;

void FuzzOne(std::span<const std::uint8_t> input) {
  const MailerActivityRecord record = vosket::fuzzing::RecordAt<MailerActivityRecord>(input, 0);
  const vosket::WindowValues values = vosket::ActivityWindowValues(record);
  Expect(values[2] == record.HumanCallers() && values[4] == record.BytesSent() &&
         values[7] == record.BytesReceived() && values[9] == record.FailedSessions());
  const std::vector<ScreenRow> rows = vosket::ActivityScreen(values);
  Expect(rows.size() == 22 && vosket::RowColumns(rows.front()) == 76);
  for (std::size_t row = 1; row + 1 < rows.size(); ++row) {
    Expect(vosket::RowColumns(rows[row]) == 77);
  }
  vosket::BulletinFile ansi;
  vosket::WriteScreen(ansi, rows, vosket::ScreenForm::Ansi);
  vosket::BulletinFile plain;
  vosket::WriteScreen(plain, rows, vosket::ScreenForm::Plain);
  // The plain form is the screen as seen: 21 rows of 76 or 77 columns.
  Expect(plain.Bytes().size() == 76 + 20 * 77 + 21 * 2);
  Expect(plain.Bytes().find('\x1B') == std::string::npos);
}
