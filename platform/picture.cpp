// PNG through libpng's simplified interface, JPEG through TurboJPEG; both straight into ARGB words. In
// slices, the same through libpng's and libjpeg's row readers.
#include "platform/picture.h"

#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

#include <jpeglib.h>  // after <cstdio>, which it needs

#include "platform/fnv_hash.h"

namespace {

// Stores why only when the caller asked for it, and returns false so that each failure path can
// end in a single return.
bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

// The sides are checked one by one before their product, so the 64-bit width * height is only
// formed for sides of at most kMaxPictureSide; a zero or negative side fails.
bool SizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

bool IsPng(std::span<const uint8_t> bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// A JPEG stream opens with the start-of-image marker FF D8, followed by the FF of its next marker.
bool IsJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

uint32_t ReadBe32(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// libpng sets aside a chunk's whole claimed length before it finds the bytes missing, so a few bytes
// could cost gigabytes and seconds. Chunks are walked first; the signature and a cut right before the
// end are left to libpng.
bool ChunksInside(std::span<const uint8_t> bytes) {
  // The walk starts past the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte
  // type, the data and a 4-byte CRC, hence the step of 12 + length.
  uint64_t at = 8;
  while (at + 8 <= bytes.size()) {
    uint64_t length = ReadBe32(&bytes[at]);
    // IEND ends the walk before its length is judged, and nothing after it is looked at.
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
    // Only the data must fit, not the CRC. For 100 bytes and a chunk at 33, the remainder is 100 -
    // 33 - 8 = 59: a length of 59 passes, with the missing CRC left to libpng, and 60 fails.
    if (length > bytes.size() - at - 8) return false;
    at += 12 + length;
  }
  // Running out with fewer than 8 bytes left for another chunk header is accepted; libpng then
  // judges the cut.
  return true;
}

// The chunks are walked and the header read before any pixel memory is taken, so the size check
// comes before the allocation.
bool DecodePng(std::span<const uint8_t> bytes, Picture* out, std::string* error) {
  if (!ChunksInside(bytes)) return Fail(error, "PNG: a chunk runs past the end of the data");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    return Fail(error, std::string("PNG: ") + image.message);
  }
  if (!SizeAcceptable(image.width, image.height)) {
    png_image_free(&image);
    return Fail(error, "PNG: picture too large");
  }
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  // The alpha flag comes from the format libpng reports for the file, so it must be read before
  // format is overwritten with the output form below.
  out->hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // One 32-bit word per pixel; SizeAcceptable keeps this at most kMaxPicturePixels words.
  out->pixels.resize(static_cast<size_t>(out->width) * out->height);
  // BGRA bytes in memory are 0xAARRGGBB words on the little-endian machines we run on.
  image.format = PNG_FORMAT_BGRA;
  // A row stride of 0 has libpng lay rows of width pixels back to back, as pixels is laid out.
  if (!png_image_finish_read(&image, nullptr, out->pixels.data(), 0, nullptr)) {
    // The message is copied before the image is freed.
    std::string why = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return Fail(error, why);
  }
  return true;
}

// Every path after a successful tjInitDecompress ends in tjDestroy.
bool DecodeJpeg(std::span<const uint8_t> bytes, Picture* out, std::string* error) {
  tjhandle tj = tjInitDecompress();
  if (tj == nullptr) return Fail(error, "JPEG: decoder unavailable");
  auto* data = const_cast<unsigned char*>(bytes.data());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  // The header alone gives the size, so an oversized picture is refused before its pixels are
  // allocated.
  bool ok = tjDecompressHeader3(tj, data, bytes.size(), &width, &height, &subsampling, &colorspace) == 0;
  if (!ok) {
    std::string why = std::string("JPEG: ") + tjGetErrorStr2(tj);
    tjDestroy(tj);
    return Fail(error, why);
  }
  if (!SizeAcceptable(width, height)) {
    tjDestroy(tj);
    return Fail(error, "JPEG: picture too large");
  }
  out->width = width;
  out->height = height;
  out->hasAlpha = false;
  // The decoder writes every pixel, alpha 255 included.
  out->pixels.resize(static_cast<size_t>(width) * height);
  // The pitch of 0 passed below means rows width × 4 bytes apart, packed as pixels is.
  auto* dst = reinterpret_cast<unsigned char*>(out->pixels.data());
  // The decoder only warns about a stream cut short and fills the rest in grey; a picture that is not all
  // there is refused, as a PNG cut short is, so that the game's failure message tells of it.
  if (tjDecompress2(tj, data, bytes.size(), dst, width, 0, height, TJPF_BGRA, TJFLAG_STOPONWARNING) != 0) {
    std::string why = std::string("JPEG: ") + tjGetErrorStr2(tj);
    tjDestroy(tj);
    return Fail(error, why);
  }
  tjDestroy(tj);
  return true;
}

}  // namespace

// The row readers give DecodePicture's pixels only for the forms they accept; Begin refuses the others.
// Their errors come back through longjmp, so nothing between setjmp and a library call has a destructor.
struct PictureInSlices::Rows {
  virtual ~Rows() = default;
  // Reads the header and sizes picture's pixels. False for a form the reader does not take or for
  // an error; PictureInSlices then decodes the whole picture instead.
  virtual bool Begin(Picture* picture) = 0;
  // Up to count rows more; false on an error.
  virtual bool Read(int count, Picture* picture) = 0;
  // True once every row has been read.
  virtual bool Done() const = 0;
};

namespace {

// Reads a PNG row by row through libpng's read struct, which is fed from bytes_ by ReadBytes;
// libpng errors reach Failed, which longjmps.
class PngRows final : public PictureInSlices::Rows {
 public:
  explicit PngRows(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  ~PngRows() override {
    // The info struct is passed only when it was made.
    if (png_ != nullptr) png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
  }

  bool Begin(Picture* picture) override {
    if (!ChunksInside(bytes_)) return false;
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Failed, Warned);
    info_ = png_ != nullptr ? png_create_info_struct(png_) : nullptr;
    if (info_ == nullptr) return false;
    // An error in png_read_info or later in Begin lands here as a false return; the structs stay
    // for the destructor to free.
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_read_fn(png_, this, ReadBytes);
    png_read_info(png_, info_);
    png_uint_32 width = png_get_image_width(png_, info_), height = png_get_image_height(png_, info_);
    int type = png_get_color_type(png_, info_);
    // What the simplified reader would turn through gamma, a palette or a transparent colour.
    constexpr png_uint_32 kColourChunks = PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM |
                                          PNG_INFO_tRNS | PNG_INFO_sBIT;
    // Only 8-bit, non-interlaced RGB or RGBA without any of those chunks passes: rows that need no
    // more than the byte reordering set up below.
    if (png_get_bit_depth(png_, info_) != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
        png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE || png_get_valid(png_, info_, kColourChunks) != 0 ||
        !SizeAcceptable(width, height)) {
      return false;
    }
    // png_set_bgr gives B, G, R(, A) order, and for RGB the filler adds 0xFF after each pixel, so
    // each pixel fills one 0xAARRGGBB word as in DecodePng. png_read_update_info must come after
    // these transforms for libpng to apply them.
    png_set_bgr(png_);
    if (type == PNG_COLOR_TYPE_RGB) png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png_, info_);
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    picture->width = width_;
    picture->height = height_;
    picture->hasAlpha = type == PNG_COLOR_TYPE_RGB_ALPHA;
    picture->pixels.resize(static_cast<size_t>(width_) * height_);
    return true;
  }

