#pragma once
// The exsolution panel's report in the results log: the state, the dissolved and free water
// and the exsolution work per gram of water and of magma, as computed (the coolings, the
// enthalpy and the heat capacity are not reported). Written only while the log is visible.

namespace kaldux {
class ResultsLog;
}

namespace tavol {

// The values of one exsolution: the inputs as read, the free water and the works as computed
// (a NaN prints "nan").
struct ExsolutionReportValues {
  double T;          // degrees Celsius
  double P;          // bar
  double Vm;         // partial molar volume of the dissolved water, cm3/mol
  double V;          // molar volume of the free water, cm3/mol
  double rho;        // density of the free water, kg/m3
  double x;          // exsolved water, wt %
  double work;       // J/g of water
  double workMagma;  // J/g of magma
};

// Nothing is written without a log or while it is hidden.
void writeExsolutionReport(kaldux::ResultsLog* log, const ExsolutionReportValues& values);

}  // namespace tavol
