/*
 * Turns RTF source into styled text runs in one pass over the bytes. The loop in read() handles
 * braces with a stack of saved states, passes backslashes to controlSequence() and other bytes to
 * character(). The current State carries the style and the destination, which decides whether a
 * byte becomes run text, part of a font name, a colour separator or nothing. The font and colour
 * tables belong to the reader and not to the state, so they outlast the groups that define them.
 * They have to come before the text that uses them, because numbers are resolved to names and
 * colours while reading.
 */
#include "gui/log/RtfReader.h"

#include <cctype>

namespace tavol {

namespace {

enum class Destination { Text, FontTable, ColorTable, Skip };

// What a closing brace restores. The style holds looked-up values and is what runs are compared
// by; font keeps the number so that the name can be looked up again.
struct State {
  RtfStyle style;
  int font = 0;
  int colorIndex = 0;
  Destination destination = Destination::Text;
};

struct FontEntry {
  int number = 0;
  std::string name;
};

// Good for one document: read() moves the runs out and leaves the position at the end of the
// input.
class Reader {
public:
  explicit Reader(std::string_view rtf) : mIn(rtf) {}

  std::vector<RtfRun> read()
  {
    State state;
    while (mPos < mIn.size()) {
      const char c = mIn[mPos];
      if (c == '{') {
        ++mPos;
        // Groups deeper than kMaxDepth are counted, not saved, so hostile or broken nesting cannot
        // grow the stack. With 258 open groups mOverflow is 2, and the first two closing braces
        // only count it down without restoring a state.
        if (mStack.size() < kMaxDepth)
          mStack.push_back(state);
        else
          ++mOverflow;
        continue;
      }
      if (c == '}') {
        ++mPos;
        // This has to precede the restore, which replaces the destination: a last font entry
        // without its semicolon is stored here.
        endDestination(state);
        if (mOverflow > 0) {
          --mOverflow;
        } else if (!mStack.empty()) {
          state = mStack.back();
          mStack.pop_back();
          // The saved copy can be older than the font table. In {\rtf1{\fonttbl{\f0 Courier;}}Hi}
          // the outer state was saved without a name, and this lookup gives it "Courier".
          applyFont(state);
        }
        continue;
      }
      if (c == '\\') {
        controlSequence(state);
        continue;
      }
      ++mPos;
      if (c == '\r' || c == '\n')
        continue;  // line ends in RTF source are not text
      character(state, c);
    }
    endDestination(state);
    return std::move(mRuns);
  }

private:
  static constexpr std::size_t kMaxDepth = 256;

  void controlSequence(State& state)
  {
    ++mPos;  // the backslash
    if (mPos >= mIn.size())
      return;
    const char c = mIn[mPos];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++mPos;
      switch (c) {
        case '\\':
        case '{':
        case '}':
          character(state, c);
          break;
        case '~':
          text(state, "\xC2\xA0");
          break;
        case '\'':
          hexCharacter(state);
          break;
        case '*':
          // Skips the rest of the group; nested groups copy the destination, and the closing brace
          // brings the old one back.
          state.destination = Destination::Skip;
          break;
        // An escaped line end is a paragraph break. For a CR LF pair the CR gives the break and
        // read() then drops the LF, so only one results.
        case '\n':
        case '\r':
          text(state, "\n");
          break;
        case '-':
        case '_':
        default:
          break;
      }
      return;
    }
    const std::size_t start = mPos;
    // A word takes at most 32 letters; letters beyond that are read as ordinary characters.
    while (mPos < mIn.size() && std::isalpha(static_cast<unsigned char>(mIn[mPos])) &&
           mPos - start < 32)
      ++mPos;
    const std::string word(mIn.substr(start, mPos - start));
    bool hasParameter = false;
    bool negative = false;
    long parameter = 0;
    // A minus sign belongs to the word only when a digit follows; otherwise it stays in the input
    // as text.
    if (mPos < mIn.size() && mIn[mPos] == '-' && mPos + 1 < mIn.size() &&
        std::isdigit(static_cast<unsigned char>(mIn[mPos + 1]))) {
      negative = true;
      ++mPos;
    }
    while (mPos < mIn.size() && std::isdigit(static_cast<unsigned char>(mIn[mPos]))) {
      hasParameter = true;
      // Stops accumulating at seven digits, so the value is at most 9999999 and fits an int; the
      // remaining digits are still consumed.
      if (parameter < 1000000)
        parameter = parameter * 10 + (mIn[mPos] - '0');
      ++mPos;
    }
    if (negative)
      parameter = -parameter;
    if (mPos < mIn.size() && mIn[mPos] == ' ')
      ++mPos;  // the delimiter
    controlWord(state, word, hasParameter, static_cast<int>(parameter));
  }