  bool Read(int count, Picture* picture) override {
    // Each method that calls into libpng sets its own jump point, because the one set in Begin
    // belongs to a frame that has already returned.
    if (setjmp(png_jmpbuf(png_))) return false;
    // row_ advances only after its row is read, so Done and the next call resume at the first
    // unread row.
    for (int k = 0; k < count && row_ < height_; ++k, ++row_) {
      png_read_row(png_, reinterpret_cast<png_bytep>(picture->pixels.data() + static_cast<size_t>(row_) * width_),
                   nullptr);
    }
    // After the last row, png_read_end reads the chunks that follow; an error there also returns
    // false.
    if (row_ == height_) png_read_end(png_, nullptr);
    return true;
  }

  bool Done() const override { return row_ >= height_; }

 private:
  // png_longjmp jumps to the setjmp of the method under way and does not return here.
  static void Failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
  static void Warned(png_structp, png_const_charp) {}
  static void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* self = static_cast<PngRows*>(png_get_io_ptr(png));
    // at_ never passes bytes_.size(), so the subtraction cannot wrap. Asking for more than is left
    // raises a libpng error, which Failed turns into a false return.
    if (count > self->bytes_.size() - self->at_) png_error(png, "the data ends early");
    std::memcpy(out, self->bytes_.data() + self->at_, count);
    self->at_ += count;
  }

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  int width_ = 0, height_ = 0, row_ = 0;
};

