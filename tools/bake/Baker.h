#pragma once
#include <string>
#include <vector>

namespace lumora::bake {

// Bakes a whole catalogue into an output folder: sprites/<name>.png, sounds/<name>.wav and
// manifest.json; assets run in parallel, and the output bytes do not depend on the thread count.
class Baker {
 public:
  struct Options {
    std::string catalogue;
    std::string outDir;
    std::string fontDir = "/usr/share/fonts/truetype";
    int threads = 0;           // 0: one per core
    std::string contactSheet;  // also write this review picture when set
    std::string only;          // bake just the assets whose names start with this (no manifest)
  };
  struct Report {
    int sprites = 0, sounds = 0;
    double seconds = 0;
  };

  // Throws BakeError with one line naming the first asset (in catalogue order) that failed.
  static Report Run(const Options& options);
};

}  // namespace lumora::bake
