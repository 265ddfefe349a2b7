#include "OutputFiles.h"

#include "Interruption.h"
#include "QuotedText.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <ostream>
#include <set>
#include <streambuf>
#include <string_view>

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string failure(const std::string& path, int error) { return escaped(path) + ": " + std::strerror(error); }

// What a name stands for on the disk: the file it names (and the file a
// link there leads to), or a name in a folder for a file yet to be made.
struct Identity {
    std::vector<std::pair<dev_t, ino_t>> files;
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    std::string name;

    bool sharesWith(const Identity& other) const
    {
        for (const auto& file : files)
            for (const auto& otherFile : other.files)
                if (file == otherFile)
                    return true;
        return files.empty() && other.files.empty() && !name.empty() && name == other.name &&
               folderDevice == other.folderDevice && folderInode == other.folderInode;
    }
};

Identity identityOfDescriptor(int fd)
{
    Identity identity;
    struct stat status;
    if (fstat(fd, &status) == 0)
        identity.files.push_back({status.st_dev, status.st_ino});
    return identity;
}

// How one output is to be written, with what it names; errno when even
// that cannot be known.
int classify(Output& output, Identity& identity, const Identity& standardOutput)
{
    if (output.path == "-") {
        output.kind = Output::kStandardOutput;
        identity = standardOutput;
        return 0;
    }
    // Room for the name of a temporary file beside it, see Interruption.h.
    if (output.path.size() + 32 >= PATH_MAX)
        return ENAMETOOLONG;
    struct stat link, target;
    if (lstat(output.path.c_str(), &link) != 0) {
        if (errno != ENOENT)
            return errno;
        struct stat folder;
        if (stat(folderOf(output.path).c_str(), &folder) != 0)
            return errno;
        output.kind = Output::kNewFile;
        identity.folderDevice = folder.st_dev;
        identity.folderInode = folder.st_ino;
        identity.name = output.path.substr(output.path.rfind('/') + 1);
        return 0;
    }
    if (S_ISDIR(link.st_mode))
        return EISDIR;  // never replaced, --force or not
    identity.files.push_back({link.st_dev, link.st_ino});
    const bool leads = stat(output.path.c_str(), &target) == 0;
    if (leads)
        identity.files.push_back({target.st_dev, target.st_ino});
    if (leads && standardOutput.sharesWith(identity))
        output.kind = Output::kStandardOutput;
    else if (leads && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode))
        output.kind = Output::kWrittenInto;
    else
        output.kind = Output::kReplacedFile;
    return 0;
}

// Where a stream of output goes: a file descriptor, through a buffer.
// Keeps the first error.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain()
    {
        for (const char* at = pbase(); at < pptr() && error_ == 0;) {
            const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
            if (n < 0 && errno != EINTR)
                error_ = errno;
            else if (n > 0)
                at += n;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return error_ == 0;
    }

    int fd_;
    int error_ = 0;
    char buffer_[1 << 16];
};

// The content of `output` written to `fd`; "" or what went wrong.
std::string writeTo(int fd, const Output& output)
{
    DescriptorBuffer buffer(fd);
    std::ostream stream(&buffer);
    const std::string problem = output.write(stream);
    stream.flush();
    if (!problem.empty())
        return escaped(output.path) + ": " + problem;
    return buffer.error() != 0 ? failure(output.path, buffer.error()) : std::string();
}

// A temporary's name says which process made it, so that one left by a run
// that was killed (or lost its power) is known for what it is.
constexpr std::string_view kTemporaryPrefix = ".tilsa-plan-";

std::string temporaryTemplate(const std::string& folder)
{
    return folder + "/" + std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-XXXXXX";
}

// The process that made the temporary of this name: the pid in a name
// exactly as temporaryTemplate and mkstemp make it; 0 for any other name.
pid_t ownerOfTemporary(std::string_view name)
{
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix)
        return 0;
    name.remove_prefix(kTemporaryPrefix.size());
    const std::size_t digits = name.find_first_not_of("0123456789");
    // Nine digits hold every pid Linux gives (at most 2^22).
    if (digits == 0 || digits > 9 || name[0] == '0' || name[digits] != '-')
        return 0;
    const std::string_view unique = name.substr(digits + 1);
    constexpr std::string_view kUniqueLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    if (unique.size() != 6 || unique.find_first_not_of(kUniqueLetters) != std::string_view::npos)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, digits))));
}

