#include "bbsdata/extended_description_record.h"

#include "bbsdata/record_bytes.h"

namespace vosket {

namespace {

constexpr std::size_t kLineLength = 50;
constexpr StringField kLines[ExtendedDescriptionRecord::kLineCount] = {
    {0, kLineLength}, {51, kLineLength}, {102, kLineLength}, {153, kLineLength}};

static_assert(FieldsFit(ExtendedDescriptionRecord::kSize, kLines[0], kLines[1], kLines[2],
                        kLines[3]));
static_assert(kLines[3].End() == ExtendedDescriptionRecord::kSize);

}  // namespace

std::string ExtendedDescriptionRecord::Line(std::size_t line) const {
  return std::string(ExtendedDescriptionLine(Raw, line));
}

void ExtendedDescriptionRecord::SetLine(std::size_t line, std::string_view value) {
  if (line >= kLineCount) return;
  WriteShortString(Raw, kLines[line].Offset, kLines[line].Capacity, value);
}

std::string_view ExtendedDescriptionLine(std::span<const std::uint8_t> raw, std::size_t line) {
  if (line >= ExtendedDescriptionRecord::kLineCount) return {};
  return ReadShortStringView(raw, kLines[line].Offset, kLines[line].Capacity);
}

}  // namespace vosket
