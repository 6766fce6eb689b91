// The command line of `newton3-cli basin` that makes the map of a view: the
// window's view handed to the shell as text.  No Qt.
#pragma once

#include <cstdint>
#include <string>

#include "basin_io/basin_arguments.h"

namespace newton3::map {

// "newton3-cli basin --x … --y … [--fix …]... --size WxH --a … --b … --c …
// --limit … --places … --colours … --separator C --png map.png --legend
// map.legend.tsv", the files that Save writes as map.png: the view's texts as
// they are, each quoted for a POSIX shell where it holds any character but
// letters, digits and =:.,+-_/, so that no text typed into the window can
// change what the command does.  A parameter that a range or a --fix gives
// has no --a, --b, --c of its own, which basin would refuse.  The separator
// is always given: the shell the line is pasted into may have another
// locale.
std::string ViewCommandLine(const basin::BasinTexts& view, std::int32_t width, std::int32_t height, char separator);

}  // namespace newton3::map
