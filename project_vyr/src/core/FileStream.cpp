#include "core/FileStream.h"

#include "core/SystemUtils.h"
#include "core/TextUtils.h"

FileStream::FileStream(const std::u16string& path, int mode)
{
    const char* how = (mode & kRead) ? "rb" : ((mode & kWrite) ? "wb" : nullptr);
    if (!how) {
        return;
    }
    file = std::fopen(nativePath(path).c_str(), how);
    opened = file != nullptr;
    if (opened && (mode & kRead)) {
        std::fseek(file, 0, SEEK_END);
        long end = std::ftell(file);
        size = end > 0 ? static_cast<uint32_t>(end) : 0;
        std::fseek(file, 0, SEEK_SET);
    }
}

FileStream::~FileStream() { close(); }

bool FileStream::close()
{
    bool ok = file && std::fclose(file) == 0;
    file = nullptr;
    opened = false;
    return ok;
}

int32_t FileStream::read(void* destination, uint32_t n)
{
    if (!opened) {
        return -1;
    }
    return static_cast<int32_t>(std::fread(destination, 1, n, file));
}

void FileStream::seek(uint32_t position)
{
    if (opened) {
        std::fseek(file, static_cast<long>(position), SEEK_SET);
    }
}

bool FileStream::writeLine(const std::u16string& text)
{
    std::string bytes = wideToUtf8(text);
    bytes += "\r\n";
    return write(bytes.data(), bytes.size());
}

bool FileStream::write(const void* bytes, size_t n)
{
    return opened && std::fwrite(bytes, 1, n, file) == n;
}

void FileStream::flush()
{
    if (opened) {
        std::fflush(file);
    }
}
