/*
 * Tells an address from a program file by the "://" in it and starts the desktop's opener as a
 * child process.
 */
#include "platform/sys/OpenLink.h"

#include <spawn.h>
#include <unistd.h>

#include "core/SystemUtils.h"
#include "core/TextUtils.h"

bool openWithDefaultHandler(const std::u16string& target)
{
    const bool isAddress = target.find(u"://") != std::u16string::npos;
    std::string argument = wideToUtf8(isAddress ? target : getProgramFolder() + target);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Zero means only that the child started, not that the target opened.
    return posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0;
}
