/*
 * Hands each piece of a described row straight to the bulletin file, the form deciding only
 * whether escape sequences get through.
 */
#include "graphs/graph_canvas.h"

#include "output/bulletin_file.h"

namespace vosket {

std::string GraphPath(std::string_view base, GraphForm form) {
  return std::string(base) + (form == GraphForm::Ansi ? ".ANS" : ".ASC");
}

void GraphCanvas::Ansi(std::string_view sequence) {
  if (form_ == GraphForm::Ansi) file_.WriteAnsi(sequence);
}

void GraphCanvas::Text(std::string_view text) { file_.Write(text); }

void GraphCanvas::Repeat(std::string_view cell, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) file_.Write(cell);
}

void GraphCanvas::EndLine() { file_.WriteLine(); }

// The early return skips the CR LF too; Ansi followed by EndLine would leave an empty line in the
// text form.
void GraphCanvas::AnsiLine(std::string_view sequence) {
  if (form_ != GraphForm::Ansi) return;
  file_.WriteAnsi(sequence);
  file_.WriteLine();
}

}  // namespace vosket
