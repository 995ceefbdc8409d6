#include "gui/app/SaturationPanel.h"

#include "gui/app/DocumentCore.h"

namespace tavol {

const std::vector<const char*>& saturationResultFields()
{
  static const std::vector<const char*> fields = [] {
    std::vector<const char*> out;
    for (const PanelField& f : panelFieldTable())
      if (f.panel == Panel::Saturation && !f.input)
        out.push_back(f.name);
    return out;
  }();
  return fields;
}

SaturationOutcome calculateSaturationProperties(DocumentCore& document,
                                                SaturationSender /*sender*/)
{
  SaturationOutcome outcome;
  for (const char* field : saturationResultFields())
    document.fields().clear(field);
  outcome.message = document.fluid()
                        ? "The saturation calculation is not part of this version."
                        : "No water model object: the saturation panel calculates nothing.";
  return outcome;
}

}  // namespace tavol

namespace tavol {

SaturationStepAction applySaturationStepper(DocumentCore& document, const std::string& stepper)
{
  PanelFields& f = document.fields();
  const Stepper* s = f.stepper(stepper);
  if (!s)
    return SaturationStepAction::None;
  const double v = s->value;
  auto setStepper = [&f](const char* name, double value) {
    if (Stepper* other = f.stepper(name))
      other->value = value;
  };
  if (stepper == "mSpinPex") {
    f.setValue("mPex", v);
    return SaturationStepAction::ChangePex;
  }
  if (stepper == "mSpinTsat") {
    f.setValue("mTsat", v);
    f.setValue("mTsatK", v + 273.15);
    setStepper("mSpinTsatK", v + 273.15);
  } else if (stepper == "mSpinTsatK") {
    f.setValue("mTsatK", v);
    f.setValue("mTsat", v - 273.15);
    setStepper("mSpinTsat", v - 273.15);
  } else if (stepper == "mGasWtSpin") {
    f.setValue("mGasWt", v);
    f.setValue("mFv0", v);
    setStepper("mSpinFv0", v);
  } else if (stepper == "mSpinFv0") {
    f.setValue("mFv0", v);
    f.setValue("mGasWt", v);
    setStepper("mGasWtSpin", v);
  } else if (stepper == "mSpinRho") {
    f.setValue("mRho", v);
  } else if (stepper == "mSpinGravity") {
    f.setValue("mGravity", v);
  } else if (stepper == "mSpinDepth") {
    f.setValue("mDepth", v);
  } else if (stepper == "mSpinPsat") {
    f.setValue("mPsat", v);
  } else {
    return SaturationStepAction::None;
  }
  return SaturationStepAction::Calculate;
}

}  // namespace tavol