// Reads a JPEG one scanline at a time with libjpeg; its errors jump back through error_.jump.
class JpegRows final : public PictureInSlices::Rows {
 public:
  explicit JpegRows(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  ~JpegRows() override {
    if (made_) jpeg_destroy_decompress(&info_);
  }

  bool Begin(Picture* picture) override {
    // The error manager is installed before jpeg_create_decompress, because that call can itself
    // report an error.
    info_.err = jpeg_std_error(&error_.manager);
    error_.manager.error_exit = Failed;
    error_.manager.emit_message = Said;
    if (setjmp(error_.jump)) return false;
    jpeg_create_decompress(&info_);
    // made_ tells the destructor there is a struct to destroy, even after a later failure.
    made_ = true;
    jpeg_mem_src(&info_, bytes_.data(), static_cast<unsigned long>(bytes_.size()));
    jpeg_read_header(&info_, TRUE);
    // Only YCbCr and grey are decoded here; both come out as BGRA with alpha 255.
    if ((info_.jpeg_color_space != JCS_YCbCr && info_.jpeg_color_space != JCS_GRAYSCALE) ||
        !SizeAcceptable(info_.image_width, info_.image_height)) {
      return false;
    }
    info_.out_color_space = JCS_EXT_BGRA;
    // output_width and output_height are known only once jpeg_start_decompress has run.
    jpeg_start_decompress(&info_);
    picture->width = static_cast<int>(info_.output_width);
    picture->height = static_cast<int>(info_.output_height);
    picture->hasAlpha = false;
    picture->pixels.resize(static_cast<size_t>(picture->width) * picture->height);
    return true;
  }

  bool Read(int count, Picture* picture) override {
    // As in PngRows::Read, each call sets its own jump point.
    if (setjmp(error_.jump)) return false;
    for (int k = 0; k < count && !Done(); ++k) {
      // Each scanline goes into the picture row numbered output_scanline, which libjpeg advances
      // by one for each line read.
      JSAMPROW row = reinterpret_cast<JSAMPROW>(picture->pixels.data() +
                                                static_cast<size_t>(info_.output_scanline) * picture->width);
      jpeg_read_scanlines(&info_, &row, 1);
    }
    // finished_ keeps jpeg_finish_decompress to one call, though Read may be called again after
    // the last row.
    if (Done() && !finished_) {
      finished_ = true;
      jpeg_finish_decompress(&info_);
    }
    return true;
  }

  bool Done() const override { return info_.output_scanline >= info_.output_height; }

 private:
  // manager comes first, so the err pointer libjpeg holds is also the address of its Error, which
  // Failed relies on.
  struct Error {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
  };
  static void Failed(j_common_ptr info) { std::longjmp(reinterpret_cast<Error*>(info->err)->jump, 1); }
  // A warning (a stream cut short, filled in grey) is refused, as DecodePicture refuses it.
  static void Said(j_common_ptr info, int level) {
    if (level < 0) Failed(info);
  }

  std::span<const uint8_t> bytes_;
  jpeg_decompress_struct info_{};
  Error error_{};
  bool made_ = false, finished_ = false;
};

uint32_t ReadLe32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

// out is reset first. The decoder is then picked by signature, and bytes of neither kind fail
// without a decoder being started.
bool DecodePicture(std::span<const uint8_t> bytes, Picture* out, std::string* error) {
  *out = Picture{};
  if (IsPng(bytes)) return DecodePng(bytes, out, error);
  if (IsJpeg(bytes)) return DecodeJpeg(bytes, out, error);
  return Fail(error, "neither PNG nor JPEG");
}

PictureInSlices::PictureInSlices(std::span<const uint8_t> bytes) : bytes_(bytes) {
  if (IsPng(bytes)) {
    rows_ = new PngRows(bytes);
  } else if (IsJpeg(bytes)) {
    rows_ = new JpegRows(bytes);
  }
  // Bytes of neither kind, or a form or header that Begin refuses, are decoded whole at once, so
  // the object is done from the start.
  if (rows_ == nullptr || !rows_->Begin(&picture_)) Whole();
}

PictureInSlices::~PictureInSlices() { delete rows_; }

// The row reader is dropped, and DecodePicture's result and message then stand for the picture.
void PictureInSlices::Whole() {
  delete rows_;
  rows_ = nullptr;
  decoded_ = DecodePicture(bytes_, &picture_, &error_);
  done_ = true;
}

bool PictureInSlices::Next(int rows) {
  if (done_) return true;
  if (!rows_->Read(rows, &picture_)) {
    Whole();  // for DecodePicture's own verdict and words
  } else if (rows_->Done()) {
    delete rows_;
    rows_ = nullptr;
    // A finished row reader leaves the picture as it filled it.
    decoded_ = done_ = true;
  }
  return done_;
}

bool PictureInSlices::Take(Picture* out, std::string* error) {
  // Heights are at most kMaxPictureSide, well under 1 << 20 rows, so one call reads every row
  // left; the loop ends once Next reports done.
  while (!Next(1 << 20)) {
  }
  // error_ holds DecodePicture's message when the whole decode failed.
  if (!decoded_) return Fail(error, error_);
  *out = std::move(picture_);
  return true;
}

bool DecodeIcon(std::span<const uint8_t> bytes, int size, Picture* out, std::string* error) {
  // The header is 2 reserved bytes that must be 0, a type that must be 1, and an entry count;
  // 16-byte entries follow it.
  if (bytes.size() < 6 || ReadLe16(&bytes[0]) != 0 || ReadLe16(&bytes[2]) != 1) {
    return Fail(error, "not an icon file");
  }
  size_t count = ReadLe16(&bytes[4]);
  if (6 + 16 * count > bytes.size()) return Fail(error, "icon directory truncated");
  std::span<const uint8_t> best;
  int bestSide = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = &bytes[6 + 16 * i];
    // A width byte of 0 stands for 256 pixels; only the width is read.
    int side = entry[0] == 0 ? 256 : entry[0];
    uint32_t length = ReadLe32(entry + 8), offset = ReadLe32(entry + 12);
    // Entries whose data do not lie wholly within the bytes are skipped; offset is checked first,
    // so the subtraction does not wrap.
    if (offset > bytes.size() || length > bytes.size() - offset) continue;
    // Prefer the largest entry not above the wanted size, else the smallest above it.
    bool better = best.empty() ||
                  (side <= size ? (bestSide > size || side > bestSide) : (bestSide > size && side < bestSide));
    // For size 48 and entries of 16, 32 and 64 in that order: 16 is taken first, 32 replaces it as
    // larger and still not above 48, and 64 is passed over because a fitting entry is held. For
    // size 8 the same entries keep 16, the smallest above.
    if (better) {
      best = bytes.subspan(offset, length);
      bestSide = side;
    }
  }
  if (best.empty()) return Fail(error, "icon has no usable entry");
  // Only PNG entries are decoded; any other entry data fails here.
  if (!IsPng(best)) return Fail(error, "icon entry is not PNG");
  return DecodePicture(best, out, error);
}

