#pragma once
// Output target of the water-magma cycle and diagram drivers, stored in the result record's
// `graphic`. Any other value there (a new record holds 0) writes no path curve at all.
namespace kaldux {

enum ScriptFlag : char {
  // report on the standard output, path curves as IGOR text files, IGOR scripts opened
  kScriptIgor = 1,
  // path curves appended to the record's arrays, rich-text reports to the results log
  kScriptResultsLog = 6,
};

}  // namespace kaldux
