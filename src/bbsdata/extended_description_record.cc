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
  if (line >= kLineCount) return {};
  return ReadShortString(Raw, kLines[line].Offset, kLines[line].Capacity);
}

void ExtendedDescriptionRecord::SetLine(std::size_t line, std::string_view value) {
  if (line >= kLineCount) return;
  WriteShortString(Raw, kLines[line].Offset, kLines[line].Capacity, value);
}

}  // namespace vosket
