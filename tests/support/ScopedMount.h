#pragma once

#include <string>

// A small tmpfs mounted over a folder for as long as it lives, to give a
// test a full disk or a read-only folder. Mounting needs root; when it
// fails, isMounted() says so and `why` tells the reason.
class ScopedMount {
public:
    // `options` as mount -o takes them, e.g. "size=64k" or "ro".
    ScopedMount(const std::string& folder, const std::string& options);
    ~ScopedMount();
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;

    bool isMounted() const { return mounted_; }
    const std::string& why() const { return why_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string why_;
};
