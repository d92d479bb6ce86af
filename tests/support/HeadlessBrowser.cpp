/*
 * Runs the browser as a shell command, with a profile folder of its own, and gathers what it
 * prints into one string.
 */
#include "support/HeadlessBrowser.h"

#include <cstdio>
#include <filesystem>

#include "support/TempFolder.h"

bool headlessBrowser::installed() { return std::filesystem::exists(kProgram); }

std::string headlessBrowser::document(const std::string& url)
{
    TempFolder profile;
    const std::string command = std::string("timeout 60 ") + kProgram +
                                " --headless --no-sandbox --disable-gpu --user-data-dir=" + profile.path.string() +
                                " --dump-dom " + url + " 2>/dev/null";
    std::string document;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        // A read may fill only part of the chunk, so just n bytes are appended; 0 ends the loop.
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
            document.append(chunk, n);
        }
        ::pclose(pipe);
    }
    return document;
}
