/*
 * Replays scripted actions into the input service, one frame per call of feed. The actions of a
 * frame have their virtual positions turned into window pixels and go to the handlers of VyrInput.
 * Text goes through a queue instead, which feed drains by one character a call, and a quit action
 * sets a flag for the owner to poll.
 */
#include "media/ScriptedInput.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "media/VyrInput.h"

namespace {

// The wheel delta of one notch, as the window reports it.
constexpr int32_t kWheelNotch = 120;

InputScript loadScript(const std::u16string& path)
{
    std::u16string error;
    std::optional<InputScript> loaded = InputScript::load(path, error);
    // The return below dereferences the result, so this relies on VYR_FATAL not coming back.
    if (!loaded) {
        VYR_FATAL(u"Input script %s: %s", path, error);
    }
    return std::move(*loaded);
}

InputEventSink::TouchPhase touchPhaseOf(InputAction::Kind kind)
{
    using Phase = InputEventSink::TouchPhase;
    // Every kind but TouchDown and TouchMove gives Up, so pass touch kinds only.
    return kind == InputAction::Kind::TouchDown   ? Phase::Down
           : kind == InputAction::Kind::TouchMove ? Phase::Move
                                                  : Phase::Up;
}

}  // namespace

ScriptedInput::ScriptedInput(const std::u16string& path) : script(loadScript(path))
{
    VYR_LOG(u"Playing input script %s.", path);
}

void ScriptedInput::feed(VyrInput& input, int64_t frame)
{
    for (const InputAction& action : script.actionsAt(frame)) {
        apply(input, action);
    }
    // Runs after the actions, so text that meets an empty queue starts in its own frame: "ab" at
    // frame 5 gives a in frame 5 and b in frame 6.
    if (!pendingText.empty()) {
        input.onCharacter(pendingText.front());
        pendingText.pop_front();
    }
}

void ScriptedInput::apply(VyrInput& input, const InputAction& action)
{
    using K = InputAction::Kind;
    const V3 w = input.virtualToWindow(V3(action.x, action.y, 0));
    const auto x = static_cast<int32_t>(w.x);
    const auto y = static_cast<int32_t>(w.y);
    switch (action.kind) {
    case K::KeyDown:
    case K::KeyUp:
        input.setScriptedCode(action.code, action.kind == K::KeyDown);
        break;
    case K::Text:
        pendingText.insert(pendingText.end(), action.text.begin(), action.text.end());
        break;
    case K::PointerMove:
        input.onMouseMove(x, y);
        break;
    case K::PointerDown:
    case K::PointerUp:
        input.onMouseButton(x, y, action.code, action.kind == K::PointerDown);
        break;
    case K::Wheel:
        // The script counts notches: a code of -2 becomes a delta of -240.
        input.onMouseWheel(action.code * kWheelNotch);
        break;
    case K::TouchDown:
    case K::TouchMove:
    case K::TouchUp:
        input.onTouch(x, y, action.code, touchPhaseOf(action.kind));
        break;
    case K::Quit:
        quitRequested = true;
        break;
    }
}
