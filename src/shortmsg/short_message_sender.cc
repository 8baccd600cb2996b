#include "shortmsg/short_message_sender.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/text_reader.h"
#include "shortmsg/short_message_record.h"

namespace vosket {

std::int16_t ArgumentNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i == text.size()) return 0;
  std::int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    if (value > std::numeric_limits<std::int16_t>::max() + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int16_t>::max()) return 0;
  return static_cast<std::int16_t>(value);
}

void SendShortMessage(Console& screen, std::string_view dataDirectory, std::string_view userText,
                      std::string_view lineText) {
  TextReader messageFile = TextReader::Open("SM.TXT");
  const std::string directory(dataDirectory);
  RecordFile messages = RecordFile::Open(directory + "shortmsg.dat", ShortMessageRecord::kSize);
  RecordFile users = RecordFile::Open(directory + "USERS.DAT", UserRecord::kSize);

  const std::int16_t user = ArgumentNumber(userText);
  const std::int16_t line = ArgumentNumber(lineText);
  std::vector<std::string> lines;
  while (!messageFile.Eof()) lines.push_back(messageFile.ReadLine());

  if (user < 0 || static_cast<std::size_t>(user) >= users.RecordCount()) {
    screen.SetColour(colour::kRed);
    screen.WriteLine("You have request an unavailable user!");
    return;
  }
  if (line < 1 || static_cast<std::size_t>(line) > lines.size()) {
    screen.SetColour(colour::kRed);
    screen.WriteLine("You have requested a line not in SM.TXT!");
    return;
  }

  const auto userNumber = static_cast<std::size_t>(user);
  UserRecord recipient;
  users.Seek(userNumber);
  users.Read(recipient.Raw);
  const std::string& message = lines[static_cast<std::size_t>(line) - 1];
  screen.SetColour(colour::kCyan);
  screen.WriteLine("Sending to " + recipient.Name() + " > " + message);

  ShortMessageRecord record;
  record.SetMessageText(message);
  record.SetRecipient(user);
  messages.Seek(messages.RecordCount());
  messages.Write(record.Raw);
  messages.Flush();
  messages.Close();

  // Only now that the message is on the disk is the user told of it.
  recipient.SetShortMessageWaiting(true);
  users.Seek(userNumber);
  users.Write(recipient.Raw);
  users.Close();
}

}  // namespace vosket
