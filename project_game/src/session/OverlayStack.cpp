/*
 * Plays a numbered row of story scenes as one overlay. The stack number is replicated, while the
 * scenes are built from it after replication, so the number must be set before then. The front of
 * the entry list is the scene being played: each tick drops it once it is finished or skipped,
 * activates and ticks the next one, and marks the overlay finished when the last is gone.
 */
#include "session/OverlayStack.h"

#include <vector>

#include "appdata/Global.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "core/RunOptions.h"
#include "core/Vyr.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneFortuneTellerArrive.h"
#include "cutscenes/CutsceneFortuneTellerJourney.h"
#include "cutscenes/CutsceneFortuneTellerReturn.h"
#include "cutscenes/CutsceneIntro1.h"
#include "cutscenes/CutsceneIntro2.h"
#include "cutscenes/CutsceneIntro3.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutsceneIntro5.h"
#include "cutscenes/CutscenePlanetCaveArrive.h"
#include "cutscenes/CutscenePlanetCaveDone.h"
#include "cutscenes/CutscenePlanetEarthArrive.h"
#include "cutscenes/CutscenePlanetEarthDone1.h"
#include "cutscenes/CutscenePlanetEarthDone2.h"
#include "cutscenes/CutscenePlanetEarthDone3.h"
#include "cutscenes/CutscenePlanetEarthDone4.h"
#include "cutscenes/CutscenePlanetMap.h"
#include "cutscenes/CutscenePlanetStormArrive.h"
#include "cutscenes/CutscenePlanetStormDone.h"
#include "cutscenes/CutscenePlanetWaterArrive.h"
#include "cutscenes/CutscenePlanetWaterDone.h"
#include "media/SoundStream.h"
#include "media/VyrInput.h"
#include "net/NetRole.h"
#include "scene/ContextManager.h"
#include "scene/ScreenFade.h"
#include "session/MyRootObject.h"
#include "session/OverlayStackCalls.h"

VYR_REGISTER(OverlayStack, ContextOverlay);

// Must be set before a stack is built for a solo player with the mission progress option on, since
// buildList checks it.
Context* (*OverlayStack::makeMissionProgress)() = nullptr;

namespace {

// The route map opening a chapter, at its step of the route.
Context* mapAt(int32_t step) { return new CutscenePlanetMap(step, FIND_RESOURCE(SoundStream, u"musicTheme")); }

// The scenes of a stack, in playing order; empty for an unknown number.
std::vector<Context*> scenesOf(int32_t number)
{
    switch (number) {
    case 1:
        return {new CutsceneIntro1, new CutsceneIntro2, new CutsceneIntro3, new CutsceneIntro4, new CutsceneIntro5};
    case 2:
        return {new CutsceneFortuneTellerJourney};
    case 3:
        return {mapAt(0), new CutsceneFortuneTellerArrive};
    case 4:
        return {mapAt(1), new CutscenePlanetWaterArrive};
    case 5:
        return {new CutscenePlanetWaterDone};
    case 6:
        return {mapAt(3), new CutscenePlanetCaveArrive};
    case 7:
        return {new CutscenePlanetCaveDone};
    case 8:
        return {mapAt(5), new CutscenePlanetStormArrive};
    case 9:
        return {new CutscenePlanetStormDone};
    case 10:
        return {mapAt(7), new CutsceneFortuneTellerReturn};
    case 11:
        return {mapAt(8), new CutscenePlanetEarthArrive};
    case 12:
        return {new CutscenePlanetEarthDone1, new CutscenePlanetEarthDone2, new CutscenePlanetEarthDone3,
                new CutscenePlanetEarthDone4};
    default:
        return {};
    }
}

// A code of 0 counts as unbound and never reads as released.
bool fireReleased(const VyrInput& input, int32_t code) { return code != 0 && input.isKeyReleased(code); }

}  // namespace

OverlayStack::OverlayStack() = default;

void OverlayStack::netReplicate(Packet& packet)
{
    // The base part comes before the number in both directions; swapping them changes the layout.
    ContextOverlay::netReplicate(packet);
    packet.doPackedIntIn(stackNumber, 1, kStacks);
}

