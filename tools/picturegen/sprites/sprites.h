// The sprite sheets, the head-up display and the ship drawing that the storybook pictures borrow.
// Sprites here are what the game cuts into cells and moves about; they paint on the kit alone.
#pragma once

#include "kit/image.h"
#include "kit/shape.h"

// Sprite sheets (colour-keyed unless said otherwise).
Image PaintJiki();
Image PaintGas();
Image PaintTama();
Image PaintJikiBaku();
Image PaintJikiDanBaku();
Image PaintTeki1();
Image PaintTeki2();
Image PaintTeki3();
Image PaintTekiBaku1();
Image PaintTeki4();
Image PaintTeki41();
Image PaintTeki4Baku();
Image PaintTekiDan1();
Image PaintTekiDan2();
Image PaintTekiDan2Baku();
Image PaintTekiDan3();
Image PaintFuusen();
Image PaintAme();  // not keyed: its alpha softens the streak
Image PaintYuki();

// The head-up display and the screens drawn over play.
Image PaintSelect();
Image PaintSuuji();
Image PaintScore();
Image PaintGage();
Image PaintTen();
Image PaintGraph();
Image PaintShutter();

// The boy's starship pointing along frame.angle (0 = up); frame.scale 1 is the 48-pixel sprite.
// smooth = true shades continuously, for pictures larger than a sprite. Without the boy aboard
// (he stands beside it) the canopy is empty glass.
void DrawShip(Image& img, const Frame& frame, bool smooth, bool boyAboard = true);
