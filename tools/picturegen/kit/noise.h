// Seeded random numbers and smooth noise, so every run paints the same pictures.
#pragma once

#include <cstdint>

// A small, fixed generator (splitmix64): the same seed gives the same numbers on any machine.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint32_t Next();
  float Uniform();                  // 0 <= v < 1
  float Range(float lo, float hi);  // lo <= v < hi
  int Below(int n);                 // 0 <= v < n
  bool Chance(float p) { return Uniform() < p; }

 private:
  uint64_t state_;
};

float Hash01(int x, int y, uint32_t seed);
// Smooth value noise, 0..1, one feature per unit.
float ValueNoise(float x, float y, uint32_t seed);
// Several octaves of value noise, 0..1.
float Fbm(float x, float y, int octaves, uint32_t seed);
float Smoothstep(float e0, float e1, float x);
// Ordered-dither threshold 0..1 for a pixel (4 x 4 Bayer matrix).
float Bayer4(int x, int y);
