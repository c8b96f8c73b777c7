/*
 * Checks the command-line parser on word lists with a program name put in front. One case per mode
 * places options before, after or between the positional words. A table of lines that must be
 * refused is checked only for a non-empty error and mode NONE, not for the wording of the message.
 */
#include "standin_arguments.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The vector is taken by value, so inserting the program name leaves the caller's list alone; its
// data() stays valid through the call.
StandinArguments parse(std::vector<const char*> words) {
  words.insert(words.begin(), "drelk_standin");
  return StandinArguments::parse(int(words.size()), words.data());
}

TEST(StandinArgumentsTest, ReadsEveryMode) {
  StandinArguments session = parse({"session", "127.0.0.1:5000"});
  EXPECT_EQ("", session.error);
  EXPECT_EQ(StandinArguments::Mode::SESSION, session.mode);
  EXPECT_EQ("127.0.0.1", session.host);
  EXPECT_EQ(5000, session.port);
  // With no options, the wait is the 10000 ms default and no trace file is set.
  EXPECT_EQ(10000u, session.waitMs);
  EXPECT_EQ("", session.traceFile);

  StandinArguments host = parse({"--trace", "C:\\t\\host.txt", "host", "40001"});
  EXPECT_EQ("", host.error);
  EXPECT_EQ(StandinArguments::Mode::HOST, host.mode);
  EXPECT_EQ(40001, host.port);
  EXPECT_EQ("C:\\t\\host.txt", host.traceFile);
  EXPECT_STREQ("host", host.modeName());

  StandinArguments join = parse({"join", "localhost:65535", "--wait", "500"});
  EXPECT_EQ("", join.error);
  EXPECT_EQ(StandinArguments::Mode::JOIN, join.mode);
  EXPECT_EQ("localhost", join.host);
  EXPECT_EQ(65535, join.port);
  EXPECT_EQ(500u, join.waitMs);

  StandinArguments bench = parse({"bench", "127.0.0.1:7", "1000", "2012"});
  EXPECT_EQ("", bench.error);
  EXPECT_EQ(StandinArguments::Mode::BENCH, bench.mode);
  EXPECT_EQ(1000u, bench.rounds);
  EXPECT_EQ(2012u, bench.size);
}

TEST(StandinArgumentsTest, RefusesWhatItCannotPlay) {
  // "--wait -5" fails the digit check, not the unknown-option check, because --wait has already
  // consumed "-5" as its value.
  std::vector<std::vector<const char*>> wrong = {
      {},
      {"play"},
      {"session"},
      {"session", "127.0.0.1"},
      {"session", ":5000"},
      {"session", "127.0.0.1:0"},
      {"session", "127.0.0.1:65536"},
      {"session", "127.0.0.1:50x"},
      {"session", "127.0.0.1:5000", "extra"},
      {"host", "0"},
      {"host", "127.0.0.1:5000"},
      {"join", "5000"},
      {"bench", "127.0.0.1:7", "0", "64"},
      {"bench", "127.0.0.1:7", "10", "2013"},
      {"bench", "127.0.0.1:7", "10"},
      {"session", "127.0.0.1:5000", "--trace"},
      {"session", "127.0.0.1:5000", "--wait", "0"},
      {"session", "127.0.0.1:5000", "--wait", "-5"},
      {"session", "127.0.0.1:5000", "--verbose"},
  };
  for (const std::vector<const char*>& words : wrong) {
    std::string line;
    for (const char* word : words) {
      line += std::string(word) + " ";
    }
    // Labels any failed expectation with the command line that caused it.
    SCOPED_TRACE(line);
    StandinArguments arguments = parse(words);
    EXPECT_NE("", arguments.error);
    EXPECT_EQ(StandinArguments::Mode::NONE, arguments.mode);
  }
}

}  // namespace
