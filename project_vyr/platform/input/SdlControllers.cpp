/*
 * Opens the attached SDL devices into a fixed array of slots and turns their live state into
 * JoystickState records. openAttached() fills slots through open(), and read() takes the mapped or
 * the raw path according to which handle the slot holds. Both paths share scaleAxis(), hatAngle()
 * and pressed(), so their values have the same form. Closing a slot clears its handles and
 * instance id but leaves its used flag and name, so the other devices keep their slot numbers
 * after one is removed.
 */
#include "platform/input/SdlControllers.h"

#include <algorithm>

#include "core/TextUtils.h"

namespace {

// The division truncates towards zero: 16384 gives 500, 32767 gives 1000, and -32768 works out
// just past -1000 and becomes -1000.
int32_t scaleAxis(Sint16 value) { return std::clamp(static_cast<int32_t>(value) * 1000 / 32767, -1000, 1000); }

uint8_t pressed(bool down) { return down ? 0x80 : 0; }

}  // namespace

SdlControllers::SdlControllers()
{
    // SDL counts the inits of a subsystem, so the destructor quits only when this one succeeded.
    initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
}

SdlControllers::~SdlControllers()
{
    // Handles must be closed while the subsystem still runs, so this comes before the quit.
    for (Slot& slot : slots) {
        close(slot);
    }
    if (initialised) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    }
}

std::vector<std::u16string> SdlControllers::openAttached()
{
    std::vector<std::u16string> leftOut;
    if (!initialised) {
        return leftOut;
    }
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        // With five devices that all open, the fifth finds four slots used and only its name is
        // returned. A device that fails to open takes no slot and is not reported.
        if (slotsInUse() == kMaxControllers) {
            leftOut.push_back(deviceName(i));
        } else {
            open(i);
        }
    }
    return leftOut;
}

std::u16string SdlControllers::deviceName(int deviceIndex)
{
    const char* name = SDL_IsGameController(deviceIndex) ? SDL_GameControllerNameForIndex(deviceIndex)
                                                         : SDL_JoystickNameForIndex(deviceIndex);
    // SDL gives a null name when it knows none.
    return utf8ToWide(name ? name : "Controller");
}

bool SdlControllers::open(int deviceIndex)
{
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative instance marks a slot that holds no open device.
    auto free = std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return s.instance < 0; });
    // A device that is already open is refused, so it never fills two slots.
    bool known = std::any_of(slots.begin(), slots.end(), [id](const Slot& s) { return s.instance == id; });
    if (known || free == slots.end()) {
        return false;
    }
    Slot& slot = *free;
    if (SDL_IsGameController(deviceIndex)) {
        slot.controller = SDL_GameControllerOpen(deviceIndex);
    } else {
        slot.joystick = SDL_JoystickOpen(deviceIndex);
    }
    // A failed open leaves both handles null and the instance negative, so the slot stays free for
    // the next device.
    if (!slot.controller && !slot.joystick) {
        return false;
    }
    slot.name = deviceName(deviceIndex);
    slot.instance = id;
    slot.used = true;
    return true;
}

void SdlControllers::close(Slot& slot)
{
    if (slot.controller) {
        SDL_GameControllerClose(slot.controller);
    }
    if (slot.joystick) {
        SDL_JoystickClose(slot.joystick);
    }
    // Null handles make a second close harmless and let read() report the slot as released.
    slot.controller = nullptr;
    slot.joystick = nullptr;
    slot.instance = -1;
}

void SdlControllers::deviceRemoved(SDL_JoystickID instance)
{
    for (Slot& slot : slots) {
        if (slot.instance == instance) {
            close(slot);
        }
    }
}

bool SdlControllers::read(int j, JoystickState& state) const
{
    if (j < 0 || j >= kMaxControllers || !slots[j].used) {
        return false;
    }
    // The reset comes first, so a slot whose device is gone still succeeds, with zero axes,
    // centred hats and no buttons down.
    state = JoystickState{};
    if (slots[j].controller) {
        readController(slots[j].controller, state);
    } else if (slots[j].joystick) {
        readJoystick(slots[j].joystick, state);
    }
    return true;
}

void SdlControllers::readController(SDL_GameController* pad, JoystickState& state)
{
    auto axis = [pad](SDL_GameControllerAxis a) { return scaleAxis(SDL_GameControllerGetAxis(pad, a)); };
    auto button = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    state.lX = axis(SDL_CONTROLLER_AXIS_LEFTX);
    state.lY = axis(SDL_CONTROLLER_AXIS_LEFTY);
    // Both triggers share one axis: left alone fully pulled gives 1000, right alone -1000, and
    // both together cancel to 0.
    state.lZ = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) - axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    state.lRx = axis(SDL_CONTROLLER_AXIS_RIGHTX);
    state.lRy = axis(SDL_CONTROLLER_AXIS_RIGHTY);
    // The D-pad stands in for the first hat, up with right giving 4500; the other three hats stay
    // centred.
    state.pov[0] = hatAngle(button(SDL_CONTROLLER_BUTTON_DPAD_UP), button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                            button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), button(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    // Button order of a common pad: face buttons, shoulders, back/start, stick clicks, then the triggers and guide.
    const bool down[] = {
        button(SDL_CONTROLLER_BUTTON_A),          button(SDL_CONTROLLER_BUTTON_B),
        button(SDL_CONTROLLER_BUTTON_X),          button(SDL_CONTROLLER_BUTTON_Y),
        button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
        button(SDL_CONTROLLER_BUTTON_BACK),       button(SDL_CONTROLLER_BUTTON_START),
        button(SDL_CONTROLLER_BUTTON_LEFTSTICK),  button(SDL_CONTROLLER_BUTTON_RIGHTSTICK),
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 500, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 500,
        button(SDL_CONTROLLER_BUTTON_GUIDE),
    };
    // The position in the list is the button number, so reordering it changes what callers see.
    // The list fills buttons 0 to 12, and the rest stay 0 from the reset in read().
    for (size_t b = 0; b < std::size(down); ++b) {
        state.buttons[b] = pressed(down[b]);
    }
}

void SdlControllers::readJoystick(SDL_Joystick* stick, JoystickState& state)
{
    int axes = SDL_JoystickNumAxes(stick);
    int32_t* targets[] = {&state.lX, &state.lY, &state.lZ, &state.lRx, &state.lRy, &state.lRz};
    // Axes beyond the sixth are ignored, and a negative count, SDL's error result, skips the loop.
    for (int a = 0; a < std::min(axes, 6); ++a) {
        *targets[a] = scaleAxis(SDL_JoystickGetAxis(stick, a));
    }
    for (int h = 0; h < std::min(SDL_JoystickNumHats(stick), 4); ++h) {
        Uint8 hat = SDL_JoystickGetHat(stick, h);
        state.pov[h] = hatAngle(hat & SDL_HAT_UP, hat & SDL_HAT_RIGHT, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT);
    }
    for (int b = 0; b < std::min(SDL_JoystickNumButtons(stick), 32); ++b) {
        state.buttons[b] = pressed(SDL_JoystickGetButton(stick, b) != 0);
    }
}

std::u16string SdlControllers::productName(int j) const
{
    return (j >= 0 && j < kMaxControllers) ? slots[j].name : std::u16string();
}

int SdlControllers::slotsInUse() const
{
    // Counts slots ever filled, so an unplugged device still counts.
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.used; }));
}