bool EncodePng(std::vector<uint8_t>* out, const uint32_t* pixels, int width, int height, int stride, bool keepAlpha) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = keepAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<uint8_t> packed;
  const void* source = pixels;
  // libpng measures a row's stride in components, here bytes: four per pixel as given, three once packed.
  png_int_32 rowStride = stride * 4;
  if (!keepAlpha) {
    packed.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint32_t p = pixels[static_cast<size_t>(y) * stride + x];
        uint8_t* d = &packed[(static_cast<size_t>(y) * width + x) * 3];
        // The low byte (blue), then green, then red: BGR bytes as PNG_FORMAT_BGR takes them, with
        // alpha dropped.
        d[0] = p & 0xFF, d[1] = (p >> 8) & 0xFF, d[2] = (p >> 16) & 0xFF;
      }
    }
    source = packed.data();
    rowStride = width * 3;
  }
  png_alloc_size_t size = 0;
  // The size is asked for first so that out is sized once; after writing, out is cut to the bytes
  // written, or emptied on failure.
  if (!png_image_write_get_memory_size(image, size, 0, source, rowStride, nullptr)) return false;
  out->resize(size);
  bool ok = png_image_write_to_memory(&image, out->data(), &size, 0, source, rowStride, nullptr);
  out->resize(ok ? size : 0);
  return ok;
}

bool WritePngFile(const std::string& path, const uint32_t* pixels, int width, int height, int stride, bool keepAlpha) {
  std::vector<uint8_t> bytes;
  if (!EncodePng(&bytes, pixels, width, height, stride, keepAlpha)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed either way; success needs both the full write and a close without error.
  return std::fclose(f) == 0 && ok;
}

std::string PictureChecksum(const Picture& picture) {
  FnvHash hash;
  hash.Add(picture.pixels.data(), picture.pixels.size() * sizeof(uint32_t));
  return std::to_string(picture.width) + "x" + std::to_string(picture.height) + " " + hash.Hex();
}
