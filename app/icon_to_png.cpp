// Build tool: writes the application icon as a PNG, the format every desktop
// reads, from the image that the program compiles in.
#include <QImage>
#include <cstdio>

#include "app/assets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  if (!newton3::app::ApplicationIcon().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
