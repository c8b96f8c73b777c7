/*
 * Tests each helper in a fresh mkdtemp directory that is removed after every test, using real
 * files, links, a block device node, a FIFO and a Unix socket.
 */
#include "file_ops.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

class FileOpsTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array, not a
    // literal.
    char name[] = "/tmp/file-ops-test.XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(name));
    dir = name;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const std::string& name) { return dir + "/" + name; }

  std::string dir;
};

TEST_F(FileOpsTest, ReadFileGivesEveryByteOrNothing) {
  // Five bytes that include a NUL and 0xff. The explicit length keeps everything after the NUL,
  // which a plain literal would cut off.
  std::string binary("a\0b\n\xff", 5);
  FILE* f = fopen(path("binary").c_str(), "wb");
  fwrite(binary.data(), 1, binary.size(), f);
  fclose(f);
  writeFile(path("empty"), "");
  EXPECT_EQ(binary, readFile(path("binary")));
  EXPECT_EQ("", readFile(path("empty")));
  EXPECT_EQ("", readFile(path("missing")));
  // A directory also reads as "", whether fopen or fread is the step that fails.
  EXPECT_EQ("", readFile(dir));
}

TEST_F(FileOpsTest, WriteFileTruncatesAndStopsAtTheFirstNul) {
  writeFile(path("f"), "a much longer text");
  // The shorter second write shows truncation: no tail of the longer text remains.
  writeFile(path("f"), "1");
  EXPECT_EQ("1", readFile(path("f")));
  writeFile(path("f"), std::string("ab\0cd", 5));
  EXPECT_EQ("ab", readFile(path("f")));
  writeFile(path("no/such/dir"), "x");  // silently nothing
  // The failed write must not create the missing parent directory.
  EXPECT_FALSE(fileExists(path("no")));
}

TEST_F(FileOpsTest, ReadStateFileDropsTheLastCharacter) {
  struct Case { std::string content, expected; } cases[] = {
      {"/sdcard/tolvane\n", "/sdcard/tolvane"},
      {"/sdcard/tolvane", "/sdcard/tolvan"},
      {"640x480\r\n", "640x480\r"},
      {"x", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    writeFile(path("state"), c.content);
    EXPECT_EQ(c.expected, readStateFile(path("state"))) << c.content;
  }
  EXPECT_EQ("", readStateFile(path("missing")));
}

TEST_F(FileOpsTest, FileExistsFollowsLinks) {
  fs::create_directory(path("dir"));
  fs::create_symlink(path("nowhere"), path("dangling"));
  fs::create_symlink(path("dir"), path("link"));
  EXPECT_TRUE(fileExists(path("dir")));
  EXPECT_TRUE(fileExists(path("link")));
  // A dangling link fails because stat follows it to a target that does not exist.
  EXPECT_FALSE(fileExists(path("dangling")));
  EXPECT_FALSE(fileExists(path("missing")));
}

// Block devices and sockets carry the directory bit in their file type; they
// are not directories.
TEST_F(FileOpsTest, IsDirectoryTestsTheFileType) {
  fs::create_directory(path("dir"));
  fs::create_symlink(path("dir"), path("link"));
  writeFile(path("file"), "x");
  // Creating a block device node needs privilege to make device nodes, so without it this
  // assertion fails and the test stops.
  ASSERT_EQ(0, mknod(path("block").c_str(), S_IFBLK | 0600, makedev(7, 200)));
  ASSERT_EQ(0, mkfifo(path("fifo").c_str(), 0600));
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // The copy leaves room for the terminator, which the zero-initialised address already supplies.
  std::strncpy(address.sun_path, path("socket").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address));
  // Closing the socket leaves its file in place, and that file is all the type checks need.
  close(sock);

  EXPECT_TRUE(isDirectory(path("dir")));
  EXPECT_TRUE(isDirectory(path("link")));
  for (const char* name : {"file", "block", "fifo", "socket", "missing"})
    EXPECT_FALSE(isDirectory(path(name))) << name;
}

TEST_F(FileOpsTest, RunCommandWaitsAndGivesTheStatus) {
  EXPECT_EQ(0, runCommand("sleep 0.1; touch " + path("done")));
  EXPECT_TRUE(fileExists(path("done")));
  // system returns a wait status, so WEXITSTATUS extracts the shell's exit code 3.
  EXPECT_EQ(3, WEXITSTATUS(runCommand("exit 3")));
}
