// Where the pictures sit inside the sprite sheets, the score bar and the title: one set of numbers for the
// game, which cuts and places them, and the picture generator, which paints them there.
#pragma once

// Texture rectangles are {left u, top v, right u, bottom v}, as fractions of the sheet's width and height;
// the generator paints each cell into the texels that rectangle covers. Positions on the screen are pixels.

// tama.png (40 x 12): the ship's four shot pictures, which its eight facings share.
constexpr float kShotUV[4][4] = {
    {0, 0, 0.2f, 1},           // 0: vertical bolt
    {0.2f, 0, 0.475f, 0.66f},  // 1: horizontal bolt
    {0.5f, 0, 0.725f, 0.75f},  // 2: bolt leaning like a backslash
    {0.75f, 0, 1, 0.75f},      // 3: bolt leaning like a slash
};
// The kShotUV cell of each facing: up, right, down, left, up-left, up-right, down-right, down-left.
constexpr int kShotCellOfFacing[8] = {0, 1, 0, 1, 2, 3, 2, 3};

// tekidan1.png (96 x 32): the enemy bullets of types 0 to 5.
constexpr float kBulletUV[6][4] = {
    {0, 0, 0.125f, 0.75f},         // 0: the long needle
    {0.125f, 0, 0.25f, 0.375f},    // 1: the pink ball
    {0.25f, 0, 0.375f, 0.375f},    // 2: the violet ball
    {0.375f, 0, 0.5416f, 0.5f},    // 3: the starred ball
    {0.5416f, 0, 0.666f, 0.375f},  // 4: the spiral ball, filling its cell
    {0.666f, 0, 1, 1},             // 5: the big ball
};

// tekidan2.png (88 x 48): the missile by its eight directions, in the order the game numbers them.
constexpr float kMissileUV[8][4] = {
    {0, 0, 0.18181f, 0.5f},                    // 0
    {0.18181f, 0, 0.45454f, 0.33333f},         // 1
    {0, 0.5f, 0.18181f, 1},                    // 2
    {0.18181f, 0.33333f, 0.45454f, 0.66666f},  // 3
    {0.45454f, 0, 0.72727f, 0.5f},             // 4
    {0.72727f, 0, 1, 0.5f},                    // 5
    {0.45454f, 0.5f, 0.72727f, 1},             // 6
    {0.72727f, 0.5f, 1, 1},                    // 7
};

// gas.png (174 x 48): the ship's exhaust by facing (as the shots), in two rows that flicker in turn.
constexpr float kExhaustUV[2][8][4] = {
    // row A, the upper half
    {
        {0, 0, 0.09f, 0.5f},          // up
        {0.09f, 0, 0.23f, 0.33f},     // right
        {0.23f, 0, 0.31f, 0.5f},      // down
        {0.31f, 0, 0.43f, 0.33f},     // left
        {0.43f, 0, 0.5632f, 0.458f},  // up-left
        {0.5632f, 0, 0.69f, 0.458f},  // up-right
        {0.69f, 0, 0.816f, 0.458f},   // down-right
        {0.816f, 0, 0.948f, 0.458f},  // down-left
    },
    // row B, the lower half
    {
        {0, 0.5f, 0.0977f, 1},          // up
        {0.0977f, 0.5f, 0.24f, 0.83f},  // right
        {0.24f, 0.5f, 0.339f, 1},       // down
        {0.339f, 0.5f, 0.48f, 0.83f},   // left
        {0.482f, 0.5f, 0.609f, 1},      // up-left
        {0.609f, 0.5f, 0.741f, 1},      // up-right
        {0.741f, 0.5f, 0.862f, 1},      // down-right
        {0.862f, 0.5f, 1, 1},           // down-left
    },
};

// teki41.png (40 x 24): the boss's eye.
constexpr float kBossFlashUV[4] = {0, 0, 0.6f, 1};         // the flash that takes the pupil's place as it fires
constexpr float kBossPupilUV[4] = {0.6f, 0, 1, 0.66666f};  // the pupil

// The score bar (score.png, 640 x 32, at the top of the screen) and the digits the game lays over it.
// The left edge of digit 0 to 9.
constexpr int kDigitX[10] = {67, 83, 99, 361, 377, 393, 425, 214, 230, 246};
constexpr int kDigitTop = 10;     // top edge of every digit
constexpr int kDigitWidth = 10;   // a digit's width: one cell of suuji.png
constexpr int kDigitHeight = 12;  // a digit's height: suuji.png's height
// The ships-lost gauge: segment m (0 for the first ship lost) spans kGaugeFirstLeft - m * kGaugeStep to
// kGaugeRight, from kGaugeTop to kGaugeBottom.
constexpr int kGaugeFirstLeft = 630;  // left edge of the first segment
constexpr int kGaugeStep = 4;         // each further segment reaches this much further left
constexpr int kGaugeRight = 634;      // right edge of every segment
constexpr int kGaugeTop = 16;         // top edge of every segment
constexpr int kGaugeBottom = 25;      // bottom edge of every segment

// The title's four stage squares (title.png, 640 x 480), where the cursor (select.png) sits.
constexpr int kCursorLeft = 202;  // left edge of every square
constexpr int kCursorTop = 255;   // top edge of the first stage's square
constexpr int kCursorSize = 9;    // a square's width and height: select.png's size
constexpr int kCursorStep = 14;   // from one stage's square down to the next
