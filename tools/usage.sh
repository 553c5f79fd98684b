# Sourced by tools/play.sh, tools/test.sh and tools/fuzz.sh, before they
# change folder: a script's opening comment says how to call it, and is its
# usage text too.
usage() {
  sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
}

# An argument the script does not take: it says which and how to call it,
# and stops before it builds anything.
usage_error() {
  echo "$(basename "$0"): $1" >&2
  usage >&2
  exit 2
}
