// Decoding of the PNG and JPEG pictures (and the icon) into 32-bit ARGB, and writing PNG screenshots.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/picture_memory.h"

// A decoded picture: pixels 0xAARRGGBB, row after row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // the stored picture carries an alpha channel
  PixelVector pixels;
};

// The largest picture the decoder accepts, so that a corrupt header cannot ask for gigabytes.
constexpr int kMaxPictureSide = 32768;
constexpr int64_t kMaxPicturePixels = 32 * 1024 * 1024;

// Decodes PNG or JPEG bytes (told apart by their signature). On failure returns false and says why.
bool DecodePicture(std::span<const uint8_t> bytes, Picture* out, std::string* error);

// A picture decoded a few rows at a time, so that a large one can be decoded in the spare moments of
// many frames where there is no thread to decode it on. The result is DecodePicture's, pixel for pixel
// and failure for failure: the forms the row readers would decode differently (PNG that is not 8-bit RGB
// or RGBA, or that carries gamma or colour chunks; JPEG in other colours than YCbCr or grey) and any
// error are left to DecodePicture, at once.
class PictureInSlices {
 public:
  // The bytes must stay where they are until the picture is done.
  explicit PictureInSlices(std::span<const uint8_t> bytes);
  ~PictureInSlices();
  PictureInSlices(const PictureInSlices&) = delete;
  PictureInSlices& operator=(const PictureInSlices&) = delete;
  // Decodes about rows rows more; true once the picture is done (decoded, or failed).
  bool Next(int rows);
  // Once done: the picture, or false with why.
  bool Take(Picture* out, std::string* error);

  struct Rows;  // the row reader under way (picture.cpp)

 private:
  void Whole();

  std::span<const uint8_t> bytes_;
  Rows* rows_ = nullptr;
  bool done_ = false;
  bool decoded_ = false;
  Picture picture_;
  std::string error_;
};

// "WIDTHxHEIGHT HASH" of a decoded picture, the hash a 64-bit FNV-1a of its pixels' bytes (alpha included,
// as 0xAARRGGBB words in the machine's order): tells whether two decoders gave the very same picture.
std::string PictureChecksum(const Picture& picture);

// Decodes the entry of an icon file (.ico holding PNG entries) closest to size × size pixels.
bool DecodeIcon(std::span<const uint8_t> bytes, int size, Picture* out, std::string* error);

// Writes ARGB pixels (stride in pixels) as a PNG, with or without their alpha channel.
bool EncodePng(std::vector<uint8_t>* out, const uint32_t* pixels, int width, int height, int stride, bool keepAlpha);
bool WritePngFile(const std::string& path, const uint32_t* pixels, int width, int height, int stride, bool keepAlpha);
