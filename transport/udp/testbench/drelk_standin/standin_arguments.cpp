/*
 * Turns argv into StandinArguments. --trace and --wait are accepted anywhere and consume the next
 * word, and every other word not starting with "--" is collected. The first collected word picks
 * the mode and fixes how many words must follow it. Each failure returns a fresh object carrying
 * only `error`, so mode stays NONE and any options already read are dropped.
 */
#include "standin_arguments.h"

#include <cstdlib>
#include <vector>

namespace {

// A decimal number from `low` to `high`, nothing else.
bool number(const std::string& text, uint32_t low, uint32_t high,
            uint32_t* value) {
  // Nine digits at most (999999999) keeps strtoul well inside uint32_t; the digit check rejects
  // signs, spaces and the empty string.
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  unsigned long parsed = strtoul(text.c_str(), nullptr, 10);
  if (parsed < low || parsed > high) {
    return false;
  }
  *value = uint32_t(parsed);
  return true;
}

bool hostAndPort(const std::string& text, std::string* host, uint16_t* port) {
  // rfind takes the last colon, so "a:b:5000" gives the host "a:b"; colon 0 rejects ":5000", and
  // the host text is not checked further.
  size_t colon = text.rfind(':');
  uint32_t value = 0;
  if (colon == std::string::npos || colon == 0 ||
      !number(text.substr(colon + 1), 1, 65535, &value)) {
    return false;
  }
  *host = text.substr(0, colon);
  *port = uint16_t(value);
  return true;
}

// Builds a default object, so the caller sees mode NONE alongside the message.
StandinArguments wrong(const std::string& why) {
  StandinArguments arguments;
  arguments.error = why;
  return arguments;
}

}  // namespace

StandinArguments StandinArguments::parse(int argc, const char* const* argv) {
  StandinArguments arguments;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    // The word after --trace or --wait is taken as its value even when it starts with "--".
    if (word == "--trace" || word == "--wait") {
      if (i + 1 >= argc) {
        return wrong(word + " needs a value");
      }
      std::string value = argv[++i];
      if (word == "--trace") {
        arguments.traceFile = value;
      } else if (!number(value, 1, 600000, &arguments.waitMs)) {
        return wrong("--wait takes milliseconds from 1 to 600000");
      }
    } else if (word.compare(0, 2, "--") == 0) {
      return wrong("unknown option " + word);
    } else {
      words.push_back(word);
    }
  }
  if (words.empty()) {
    return wrong("no mode");
  }
  const std::string& mode = words[0];
  // The count includes the mode word: bench needs HOST:PORT N SIZE (4 words), every other mode
  // needs one argument (2).
  size_t expected = mode == "bench" ? 4 : 2;
  if (mode != "session" && mode != "host" && mode != "join" && mode != "bench") {
    return wrong("unknown mode " + mode);
  }
  if (words.size() != expected) {
    return wrong(mode + " takes " + std::to_string(expected - 1) +
                 (expected == 2 ? " argument" : " arguments"));
  }
  // Only host takes a bare port; it returns before the HOST:PORT parsing shared by the other
  // modes.
  if (mode == "host") {
    uint32_t port = 0;
    if (!number(words[1], 1, 65535, &port)) {
      return wrong("host takes a port from 1 to 65535");
    }
    arguments.mode = Mode::HOST;
    arguments.port = uint16_t(port);
    return arguments;
  }
  if (!hostAndPort(words[1], &arguments.host, &arguments.port)) {
    return wrong(mode + " takes HOST:PORT with a port from 1 to 65535");
  }
  if (mode == "session") {
    arguments.mode = Mode::SESSION;
  } else if (mode == "join") {
    arguments.mode = Mode::JOIN;
  } else {
    arguments.mode = Mode::BENCH;
    // Rounds must be at least 1, which the bench's percentile lookup relies on; size may be 0.
    if (!number(words[2], 1, MOST_BENCH_ROUNDS, &arguments.rounds) ||
        !number(words[3], 0, LARGEST_BENCH_SIZE, &arguments.size)) {
      return wrong("bench takes N from 1 to 100000 and SIZE from 0 to 2012");
    }
  }
  return arguments;
}

const char* StandinArguments::modeName() const {
  switch (mode) {
    case Mode::SESSION:
      return "session";
    case Mode::HOST:
      return "host";
    case Mode::JOIN:
      return "join";
    case Mode::BENCH:
      return "bench";
    case Mode::NONE:
      break;
  }
  // NONE falls out of the switch to the program's own name.
  return "standin";
}
