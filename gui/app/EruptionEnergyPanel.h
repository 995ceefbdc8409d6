#pragma once
// The eruption-energy panel: a work per gram of water turned into the water's share of the
// water-rock mixture by mass and by volume, the greatest height and speed the mixture can
// reach, the height and speed for a split between kinetic and gravitational energy, and the
// energy of the erupted mass in GJ and in kilotons, megatons and gigatons of TNT (4600 GJ a
// kiloton). Closed-form arithmetic on the panel's own fields, read back as shown; no model, no
// diagram, no report. Every field has a stepper, and most fields drive others: a changed height,
// speed or share is solved back into the rock mass or the kinetic share, a changed energy into
// the magma mass, and one recalculation rewrites every dependent field.
#include <string>

namespace tavol {

class PanelFields;

// The recalculation from the work, the efficiency, the rock density, the gravity, the rock mass,
// the kinetic share, the magma mass and its unit. The efficiency (0 to 1), the rock mass (at
// least 0) and the kinetic share (0 to 100) are limited and written back when limited, and the
// message says so ("Dzeta must be from 0 to 1: 1 is used."). An input that is empty or no
// number, and a work, rock density, gravity or magma mass not above 0, counts as no number: what
// depends on it is emptied, as is every value that is not finite (a division by zero); so is
// what depends on an input that gives an energy no unit carries. Returns "", a message naming
// the first input refused and what to write, or else the first limit met.
std::string calculateEnergyParameters(PanelFields& fields);

// A stepper of the panel was used: its value goes into its field, the quantity it drives is
// solved back, then the recalculation. An energy not above 0, or so small or so large that the
// magma mass it gives is no number (1e-320 GJ), is refused by name and solves nothing back (the
// magma mass stays, the energy in the other units is emptied). A value of another driving field
// outside its range (an available work, height or speed below 0, a maximum height or speed not
// above 0, a water share not above 0 or above 100 %, a gravitational share outside 0 to 100) is
// refused by its name and range: the quantity it drives stays and what would follow from it is
// emptied. A value above what bounds it (an available work above the work, a height above the
// maximum height, a maximum height above the one with no rock) gives the limited value, which
// the field shows and the message says. False for a stepper of another panel; message as above.
bool applyEruptionStepper(PanelFields& fields, const std::string& stepper, std::string& message);

// A field of the panel was typed into. The inputs of the recalculation recalculate; a field
// that drives another copies its value into its stepper and acts as the stepper would (an
// energy typed in one unit gives the magma mass, and the energy in every unit follows from
// it; an energy refused as by its stepper is refused by name). A field that drives another but holds no
// number changes nothing but the message (and empties its companions: the energy in the other
// units); nothing is solved back while an input that the solving back reads is refused. False
// for a field of another panel.
bool applyEruptionFieldEdit(PanelFields& fields, const std::string& field, std::string& message);

}  // namespace tavol
