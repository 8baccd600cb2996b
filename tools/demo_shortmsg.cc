#include "demo_shortmsg.h"

#include <string>

#include "platform/files/files.h"
#include "shortmsg/short_message_record.h"

namespace vosket {

namespace {

/// The SysOp's ready-made messages, one per line, as SM:{user},{line} numbers them.
constexpr std::string_view kMessages[] = {
    "Welcome to The Demo Board! Read bulletin 1 for the rules of the file areas.",
    "Your upload was validated and is online now. Thanks for sharing it!",
    "The photos CD is in the drive this week: see the CD bulletin.",
    "Please update your phone number at the user settings prompt.",
};

}  // namespace

void WriteShortMessageDemo(std::string_view mainDirectory, std::string_view dataDirectory) {
  std::string lines;
  for (const std::string_view message : kMessages) {
    lines += message;
    lines += "\r\n";
  }
  ReplaceFile(std::string(mainDirectory) + "SM.TXT", lines);

  // A message the BBS itself left for the SysOp earlier.
  ShortMessageRecord earlier;
  earlier.SetMessageText("Night Owl uploaded MODPACK3.ZIP to area 4.");
  earlier.SetRecipient(1);
  RecordFile file =
      RecordFile::Create(std::string(dataDirectory) + "SHORTMSG.DAT", ShortMessageRecord::kSize);
  file.Write(earlier.Raw);
  file.Flush();
  file.Close();
}

}  // namespace vosket
