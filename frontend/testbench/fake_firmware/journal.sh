# Shared by the fake firmware programs of the emulated console.

# journal NAME ARGS...: appends "NAME [arg] [arg]" to the console's journal.
journal() {
  line=$1
  shift
  for argument in "$@"; do
    line="$line [$argument]"
  done
  echo "$line" >> /console/journal
}

# run_hook NAME ARGS...: a test's own behaviour for this program, if any.
run_hook() {
  hook=/console/hooks/$1
  shift
  [ -f "$hook" ] && . "$hook"
  return 0
}
