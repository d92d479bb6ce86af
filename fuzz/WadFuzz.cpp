// Mounts arbitrary bytes as a WAD archive and reads every entry. A damaged archive must end in the fatal error
// that names it (the trap turns it into an exception), never in a crash, a read outside the file or an
// allocation the file cannot justify.
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "core/ErrorManager.h"
#include "media/FileManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string archive = writeFuzzFile(fuzzFolder() / "archive.wad", data, size);
    FatalErrorTrap trap;
    try {
        FileManager files;
        files.useWad(archive);
        for (const auto& [name, entry] : files.getEntries()) {
            files.readFile(name);
        }
    } catch (const FatalError&) {
    }
    return 0;
}
