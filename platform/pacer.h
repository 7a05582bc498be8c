// Frame pacing: the game steps at 60 Hz whatever the display's refresh rate.
#pragma once

class FramePacer {
 public:
  static constexpr double kStepSeconds = 1.0 / 60.0;
  static constexpr int kMaxStepsPerCall = 4;

  // Feeds the time since the previous call; returns how many game steps are due now (0 to 4).
  // The very first call always gives one step.
  int Advance(double seconds);
  // Seconds until the next step is due.
  double TimeToNextStep() const { return kStepSeconds - accumulated_; }

 private:
  double accumulated_ = kStepSeconds;
};

// Whether presents that were asked to wait for the display's refresh really keep its rhythm. Some do
// not: SDL's software presentation only sleeps whole milliseconds (16 ms for a 60 Hz display, so the
// game would step 62.5 times a second), other presenters claim the wait and return at once, or stall
// now and then. Fed the moment each present returned, it judges them a second's worth at a time: the
// median interval must lie within 2 % of a whole number of the display's refresh periods, and most
// intervals within 1.5 ms of one. Once a judgement fails it stays failed: the timer paces from then on.
class SyncCheck {
 public:
  static constexpr int kPresents = 60;          // intervals judged at a time
  static constexpr double kMedianShare = 0.02;  // SDL's display rates are whole hertz: 59.94 Hz may read 59
  static constexpr double kNearSeconds = 0.0015;
  static constexpr double kRegularShare = 0.75;  // of the intervals, near a whole number of periods

  // refreshHz: the display's refresh rate as reported; 0 or less when unknown (60 Hz is assumed).
  explicit SyncCheck(double refreshHz = 60);
  // A present that waited for the display returned at seconds (any steady clock).
  void Presented(double seconds);
  // A pass that showed nothing (a hidden window, a wait for messages): the next interval is no refresh's.
  void Interrupted() { previous_ = -1; }
  bool Trusted() const { return trusted_; }

 private:
  void Judge();

  double period_;
  double previous_ = -1;
  int count_ = 0;
  double intervals_[kPresents] = {};
  bool trusted_ = true;
};
