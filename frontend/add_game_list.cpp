#include "add_game_list.h"

#include "add_game_record.h"
#include "file_ops.h"
#include "md5.h"

namespace {

const long kCountSize = 4;
const int kLongMarker = 512;
const int kShortMarker = 2;

std::string gameId(const std::string& folder, const std::string& file) {
  return md5Hex(folder + "/" + file).substr(0, GAME_ID_LENGTH);
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The name the stock menu shows: the file name less ".sh" or less its last
// four characters (what usually is its extension), and the suffix.
std::string displayName(std::string file, const std::string& suffix) {
  if (endsWith(file, ".sh"))
    file.resize(file.size() - 3);
  else if (file.size() >= 4)
    file.resize(file.size() - 4);
  return file + " (" + suffix + ")";
}

void writeCount(FILE* file, int32_t count) {
  uint32_t bits = static_cast<uint32_t>(count);
  unsigned char bytes[kCountSize];
  for (int i = 0; i < kCountSize; ++i)
    bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  std::fwrite(bytes, 1, sizeof bytes, file);
}

// Missing bytes read as zero, so a file of fewer than 4 bytes gives what
// it has.
int32_t readCount(FILE* file) {
  unsigned char bytes[kCountSize] = {0, 0, 0, 0};
  (void)std::fread(bytes, 1, sizeof bytes, file);
  uint32_t bits = 0;
  for (int i = 0; i < kCountSize; ++i)
    bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

}  // namespace

AddGameList::AddGameList()
    : path("/tmp/addgame_list"),
      count(0),
      readHandle(nullptr),
      writeHandle(nullptr),
      endOffset(0) {
  load();
}

void AddGameList::load() {
  endOffset = kCountSize;
  readHandle = std::fopen(path.c_str(), "rb");
  if (!readHandle)
    return;
  count = readCount(readHandle);
  logger.log("Total: " + std::to_string(count));
  int32_t wholeRecords = 0;
  while (wholeRecords < count) {
    bool longLayout = usesLongLayout();
    std::string bytes(AddGameRecord::size(longLayout), '\0');
    if (std::fread(&bytes[0], 1, bytes.size(), readHandle) != bytes.size())
      break;
    AddGameRecord record = AddGameRecord::decode(bytes, longLayout);
    logger.log(std::to_string(record.marker) + "|" + record.path + "|" +
               record.name);
    ++wholeRecords;
    endOffset += static_cast<long>(bytes.size());
  }
  // A count that claims more records than the file holds (or a negative
  // one) would be written back wrong by the next append.
  count = wholeRecords;
  logger.log(std::to_string(endOffset));
  std::fclose(readHandle);
  readHandle = nullptr;
}

std::string AddGameList::add(const std::string& folder, const std::string& file,
                             const std::string& suffix) {
  writeHandle = std::fopen(path.c_str(), "rb+");
  if (!writeHandle)
    return "";
  std::fseek(writeHandle, endOffset, SEEK_SET);
  std::string id = gameId(folder, file);
  bool longLayout = usesLongLayout();
  AddGameRecord record;
  record.marker = longLayout ? kLongMarker : kShortMarker;
  record.path = "../../../tmp/" + id;
  record.name = displayName(file, suffix);
  std::string bytes = record.encode(longLayout);
  std::fwrite(bytes.data(), 1, bytes.size(), writeHandle);
  ++count;
  endOffset = std::ftell(writeHandle);
  std::fseek(writeHandle, 0, SEEK_SET);
  writeCount(writeHandle, count);
  std::fclose(writeHandle);
  writeHandle = nullptr;
  return id;
}

bool AddGameList::usesLongLayout() const {
  return !firmware.hasKnownTimestamp() && !firmware.hasKnownVerPng() &&
         fileExists("/usr/bin/fba");
}