void OverlayStack::netPostReplicate()
{
    ContextOverlay::netPostReplicate();
    // A role that is only a server keeps the number and an empty list.
    if (!THEROLE || THEROLE->isClient()) {
        buildList();
    }
}

void OverlayStack::buildList()
{
    if (stackNumber < 1 || stackNumber > kStacks) {
        VYR_FATAL(u"Unknown overlay stack");
    }
    for (Context* scene : scenesOf(stackNumber)) {
        entries.addChild(scene);
    }
    // Appended last, so it follows the story: stack 1 then holds six entries, the five intro
    // scenes and this one.
    if (showsMissionProgress()) {
        VYR_CHECK(makeMissionProgress != nullptr);
        entries.addChild(makeMissionProgress());
    }
    if (runOptions().testHooks) {
        VYR_LOG(u"Story %d: %d scenes.", stackNumber, entries.countChildren());
    }
    // Level and target are both black, so the picture starts black and clears only once the target
    // becomes 0, as tickContents sets it for a new scene.
    ScreenFade& fade = *global->contextManager->screenFade;
    fade.fadeLevel = 1;
    fade.fadeTarget = 1;
}

void OverlayStack::setStackNumber(int32_t number) { RPCOverlayStackSetStackNumber(this, number).invoke(); }

void OverlayStack::local_setStackNumber(int32_t number) { stackNumber = number; }

Context* OverlayStack::firstEntry() const { return static_cast<Context*>(entries.firstChild); }

bool OverlayStack::showsMissionProgress()
{
    return MyRootObject::soloPlayer() && global->gameConfiguration.get(GameConfiguration::Option::ShowMissionProgress) != 0;
}

bool OverlayStack::skipRequested()
{
    // While a chat line is open, no key or pointer release skips a scene.
    if (chatLineOpen()) {
        return false;
    }
    const VyrInput& input = *vyr->pInput;
    const GameConfiguration& config = global->gameConfiguration;
    const auto fire = GameConfiguration::Control::Fire;
    const auto joystickFire = GameConfiguration::JoystickControl::Fire;
    return input.isAnyPointerReleased() || fireReleased(input, config.getKey(0, fire)) ||
           fireReleased(input, config.getKey(1, fire)) || fireReleased(input, config.getJoystickKey(0, joystickFire)) ||
           fireReleased(input, config.getJoystickKey(1, joystickFire));
}

void OverlayStack::dropFirstEntry()
{
    Context* entry = firstEntry();
    // Needs a non-empty list. The scene is deactivated while still linked, then unlinked before it
    // is deleted, so the list never points at a dead entry.
    entry->onDeactivate(true);
    entries.removeChild(entry);
    delete entry;
}

void OverlayStack::tickContents(double t, double step)
{
    ContextOverlay::tickContents(t, step);
    Context* entry = firstEntry();
    // An empty list here leaves finished as it was; the flag is set below, in the tick that drops
    // the last scene.
    if (!entry) {
        return;
    }
    // A skip takes the same path as a scene that ends by itself, and one tick drops at most one
    // scene. In stack 3, skipping the map activates and ticks the arrival scene in the same tick.
    if (skipRequested()) {
        entry->finished = true;
    }
    if (entry->finished) {
        dropFirstEntry();
        entry = firstEntry();
    }
    if (!entry) {
        finished = true;
        return;
    }
    // currentEntry still names the scene of the previous tick, so a difference means a new front
    // scene; setting it after the tick keeps activation to once per scene.
    if (entry != currentEntry.get()) {
        entry->onActivate(entry->firstActivation);
        entry->firstActivation = false;
        global->contextManager->screenFade->fadeTarget = 0;
    }
    entry->tick(t, step);
    currentEntry.set(entry);
}

void OverlayStack::renderContents()
{
    ContextMenu::renderContents();
    if (Context* entry = firstEntry()) {
        entry->render();
    }
}

void OverlayStack::onDeactivate(bool removed)
{
    ContextMenu::onDeactivate(removed);
    // A stack closed midway still has its scene in front, which must be deactivated too; after the
    // last scene there is none, and the music call below still runs.
    if (Context* entry = firstEntry()) {
        entry->onDeactivate(removed);
    }
    Cutscene::musicOut();
}
