// The stardust boy himself, for the title and the endings: star cap, red scarf, big smile.
#include <cmath>
#include <functional>

#include "endings/endings.h"

namespace {

// The boy's colours.
const Color kSkin = Rgb(252, 214, 184);
const Color kCheek = Rgb(250, 160, 170);
const Color kCap = Rgb(72, 104, 214);
const Color kStar = Rgb(255, 222, 90);
const Color kCoat = Rgb(246, 238, 214);
const Color kCoatShade = Rgb(206, 196, 186);
const Color kScarf = Rgb(226, 64, 78);
const Color kTrousers = Rgb(60, 66, 132);
const Color kShoe = Rgb(120, 70, 56);
const Color kFace = Rgb(40, 30, 60);

// The drawing in boy units: 40 units tall, feet at (0, 0), up is negative y.
struct Body {
  Image& img;
  Frame frame;  // boy units -> picture
  bool mirror;

  // sd works in boy units. Each picture point is mapped into the boy's frame and mirrored when he
  // faces left, and the distance is scaled back to pixels so edges stay one pixel soft. The search
  // box, 48 units around the feet, covers the figure in any rotation.
  void Fill(Color c, const std::function<float(Vec)>& sd) const {
    FillShapeIn(img, BoxAround(frame.origin, 48 * frame.scale), c, [&](Vec p) {
      Vec q = frame.ToLocal(p);
      if (mirror) q.x = -q.x;
      return sd(q) * frame.scale;
    });
  }
};

void DrawLegs(const Body& b, Pose pose) {
  // When sitting, both legs run forward from the seat at two heights, with the shoes at their far
  // ends.
  if (pose == Pose::Sitting) {
    for (float y : {-6.0f, -3.0f}) {
      b.Fill(kTrousers, [y](Vec p) { return SdSegment(p, {-2, y - 2}, {8, y}, 2.4f); });
      b.Fill(kShoe, [y](Vec p) { return SdEllipse(p, {10, y - 1}, 2.4f, 3); });
    }
    return;
  }
  for (float x : {-3.2f, 3.2f}) {
    b.Fill(kTrousers, [x](Vec p) { return SdSegment(p, {x, -10}, {x, -2}, 2.5f); });
    // The shoes sit slightly wider apart than the legs, at 1.2 times their offset.
    b.Fill(kShoe, [x](Vec p) { return SdEllipse(p, {x * 1.2f, -1.2f}, 3.2f, 1.9f); });
  }
}

void DrawArms(const Body& b, Pose pose) {
  Vec left = pose == Pose::Sitting ? Vec{-5, -8} : Vec{-9, -11};
  // A waving right hand is raised well above the shoulders at y -19.
  Vec right = pose == Pose::Waving ? Vec{11, -31} : pose == Pose::Sitting ? Vec{6, -10} : Vec{9, -11};
  for (auto [shoulder, hand] : {std::pair{Vec{-6, -19}, left}, std::pair{Vec{6, -19}, right}}) {
    // The sleeve is drawn first, then the hand disc over its end.
    b.Fill(kCoatShade, [=](Vec p) { return SdSegment(p, shoulder, hand, 2.3f); });
    b.Fill(kSkin, [=](Vec p) { return SdCircle(p, hand, 2.3f); });
  }
}

void DrawHead(const Body& b, bool asleep) {
  b.Fill(kSkin, [](Vec p) { return SdCircle(p, {0, -30}, 9); });
  // The cap is the head-sized circle cut to the part above y -32.5, where the star band lies.
  b.Fill(kCap, [](Vec p) { return std::max(SdCircle(p, {0, -31}, 9.6f), p.y + 32.5f); });
  b.Fill(kStar, [](Vec p) { return SdSegment(p, {-9.5f, -32.5f}, {9.5f, -32.5f}, 1.6f); });
  b.Fill(kStar, [](Vec p) { return SdStar(p, {0, -36}, 5, 3.4f, 1.5f); });
  b.Fill(kStar, [](Vec p) { return SdCircle(p, {6, -41}, 2.3f); });
  for (float x : {-3.4f, 3.4f}) {
    // Closed eyes are the lower halves of thin rings; open eyes are small dark ellipses.
    if (asleep)
      b.Fill(kFace, [x](Vec p) { return std::max(std::fabs(SdCircle(p, {x, -29.5f}, 1.6f)) - 0.45f, -29.5f - p.y); });
    else b.Fill(kFace, [x](Vec p) { return SdEllipse(p, {x, -28.8f}, 1.1f, 1.5f); });
    b.Fill(kCheek, [x](Vec p) { return SdEllipse(p, {x * 1.55f, -25.8f}, 1.8f, 1.1f); });
  }
  // The mouth is the lower arc of a ring below y -25.5, which makes a smile.
  b.Fill(kFace, [](Vec p) { return std::max(std::fabs(SdCircle(p, {0, -26.5f}, 2.2f)) - 0.45f, -25.5f - p.y); });
}

}  // namespace

void DrawBoy(Image& img, Vec feet, float height, Pose pose, bool facingLeft) {
  // Sleeping turns the whole figure a quarter turn so it lies flat.
  float angle = pose == Pose::Sleeping ? -kPi / 2 : 0;
  // The scale is height / 42 pixels per unit, so height 60 gives about 1.43.
  Body b{img, Frame{feet, angle, height / 42.0f}, facingLeft};
  // Later fills cover earlier ones: legs, coat, arms, scarf, then the head over the scarf.
  DrawLegs(b, pose);
  float bodyY = pose == Pose::Sitting ? -14 : -16;
  b.Fill(kCoat, [bodyY](Vec p) { return SdBox(p, {0, bodyY}, {7, 7.5f}, 4); });
  DrawArms(b, pose);
  b.Fill(kScarf, [](Vec p) { return SdBox(p, {0, -21.5f}, {7, 2}, 2); });
  b.Fill(kScarf, [](Vec p) { return SdTaper(p, {-5, -21}, {-11, -15}, 2, 1.3f); });
  DrawHead(b, pose == Pose::Sleeping);
}
