/*
 * Sends the rows of a curve to one of several outputs chosen by a format code at construction. The
 * text forms and the streamed binary form write through one AtomicFile as rows arrive, the
 * gathered form holds its doubles in memory until finish(), and the array form appends straight to
 * the caller's array. The header comes first, then rows and breaks, then one finish() or
 * discard(). The flag finished_ makes whichever of these two comes first final, and tells the
 * destructor whether the file still has to be committed.
 */
#include "kaldux/fluid/CurveWriter.h"

#include <limits>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

std::vector<std::string> tableLabels(const std::vector<std::string>& names)
{
  std::vector<std::string> labels;
  labels.reserve(names.size());
  for (size_t k = 0; k < names.size(); ++k)
    labels.push_back(names[k] + "(" + std::to_string(k + 1) + ")");
  return labels;
}

void writeCurveBreak(std::FILE* text, char format, CurveArray* array, int n)
{
  // With n = 3 the table form gets "nan\tnan\tnan" and an empty line, the IGOR form the same row
  // without the empty line.
  if (format == kIgorText || format == kTextTable) {
    if (!text)
      return;
    std::string line;
    for (int k = 0; k < n; ++k)
      line += k == 0 ? "nan" : "\tnan";
    line += format == kTextTable ? "\n\n" : "\n";
    std::fputs(line.c_str(), text);
  } else if (format == kArrayOutput && array && n > 0) {
    // One NaN per column keeps the array's length a multiple of n, so later rows stay aligned.
    array->insert(array->end(), static_cast<size_t>(n), std::numeric_limits<double>::quiet_NaN());
  }
}

CurveWriter::CurveWriter(char format, const char* path, CurveArray* array, int n)
    : format_(format), path_(path ? path : ""), array_(array), n_(n > 0 ? n : 0)
{
  // The gathered form opens nothing here, so open_ stays true and a path that cannot be written
  // shows only in the result of finish().
  switch (format_) {
    case kIgorText:
    case kTextTable:
      open_ = file_.open(path_);
      text_ = file_.stream();
      break;
    case kBinaryStreamed:
      open_ = file_.open(path_);
      break;
    default:
      break;
  }
}

CurveWriter::~CurveWriter()
{
  if (!finished_)
    close();
}

void CurveWriter::close()
{
  // the rows written so far take the file's place, text or streamed binary
  text_ = nullptr;
  if (file_.isOpen())
    file_.commit();
  gathered_.clear();
}

void CurveWriter::header(const std::vector<std::string>& names, const char* suffix,
                         const char* igorFirst, const char* igorRest, const char* tableFirst,
                         const char* tableRest)
{
  if (!text_)
    return;
  const char* sfx = suffix ? suffix : "";
  std::string line;
  // The IGOR formats take two strings, name and suffix, the table formats a single label; a
  // caller's own formats must match.
  if (format_ == kIgorText) {
    line = "IGOR\nWAVES ";
    for (size_t k = 0; k < names.size(); ++k)
      line += formatC(k == 0 ? igorFirst : igorRest, names[k].c_str(), sfx);
    line += "\nBEGIN\n";
  } else {
    std::vector<std::string> labels = tableLabels(names);
    for (size_t k = 0; k < labels.size(); ++k)
      line += formatC(k == 0 ? tableFirst : tableRest, labels[k].c_str());
    line += "\n";
  }
  text(line);
}

// `values` must hold n_ doubles, and each text format must consume exactly one double.
void CurveWriter::row(const double* values, const char* textFirst, const char* textRest)
{
  switch (format_) {
    case kIgorText:
    case kTextTable:
      if (text_) {
        CNumericLocale c;
        for (int k = 0; k < n_; ++k)
          std::fprintf(text_, k == 0 ? textFirst : textRest, printable(values[k]));
        std::fputc('\n', text_);
      }
      break;
    case kBinaryGathered:
      gathered_.insert(gathered_.end(), values, values + n_);
      break;
    case kBinaryStreamed:
      file_.write(values, sizeof(double) * static_cast<size_t>(n_));
      break;
    case kArrayOutput:
      if (array_)
        array_->insert(array_->end(), values, values + n_);
      break;
    default:
      break;
  }
}

void CurveWriter::rowEach(const double* values, const char* const* textFormats)
{
  if (!isText()) {
    row(values);
    return;
  }
  if (!text_)
    return;
  CNumericLocale c;
  for (int k = 0; k < n_; ++k)
    std::fprintf(text_, textFormats[k], printable(values[k]));
  std::fputc('\n', text_);
}

void CurveWriter::breakRow()
{
  writeCurveBreak(text_, format_, array_, n_);
}

void CurveWriter::text(const std::string& line)
{
  if (text_)
    std::fputs(line.c_str(), text_);
}

bool CurveWriter::finish(const std::string& igorCommands)
{
  if (finished_)
    return true;
  finished_ = true;
  // Starting from open_ makes a file that never opened count as a failure even though there is
  // nothing to commit.
  bool ok = open_;
  switch (format_) {
    case kIgorText:
      if (text_) {
        std::fputs("END\n", text_);
        std::fputs(igorCommands.c_str(), text_);
      }
      break;
    case kBinaryGathered:
      ok = AtomicFile::writeWhole(path_, gathered_.data(), sizeof(double) * gathered_.size());
      gathered_.clear();
      break;
    default:
      break;
  }
  text_ = nullptr;
  // The commit comes after the closing text, so that "END" and the command lines are part of the
  // file put in place.
  if (file_.isOpen() && !file_.commit())
    ok = false;
  return ok;
}

void CurveWriter::discard()
{
  if (finished_)
    return;
  // Set here so that the destructor does not go on to close(), which would commit the file.
  finished_ = true;
  text_ = nullptr;
  file_.discard();
  gathered_.clear();
}

}  // namespace kaldux
