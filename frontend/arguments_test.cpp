/*
 * Checks Arguments against a fixed vector of four strings plus a null terminator, including an
 * empty element and one ending in a colon.
 */
#include "arguments.h"

#include <gtest/gtest.h>

namespace {
char program[] = "/tmp/tolvane";
char gamemenu[] = "gamemenu";
char drive[] = "usb0:";
char empty[] = "";
// The trailing nullptr mirrors a real argv, and a count of 4 keeps it out of the view.
char* vector[] = {program, gamemenu, drive, empty, nullptr};
}  // namespace

TEST(ArgumentsTest, GetIsEmptyOutsideTheVector) {
  Arguments args(4, vector);
  EXPECT_EQ(4, args.count());
  EXPECT_EQ("/tmp/tolvane", args.get(0));
  EXPECT_EQ("gamemenu", args.get(1));
  for (int index : {4, 5, 1000, -1, -1000})
    EXPECT_EQ("", args.get(index)) << index;
}

TEST(ArgumentsTest, GetPathAddsASlashAfterAColon) {
  Arguments args(4, vector);
  EXPECT_EQ("usb0:/", args.getPath(2));
  EXPECT_EQ("gamemenu", args.getPath(1));
  // The empty element gets no slash, because getPath checks for emptiness before it reads the last
  // character.
  EXPECT_EQ("", args.getPath(3));
  EXPECT_EQ("", args.getPath(9));
}

TEST(ArgumentsTest, JoinEndsEveryArgumentWithABlank) {
  // Four elements, each followed by a blank, so the empty last one leaves two blanks at the end.
  EXPECT_EQ("/tmp/tolvane gamemenu usb0:  ", Arguments(4, vector).join());
  EXPECT_EQ("/tmp/tolvane ", Arguments(1, vector).join());
  EXPECT_EQ("", Arguments(0, vector).join());
}
