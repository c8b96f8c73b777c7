#ifndef TOLVANE_RETRO_ARCH_CONFIG_ABSTRACT_H
#define TOLVANE_RETRO_ARCH_CONFIG_ABSTRACT_H

#include <map>
#include <string>

// A RetroArch key/value file: a built-in table of defaults and the overrides
// of one launch. save() writes one line per default key, in ascending byte
// order of keys: key = "value", the override when there is one, else the
// default. Nothing is escaped. Keys that only have an override are never
// written; a key whose value is OMIT_VALUE is left out.
//
// The derived classes fill `defaults` in their constructor and give the path.
class RetroArchConfigAbstract {
 public:
  static constexpr char OMIT_VALUE[] = "@@@";

  virtual std::string getFilePath() const;
  // Writes the whole file anew. A file that cannot be opened is skipped
  // silently.
  virtual void save() const;
  // Records an override; the last value set for a key wins.
  virtual void set(const std::string& key, const std::string& value);

 protected:
  // Held by value, never deleted through the base.
  RetroArchConfigAbstract() = default;
  ~RetroArchConfigAbstract() = default;
  RetroArchConfigAbstract(const RetroArchConfigAbstract&) = default;
  RetroArchConfigAbstract& operator=(const RetroArchConfigAbstract&) = default;

  std::map<std::string, std::string> overrides;
  std::map<std::string, std::string> defaults;
};

#endif
