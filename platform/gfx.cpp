// The graphics device over the software rasterizer; the window or the headless host shows its frames.
#include "platform/gfx.h"

#include <algorithm>
#include <string>

#include "platform/faults.h"
#include "platform/host.h"
#include "platform/picture.h"

namespace {

// Whether every texel is opaque, whether every one is opaque or clear, and, for a picture of opaque and
// clear texels, which rows are wholly opaque: in one pass, which stops at the first texel in between.
void ScanAlpha(const PixelVector& texels, int width, int height, TextureView* view, std::vector<uint8_t>* opaqueRows) {
  bool opaque = true, binary = true;
  opaqueRows->assign(static_cast<size_t>(height), 1);
  const uint32_t* row = texels.data();
  for (int y = 0; y < height && binary; ++y, row += width) {
    bool rowOpaque = true;
    for (int x = 0; x < width; ++x) {
      uint32_t a = row[x] >> 24;
      rowOpaque = rowOpaque && a == 255;
      binary = binary && (a == 0 || a == 255);
    }
    (*opaqueRows)[static_cast<size_t>(y)] = rowOpaque ? 1 : 0;
    opaque = opaque && rowOpaque;
  }
  view->opaque = opaque && binary;
  view->binaryAlpha = binary;
  if (!binary) opaqueRows->clear();
  view->opaqueRows = binary ? opaqueRows->data() : nullptr;
}

uint32_t FiveBits(uint32_t channel) {
  uint32_t c5 = channel >> 3;
  return (c5 << 3) | (c5 >> 2);
}

}  // namespace

size_t GfxTexture::bytesHeld_ = 0;
uint64_t GfxTexture::made_ = 0;

GfxTexture::GfxTexture(int width, int height, PixelVector texels, bool knownOpaque)
    : width_(width), height_(height), texels_(std::move(texels)), serial_(++made_) {
  bytesHeld_ += texels_.size() * sizeof(uint32_t);
  view_.texels = texels_.data();
  view_.width = width_;
  view_.height = height_;
  view_.picture = serial_;
  if (knownOpaque) {
    view_.opaque = view_.binaryAlpha = true;
  } else {
    ScanAlpha(texels_, width_, height_, &view_, &opaqueRows_);
  }
}

GfxTexture::~GfxTexture() { bytesHeld_ -= texels_.size() * sizeof(uint32_t); }

void ConvertTexels(PixelVector& pixels, TextureFormat format, uint32_t colorKey) {
  if (format == TextureFormat::A8R8G8B8 && colorKey == kNoColorKey) return;  // the pixels are the texels
  for (uint32_t& p : pixels) {
    if (colorKey != kNoColorKey && p == colorKey) {
      p = 0;
      continue;
    }
    if (format == TextureFormat::A1R5G5B5) {
      uint32_t a = (p >> 24) >= 128 ? 0xFF000000u : 0;
      p = a | FiveBits((p >> 16) & 0xFF) << 16 | FiveBits((p >> 8) & 0xFF) << 8 | FiveBits(p & 0xFF);
    }
  }
}

GfxDevice::GfxDevice(int kind) : kind_(kind), pixels_(static_cast<size_t>(kWidth) * kBufferRows) {
  target_.buffer = pixels_.data();
  target_.rows = kBufferRows;
}

void GfxDevice::DrawInto(uint32_t* buffer, int rows) {
  if (buffer == nullptr || rows < kHeight) {
    // Nobody else writes into the device's own pixels: what is there stays.
    if (target_.buffer == pixels_.data()) return;
    buffer = pixels_.data();
    rows = kBufferRows;
  }
  // A picture in the device's own pixels goes along; one in a buffer the host has taken back is moved
  // by the host, or lost with its window's surface until the next frame's clear.
  if (!target_.clearPending && target_.buffer == pixels_.data() && buffer != pixels_.data()) {
    std::copy_n(Frame(), kWidth * kHeight, buffer);
  }
  target_.buffer = buffer;
  target_.rows = rows;
  target_.frameRow = 0;
  target_.backdrop.Forget();
}

void GfxDevice::Clear(uint32_t color) {
  clearColor_ = color | 0xFF000000u;
  target_.clearPending = true;
}