// Removes from `folder` the regular files named as temporaries of runs
// whose process is gone. While any process holds the pid the file stays:
// it may be a run at work, and a pid taken again by another program only
// leaves the file to a later run.
void removeLeftTemporaries(const std::string& folder)
{
    DIR* const entries = opendir(folder.c_str());
    if (!entries)
        return;  // the temporaries that are to be made there say why
    const int fd = dirfd(entries);
    while (const dirent* entry = readdir(entries)) {
        const pid_t owner = ownerOfTemporary(entry->d_name);
        if (owner <= 0 || kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        struct stat status;
        if (fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            unlinkat(fd, entry->d_name, 0);
    }
    closedir(entries);
}

// One regular output on its way to its name.
struct Pending {
    const Output* output;
    std::string temporary;   // holds the new content, then (replaced) the old
    int step = -1;           // the undo step of the temporary
    bool exchanged = false;  // the temporary holds the old file
};

std::string writeTemporary(Pending& pending)
{
    const Output& output = *pending.output;
    std::string name = temporaryTemplate(folderOf(output.path));
    int fd = -1;
    {
        const SignalsHeld held;
        fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return escaped(output.path) + ": cannot make a file in " + escaped(folderOf(output.path)) + ": " +
                   std::strerror(errno);
        pending.temporary = name;
        pending.step = undoByRemoving(name);
    }
    fchmod(fd, 0644);
    std::string problem = writeTo(fd, output);
    if (problem.empty() && fsync(fd) != 0)
        problem = failure(output.path, errno);
    if (close(fd) != 0 && problem.empty())
        problem = failure(output.path, errno);
    return problem;
}

std::string writeInto(const Output& output)
{
    const int fd = open(output.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failure(output.path, errno);
    std::string problem = writeTo(fd, output);
    if (close(fd) != 0 && problem.empty())
        problem = failure(output.path, errno);
    return problem;
}

std::string writeStandardOutput(const Output& output, std::ostream& standardOutput)
{
    const std::string problem = output.write(standardOutput);
    standardOutput.flush();
    if (!problem.empty())
        return "standard output: " + problem;
    return standardOutput ? std::string() : "standard output: cannot be written";
}

// Moves a new file to a name that must be free.
int moveToFreeName(const std::string& temporary, const std::string& path)
{
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a hard link never
    // replaces either.
    if (link(temporary.c_str(), path.c_str()) != 0)
        return errno;
    unlink(temporary.c_str());
    return 0;
}

int commitNew(Pending& pending)
{
    const SignalsHeld held;
    if (const int error = moveToFreeName(pending.temporary, pending.output->path))
        return error;
    forgetUndo(pending.step);
    pending.step = undoByRemoving(pending.output->path);
    return 0;
}

// Swaps the new file in; the old one stays under the temporary's name
// until every output is in place. Where the file system cannot swap, the
// old file is moved aside first, to a name made for it.
int commitReplaced(Pending& pending)
{
    const std::string& path = pending.output->path;
    struct stat status;
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? commitNew(pending) : errno;
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    const SignalsHeld held;
    if (renameat2(AT_FDCWD, pending.temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        forgetUndo(pending.step);
        pending.step = undoByMovingBack(pending.temporary, path);
        pending.exchanged = true;
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    std::string aside = temporaryTemplate(folderOf(path));
    const int fd = mkostemp(aside.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    close(fd);
    int step = undoByRemoving(aside);
    if (rename(path.c_str(), aside.c_str()) != 0)
        return errno;
    forgetUndo(step);
    step = undoByMovingBack(aside, path);
    if (rename(pending.temporary.c_str(), path.c_str()) != 0)
        return errno;
    forgetUndo(pending.step);
    pending.temporary = aside;
    pending.step = step;
    pending.exchanged = true;
    return 0;
}

// The file an input names, standard input's for "-"; nothing when that
// cannot be known (reading it will say why).
std::optional<struct stat> fileOfInput(const Input& input)
{
    struct stat file;
    const bool known = input.path == "-" ? fstat(STDIN_FILENO, &file) == 0 : stat(input.path.c_str(), &file) == 0;
    return known ? std::optional<struct stat>(file) : std::nullopt;
}

// One file given as two inputs would be read as the second after the first
// had taken it (standard input is then empty), and what it holds is not
// both.
std::string checkInputs(const std::vector<Input>& inputs)
{
    for (std::size_t k = 0; k < inputs.size(); ++k)
        for (std::size_t j = 0; j < k; ++j) {
            const std::optional<struct stat> file = fileOfInput(inputs[k]), other = fileOfInput(inputs[j]);
            if (file && other && file->st_dev == other->st_dev && file->st_ino == other->st_ino)
                return inputs[k].option + " " + quotedText(inputs[k].path) + " is " + inputs[j].what +
                       "; each input is a file of its own";
        }
    return {};
}

}  // namespace

std::string checkOutputs(std::vector<Output>& outputs, const std::vector<Input>& inputs, bool replace, int& status)
{
    status = 2;
    if (const std::string refusal = checkInputs(inputs); !refusal.empty())
        return refusal;
    const Identity standardOutput = identityOfDescriptor(STDOUT_FILENO);
    std::vector<Identity> identities(outputs.size());
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        status = 1;
        if (const int error = classify(outputs[k], identities[k], standardOutput))
            return failure(outputs[k].path, error);
    }
    status = 2;
    for (std::size_t k = 0; k < outputs.size(); ++k)
        for (std::size_t j = 0; j < k; ++j)
            if (identities[k].sharesWith(identities[j]))
                return outputs[j].option + " " + quotedText(outputs[j].path) + " and " + outputs[k].option + " " +
                       quotedText(outputs[k].path) + " name the same file";
    for (const Input& input : inputs) {
        const std::optional<struct stat> file = fileOfInput(input);
        if (!file || !S_ISREG(file->st_mode))
            continue;
        Identity read;
        read.files.push_back({file->st_dev, file->st_ino});
        for (std::size_t k = 0; k < outputs.size(); ++k)
            if (identities[k].sharesWith(read))
                return outputs[k].option + " " + quotedText(outputs[k].path) + " is " + input.what +
                       ", which it would overwrite";
    }
    // Only now: a taken name that is an input or another output is refused
    // for that, which --force does not change.
    status = 1;
    for (const Output& output : outputs)
        if (output.kind == Output::kReplacedFile && !replace)
            return escaped(output.path) + ": exists; --force replaces it";
    status = 0;
    return {};
}

// Regular files first, to temporaries; then what is written into; then the
// temporaries go to their names. Only then are the old files let go.
std::string writeOutputs(const std::vector<Output>& outputs, std::ostream& standardOutput)
{
    std::vector<Pending> pending;
    for (const Output& output : outputs)
        if (output.kind == Output::kNewFile || output.kind == Output::kReplacedFile)
            pending.push_back({&output, {}});
    std::set<std::string> folders;
    for (const Pending& file : pending)
        if (folders.insert(folderOf(file.output->path)).second)
            removeLeftTemporaries(folderOf(file.output->path));
    std::string problem;
    for (std::size_t k = 0; k < pending.size() && problem.empty(); ++k)
        problem = writeTemporary(pending[k]);
    for (std::size_t k = 0; k < outputs.size() && problem.empty(); ++k)
        if (outputs[k].kind == Output::kWrittenInto)
            problem = writeInto(outputs[k]);
        else if (outputs[k].kind == Output::kStandardOutput)
            problem = writeStandardOutput(outputs[k], standardOutput);
    for (std::size_t k = 0; k < pending.size() && problem.empty(); ++k) {
        const bool replaced = pending[k].output->kind == Output::kReplacedFile;
        if (const int error = replaced ? commitReplaced(pending[k]) : commitNew(pending[k]))
            problem = failure(pending[k].output->path, error);
    }
    if (!problem.empty()) {
        undoEverything();
        return problem;
    }
    const SignalsHeld held;
    for (Pending& done : pending) {
        if (done.exchanged)
            unlink(done.temporary.c_str());
        forgetUndo(done.step);
    }
    return {};
}

std::string writeWholeFile(const std::string& path, const std::string& content)
{
    std::vector<Output> outputs{{"", path, [&content](std::ostream& out) {
                                     out << content;
                                     return std::string();
                                 }}};
    int refusal = 0;
    if (std::string problem = checkOutputs(outputs, {}, true, refusal); !problem.empty())
        return problem;
    std::ostream none(nullptr);
    return writeOutputs(outputs, none);
}
