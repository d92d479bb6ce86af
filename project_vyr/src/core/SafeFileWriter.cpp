/*
 * Collects bytes in a temporary file beside the target and renames it over the target on commit.
 * The constructor opens the file, write skips further bytes after the first failure, and the
 * destructor cleans up unless commit succeeded.
 */
#include "core/SafeFileWriter.h"

#include <cstdio>

#include "core/SystemUtils.h"

namespace {

std::u16string temporaryOf(const std::u16string& path) { return path + u".tmp"; }

}  // namespace

SafeFileWriter::SafeFileWriter(const std::u16string& path)
    : target(path),
      temporary(temporaryOf(path)),
      file(temporary, FileStream::kWrite),
      created(file.isOpen()),
      ok(created)
{
}

SafeFileWriter::~SafeFileWriter()
{
    // When opening failed, nothing is removed, since a file of that name would not be this
    // object's.
    if (created && !committed) {
        file.close();
        std::remove(nativePath(temporary).c_str());
    }
}

bool SafeFileWriter::write(const void* bytes, size_t n)
{
    if (ok && n != 0 && !file.write(bytes, n)) {
        ok = false;
    }
    return ok;
}

bool SafeFileWriter::commit()
{
    // close stands first so that it runs even when ok is already false.
    ok = file.close() && ok;
    committed = ok && std::rename(nativePath(temporary).c_str(), nativePath(target).c_str()) == 0;
    return committed;
}

bool SafeFileWriter::writeWhole(const std::u16string& path, const void* bytes, size_t n)
{
    SafeFileWriter writer(path);
    writer.write(bytes, n);
    return writer.commit();
}

void SafeFileWriter::discardUnfinished(const std::u16string& path)
{
    std::remove(nativePath(temporaryOf(path)).c_str());
}
