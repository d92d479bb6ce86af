#include "core/SafeFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/SystemUtils.h"
#include "core/TextUtils.h"

namespace {

std::u16string temporaryOf(const std::u16string& path) { return path + u".tmp"; }

}  // namespace

SafeFileWriter::SafeFileWriter(const std::u16string& path)
    : target(path),
      temporary(temporaryOf(path)),
      file(temporary, FileStream::kWrite),
      created(file.isOpen()),
      ok(created),
      failure(file.failureText())
{
}

SafeFileWriter::~SafeFileWriter()
{
    if (created && !committed) {
        file.close();
        std::remove(nativePath(temporary).c_str());
    }
}

bool SafeFileWriter::write(const void* bytes, size_t n)
{
    if (ok && n != 0 && !file.write(bytes, n)) {
        noteFailure();
        ok = false;
    }
    return ok;
}

bool SafeFileWriter::commit()
{
    if (!file.close() && ok) {
        noteFailure();
        ok = false;
    }
    committed = ok && std::rename(nativePath(temporary).c_str(), nativePath(target).c_str()) == 0;
    if (ok && !committed) {
        noteFailure();
    }
    return committed;
}

void SafeFileWriter::noteFailure()
{
    if (failure.empty()) {
        failure = utf8ToWide(std::strerror(errno));
    }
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
