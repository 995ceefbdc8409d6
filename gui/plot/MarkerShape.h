#pragma once
// The thirteen marker types shared by markers, marker series and the legend:
//   0, 2 open circle    1 filled circle     3 filled square   4 open square
//   5 plus              6 cross             7 filled triangle up    8 filled triangle down
//   9 open triangle up  10 open triangle down   11 filled diamond   12 open diamond
// any other value draws the open circle.
#include <QPainterPath>

namespace tavol {

// The marker shape of a type centred on (x, y), view coordinates, with half width a and half
// height b (points). Plus and cross are open strokes that enclose no area. Non-zero winding.
QPainterPath markerPath(int type, float a, float b, float x, float y);

// Types drawn filled (1, 3, 7, 8, 11); every other type is stroked.
bool markerIsFilled(int type);

}  // namespace tavol
