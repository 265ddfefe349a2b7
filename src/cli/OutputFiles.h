#pragma once

// The outputs of a run, written all or nothing. A regular file is written
// to a temporary file beside it, synced, and moved to its name only when
// every output is complete; a name that is taken is never replaced unless
// asked, and then atomically, with the old file kept until the end so that
// a failure (or a signal, see Interruption.h) puts it back. A symbolic
// link at a name is replaced, never followed. What is not a regular file
// (a device, a FIFO, a socket, /dev/stdout) is written into, never
// replaced or removed, and neither is standard output ("-"): what went
// there cannot be taken back.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct Output {
    enum Kind { kNewFile, kReplacedFile, kWrittenInto, kStandardOutput };

    std::string option;  // as the user gave it: "-o", "--json", "--csv"
    std::string path;    // "-": standard output
    // Writes the content as it is made; gives why it could not, or "".
    std::function<std::string(std::ostream&)> write;
    Kind kind = kNewFile;  // set by checkOutputs
};

// A file the run reads, which no output and no other input may name.
struct Input {
    std::string what;    // "the cut list"
    std::string path;    // "-": standard input
    std::string option;  // as the user gave it: "--stock-file"
};

// Decides how each output is written, before any work. Refuses two inputs
// on one file, two outputs on one file (the same name, or the same device
// and inode through links) and an output on an input, with status 2; a
// name that is taken without `replace`, a folder, or a name in a folder
// that is not there, with status 1. Gives the message, or "" when the
// outputs can be written.
std::string checkOutputs(std::vector<Output>& outputs, const std::vector<Input>& inputs, bool replace, int& status);

// Writes the outputs checked by checkOutputs, standard output to
// `standardOutput`. On failure gives "<path>: <reason>", every file made
// is removed and every file replaced is back as it was. First removes, in
// each folder it writes into, the temporary files of runs whose process is
// gone (killed before they could): their names hold the pid.
std::string writeOutputs(const std::vector<Output>& outputs, std::ostream& standardOutput);

// One file made of `content`, written as the outputs are and replacing
// what is at `path`: gives "" or "<path>: <why not>".
std::string writeWholeFile(const std::string& path, const std::string& content);
