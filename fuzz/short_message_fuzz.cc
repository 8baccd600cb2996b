// SHORTMSG.DAT and SM.TXT: the input is a stored message record, then the
// text of SM.TXT. The stored record decodes to a message of at most 160
// characters; every line of SM.TXT, read as SM reads it, is at most 255
// characters and goes into a record cut to 160, with the recipient beside it
// and the bytes past the message as they were.

#include <algorithm>
#include <string>

#include "fuzz_main.h"
#include "platform/files/text_reader.h"
#include "record_input.h"
#include "shortmsg/short_message_record.h"

using vosket::ShortMessageRecord;
using vosket::fuzzing::Expect;

void FuzzOne(std::span<const std::uint8_t> input) {
  const ShortMessageRecord stored = vosket::fuzzing::RecordAt<ShortMessageRecord>(input, 0);
  Expect(stored.MessageText().size() <= ShortMessageRecord::kMessageCapacity);

  const std::span<const std::uint8_t> rest =
      input.subspan(std::min(input.size(), ShortMessageRecord::kSize));
  vosket::TextReader file(std::string(rest.begin(), rest.end()), "SM.TXT");
  std::int16_t recipient = stored.Recipient();
  while (!file.Eof()) {
    const std::string line = file.ReadLine();
    Expect(line.size() <= vosket::TextReader::kMaxLineLength);
    ShortMessageRecord record = stored;
    record.SetMessageText(line);
    record.SetRecipient(++recipient);
    const std::string text = record.MessageText();
    Expect(text == line.substr(0, ShortMessageRecord::kMessageCapacity));
    Expect(record.Recipient() == recipient);
    const auto kept = static_cast<std::ptrdiff_t>(1 + text.size());
    Expect(
        std::equal(stored.Raw.begin() + kept, stored.Raw.begin() + 161, record.Raw.begin() + kept));
  }
}
