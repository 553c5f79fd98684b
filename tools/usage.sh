# Sourced by the scripts in tools/, before they change folder: a script's
# opening comment says how to call it, and is its usage text too.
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

# For scripts that take values only: --help prints the usage and stops, any
# other option is refused.
take_no_options() {
  for argument in "$@"; do
    case "$argument" in
      --help) usage; exit 0 ;;
      -*) usage_error "unknown option: $argument" ;;
    esac
  done
}

# A whole number of seconds, at least one.
check_seconds() {
  case "$1" in
    ''|*[!0-9]*|0*) usage_error "not a number of seconds: $1" ;;
  esac
}
