// The sprite sheets, the head-up display and the ship drawing that the storybook pictures borrow.
// Sprites here are what the game cuts into cells and moves about; they paint on the kit alone.
#pragma once

#include "kit/image.h"
#include "kit/shape.h"

// Sprite sheets (colour-keyed unless said otherwise).
Image paintJiki();
Image paintGas();
Image paintTama();
Image paintJikiBaku();
Image paintJikiDanBaku();
Image paintTeki1();
Image paintTeki2();
Image paintTeki3();
Image paintTekiBaku1();
Image paintTeki4();
Image paintTeki41();
Image paintTeki4Baku();
Image paintTekiDan1();
Image paintTekiDan2();
Image paintTekiDan2Baku();
Image paintTekiDan3();
Image paintFuusen();
Image paintAme();   // not keyed: its alpha softens the streak
Image paintYuki();

// The head-up display and the screens drawn over play.
Image paintSelect();
Image paintSuuji();
Image paintScore();
Image paintGage();
Image paintTen();
Image paintGraph();
Image paintShutter();

// The boy's starship pointing along frame.angle (0 = up); frame.scale 1 is the 48-pixel sprite.
// smooth = true shades continuously, for pictures larger than a sprite.
void drawShip(Image& img, const Frame& frame, bool smooth);
