// picturegen: paints every picture of the game and writes it into res/, plus icons and a review sheet.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue.h"
#include "check.h"
#include "endings/endings.h"
#include "kit/contact_sheet.h"
#include "kit/writers.h"
#include "targets.h"

namespace {

// Command-line settings with their defaults. An empty contactSheet means no sheet is written. An
// empty only set means every picture and the icons are made.
struct Options {
  std::string resDir = "res";
  std::string iconDir = "desktop/icons";
  std::string contactSheet;    // empty: none
  std::set<std::string> only;  // empty: every picture
};

// Reads arguments two at a time as key and value. --only may repeat, adding one file name each
// time. An unknown key prints the usage and exits with status 2.
Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i], value = argv[i + 1];
    if (key == "--res") o.resDir = value;
    else if (key == "--icons") o.iconDir = value;
    else if (key == "--contact-sheet") o.contactSheet = value;
    else if (key == "--only") o.only.insert(value);
    else {
      std::fprintf(stderr,
                   "picturegen: unknown option '%s'\n"
                   "Usage: picturegen [--res DIR] [--icons DIR] [--contact-sheet FILE] [--only FILE]...\n",
                   key.c_str());
      std::exit(2);
    }
  }
  return o;
}

// Stops the run with status 1, naming the picture and the problem found with it.
[[noreturn]] void Reject(const Picture& p, const std::string& why) {
  std::fprintf(stderr, "picturegen: %s %s\n", p.file.c_str(), why.c_str());
  std::exit(1);
}

// Pictures that figures of other pictures read, each painted once in a run.
class PaintedPictures {
 public:
  // Returns a kept picture, or paints it from the catalogue on the first request and keeps it, so
  // a picture read by several figures is painted at most once. The reference stays valid as
  // entries are added, since std::map does not move its elements. A name not in the catalogue
  // exits with status 1.
  const Image& Get(const std::string& file) {
    auto it = kept_.find(file);
    if (it != kept_.end()) return it->second;
    for (const Picture& p : PictureCatalogue())
      if (p.file == file) return kept_[file] = p.paint();
    std::fprintf(stderr, "picturegen: a figure reads %s, which is not in the catalogue\n", file.c_str());
    std::exit(1);
  }
  void Keep(const std::string& file, const Image& img) {
    // Only pictures that FiguresRead names are stored, so the map holds just what figures may ask
    // for.
    if (FiguresRead(file)) kept_[file] = img;
  }
  PaintedPicture Source() {
    // The lambda captures this, so it must not be used after this PaintedPictures is gone.
    return [this](const std::string& file) -> const Image& { return Get(file); };
  }

 private:
  std::map<std::string, Image> kept_;
};

// Prints the figures under the picture's line; a figure that misses its target stops the run.
void CheckFigures(const std::string& what, const std::vector<Figure>& figures) {
  // Every figure is printed before the run stops, so all misses show, not just the first.
  bool missed = false;
  for (const Figure& f : figures) {
    std::printf("      %-68s %9.3f%s\n", f.what.c_str(), f.value, f.Met() ? "" : "  MISSED");
    missed = missed || !f.Met();
  }
  if (missed) {
    std::fprintf(stderr, "picturegen: %s misses a target (marked MISSED above)\n", what.c_str());
    std::exit(1);
  }
}

std::vector<uint8_t> Encode(const Picture& p, const Image& img) {
  switch (p.format) {
    case Format::PngRgb: return EncodePng(img, false);
    case Format::PngRgba: return EncodePng(img, true);
    // A JPEG uses the picture's own quality setting.
    case Format::Jpeg: return EncodeJpeg(img, p.jpegQuality);
  }
  return {};
}

void WriteIcons(const Options& o) {
  // The icon file holds the 16 and 32 pixel icons. The launcher PNGs are painted separately at
  // each of six sizes.
  WriteFile(o.resDir + "/" + kIconFile, EncodeIco({PaintIcon(16), PaintIcon(32)}));
  for (int size : {16, 32, 48, 64, 128, 256})
    WriteFile(o.iconDir + "/hoshikuzu-" + std::to_string(size) + ".png", EncodePng(PaintIcon(size), true));
  std::printf("  icon.ico and launcher icons\n");
}

}  // namespace

// For each chosen picture the order is: paint, check, keep, encode, write, time, then check its
// figures. Writing comes before the figure check, so a picture that misses a target is already on
// disk when the run stops.
int main(int argc, char** argv) {
  Options o = ParseOptions(argc, argv);
  std::vector<Shown> shown;
  PaintedPictures painted;
  bool endingsPainted = false;
  for (const Picture& p : PictureCatalogue()) {
    if (!o.only.empty() && !o.only.count(p.file)) continue;
    auto start = std::chrono::steady_clock::now();
    Image img = p.paint();
    if (std::string why = ProblemWith(p, img); !why.empty()) Reject(p, why);
    // Keeping the image here means a later Get for this file returns it instead of painting it
    // again.
    painted.Keep(p.file, img);
    std::vector<uint8_t> bytes = Encode(p, img);
    WriteFile(o.resDir + "/" + p.file, bytes);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("  %-18s %7zu bytes  %5.2f s\n", p.file.c_str(), bytes.size(), seconds);
    CheckFigures(p.file, FiguresOf(p, img, painted.Source()));
    // Flushing after each picture shows progress at once even when stdout is fully buffered, as it
    // is when piped.
    std::fflush(stdout);
    if (!o.contactSheet.empty()) shown.push_back(PreviewOf(p, img));
    // Any picture whose name starts with "ending" turns on the joint check of the endings after
    // the loop.
    endingsPainted = endingsPainted || p.file.starts_with("ending");
  }
  if (endingsPainted) {
    std::printf("  the endings together\n");
    CheckFigures("the set of endings", EndingFigures(painted.Source()));
  }
  // Icons are made on a full run, or when --only names the icon file.
  if (o.only.empty() || o.only.count(kIconFile)) WriteIcons(o);
  if (!o.contactSheet.empty()) WriteFile(o.contactSheet, EncodePng(MakeContactSheet(shown), false));
  return 0;
}
