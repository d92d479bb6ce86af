#pragma once
#include <memory>

#include "core/DataStream.h"
#include "core/VyrBase.h"

// A mounted archive: keeps its file open for as long as the file manager lives.
class WadFile : public VyrBase {
public:
    explicit WadFile(std::unique_ptr<DataStream> stream) : stream(std::move(stream)) {}

private:
    std::unique_ptr<DataStream> stream;
};
