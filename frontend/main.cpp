#include <unistd.h>

#include "app.h"
#include "paths.h"

int main(int argc, char** argv) {
  std::string root = Paths().rootDir();
  // A failed change leaves every relative path under the starting directory.
  if (chdir(root.c_str()) != 0) {
  }
  App app(argc, argv);
  app.run();
  return 0;
}
