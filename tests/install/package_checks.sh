# What the staging-install checks share; sourced.

fail() { echo "FAIL: $*" >&2; exit 1; }

# check_man_page FILE NAME [SUBCOMMAND...]: FILE is NAME's page in section 1,
# compressed with no name or time in the gzip header (so the same page gives
# the same bytes), with each SUBCOMMAND's own subsection.
check_man_page() {
  local file=$1 name=$2; shift 2
  [ -f "$file" ] || fail "the manual page of $name is not installed"
  gzip -t "$file" || fail "the manual page of $name is not gzip"
  # Flags, then the four bytes of the time: no name, no time.
  [ "$(od -An -tu1 -j3 -N5 "$file" | tr -s ' ')" = " 0 0 0 0 0" ] ||
    fail "the manual page of $name keeps a name or a time in its gzip header"
  local page
  page=$(zcat "$file" | sed 's/\\-/-/g')  # roff's minus as the plain one
  grep -qE "^\.TH ${name^^} \"?1\"? " <<<"$page" || fail "the manual page of $name has no title line"
  grep -q "^$name - " <<<"$page" || fail "the manual page of $name has no NAME line"
  local subcommand
  for subcommand in "$@"; do
    grep -q "^\.SS \"$name $subcommand " <<<"$page" || fail "the manual page of $name lacks the subcommand $subcommand"
  done
}

# check_copyright FILE PACKAGE [TEXT...]: the machine-readable copyright file
# of PACKAGE, naming our licence and each TEXT.
check_copyright() {
  local file=$1 package=$2; shift 2
  [ -f "$file" ] || fail "$package has no copyright file"
  head -1 "$file" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file of $package is not in the machine-readable format"
  local text
  for text in 'License: Expat' 'Permission is hereby granted' "$@"; do
    grep -q "$text" "$file" || fail "the copyright file of $package lacks '$text'"
  done
}

# check_control DEB PACKAGE VERSION: the fields a package manager shows.
check_control() {
  local deb=$1 package=$2 version=$3
  [ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "$deb is not the package $package"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$package is not version $version"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "$package is not for this architecture"
  [ -n "$(dpkg-deb -f "$deb" Depends)" ] || fail "$package names no dependencies"
  # A summary line, then a long description, each line of it indented.
  local description
  description=$(dpkg-deb -f "$deb" Description)
  [ "$(wc -l <<<"$description")" -ge 2 ] || fail "$package has no long description"
  [ -n "$(head -1 <<<"$description")" ] || fail "$package has no summary"
  # Read whole first: grep -q leaving early would fail the pipe.
  local info
  info=$(dpkg-deb -I "$deb")
  grep -q "^ Description: $(head -1 <<<"$description")" <<<"$info" ||
    fail "dpkg-deb -I does not show the description of $package"
}

# The command line's own files; nothing else belongs to it.
CliFiles=(
  usr/bin/newton3-cli
  usr/share/doc/newton3-cli/copyright
  usr/share/man/man1/newton3-cli.1.gz
)
CliSubcommands=(solve batch basin read-real read-integer write-real)

# check_cli_files ROOT VERSION: the command line installed under ROOT.
check_cli_files() {
  local root=$1 version=$2
  [ -x "$root/usr/bin/newton3-cli" ] || fail "newton3-cli is not installed as a program"
  [ "$("$root/usr/bin/newton3-cli" --version)" = "newton3-cli $version" ] ||
    fail "newton3-cli --version does not give version $version"
  check_man_page "$root/usr/share/man/man1/newton3-cli.1.gz" newton3-cli "${CliSubcommands[@]}"
  check_copyright "$root/usr/share/doc/newton3-cli/copyright" newton3-cli 'CLI11' 'License: BSD-3-clause'
}

# check_package_files DEB PACKAGE FILE...: DEB holds these files and no others.
check_package_files() {
  local deb=$1 package=$2; shift 2
  local held
  held=$(dpkg-deb -c "$deb" | grep -v '^d' | sed 's|.* \./||' | sort)
  [ "$held" = "$(printf '%s\n' "$@" | sort)" ] || fail "$package holds other files: $(tr '\n' ' ' <<<"$held")"
}
