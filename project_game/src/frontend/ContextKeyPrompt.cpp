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
    // Every key is an answer here, not a menu step: the release of a Return tapped as the answer must not click
    // the item beneath, which would open the prompt again over the recorded key.
    navigationEnabled = false;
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
