#pragma once
// A reader for the small part of RTF that the reports write: a font table, a colour table,
// the control words \f, \fs, \cf, \b, \i, \ul, \ulnone, \plain, \par, \line, \tab, the
// escaped characters \\ \{ \} and \'hh, and groups. Other control words are ignored and
// other destinations skipped. The result is a list of text runs with their style; \par and
// \line become "\n". A control word ends at the first character that is not part of it; a
// single space after it is its delimiter and is not text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavol {

struct RtfColor {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const RtfColor&) const = default;
};

struct RtfStyle {
  std::string fontName;              // from the font table ("Courier"); empty if undefined
  int halfPoints = 24;               // \fs
  std::optional<RtfColor> color;     // none: the default (automatic) colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const RtfStyle&) const = default;
};

struct RtfRun {
  std::string text;  // UTF-8
  RtfStyle style;
};

// Parses a document; adjacent text of one style forms one run. Never fails: text it cannot
// make sense of is kept as far as the rules above read it.
std::vector<RtfRun> readRtf(std::string_view rtf);

// The text of the runs joined.
std::string rtfPlainText(const std::vector<RtfRun>& runs);

}  // namespace tavol