  void controlWord(State& state, const std::string& w, bool hasParameter, int n)
  {
    if (state.destination == Destination::Skip)
      return;
    if (w == "fonttbl") {
      state.destination = Destination::FontTable;
      return;
    }
    if (w == "colortbl") {
      state.destination = Destination::ColorTable;
      mColor = {};
      return;
    }
    if (w == "info" || w == "stylesheet" || w == "pict" || w == "header" || w == "footer" ||
        w == "listtable" || w == "listoverridetable" || w == "generator") {
      state.destination = Destination::Skip;
      return;
    }
    // Only the exact word \f opens an entry, so family words such as \fswiss leave the number
    // alone.
    if (state.destination == Destination::FontTable) {
      if (w == "f") {
        mFontEntry = FontEntry{n, {}};
        mInFontEntry = true;
      }
      return;
    }
    if (state.destination == Destination::ColorTable) {
      if (w == "red")
        mColor.red = n;
      else if (w == "green")
        mColor.green = n;
      else if (w == "blue")
        mColor.blue = n;
      if (w == "red" || w == "green" || w == "blue")
        mColorSet = true;
      return;
    }
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !hasParameter || n != 0;
    if (w == "f") {
      state.font = n;
      applyFont(state);
    } else if (w == "fs") {
      if (hasParameter && n > 0)
        state.style.halfPoints = n;
    } else if (w == "cf") {
      state.colorIndex = n;
      // An index outside the table, a negative one included, falls back to the automatic colour.
      if (n >= 0 && static_cast<std::size_t>(n) < mColors.size())
        state.style.color = mColors[static_cast<std::size_t>(n)];
      else
        state.style.color.reset();
    } else if (w == "b") {
      state.style.bold = on;
    } else if (w == "i") {
      state.style.italic = on;
    } else if (w == "ul") {
      state.style.underline = on;
    } else if (w == "ulnone") {
      state.style.underline = false;
    } else if (w == "plain") {
      state.style.bold = state.style.italic = state.style.underline = false;
      state.style.halfPoints = 24;
      state.font = 0;
      applyFont(state);
    } else if (w == "par" || w == "line") {
      text(state, "\n");
    } else if (w == "tab") {
      text(state, "\t");
    }
  }

  void hexCharacter(State& state)
  {
    int value = 0;
    int digits = 0;
    while (digits < 2 && mPos < mIn.size() && std::isxdigit(static_cast<unsigned char>(mIn[mPos]))) {
      const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(mIn[mPos])));
      value = value * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : h - 'a' + 10);
      ++digits;
      ++mPos;
    }
    if (digits == 0)
      return;
    // the Latin-1 half of the ANSI code page, as UTF-8
    std::string utf8;
    // Code points 0x80 to 0xFF take two UTF-8 bytes: 0xE9 becomes 0xC3 0xA9.
    if (value < 0x80) {
      utf8.push_back(static_cast<char>(value));
    } else {
      utf8.push_back(static_cast<char>(0xC0 | (value >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
    text(state, utf8);
  }

  void character(State& state, char c)
  {
    switch (state.destination) {
      case Destination::Skip:
        return;
      case Destination::FontTable:
        if (c == ';') {
          endFontEntry();
        } else if (mInFontEntry) {
          mFontEntry.name.push_back(c);
        }
        return;
      case Destination::ColorTable:
        // Each semicolon closes one entry, and an entry without components is the automatic
        // colour. The table ";\red255\green0\blue0;" gives index 0 no colour and index 1 red.
        if (c == ';') {
          mColors.push_back(mColorSet ? std::optional<RtfColor>(mColor) : std::nullopt);
          mColor = {};
          mColorSet = false;
        }
        return;
      case Destination::Text:
        // Bytes go through one at a time and unchanged; a multi-byte UTF-8 character is whole
        // again once its bytes are joined in the run.
        text(state, std::string(1, c));
        return;
    }
  }

  // Harmless to call twice: the semicolon clears mInFontEntry, so the closing brace after it adds
  // no second entry.
  void endFontEntry()
  {
    if (!mInFontEntry)
      return;
    const std::size_t first = mFontEntry.name.find_first_not_of(' ');
    const std::size_t last = mFontEntry.name.find_last_not_of(' ');
    mFontEntry.name = first == std::string::npos
                          ? std::string()
                          : mFontEntry.name.substr(first, last - first + 1);
    mFonts.push_back(mFontEntry);
    mInFontEntry = false;
  }

  void endDestination(State& state)
  {
    if (state.destination == Destination::FontTable)
      endFontEntry();
  }

  void applyFont(State& state)
  {
    state.style.fontName.clear();
    // The first entry with the number wins when a table repeats one; an unknown number leaves the
    // name empty.
    for (const FontEntry& f : mFonts)
      if (f.number == state.font) {
        state.style.fontName = f.name;
        break;
      }
  }

  void text(State& state, const std::string& s)
  {
    if (state.destination != Destination::Text)
      return;
    if (state.style.fontName.empty())
      applyFont(state);
    // Comparing styles and not control words keeps a run whole when a style is changed and changed
    // back with no text in between.
    if (!mRuns.empty() && mRuns.back().style == state.style)
      mRuns.back().text += s;
    else
      mRuns.push_back(RtfRun{s, state.style});
  }

  std::string_view mIn;
  std::size_t mPos = 0;
  std::vector<State> mStack;
  std::size_t mOverflow = 0;
  std::vector<RtfRun> mRuns;
  std::vector<FontEntry> mFonts;
  FontEntry mFontEntry;
  bool mInFontEntry = false;
  std::vector<std::optional<RtfColor>> mColors;
  RtfColor mColor;
  bool mColorSet = false;
};

}  // namespace

std::vector<RtfRun> readRtf(std::string_view rtf)
{
  return Reader(rtf).read();
}

std::string rtfPlainText(const std::vector<RtfRun>& runs)
{
  std::string out;
  for (const RtfRun& r : runs)
    out += r.text;
  return out;
}

}  // namespace tavol
