// The basin subcommand's options and help.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "basin_io/basin_arguments.h"

namespace newton3::cli {

// The texts that need a check of their own before they become BasinTexts,
// and the parts to merge named after other options, which go after those
// of --merge.
struct BasinOptionTexts {
  std::string places, jobs;
  std::vector<std::string> laterParts;
};

// Adds the subcommand "basin" with its options, bound to `texts` (the
// defaults shown are theirs) and `checked`, and a footer that documents the
// pixels' start points and the outputs.  --merge excludes the options that
// its parts settle, --separator among them, which the caller adds before
// the arguments are parsed.
CLI::App* AddBasinSubcommand(CLI::App& app, basin::BasinTexts& texts, BasinOptionTexts& checked);

}  // namespace newton3::cli