void GfxDevice::CarryOutClear() {
  if (!target_.clearPending) return;
  uint32_t* frame = Frame();
  std::fill(frame, frame + static_cast<size_t>(kWidth) * kHeight, clearColor_);
  target_.clearPending = false;
  target_.backdrop.Forget();
}

const uint32_t* GfxDevice::Pixels() {
  CarryOutClear();
  return Frame();
}

void GfxDevice::BeginScene() { inScene_ = true; }

void GfxDevice::EndScene() { inScene_ = false; }

void GfxDevice::Present() {
  CarryOutClear();
  ++presentCount_;
  g_Host->PresentFrame(Frame(), kWidth, kHeight);
}

// A frame that begins with a picture copied onto the whole screen (the background of play, a title)
// keeps it in the buffer for the next frame to build on.
bool GfxDevice::DrawBackdrop(const GfxVertex vertices[4]) {
  int column = 0, row = 0;
  const TextureView& view = texture_->View();
  if (!CopiesOntoCanvas(Canvas{target_.buffer, kWidth, kHeight, kWidth}, view, vertices, &column, &row)) return false;
  target_.frameRow = target_.backdrop.Draw(target_.buffer, target_.rows, view, column, row);
  target_.clearPending = false;
  return true;
}

void GfxDevice::DrawQuad(const GfxVertex vertices[4]) {
  if (!inScene_ || texture_ == nullptr) return;
  if (target_.clearPending && DrawBackdrop(vertices)) return;
  Canvas canvas = MakeCanvas();
  if (target_.clearPending && CoversCanvasOpaquely(canvas, texture_->View(), vertices)) {
    target_.clearPending = false;
    target_.backdrop.Forget();
  } else {
    CarryOutClear();
  }
  target_.backdrop.DrawnOver(::DrawQuad(canvas, texture_->View(), vertices));
}

void GfxDevice::DrawPolyline(const GfxPoint* points, int count, uint32_t color) {
  if (!inScene_ || count < 2) return;
  static_assert(sizeof(GfxPoint) == 2 * sizeof(float));
  CarryOutClear();
  target_.backdrop.DrawnOver(::DrawPolyline(MakeCanvas(), reinterpret_cast<const float*>(points), count, color));
}

GfxTexture* GfxDevice::CreateTexture(std::span<const uint8_t> bytes, TextureFormat format, uint32_t colorKey) {
  Picture picture;
  std::string error;
  bool ready = ahead_.Take(bytes, &picture);
  if (!ready && (bytes.empty() || !DecodePicture(bytes, &picture, &error))) return nullptr;
  ConvertTexels(picture.pixels, format, colorKey);
  // Without an alpha channel every pixel is opaque, and only the key could have made some clear.
  bool opaque = !picture.hasAlpha && colorKey == kNoColorKey;
  return new GfxTexture(picture.width, picture.height, std::move(picture.pixels), opaque);
}

void GfxDevice::Release() {
  g_Host->ClosePresenter();
  delete this;
}

bool GfxLine::SetAntialias(bool on) {
  (void)on;  // the line is always drawn antialiased
  return !FaultActive(Fault::Antialias);
}

void GfxLine::Draw(const GfxPoint* points, int count, uint32_t color) {
  if (drawing_) device_->DrawPolyline(points, count, color);
}

GfxSystem* GfxSystem::Create() {
  if (FaultActive(Fault::GraphicsSystem) || !g_Host->HasDisplay()) return nullptr;
  return new GfxSystem();
}

bool GfxSystem::GetDisplayMode(DisplayMode* mode) {
  if (FaultActive(Fault::DisplayMode)) return false;
  return g_Host->GetDisplayMode(mode);
}

GfxDevice* GfxSystem::CreateDevice(int kind) {
  static constexpr Fault kDeviceFaults[] = {Fault::Device0, Fault::Device1, Fault::Device2};
  if (kind < 0 || kind > 2 || FaultActive(kDeviceFaults[kind])) return nullptr;
  auto* device = new GfxDevice(kind);
  if (!g_Host->OpenPresenter(kind, device)) {
    delete device;
    return nullptr;
  }
  return device;
}

GfxLine* CreateLine(GfxDevice* device) {
  if (device == nullptr || FaultActive(Fault::Line)) return nullptr;
  return new GfxLine(device);
}
