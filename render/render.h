// The drawing room: every picture of a frame, drawn from the game's state and the texture catalogue. It
// reads the game and never changes it, except the score bar's gauge quad, which it moves per segment.
#pragma once

// Scene 1: the title picture, then the stage cursor.
void DrawTitle();
// One frame of play, back to front, the score bar last.
void DrawPlayfield();
// The score bar with one gauge segment per ship lost.
void DrawScoreBar();
// The score bar's digits and the gauge quad where the last score bar left it.
void DrawScorePanel();
// The stage background where the scroll stopped (the ending and game over freeze the playfield).
void DrawFrozenBackground();
// The frozen playfield under the fading ending: background, ship, score panel.
void DrawFrozenPlayfield();
// The ending picture at this frame's alpha.
void DrawEnding();
// The game-over shutter, then the score panel.
void DrawShutter();
// The results graph: the picture, a dot per recorded run, the line through the dots.
void DrawGraph();
