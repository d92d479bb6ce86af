#include "core/RunOptions.h"

RunOptions& runOptions()
{
    static RunOptions options;
    return options;
}
