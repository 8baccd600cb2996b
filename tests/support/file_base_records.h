#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bbsdata/extended_description_record.h"
#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"

namespace vosket::testing {

/// Fills a record's bytes with a pattern, so that a test sees whether the
/// bytes the BBS owns come through unchanged.
template <typename Record>
void FillPattern(Record& record, unsigned seed) {
  for (std::size_t i = 0; i < Record::kSize; ++i) {
    record.Raw[i] = static_cast<std::uint8_t>((i * 7 + std::size_t{seed} * 31 + 3) & 0xFF);
  }
}

inline FileAreaRecord MakeArea(std::string_view name, std::string_view dirFileName,
                               std::string_view downloadPath, std::string_view acs,
                               unsigned seed = 1) {
  FileAreaRecord area;
  FillPattern(area, seed);
  area.SetAreaName(name);
  area.SetDirFileName(dirFileName);
  area.SetDownloadPath(downloadPath);
  area.SetAreaAcs(acs);
  // The positions after the access condition's text hold no C of their own.
  for (std::size_t i = 165 + acs.size(); i < 186; ++i) area.Raw[i] = 0;
  return area;
}

struct EntryFields {
  std::string_view FileName;
  std::string_view Description{};
  std::uint8_t SizeK = 0;
  std::uint16_t DownloadCount = 0;
  std::int32_t ExtendedIndex = -1;
  bool Offline = false;
};

inline FileEntryRecord MakeEntry(const EntryFields& fields, unsigned seed = 1) {
  FileEntryRecord entry;
  FillPattern(entry, seed);
  entry.SetFileName(fields.FileName);
  entry.SetDescription(fields.Description);
  entry.SetSizeK(fields.SizeK);
  entry.SetDownloadCount(fields.DownloadCount);
  entry.SetExtendedIndex(fields.ExtendedIndex);
  entry.SetOffline(fields.Offline);
  return entry;
}

inline ExtendedDescriptionRecord MakeExtended(std::string_view line1, std::string_view line2 = {},
                                              std::string_view line3 = {},
                                              std::string_view line4 = {}) {
  ExtendedDescriptionRecord record;
  FillPattern(record, 5);
  record.SetLine(0, line1);
  record.SetLine(1, line2);
  record.SetLine(2, line3);
  record.SetLine(3, line4);
  return record;
}

}  // namespace vosket::testing
