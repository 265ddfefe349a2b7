#pragma once

// Where the shop window keeps what it remembers between runs, under the
// XDG base folders, never the folder it was started from.

#include <cstddef>
#include <string>
#include <vector>

// $XDG_STATE_HOME/tilsa (else ~/.local/state/tilsa): the recent jobs.
std::string stateFolder();
// $XDG_CONFIG_HOME/tilsa (else ~/.config/tilsa): the window's layout.
std::string configFolder();
// The file of the window's layout in configFolder(), which is made for this
// user where it is missing; empty when it cannot be (then no layout is kept).
std::string layoutFile();

// The jobs opened or saved last, newest first, at most kRecentJobs.
inline constexpr std::size_t kRecentJobs = 10;
std::vector<std::string> recentJobs();
// Puts `path` (made absolute) first; gives "" or why it could not be kept.
std::string rememberJob(const std::string& path);
