#pragma once
// The program's results log for the library: the shared log window.
#include "kaldux/platform/ResultsLog.h"

namespace tavol {

class LogWindowResultsLog : public kaldux::ResultsLog {
public:
  bool isVisible() const override;
  void show() override;
  void appendString(const std::string& text) override;
  void beginEditingRTF() override;
  void appendRTF(const std::string& fragment) override;
  void endEditingRTF() override;
  void scrollToEnd() override;
};

}  // namespace tavol
