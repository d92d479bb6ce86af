#pragma once
#include <memory>

#include "core/DataStream.h"

// A mounted archive: keeps its file open for as long as the file manager lives.
class WadFile {
public:
    explicit WadFile(std::unique_ptr<DataStream> stream) : stream(std::move(stream)) {}
    virtual ~WadFile() = default;

private:
    std::unique_ptr<DataStream> stream;
};
