// lumora-bake: draws every sprite and synthesises every sound of the catalogue.
#include <cstdio>
#include <cstring>
#include <string>

#include "BakeError.h"
#include "Baker.h"

namespace {
void Usage() {
  std::fprintf(stderr,
               "usage: lumora-bake --catalogue FILE --out DIR [--fonts DIR] [--threads N]\n"
               "                   [--contact-sheet PNG] [--only PREFIX] [--stamp FILE]\n");
}
}  // namespace

// Parses the options, runs the bake and maps the outcome to an exit status: 2 for a faulty command
// line, 1 for a bake or stamp that failed, 0 for success.
int main(int argc, char** argv) {
  lumora::bake::Baker::Options o;
  std::string stamp;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Captures i by reference, so taking a value also moves the loop past it: "--out dir" uses up
    // two arguments in one pass. At the end of argv it exits with 2 instead of returning.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "lumora-bake: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--catalogue")
      o.catalogue = value();
    else if (a == "--out")
      o.outDir = value();
    else if (a == "--fonts")
      o.fontDir = value();
    else if (a == "--threads")
      o.threads = std::atoi(value().c_str());
    else if (a == "--contact-sheet")
      o.contactSheet = value();
    else if (a == "--only")
      o.only = value();
    else if (a == "--stamp")
      stamp = value();
    else {
      Usage();
      return 2;
    }
  }
  // Tests for emptiness, so a required option passed as "" counts as missing too.
  if (o.catalogue.empty() || o.outDir.empty()) {
    Usage();
    return 2;
  }
  try {
    const auto r = lumora::bake::Baker::Run(o);
    std::printf("lumora-bake: %d sprites, %d sounds in %.2f s -> %s\n", r.sprites, r.sounds,
                r.seconds, o.outDir.c_str());
    // Written after Run has returned without throwing, so a failed bake leaves an existing stamp
    // as it was.
    if (!stamp.empty()) {
      FILE* f = std::fopen(stamp.c_str(), "w");
      if (!f) {
        std::fprintf(stderr, "lumora-bake: cannot write %s\n", stamp.c_str());
        return 1;
      }
      std::fputs("baked\n", f);
      std::fclose(f);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-bake: %s\n", e.what());
    return 1;
  }
  return 0;
}
