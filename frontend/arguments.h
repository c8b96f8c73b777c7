#ifndef TOLVANE_ARGUMENTS_H
#define TOLVANE_ARGUMENTS_H

#include <string>

// A view of the process's argument vector; owns nothing.
class Arguments {
 public:
  Arguments(int argc, char** argv) : argc(argc), argv(argv) {}

  int count() const;
  // Element i, or "" for any index outside the vector.
  std::string get(int index) const;
  // get(index) with "/" appended when it ends in ":".
  std::string getPath(int index) const;
  // Every argument followed by one blank.
  std::string join() const;

 private:
  int argc;
  char** argv;
};

#endif
