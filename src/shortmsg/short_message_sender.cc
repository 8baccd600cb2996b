#include "shortmsg/short_message_sender.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "bbsdata/user_record.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/files/text_reader.h"
#include "platform/process/run_signals.h"
#include "shortmsg/short_message_record.h"
#include "words/command_words.h"

namespace vosket {

bool SendShortMessage(Console& screen, std::string_view dataDirectory, std::string_view userText,
                      std::string_view lineText) {
  TextReader messageFile = TextReader::Stream("SM.TXT");
  const std::string directory(dataDirectory);
  RecordFile messages = RecordFile::Open(directory + "shortmsg.dat", ShortMessageRecord::kSize);
  RecordFile users = RecordFile::Open(directory + "USERS.DAT", UserRecord::kSize);

  const std::int64_t user = ShortMessageNumber(userText);
  const std::int64_t line = ShortMessageNumber(lineText);

  if (!IsShortMessageRecipient(user, users.RecordCount())) {
    screen.SetColour(colour::kRed);
    screen.WriteLine("You have request an unavailable user!");
    return false;
  }
  // SM.TXT is read up to the line asked for and no further.
  std::optional<std::string> message;
  for (std::int64_t number = 1; number <= line && !messageFile.Eof(); ++number) {
    std::string text = messageFile.ReadLine();
    if (number == line) message = std::move(text);
  }
  if (!message) {
    screen.SetColour(colour::kRed);
    screen.WriteLine("You have requested a line not in SM.TXT!");
    return false;
  }

  const auto userNumber = static_cast<std::size_t>(user);
  UserRecord recipient;
  users.Seek(userNumber);
  users.Read(recipient.Raw);
  screen.SetColour(colour::kCyan);
  screen.WriteLine("Sending to " + recipient.Name() + " > " + *message);

  ShortMessageRecord record;
  record.SetMessageText(*message);
  record.SetRecipient(static_cast<std::int16_t>(user));
  {
    // A Ctrl-C or SIGTERM finds both records written or neither; only a
    // kill -9 or a power cut between them leaves a message without its flag.
    const EndingSignalsHeld held;
    messages.Seek(messages.RecordCount());
    messages.Write(record.Raw);
    messages.Flush();
    messages.Close();

    // Only now that the message is on the disk is the user told of it.
    recipient.SetShortMessageWaiting(true);
    users.Seek(userNumber);
    users.Write(recipient.Raw);
    users.Flush();
    users.Close();
  }
  return true;
}

}  // namespace vosket
