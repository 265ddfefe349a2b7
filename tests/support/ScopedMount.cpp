/*
 * Runs the mount and umount commands, and keeps in mounted_ whether the mount succeeded, so that
 * the destructor unmounts only what this object itself mounted over the folder.
 */
#include "ScopedMount.h"

#include "Process.h"

#include <unistd.h>

ScopedMount::ScopedMount(const std::string& folder, const std::string& options) : folder_(folder)
{
    if (geteuid() != 0) {
        why_ = "mounting a tmpfs needs root";
        return;
    }
    const CommandResult result = runCommand({"mount", "-t", "tmpfs", "-o", options, "tilsa-test", folder});
    mounted_ = result.status == 0;
    if (!mounted_)
        why_ = "mount -t tmpfs failed with status " + std::to_string(result.status);
}

ScopedMount::~ScopedMount()
{
    if (mounted_)
        runCommand({"umount", folder_});
}
