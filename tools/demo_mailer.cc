#include "demo_mailer.h"

#include <string>

#include "board_files.h"
#include "mailer/last_call_record.h"
#include "mailer/last_on_record.h"
#include "mailer/mailer_activity_record.h"
#include "platform/files/files.h"

namespace vosket {

namespace {

constexpr std::string_view kMailerDirectory = "FD\\";

// Pixel Queen, user 5 of the demo board, called last, at 7:25 in the evening.
void WriteLastOn(std::string_view dataDirectory) {
  LastOnRecord record;
  record.SetCallNumber(9537);
  record.SetCallerName("Pixel Queen");
  record.SetUserNumber(5);
  record.SetLogonTime("07:25p");
  WriteOneRecord(BoardPath(dataDirectory, "LASTON.DAT"), record);
}

// The mailer still shows Zed, the caller before; bytes 78 and 79 are the
// mailer's own and must survive the update.
void WriteLastCall(std::string_view mailerDirectory) {
  LastCallRecord record;
  record.SetCallerLabel("Zed #7");
  record.SetCallerInfo("Calls to System > 9536");
  record.SetPhoneArea(503);
  record.SetPhoneExchange(224);
  record.SetPhoneLine(958);
  record.Raw[78] = 0x01;
  record.Raw[79] = 0x80;
  record.SetLastCallTime(1741370400);  // 2025-03-07 18:00
  WriteOneRecord(BoardPath(mailerDirectory, "LASTCALL.FD"), record);
}

void WriteActivity(std::string_view mailerDirectory) {
  MailerActivityRecord record;
  record.SetInboundMailCalls(14);
  record.SetOutboundMailCalls(9);
  record.SetHumanCallers(37);
  record.SetFilesReceived(12);
  record.SetFilesSent(21);
  record.SetCompletedSessions(58);
  record.SetFailedSessions(2);
  record.SetFileRequests(5);
  record.SetBytesReceived(1843200);
  record.SetBytesSent(4718592);
  WriteOneRecord(BoardPath(mailerDirectory, "FD.LOG"), record);
}

}  // namespace

void WriteDemoMailerFiles(std::string_view directory, std::string_view dataDirectory) {
  const std::string mailerDirectory = BoardPath(directory, kMailerDirectory);
  MakeDirectory(mailerDirectory);
  WriteLastOn(dataDirectory);
  WriteLastCall(mailerDirectory);
  WriteActivity(mailerDirectory);
}

}  // namespace vosket
