#include "frontend/ContextKeyPrompt.h"

#include "core/Vyr.h"
#include "media/VyrInput.h"

namespace {

constexpr int32_t kFirstCode = 1;
constexpr int32_t kCodeCount = 456;

}  // namespace

ContextKeyPrompt::ContextKeyPrompt(int32_t& pending_, const std::u16string& title_, const std::u16string& question_)
    : pending(pending_)
{
    title = title_;
    question = question_;
    firstCaption.clear();
    showPointer = false;
    build();
    pending = 0;
}

void ContextKeyPrompt::tickContents(double time, double dt)
{
    ContextConfirm::tickContents(time, dt);
    const VyrInput& input = *vyr->pInput;
    for (int32_t code = kFirstCode; code < kCodeCount; ++code) {
        if (input.isKeyPressed(code)) {
            pending = code;
            return;
        }
    }
    if (pending != 0) {
        finished = true;
    }
}
